/*
 * Follows log lines printed before the console thread exists: they are held back, then written
 * ahead of later lines once the thread starts. Each test sets the console mode, prints, creates
 * the thread and destroys it, and then reads the finished HTML file back as plain lines. The mode
 * must come before the first print, and the thread must end before the file is read.
 */
#include "core/log/GameConsole.h"
#include "core/system/UserDir.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using testsupport::TempHome;

namespace
{
// The lines of a finished HTML log, without the colour tags.
std::vector<std::string> LogLines(const std::string& path)
{
    std::string html = testsupport::ReadFileBytes(path);
    const std::string bodyStart = "<h1>Console Log</h1>\r\n";
    const size_t start = html.find(bodyStart);
    // A log without the heading yields no lines, the same result as a log that holds none.
    if (start == std::string::npos)
        return {};
    html.erase(0, start + bodyStart.size());
    std::vector<std::string> lines;
    const std::string lineEnd = "<br>\r\n";
    for (size_t end = html.find(lineEnd); end != std::string::npos; end = html.find(lineEnd))
    {
        std::string line = html.substr(0, end);
        const std::string endTag = "</FONT>";
        // Takes the text between the first '>' and the end tag. A tagged "early warning" is 40
        // characters long: 20 of opening tag, 13 of text and 7 of end tag.
        if (line.rfind("<FONT COLOR=", 0) == 0 && line.size() > endTag.size())
            line = line.substr(line.find('>') + 1, line.size() - line.find('>') - 1 - endTag.size());
        lines.push_back(line);
        // Drops the line just read, so each search starts at the next one. The closing tags after
        // the last line end are left over and never returned.
        html.erase(0, end + lineEnd.size());
    }
    return lines;
}

class EarlyLogLinesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Ends a thread that an earlier test may have left, so this test starts without one and
        // with its own folder.
        GameConsole::DestroyThread();
        SetUserDir(m_home.Path());
    }
    void TearDown() override
    {
        GameConsole::DestroyThread();
        GameConsole::SetConsoleMode(ConsoleMode::Off);
        SetUserDir("");
    }
    std::vector<std::string> WrittenLines() const { return LogLines(m_home.Path() + "/ConsoleOutput.html"); }

    TempHome m_home;
};
} // namespace

TEST_F(EarlyLogLinesTest, LinesLoggedBeforeTheThreadAreWrittenFirstInOrder)
{
    GameConsole::SetConsoleMode(ConsoleMode::Console);
    GameConsole::PrintMessage(kLogDefault, kChannelEngine, "early %d", 1);
    GameConsole::PrintWarningMessage(kChannelEngine, "early warning");
    // Nothing to wait for yet: the error line is kept like the others.
    GameConsole::PrintErrorMessage(kChannelEngine, "early error");
    GameConsole::Print("early script line");
    ASSERT_TRUE(GameConsole::CreateThread(nullptr));
    GameConsole::PrintMessage(kLogDefault, kChannelEngine, "after the start");
    // Ending the thread completes the file; the checks below read it straight afterwards.
    GameConsole::DestroyThread();

    EXPECT_EQ(WrittenLines(), (std::vector<std::string>{"early 1", "early warning", "early error",
                                                        "early script line", "after the start"}));
    EXPECT_NE(testsupport::ReadFileBytes(m_home.Path() + "/ConsoleOutput.html")
                  .find("<FONT COLOR=#808000>early warning</FONT>"),
              std::string::npos);
}

TEST_F(EarlyLogLinesTest, BeyondTheBoundsLinesAreDroppedWithANote)
{
    const struct
    {
        const char* name;
        u32 count;
        size_t length;
        u32 kept;
    } cases[] = {
        {"many short lines", 300, 10, 256},
        {"few long lines", 20, 1'024, 16},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Needed in each round. Once a thread has ended, lines are dropped until the mode is set
        // again, so without this call the second case would keep nothing.
        GameConsole::SetConsoleMode(ConsoleMode::Console);
        const std::string text(c.length, 'x');
        for (u32 i = 0; i < c.count; ++i)
            GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "%s", text.c_str());
        ASSERT_TRUE(GameConsole::CreateThread(nullptr));
        GameConsole::DestroyThread();

        const std::vector<std::string> lines = WrittenLines();
        // The lines that were kept, plus the note, which comes last: 300 - 256 = 44 dropped lines
        // in the first case and 20 - 16 = 4 in the second.
        ASSERT_EQ(lines.size(), c.kept + 1u);
        EXPECT_EQ(lines[c.kept - 1], text);
        EXPECT_EQ(lines.back(), "GameConsole - " + std::to_string(c.count - c.kept) +
                                    " lines logged before the console thread started were dropped");
    }
}

TEST_F(EarlyLogLinesTest, NothingIsKeptWithoutAThreadToCome)
{
    // Leaving the console modes drops what was kept.
    GameConsole::SetConsoleMode(ConsoleMode::Console);
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "before leaving the console mode");
    // Throws away the line above. The next line is printed with the console off and is not kept
    // either, so nothing waits for the thread created below.
    GameConsole::SetConsoleMode(ConsoleMode::Off);
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "outside the console modes");
    GameConsole::SetConsoleMode(ConsoleMode::Console);
    ASSERT_TRUE(GameConsole::CreateThread(nullptr));
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "first run");
    GameConsole::DestroyThread();
    EXPECT_EQ(WrittenLines(), (std::vector<std::string>{"first run"}));

    // After the thread's end lines are dropped, not kept for a later thread.
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "after the end");
    // The mode is still Console, so a second thread can start. Its log replaces the first, which
    // is why "first run" is gone as well.
    ASSERT_TRUE(GameConsole::CreateThread(nullptr));
    GameConsole::DestroyThread();
    EXPECT_TRUE(WrittenLines().empty());
}
