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
// Each source also has a budget of lines per period (occurrences let
// through and pair summaries alike): an error whose text changes every time
// (it carries a counter or a time) is a new pair every time, and the budget
// is what keeps it from flooding the log. Beyond it the source's lines are
// counted, and one summary per source and period says how many were held
// back.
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
        u32 maxTrackedPairs = 256; // the least recently seen pair (and source) is forgotten beyond this
        u32 maxLinesPerSource = 10; // lines of one source per period (0: no budget)
    };

    struct Verdict
    {
        bool log = false; // let this occurrence through
        // When non-zero, this occurrence closes a period: log one summary
        // line saying the message repeated this many times (this occurrence
        // included) in the last `heldForMs` milliseconds.
        u32 heldBack = 0;
        i64 heldForMs = 0;
        // When non-zero, the source's budget period ended: log one summary
        // line saying this many of its lines were held back over the last
        // `sourceHeldForMs` milliseconds (this occurrence not included).
        u32 sourceHeldBack = 0;
        i64 sourceHeldForMs = 0;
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
    // The same for the sources' budgets: report(source, heldBack,
    // heldForMs) for every source whose budget period has ended with lines
    // held back (every one when `final`). Each count is reported once.
    template <typename Report> void TakeOverdueSources(bool final, Report&& report)
    {
        const i64 now = Now();
        for (auto& [source, budget] : m_sources)
        {
            if (budget.heldBack == 0 || (!final && now - budget.periodStart < m_policy.periodMs))
                continue;
            report(std::string_view(source), budget.heldBack, now - budget.periodStart);
            budget.heldBack = 0;
            // The next line opens a new period.
            budget.logged = 0;
            budget.periodStart = now;
        }
    }
    // Forgets every pair and every source's budget.
    void Clear()
    {
        m_entries.clear();
        m_sources.clear();
    }
    size_t TrackedPairs() const { return m_entries.size(); }

private:
    struct Entry
    {
        u32 logged = 0;
        u32 heldBack = 0;
        i64 periodStart = 0;
        i64 lastSeen = 0;
    };

    // A source's lines in its current period.
    struct Budget
    {
        u32 logged = 0;
        u32 heldBack = 0;
        i64 periodStart = 0;
        i64 lastSeen = 0;
    };

    i64 Now() const;
    void ForgetLeastRecentlySeen();
    // Spends one line of `source`'s budget for `verdict`'s line and summary:
    // what the budget does not allow is taken out of the verdict and counted
    // for the source. Sets the source summary when its period ended.
    void ChargeSource(std::string_view source, i64 now, Verdict& verdict);

    Clock m_clock;
    Policy m_policy;
    // Keyed by source, a zero byte, then the text.
    std::unordered_map<std::string, Entry> m_entries;
    std::unordered_map<std::string, Budget> m_sources;
};
