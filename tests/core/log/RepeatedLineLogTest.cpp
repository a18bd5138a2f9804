// Engine lines that repeat without bound, through the real logger: how many
// reach the log, and the summaries of those held back.
#include "core/log/repeated/RepeatedLineLog.h"
#include "core/log/GameConsole.h"
#include "support/ConsoleCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Atomic because ThreadsShareOneCount logs from four threads, and the log reads its time through
// this clock.
std::atomic<i64> g_lineLogNowMs{0};
i64 LineLogTestClock()
{
    return g_lineLogNowMs.load();
}

// One second more than a 60 s period, so a single step ends it. The extra second shows up in the
// expected summary as "61 s".
constexpr i64 kPastALinePeriod = 61'000;

class RepeatedLineLogTest : public ::testing::Test
{
protected:
    void SetUp() override { g_lineLogNowMs = 5'000'000; }

    int Count(const std::string& text) const
    {
        // Counts lines, not occurrences within a line. A summary that quotes the held-back text
        // matches too, which is why three logged lines become four after a summary.
        int count = 0;
        for (const std::string& line : m_log.Lines())
            count += line.find(text) != std::string::npos ? 1 : 0;
        return count;
    }

    testsupport::TempHome m_home;
    // Declared after m_home because it is built from that path. Members are destroyed in reverse,
    // so the capture goes before the directory.
    testsupport::ConsoleCapture m_log{m_home.Path()};
    RepeatedLineLog m_lines{&LineLogTestClock};
};
} // namespace

TEST_F(RepeatedLineLogTest, AFloodOfOneLineIsLoggedThreeTimesThenSummarisedOncePerPeriod)
{
    // The clock stands still here, so the 100,000 calls fall in one period: 3 are logged and
    // 99,997 held back.
    for (int i = 0; i < 100'000; ++i)
        m_lines.PrintErrorMessage(kChannelSound, "Unable to start playback of %s", "drone.ogg");
    m_lines.SummariseHeldBack(false);
    EXPECT_EQ(Count("Unable to start playback of drone.ogg"), 3);

    g_lineLogNowMs += kPastALinePeriod;
    m_lines.SummariseHeldBack(false);
    // The first call has already reported the count, so this one must add nothing.
    m_lines.SummariseHeldBack(false);
    EXPECT_EQ(Count("Unable to start playback of drone.ogg (repeated 99997 more times in 61 s, not logged)"),
              1);
    EXPECT_EQ(Count("Unable to start playback of drone.ogg"), 4);

    // Quiet for a period: the line is news again.
    g_lineLogNowMs += kPastALinePeriod;
    m_lines.PrintWarningMessage(kChannelSound, "Unable to start playback of %s", "drone.ogg");
    EXPECT_EQ(Count("Unable to start playback of drone.ogg"), 5);
}

TEST_F(RepeatedLineLogTest, LinesWhoseTextChangesAreHeldToTheBudgetOfTheirKind)
{
    const u32 budget = RepeatedLineLog::EnginePolicy().maxLinesPerSource;
    // A new number makes a new text on each pass, so the limit on repeats never applies. What
    // stops the flood is the budget shared by the format string.
    for (int i = 0; i < 1'000; ++i)
        m_lines.PrintErrorMessage(kChannelSound, "Unable to start playback of step%d.wav", i);
    // Another kind of line has a budget of its own.
    m_lines.PrintErrorMessage(kChannelSound, "Cannot read audio stream of %s", "wind.ogg");
    EXPECT_EQ(Count("Unable to start playback of step"), static_cast<int>(budget));
    EXPECT_EQ(Count("Cannot read audio stream of wind.ogg"), 1);

    // The summary names the kind by its format.
    m_lines.SummariseHeldBack(true);
    EXPECT_EQ(
        Count(std::to_string(1'000 - budget) +
              " more lines like \"Unable to start playback of step%d.wav\" in 0 s (not logged: too many)"),
        1);
    m_lines.SummariseHeldBack(true);
    EXPECT_EQ(Count("more lines like"), 1);
}

TEST_F(RepeatedLineLogTest, ThreadsShareOneCount)
{
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(
            [this]
            {
                for (int i = 0; i < 10'000; ++i)
                    m_lines.PrintWarningMessage(kChannelSound, "Unable to allocate decode buffer");
            });
    for (std::thread& thread : threads)
        thread.join();
    // Forced with true, since the clock has not moved and nothing is due. Of 4 x 10,000 calls 3
    // were logged, which leaves 39,997.
    m_lines.SummariseHeldBack(true);
    EXPECT_EQ(Count("Unable to allocate decode buffer"), 4);
    EXPECT_EQ(Count("Unable to allocate decode buffer (repeated 39997 more times in 0 s, not logged)"), 1);
}
