#pragma once
#include "platform/Types.h"

#include <string>
#include <string_view>
#include <unordered_map>

// Keeps a message that repeats (the same error from the same script hook,
// every frame) from flooding the log: each (source, text) pair is let
// through its first few times, then held back and counted, with at most one
// summary per period saying how many repeats were held back. A pair that
// stayed quiet for a whole period starts afresh. A different text from the
// same source is a different pair, so a new error is let through at once.
//
// Not thread-safe: one owner thread (the script host's, the main thread).
class RepeatedMessageLimiter
{
public:
    // Milliseconds of a monotonic clock; injected so that tests need no
    // sleeping.
    using Clock = i64 (*)();

    struct Policy
    {
        u32 freeRepeats = 3;       // occurrences let through before holding back
        i64 periodMs = 60'000;     // at most one summary per pair per period
        u32 maxTrackedPairs = 256; // the least recently seen pair is forgotten beyond this
    };

    struct Verdict
    {
        bool log = false; // let this occurrence through
        // When non-zero, this occurrence closes a period: log one summary
        // line saying the message repeated this many times (this occurrence
        // included) in the last `heldForMs` milliseconds.
        u32 heldBack = 0;
        i64 heldForMs = 0;
    };

    // A null clock reads the platform's monotonic clock.
    explicit RepeatedMessageLimiter(Clock clock = nullptr);
    RepeatedMessageLimiter(Clock clock, const Policy& policy);

    // Judges one occurrence of `text` from `source`.
    Verdict Admit(std::string_view source, std::string_view text);
    // Calls `report` for every pair whose period has ended with repeats held
    // back that no later occurrence summarised (the message stopped
    // repeating), as report(source, text, heldBack, heldForMs); `final`
    // reports every held-back count whatever its period (at shut-down).
    // Each count is reported once.
    template <typename Report> void TakeOverdue(bool final, Report&& report)
    {
        const i64 now = Now();
        for (auto& [key, entry] : m_entries)
        {
            if (entry.heldBack == 0 || (!final && now - entry.periodStart < m_policy.periodMs))
                continue;
            const size_t split = key.find('\0');
            report(std::string_view(key).substr(0, split), std::string_view(key).substr(split + 1),
                   entry.heldBack, now - entry.periodStart);
            entry.heldBack = 0;
        }
    }
    // Forgets every pair.
    void Clear() { m_entries.clear(); }
    size_t TrackedPairs() const { return m_entries.size(); }

private:
    struct Entry
    {
        u32 logged = 0;
        u32 heldBack = 0;
        i64 periodStart = 0;
        i64 lastSeen = 0;
    };

    i64 Now() const;
    void ForgetLeastRecentlySeen();

    Clock m_clock;
    Policy m_policy;
    // Keyed by source, a zero byte, then the text.
    std::unordered_map<std::string, Entry> m_entries;
};
