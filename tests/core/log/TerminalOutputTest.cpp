/*
 * Checks where a logged line ends up when standard output and standard error share a destination
 * and when they differ. Each test points the process's own two streams at descriptors it opened,
 * logs one line through the real console thread, restores the streams and counts the line in what
 * arrived. A shared terminal or file must hold it once, while separate files must hold one copy
 * each. The fixture supplies a temporary home and settings that claim a standalone build.
 */
#include "core/log/GameConsole.h"
#include "core/log/LogSettings.h"
#include "core/system/UserDir.h"
#include "support/TempHome.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <gtest/gtest.h>
#include <string>

namespace
{
constexpr const char* kLine = "a line for the terminal";

size_t CountInTerminal(const std::string& text, const std::string& part)
{
    size_t count = 0;
    // Resumes after the whole match, so overlapping matches are not counted.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// Everything readable from `fd` until it stays quiet for a moment.
std::string Drain(int fd)
{
    std::string bytes;
    pollfd wanted{fd, POLLIN, 0};
    char buffer[4'096];
    // Two hundred milliseconds without data ends the loop. A blocking read alone would hang once
    // the terminal had nothing more to give.
    while (poll(&wanted, 1, 200) > 0)
    {
        const ssize_t got = read(fd, buffer, sizeof(buffer));
        if (got <= 0)
            break;
        bytes.append(buffer, static_cast<size_t>(got));
    }
    return bytes;
}

// A file of the temporary home, opened for writing.
int OpenFile(const std::string& path)
{
    // O_TRUNC matters when a path is used again: the line from the earlier run must not be counted
    // in the later one.
    return open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
}

// Logs one line in console mode of a standalone build, the mode in which
// the debugger's output is written too, with standard output and standard
// error pointed at `outFd` and `errFd`.
void LogWithStreamsOn(int outFd, int errFd)
{
    // Empties the stdio buffers first, or text printed earlier by the test program would land in
    // the captured output.
    std::fflush(stdout);
    std::fflush(stderr);
    const int savedOut = dup(STDOUT_FILENO);
    const int savedErr = dup(STDERR_FILENO);
    dup2(outFd, STDOUT_FILENO);
    dup2(errFd, STDERR_FILENO);

    GameConsole::SetConsoleMode(ConsoleMode::Console);
    if (GameConsole::CreateThread(nullptr))
        GameConsole::PrintMessage(kLogDefault, kChannelEngine, "%s", kLine);
    // Ends the console thread while the streams are still redirected, so that its output cannot
    // reach the restored ones.
    GameConsole::DestroyThread();
    GameConsole::SetConsoleMode(ConsoleMode::Off);

    // Pushes buffered text out to the test's descriptors before dup2 puts the saved ones back.
    std::fflush(stdout);
    std::fflush(stderr);
    dup2(savedOut, STDOUT_FILENO);
    dup2(savedErr, STDERR_FILENO);
    close(savedOut);
    close(savedErr);
}

class TerminalOutputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetUserDir(m_home.Path());
        LogSettings settings;
        settings.isStandaloneBuild = [] { return true; };
        SetLogSettings(settings);
    }
    void TearDown() override
    {
        SetLogSettings(LogSettings{});
        SetUserDir("");
    }
    testsupport::TempHome m_home;
};
} // namespace

TEST_F(TerminalOutputTest, OnOneTerminalEachLineAppearsOnce)
{
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
        GTEST_SKIP() << "no pseudo-terminal here";
    const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);

    LogWithStreamsOn(terminal, terminal);
    // Read while the terminal side is still open, because closing its last descriptor hangs up the
    // master.
    const std::string shown = Drain(master);
    close(terminal);
    close(master);
    EXPECT_EQ(CountInTerminal(shown, kLine), 1u) << shown;
}

TEST_F(TerminalOutputTest, StandardErrorElsewhereStillGetsTheDebuggerCopy)
{
    const std::string outPath = m_home.Path() + "/out.txt";
    const std::string errPath = m_home.Path() + "/err.txt";
    const int out = OpenFile(outPath);
    const int err = OpenFile(errPath);
    ASSERT_GE(out, 0);
    ASSERT_GE(err, 0);
    LogWithStreamsOn(out, err);
    close(out);
    close(err);
    // Includes the newline, so a copy with text added after it would not match. The terminal test
    // leaves it out, as a terminal may turn it into a carriage return and newline.
    const std::string line = std::string(kLine) + "\n";
    EXPECT_EQ(CountInTerminal(testsupport::ReadFileBytes(outPath), line), 1u);
    EXPECT_EQ(CountInTerminal(testsupport::ReadFileBytes(errPath), line), 1u);

    // One file behind both streams, as with "2>&1", holds the line once.
    const int both = OpenFile(outPath);
    ASSERT_GE(both, 0);
    LogWithStreamsOn(both, both);
    close(both);
    EXPECT_EQ(CountInTerminal(testsupport::ReadFileBytes(outPath), line), 1u);
}
