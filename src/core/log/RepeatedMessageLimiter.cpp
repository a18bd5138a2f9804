/*
 * Decides, occurrence by occurrence, whether a message is logged, held back or summarised. Admit
 * first judges the (source, text) pair by its own counters, then lets ChargeSource cut that
 * verdict down to what the source's line budget allows. Both steps share one clock reading, and
 * both tables are bounded by dropping the entry seen longest ago.
 */
#include "core/log/RepeatedMessageLimiter.h"

#include "platform/Clock.h"

namespace
{
i64 MonotonicMilliseconds()
{
    // Dividing the frequency first gives ticks per millisecond and avoids multiplying a large tick
    // count by 1,000, which could overflow.
    return platform::ReadMonotonicClock() / (platform::kClockFrequency / 1'000);
}

std::string KeyOf(std::string_view source, std::string_view text)
{
    std::string key;
    key.reserve(source.size() + 1 + text.size());
    key.append(source);
    // The separator keeps pairs apart that would otherwise join to the same key, such as ("ab",
    // "c") and ("a", "bc").
    key.push_back('\0');
    key.append(text);
    return key;
}
} // namespace

RepeatedMessageLimiter::RepeatedMessageLimiter(Clock clock) : RepeatedMessageLimiter(clock, Policy{}) {}

RepeatedMessageLimiter::RepeatedMessageLimiter(Clock clock, const Policy& policy)
    : m_clock(clock ? clock : &MonotonicMilliseconds), m_policy(policy)
{
}

i64 RepeatedMessageLimiter::Now() const
{
    return m_clock();
}

RepeatedMessageLimiter::Verdict RepeatedMessageLimiter::Admit(std::string_view source, std::string_view text)
{
    const i64 now = Now();
    std::string key = KeyOf(source, text);
    auto found = m_entries.find(key);
    if (found == m_entries.end())
    {
        // Room is made before the insertion, so the new pair cannot be the one dropped. A limit of
        // 0 turns the bound off.
        if (m_policy.maxTrackedPairs > 0 && m_entries.size() >= m_policy.maxTrackedPairs)
            ForgetLeastRecentlySeen();
        found = m_entries.emplace(std::move(key), Entry{}).first;
        found->second.lastSeen = now;
    }
    Entry& entry = found->second;

    // Quiet for a whole period with nothing held back: the message is news
    // again.
    if (entry.heldBack == 0 && now - entry.lastSeen >= m_policy.periodMs)
        entry.logged = 0;
    entry.lastSeen = now;

    Verdict verdict;
    if (entry.logged < m_policy.freeRepeats)
    {
        ++entry.logged;
        verdict.log = true;
    }
    else
    {
        // A holding period starts with the first repeat held back, not on a fixed grid. With the
        // default policy, repeats at 0, 1 and 2 s are logged and the one at 3 s opens the period;
        // a repeat at 63 s closes it and carries the count, itself included. `logged` stays at 3,
        // so the next repeat is held back and opens another period.
        if (entry.heldBack == 0)
            entry.periodStart = now;
        ++entry.heldBack;
        if (now - entry.periodStart >= m_policy.periodMs)
        {
            verdict.heldBack = entry.heldBack;
            verdict.heldForMs = now - entry.periodStart;
            entry.heldBack = 0;
        }
    }
    if (m_policy.maxLinesPerSource > 0)
        ChargeSource(source, now, verdict);
    return verdict;
}

void RepeatedMessageLimiter::ChargeSource(std::string_view source, i64 now, Verdict& verdict)
{
    auto found = m_sources.find(std::string(source));
    if (found == m_sources.end())
    {
        if (m_policy.maxTrackedPairs > 0 && m_sources.size() >= m_policy.maxTrackedPairs)
        {
            auto oldest = m_sources.begin();
            for (auto it = m_sources.begin(); it != m_sources.end(); ++it)
            {
                if (it->second.lastSeen < oldest->second.lastSeen)
                    oldest = it;
            }
            m_sources.erase(oldest);
        }
        found = m_sources.emplace(std::string(source), Budget{}).first;
        found->second.periodStart = now;
    }
    Budget& budget = found->second;
    budget.lastSeen = now;

    // The rollover comes before the charging below, so the occurrence that ends a period is paid
    // for from the new one. With a budget of 10, eleven new texts within a second leave one held
    // back, which the first occurrence 60 s or more after the period began reports.
    if (now - budget.periodStart >= m_policy.periodMs)
    {
        verdict.sourceHeldBack = budget.heldBack;
        verdict.sourceHeldForMs = verdict.sourceHeldBack != 0 ? now - budget.periodStart : 0;
        budget.heldBack = 0;
        budget.logged = 0;
        budget.periodStart = now;
    }
    // The occurrence and the pair's summary are one line each.
    if (verdict.log)
    {
        if (budget.logged < m_policy.maxLinesPerSource)
            ++budget.logged;
        else
        {
            verdict.log = false;
            ++budget.heldBack;
        }
    }
    if (verdict.heldBack != 0)
    {
        if (budget.logged < m_policy.maxLinesPerSource)
            ++budget.logged;
        else
        {
            // A refused summary adds all the repeats it stood for, not one line: a summary of 40
            // repeats raises the source's count by 40.
            budget.heldBack += verdict.heldBack;
            verdict.heldBack = 0;
            verdict.heldForMs = 0;
        }
    }
}

void RepeatedMessageLimiter::ForgetLeastRecentlySeen()
{
    auto oldest = m_entries.begin();
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
    {
        if (it->second.lastSeen < oldest->second.lastSeen)
            oldest = it;
    }
    // On an empty table `oldest` equals end(), which must not be erased.
    if (oldest != m_entries.end())
        m_entries.erase(oldest);
}
