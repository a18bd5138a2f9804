/*
 * Runs the console thread with standard output tied to a pipe that has no reader, then checks the
 * HTML log and a file that stands in for standard error. The process-wide descriptors and the
 * SIGPIPE action are saved first and put back before the results are checked.
 */
#include "core/log/GameConsole.h"
#include "core/log/GameConsoleThread.h"
#include "core/log/LogSettings.h"
#include "core/system/UserDir.h"
#include "support/TempHome.h"

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace
{
constexpr const char* kNote = "Standard output was closed; log lines go on to the HTML log only";

// Counts matches that do not overlap. `part` must not be empty, or the search would stay at the
// same place for ever.
size_t CountOf(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}
} // namespace

// `program -console | head -1`: the reader goes away after the first line.
TEST(ClosedOutput, AClosedStandardOutputIsNotedOnceAndTheHtmlLogGetsEveryLine)
{
    testsupport::TempHome home;
    SetUserDir(home.Path());
    SetLogSettings(LogSettings{});
    // As the program runs: SIGPIPE ignored, so the write fails with EPIPE.
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction previousPipe;
    ASSERT_EQ(sigaction(SIGPIPE, &ignore, &previousPipe), 0);

    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // With the read end closed before the first write, writing to the pipe fails from the start.
    close(ends[0]);
    const std::string errPath = home.Path() + "/err.txt";
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(err, 0);
    // Empties the buffers while the descriptors still lead to the old targets, so earlier output
    // does not end up in the pipe or the file.
    std::fflush(stdout);
    std::fflush(stderr);
    const int savedOut = dup(STDOUT_FILENO);
    const int savedErr = dup(STDERR_FILENO);
    dup2(ends[1], STDOUT_FILENO);
    dup2(err, STDERR_FILENO);

    // Far more than one stdio buffer, so the failure shows while lines flow.
    constexpr int kLines = 400;
    GameConsole::SetConsoleMode(ConsoleMode::Console);
    // Kept in a variable and asserted after the restore: a failing ASSERT returns at once and
    // would leave the streams redirected.
    const bool started = GameConsole::CreateThread(nullptr);
    for (int i = 0; i < kLines; ++i)
        GameConsole::PrintMessage(kLogDefault, kChannelEngine, "line %03d of a log that nobody reads on", i);
    GameConsole::DestroyThread();
    GameConsole::SetConsoleMode(ConsoleMode::Off);

    // Whatever is still buffered belongs to the redirected streams and must go before they are
    // switched back.
    std::fflush(stdout);
    std::fflush(stderr);
    dup2(savedOut, STDOUT_FILENO);
    dup2(savedErr, STDERR_FILENO);
    close(savedOut);
    close(savedErr);
    close(ends[1]);
    close(err);
    sigaction(SIGPIPE, &previousPipe, nullptr);
    SetUserDir("");

    ASSERT_TRUE(started);
    const std::string html =
        testsupport::ReadFileBytes(home.Path() + "/" + GameConsoleThread::kDefaultLogFileName);
    EXPECT_EQ(CountOf(html, "of a log that nobody reads on"), static_cast<size_t>(kLines));
    EXPECT_EQ(CountOf(html, kNote), 1u);
    // The log was closed normally after the note.
    EXPECT_NE(html.find("</body>"), std::string::npos);
    EXPECT_EQ(CountOf(testsupport::ReadFileBytes(errPath), kNote), 1u);
}
