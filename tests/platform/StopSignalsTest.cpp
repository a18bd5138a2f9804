#include "platform/StopSignals.h"
#include "platform/Process.h"
#include "support/TempHome.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <unistd.h>

using namespace platform;

namespace
{
constexpr u32 kAnswerMs = 200;
// Longer than the slow close below, shorter than the alarm.
constexpr u32 kCloseMs = 2'000;
// A child that outlives this has failed: the alarm's default action ends it,
// which no exit-code expectation accepts, instead of hanging the suite.
constexpr unsigned kChildAlarmSeconds = 20;

void LogToStderr(int signal, ForcedStopReason reason)
{
    std::fprintf(stderr, "hook: %d %s\n", signal,
                 reason == ForcedStopReason::SecondSignal   ? "second"
                 : reason == ForcedStopReason::CloseTooLong ? "close"
                                                            : "unanswered");
}

void NeverReturns(int, ForcedStopReason)
{
    for (;;)
        pause();
}

void Install(void (*hook)(int, ForcedStopReason), u32 closeMs = 0)
{
    alarm(kChildAlarmSeconds);
    StopSignalOptions options;
    options.answerTimeoutMs = kAnswerMs;
    options.closeTimeoutMs = closeMs;
    options.logForcedStop = hook;
    if (!InstallStopSignals(options))
        _exit(90);
}

// The main loop stuck for good, as in a script that never returns.
[[noreturn]] void StuckForEver()
{
    for (;;)
        pause();
}

// Child bodies of the death tests.
[[noreturn]] void UnansweredSignal(int signal)
{
    Install(&LogToStderr);
    raise(signal);
    StuckForEver();
}

[[noreturn]] void SecondSignalAfterTheAnswer()
{
    Install(&LogToStderr);
    raise(SIGTERM);
    if (!TakeStopRequest() || TakeStopRequest())
        _exit(91);
    // The orderly close is stuck; a second signal ends it without waiting.
    raise(SIGINT);
    StuckForEver();
}

// A hook of the close (the game's OnClose) that never returns.
[[noreturn]] void CloseStuckAfterTheAnswer()
{
    Install(&LogToStderr, kCloseMs);
    raise(SIGTERM);
    if (!TakeStopRequest())
        _exit(91);
    StuckForEver();
}

[[noreturn]] void AnsweredSignalLetsTheCloseRun()
{
    Install(&LogToStderr, kCloseMs);
    raise(SIGTERM);
    if (!TakeStopRequest())
        _exit(91);
    // Far beyond the answer time-out: the orderly close may take its time.
    usleep(kAnswerMs * 4 * 1'000);
    UninstallStopSignals();
    _exit(0);
}

[[noreturn]] void StuckLogHook()
{
    Install(&NeverReturns);
    raise(SIGTERM);
    StuckForEver();
}

class StopSignalsTest : public ::testing::Test
{
protected:
    // The children run a fresh copy of this program: the parent's threads
    // and handlers never leak into them.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
    void TearDown() override { GTEST_FLAG_SET(death_test_style, "fast"); }
};
} // namespace

TEST_F(StopSignalsTest, AFirstSignalTheMainLoopNeverTakesEndsTheProcessAfterTheAnswerTime)
{
    EXPECT_EXIT(
        UnansweredSignal(SIGTERM), ::testing::ExitedWithCode(128 + SIGTERM),
        "Stopped by SIGTERM \\(15\\): the main loop did not answer within 200 ms\nhook: 15 unanswered");
    EXPECT_EXIT(UnansweredSignal(SIGINT), ::testing::ExitedWithCode(128 + SIGINT),
                "Stopped by SIGINT \\(2\\).*\nhook: 2 unanswered");
}

TEST_F(StopSignalsTest, ASecondSignalEndsTheProcessWhileTheCloseRuns)
{
    EXPECT_EXIT(SecondSignalAfterTheAnswer(), ::testing::ExitedWithCode(128 + SIGINT),
                "Stopped by a second stop signal \\(SIGINT, 2\\)\nhook: 2 second");
}

TEST_F(StopSignalsTest, ATakenSignalLeavesTheOrderlyCloseAloneWithinItsTime)
{
    EXPECT_EXIT(AnsweredSignalLetsTheCloseRun(), ::testing::ExitedWithCode(0), "");
}

TEST_F(StopSignalsTest, ACloseStuckAfterTheSignalWasTakenEndsTheProcessAfterTheCloseTime)
{
    EXPECT_EXIT(CloseStuckAfterTheAnswer(), ::testing::ExitedWithCode(128 + SIGTERM),
                "Stopped by SIGTERM \\(15\\): the close did not end within 2000 ms\nhook: 15 close");
}

TEST_F(StopSignalsTest, ALogHookThatNeverReturnsDoesNotKeepTheProcessAlive)
{
    EXPECT_EXIT(StuckLogHook(), ::testing::ExitedWithCode(128 + SIGTERM), "did not answer");
}

TEST_F(StopSignalsTest, InstalledWritesToAClosedPipeFailWithEpipeAndUninstallRestoresTheActions)
{
    EXPECT_FALSE(TakeStopRequest());
    struct sigaction before;
    ASSERT_EQ(sigaction(SIGPIPE, nullptr, &before), 0);

    ASSERT_TRUE(InstallStopSignals(StopSignalOptions{}));
    EXPECT_FALSE(InstallStopSignals(StopSignalOptions{})) << "one installation at a time";
    // No signal yet: nothing to take.
    EXPECT_FALSE(TakeStopRequest());
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    close(ends[0]);
    errno = 0;
    EXPECT_EQ(write(ends[1], "x", 1), -1);
    EXPECT_EQ(errno, EPIPE);
    close(ends[1]);
    UninstallStopSignals();

    struct sigaction after;
    ASSERT_EQ(sigaction(SIGPIPE, nullptr, &after), 0);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
    EXPECT_FALSE(AreStopSignalsInstalled());
}

TEST_F(StopSignalsTest, ProgramsStartedWhileInstalledGetTheDefaultSigpipeBack)
{
    testsupport::TempHome home;
    const std::string path = home.Path() + "/ignored.txt";
    ASSERT_TRUE(InstallStopSignals(StopSignalOptions{}));
    // The child's own record of the signals it ignores (a hexadecimal mask).
    const bool launched = LaunchProcess(
        {"sh", "-c",
         "grep '^SigIgn:' /proc/$$/status > '" + path + ".part' && mv '" + path + ".part' '" + path + "'"});
    UninstallStopSignals();
    ASSERT_TRUE(launched);
    std::string line;
    for (int i = 0; i < 500 && line.empty(); ++i)
    {
        line = testsupport::ReadFileBytes(path);
        if (line.empty())
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(line.rfind("SigIgn:", 0), 0u) << line;
    const unsigned long long ignored = std::stoull(line.substr(7), nullptr, 16);
    EXPECT_EQ(ignored & (1ull << (SIGPIPE - 1)), 0u) << line;
}
