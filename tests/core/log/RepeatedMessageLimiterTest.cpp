#include "core/log/RepeatedMessageLimiter.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
i64 g_nowMs = 0;
i64 FakeClock()
{
    return g_nowMs;
}

constexpr i64 kMinute = 60'000;
constexpr i64 kFrame = 16;

class RepeatedMessageLimiterTest : public ::testing::Test
{
protected:
    void SetUp() override { g_nowMs = 1'000'000; }

    // Admits `count` occurrences one frame apart; counts the ones let
    // through and gathers the summaries.
    u32 Repeat(std::string_view source, std::string_view text, u32 count)
    {
        u32 logged = 0;
        for (u32 i = 0; i < count; ++i)
        {
            const RepeatedMessageLimiter::Verdict verdict = m_limiter.Admit(source, text);
            logged += verdict.log ? 1 : 0;
            if (verdict.heldBack)
                m_summaries.push_back(verdict.heldBack);
            g_nowMs += kFrame;
        }
        return logged;
    }

    RepeatedMessageLimiter m_limiter{&FakeClock};
    std::vector<u32> m_summaries;
};
} // namespace

TEST_F(RepeatedMessageLimiterTest, AnErrorEveryFrameIsLoggedThreeTimesThenSummarisedOnceAMinute)
{
    // Ten minutes of an error in every frame.
    const u32 frames = static_cast<u32>(10 * kMinute / kFrame);
    EXPECT_EQ(Repeat("OnTick", "Main.lua:3: boom", frames), 3u);
    ASSERT_EQ(m_summaries.size(), 9u);
    // Each summary counts one minute of frames held back, itself included.
    for (u32 count : m_summaries)
        EXPECT_EQ(count, static_cast<u32>(kMinute / kFrame) + 1) << count;

    u32 held = 0;
    m_limiter.TakeOverdue(true,
                          [&](std::string_view source, std::string_view text, u32 count, i64)
                          {
                              EXPECT_EQ(source, "OnTick");
                              EXPECT_EQ(text, "Main.lua:3: boom");
                              held += count;
                          });
    // Every occurrence is accounted for: logged, summarised or still held.
    u32 summarised = 0;
    for (u32 count : m_summaries)
        summarised += count;
    EXPECT_EQ(3 + summarised + held, frames);
}

TEST_F(RepeatedMessageLimiterTest, PairsAreKeyedBySourceAndText)
{
    EXPECT_EQ(Repeat("OnTick", "boom", 10), 3u);
    // A new error of the same hook, and the same error of another hook, are news.
    EXPECT_EQ(Repeat("OnTick", "bang", 10), 3u);
    EXPECT_EQ(Repeat("OnAfterTick", "boom", 10), 3u);
    // The text is not cut at the first difference of a shared prefix.
    EXPECT_EQ(Repeat("OnTick", "boom!", 1), 1u);
    EXPECT_EQ(m_limiter.TrackedPairs(), 4u);
}

TEST_F(RepeatedMessageLimiterTest, HeldBackRepeatsOfAMessageThatStoppedAreReportedLaterAndItStartsAfresh)
{
    EXPECT_EQ(Repeat("OnTick", "boom", 10), 3u);
    // Not due yet: the period has not ended.
    u32 reports = 0;
    m_limiter.TakeOverdue(false, [&](std::string_view, std::string_view, u32, i64) { ++reports; });
    EXPECT_EQ(reports, 0u);

    g_nowMs += kMinute;
    u32 held = 0;
    i64 heldFor = 0;
    m_limiter.TakeOverdue(false,
                          [&](std::string_view, std::string_view, u32 count, i64 ms)
                          {
                              held = count;
                              heldFor = ms;
                          });
    EXPECT_EQ(held, 7u);
    EXPECT_GE(heldFor, kMinute);
    // Reported once only.
    m_limiter.TakeOverdue(true, [&](std::string_view, std::string_view, u32, i64) { ++reports; });
    EXPECT_EQ(reports, 0u);

    // Quiet for a whole period: the next occurrences are news again.
    EXPECT_EQ(Repeat("OnTick", "boom", 5), 3u);
    EXPECT_TRUE(m_summaries.empty());
}

TEST_F(RepeatedMessageLimiterTest, TheLeastRecentlySeenPairIsForgottenBeyondTheLimit)
{
    RepeatedMessageLimiter::Policy policy;
    policy.maxTrackedPairs = 2;
    RepeatedMessageLimiter limiter(&FakeClock, policy);
    for (int i = 0; i < 4; ++i)
        limiter.Admit("OnTick", "old");
    g_nowMs += 1;
    limiter.Admit("OnTick", "second");
    g_nowMs += 1;
    limiter.Admit("OnTick", "third");
    EXPECT_EQ(limiter.TrackedPairs(), 2u);
    // "old" was forgotten, so it is news again.
    EXPECT_TRUE(limiter.Admit("OnTick", "old").log);
}

TEST_F(RepeatedMessageLimiterTest, ASourceWhoseTextChangesEveryTimeIsHeldToItsLinesPerMinute)
{
    // An error carrying a frame counter: a new pair every frame, for three
    // minutes, beside a quiet hook with errors of its own.
    const u32 frames = static_cast<u32>(3 * kMinute / kFrame);
    u32 logged = 0;
    std::vector<u32> sourceSummaries;
    for (u32 frame = 0; frame < frames; ++frame)
    {
        const RepeatedMessageLimiter::Verdict verdict =
            m_limiter.Admit("OnTick", "Main.lua:3: frame " + std::to_string(frame));
        logged += verdict.log ? 1 : 0;
        EXPECT_EQ(verdict.heldBack, 0u) << "no text repeats";
        if (verdict.sourceHeldBack != 0)
        {
            sourceSummaries.push_back(verdict.sourceHeldBack);
            EXPECT_GE(verdict.sourceHeldForMs, kMinute);
        }
        g_nowMs += kFrame;
    }
    // Ten lines in each of the three minutes, and one summary for each minute
    // that ended while the errors went on.
    EXPECT_EQ(logged, 30u);
    ASSERT_EQ(sourceSummaries.size(), 2u);
    // Another source still has its own budget.
    EXPECT_EQ(Repeat("OnAfterTick", "other", 1), 1u);

    u32 pending = 0;
    m_limiter.TakeOverdueSources(true,
                                 [&](std::string_view source, u32 count, i64)
                                 {
                                     EXPECT_EQ(source, "OnTick");
                                     pending += count;
                                 });
    // Every occurrence is accounted for: logged, summarised or still held.
    EXPECT_EQ(logged + sourceSummaries[0] + sourceSummaries[1] + pending, frames);
    u32 again = 0;
    m_limiter.TakeOverdueSources(true, [&](std::string_view, u32, i64) { ++again; });
    EXPECT_EQ(again, 0u) << "reported once";
}

TEST_F(RepeatedMessageLimiterTest, APairSummaryBeyondTheSourcesBudgetIsCountedInTheSourceSummary)
{
    RepeatedMessageLimiter::Policy policy;
    policy.maxLinesPerSource = 4;
    RepeatedMessageLimiter limiter(&FakeClock, policy);
    const i64 start = g_nowMs;
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(limiter.Admit("OnTick", "a").log);
    g_nowMs = start + kMinute / 2;
    EXPECT_FALSE(limiter.Admit("OnTick", "a").log) << "held back: \"a\" repeats";

    // A new budget period, spent at once on four new texts and refused a fifth.
    g_nowMs = start + kMinute;
    for (const char* text : {"b", "c", "d", "e"})
        EXPECT_TRUE(limiter.Admit("OnTick", text).log) << text;
    EXPECT_FALSE(limiter.Admit("OnTick", "f").log);

    // The summary of "a" falls due with nothing left of the budget: it is
    // not logged, and its two occurrences join the source's count.
    g_nowMs = start + kMinute + kMinute / 2;
    const RepeatedMessageLimiter::Verdict due = limiter.Admit("OnTick", "a");
    EXPECT_FALSE(due.log);
    EXPECT_EQ(due.heldBack, 0u);

    g_nowMs = start + 2 * kMinute;
    const RepeatedMessageLimiter::Verdict next = limiter.Admit("OnTick", "g");
    EXPECT_TRUE(next.log);
    EXPECT_EQ(next.sourceHeldBack, 3u) << "\"f\" and the two of \"a\"";
}
