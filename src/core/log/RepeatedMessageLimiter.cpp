#include "core/log/RepeatedMessageLimiter.h"

#include "platform/Clock.h"

namespace
{
i64 MonotonicMilliseconds()
{
    return platform::ReadMonotonicClock() / (platform::kClockFrequency / 1'000);
}

std::string KeyOf(std::string_view source, std::string_view text)
{
    std::string key;
    key.reserve(source.size() + 1 + text.size());
    key.append(source);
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
        return verdict;
    }
    if (entry.heldBack == 0)
        entry.periodStart = now;
    ++entry.heldBack;
    if (now - entry.periodStart >= m_policy.periodMs)
    {
        verdict.heldBack = entry.heldBack;
        verdict.heldForMs = now - entry.periodStart;
        entry.heldBack = 0;
    }
    return verdict;
}

void RepeatedMessageLimiter::ForgetLeastRecentlySeen()
{
    auto oldest = m_entries.begin();
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
    {
        if (it->second.lastSeen < oldest->second.lastSeen)
            oldest = it;
    }
    if (oldest != m_entries.end())
        m_entries.erase(oldest);
}
