/*
 * Tests the logger from the print calls to where the lines arrive: the HTML file, the callback and
 * the remote link. The print calls run on the caller's thread, where channel-four lines also reach
 * the callback, while a console thread writes the file and feeds the link. Tests therefore flush,
 * collect the captured lines or destroy the thread before they look at results. The fixture routes
 * the log settings to globals that each test may change, and puts the logger's shared state back
 * afterwards.
 */
#include "core/log/GameConsole.h"
#include "core/log/ConsolePCConnection.h"
#include "core/log/GameConsoleThread.h"
#include "core/log/LogSettings.h"
#include "core/system/UserDir.h"
#include "platform/Thread.h"
#include "support/ConsoleCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

using testsupport::ConsoleCapture;
using testsupport::TempHome;

namespace
{
// Values the settings hooks answer during a test.
LogFrameInfo g_frameInfo = LogFrameInfo::Disabled;
u32 g_steps = 0;
u32 g_frames = 0;
bool g_connect = false;

// One callback call, with the text copied and the calling thread noted, so a test can check both
// after the print call has returned.
struct CallbackRecord
{
    u8 severity;
    u8 channel;
    std::string text;
    u32 threadId;
};
// Has no lock. The tests that record into it print from the test thread, and the one that uses a
// worker installs another callback first.
std::vector<CallbackRecord> g_callbacks;

void RecordCallback(u8 severity, u8 channel, const char* text)
{
    g_callbacks.push_back({severity, channel, text, platform::CurrentThreadId()});
}

// Restores the logger's global state around every test.
class GameConsoleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_frameInfo = LogFrameInfo::Disabled;
        g_steps = g_frames = 0;
        g_connect = false;
        g_callbacks.clear();
        LogSettings settings;
        // The hooks read the globals when they are called, so a test can change a value between
        // two prints and the logger sees it.
        settings.logFrameInfo = [] { return g_frameInfo; };
        settings.stepCount = [] { return g_steps; };
        settings.frameCount = [] { return g_frames; };
        settings.connectToExternalConsole = [] { return g_connect; };
        SetLogSettings(settings);
        GameConsole::SetCallback(&RecordCallback);
    }
    void TearDown() override
    {
        // Comes first, so no console thread is left running while the callback, settings and link
        // factory are taken away.
        GameConsole::DestroyThread();
        GameConsole::SetCallback(nullptr);
        GameConsole::SetConsoleMode(ConsoleMode::Off);
        SetLogSettings(LogSettings{});
        ConsolePCConnection::SetFactory(nullptr);
        SetUserDir("");
    }
    TempHome m_home;
};
} // namespace

TEST_F(GameConsoleTest, HtmlLogHoldsExactBytesPerSeverity)
{
    SetUserDir(m_home.Path());
    GameConsole::SetConsoleMode(ConsoleMode::DevConsole);
    ASSERT_TRUE(GameConsole::CreateThread(nullptr));
    // The text holds each character that HTML needs escaped, passed as an argument to show that
    // escaping follows formatting.
    GameConsole::PrintWarningMessage(kChannelEngine, "disk %s", "<full> & \"busy\"");
    GameConsole::PrintMessage(0, kChannelGeneral, "plain %d", 1);
    // Covers the severities above 0: 3, 4 and 5 get a colour of their own, while 1, 2 and 6 are
    // written without a tag.
    for (u8 severity = 1; severity <= 6; ++severity)
        GameConsole::PrintMessage(severity, kChannelGeneral, "s%u", severity);
    // Writes out what is queued and the closing tags, which the byte-for-byte comparison below
    // expects.
    GameConsole::DestroyThread();

    const std::string header =
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">\r\n"
        "<html>\r\n<head>\r\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html;charset=UTF-8\">\r\n"
        "<title>Console Log</title>\r\n<style type=\"text/css\">\r\n"
        "body { background-color: white; color: black; }\r\n"
        "h1 { font-family: Verdana, Arial, sans-serif; font-size: 16pt; color: black; font-weight: bold; "
        "text-align: center; }\r\n"
        ".header { font-family: Verdana, Arial, sans-serif; font-size: 9pt; color: black; }\r\n"
        "div#msgs { font-family: Consolas, 'Courier New', Courier, monospace; font-size: 9pt; }\r\n"
        "div#msgs p { margin-top: 0; margin-bottom: 0; }\r\n"
        "</style>\r\n</head>\r\n<body>\r\n<h1>Console Log</h1>\r\n";
    const std::string expected = header +
                                 "<FONT COLOR=#808000>disk &lt;full&gt; &amp; &quot;busy&quot;</FONT><br>\r\n"
                                 "plain 1<br>\r\n"
                                 "s1<br>\r\n"
                                 "s2<br>\r\n"
                                 "<FONT COLOR=#808000>s3</FONT><br>\r\n"
                                 "<FONT COLOR=#FF0000>s4</FONT><br>\r\n"
                                 "<FONT COLOR=#FF8000>s5</FONT><br>\r\n"
                                 "s6<br>\r\n"
                                 "</div>\r\n</body>\r\n";
    EXPECT_EQ(testsupport::ReadFileBytes(m_home.Path() + "/ConsoleOutput.html"), expected);
}

TEST_F(GameConsoleTest, WithoutConsoleModeNothingIsWrittenAndTheCallbackStaysSilent)
{
    SetUserDir(m_home.Path());
    // The fixture leaves the mode Off between tests, and CreateThread refuses to start in it. The
    // prints below must cope with having no thread.
    EXPECT_FALSE(GameConsole::CreateThread(nullptr));
    EXPECT_EQ(GameConsole::Thread(), nullptr);
    GameConsole::PrintMessage(2, kChannelScriptConsole, "dropped");
    GameConsole::PrintErrorMessage(kChannelScriptConsole, "dropped too");
    GameConsole::Print("script text");
    GameConsole::DestroyThread();
    EXPECT_FALSE(testsupport::FileExists(m_home.Path() + "/ConsoleOutput.html"));
    EXPECT_TRUE(g_callbacks.empty());
}

TEST_F(GameConsoleTest, ChannelFourReachesTheCallbackOnTheLoggingThread)
{
    ConsoleCapture log(m_home.Path());
    GameConsole::PrintMessage(2, kChannelScriptConsole, "to %s", "console");
    GameConsole::PrintMessage(2, kChannelEngine, "not for the console");
    GameConsole::PrintError("script error");
    ASSERT_EQ(g_callbacks.size(), 2u);
    EXPECT_EQ(g_callbacks[0].text, "to console");
    // The callback has run by the time PrintMessage returns, on the thread that printed and not on
    // the console thread.
    EXPECT_EQ(g_callbacks[0].threadId, platform::CurrentThreadId());
    // PrintError takes no channel, yet its line reaches the callback too, with the error severity.
    EXPECT_EQ(g_callbacks[1].severity, kLogError);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"to console", "not for the console", "script error"}));
}

// A worker's line in flight while the console thread is destroyed: the
// worker read the thread before it was unpublished and is still posting (held
// in the channel-four callback). Destroying waits for that post to end, so
// the worker never posts to a deleted thread.
namespace
{
// Three flags, set in this order, steer the race: the worker is inside the callback, the
// destroying may begin, and the callback is about to return.
std::atomic<bool> g_postHeld{false};
std::atomic<bool> g_destroyBegun{false};
std::atomic<bool> g_heldPostDone{false};

void HoldPostUntilDestroyBegins(u8, u8, const char*)
{
    g_postHeld.store(true);
    while (!g_destroyBegun.load())
        std::this_thread::yield();
    // Gives DestroyThread time to return too early if it did not wait; `g_heldPostDone` would then
    // still be false at the check.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    g_heldPostDone.store(true);
}
} // namespace

TEST_F(GameConsoleTest, DestroyingTheThreadWaitsForAWorkersLineInFlight)
{
    SetUserDir(m_home.Path());
    GameConsole::SetConsoleMode(ConsoleMode::DevConsole);
    ASSERT_TRUE(GameConsole::CreateThread(nullptr));
    g_postHeld = false;
    g_destroyBegun = false;
    g_heldPostDone = false;
    GameConsole::SetCallback(&HoldPostUntilDestroyBegins);
    std::thread worker([] { GameConsole::PrintMessage(2, kChannelScriptConsole, "from a worker"); });
    // Goes on once the worker is inside the callback, and so in the middle of its post.
    while (!g_postHeld.load())
        std::this_thread::yield();

    // Must be set before DestroyThread. That call waits for the worker, and the worker waits for
    // this flag, so the other order would hang.
    g_destroyBegun = true;
    GameConsole::DestroyThread();

    // Checked before the join. After it the flag would be true in any case and the test would
    // prove nothing.
    EXPECT_TRUE(g_heldPostDone.load()) << "the thread went while a worker was still posting to it";
    worker.join();
    EXPECT_EQ(GameConsole::Thread(), nullptr);
    // Must return without a thread to post to. `g_destroyBegun` is still true, so the holding
    // callback could not spin here either.
    GameConsole::PrintMessage(2, kChannelScriptConsole, "after the thread");
}

TEST_F(GameConsoleTest, ErrorMessagesAreInTheFileWhenTheCallReturns)
{
    ConsoleCapture log(m_home.Path());
    // An error line is waited for: the call returns after the console thread has written it, which
    // a crash right afterwards could not undo.
    GameConsole::PrintErrorMessage(kChannelEngine, "failed %d", 7);
    // Read straight from the file, without the capture's own flush.
    EXPECT_NE(testsupport::ReadFileBytes(log.LogPath()).find("<FONT COLOR=#FF0000>failed 7</FONT><br>\r\n"),
              std::string::npos);
}

TEST_F(GameConsoleTest, AppendToEveryLineStampsOnlyTheFrameChannels)
{
    g_frameInfo = LogFrameInfo::AppendToEveryLine;
    g_steps = 12;
    g_frames = 10;
    ConsoleCapture log(m_home.Path());
    GameConsole::PrintMessage(0, kChannelScriptConsole, "hello");
    GameConsole::PrintMessage(0, kChannelEngine, "file");
    GameConsole::PrintMessage(0, kChannelNetwork, "net");
    // The stamp reads steps/frames, here 12/10. The script console and network channels get it,
    // and the engine channel does not.
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"hello [frame: 12/10]", "file", "net [frame: 12/10]"}));
    // The callback gets the text without the stamp.
    ASSERT_EQ(g_callbacks.size(), 1u);
    EXPECT_EQ(g_callbacks[0].text, "hello");
}

TEST_F(GameConsoleTest, OnlyWhenChangedPostsOneStampLinePerFrame)
{
    g_frameInfo = LogFrameInfo::OnlyWhenChanged;
    g_steps = 3;
    g_frames = 4;
    ConsoleCapture log(m_home.Path());
    GameConsole::PrintWarningMessage(kChannelNetwork, "first");
    GameConsole::PrintMessage(0, kChannelNetwork, "second");
    GameConsole::PrintMessage(0, kChannelEngine, "unstamped");
    g_frames = 5;
    GameConsole::PrintMessage(0, kChannelScriptConsole, "next frame");
    // "second" falls in the same frame as "first" and adds no stamp. Raising the frame count from
    // 4 to 5 brings a new stamp line before the next stamped channel's text.
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"[frame: 3/4]", "first", "second", "unstamped",
                                                     "[frame: 3/5]", "next frame"}));
    // The stamp line carries the severity of the line it precedes.
    EXPECT_NE(log.Html().find("<FONT COLOR=#808000>[frame: 3/4]</FONT>"), std::string::npos);
}

TEST_F(GameConsoleTest, LinesAreCutToTheirLimits)
{
    g_frameInfo = LogFrameInfo::AppendToEveryLine;
    g_steps = 123;
    g_frames = 10; // " [frame: 123/10]" is 16 characters
    ConsoleCapture log(m_home.Path());
    const std::string longText(2'000, 'x');
    GameConsole::PrintMessage(0, kChannelScriptConsole, "%s", longText.c_str());
    const std::string huge(10'000, 'y');
    GameConsole::PrintMessage(0, kChannelScriptConsole, "%s", huge.c_str());

    const std::vector<std::string> lines = log.Lines();
    ASSERT_EQ(lines.size(), 2u);
    // The stamp counts towards the limit of 1,024: the text is cut to 1,024 - 16 = 1,008
    // characters so that the stamp survives whole.
    EXPECT_EQ(lines[0], std::string(1'008, 'x') + " [frame: 123/10]");
    // The limit holds for the longer text too, although far more than 1,024 characters were left
    // after formatting.
    EXPECT_EQ(lines[1].size(), 1'024u);
    // Formatting itself stops at 8,191 characters, as the callback shows.
    ASSERT_EQ(g_callbacks.size(), 2u);
    EXPECT_EQ(g_callbacks[1].text.size(), 8'191u);
}

TEST_F(GameConsoleTest, MinimumSeverityDropsLowerLines)
{
    ConsoleCapture log(m_home.Path());
    GameConsole::SetMinimumSeverity(3);
    GameConsole::PrintMessage(2, kChannelGeneral, "info");
    GameConsole::PrintWarningMessage(kChannelGeneral, "warning");
    // The fixture does not restore the minimum severity, so it is put back to 0 here; otherwise
    // later tests would lose their low-severity lines.
    GameConsole::SetMinimumSeverity(0);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"warning"}));
}

TEST_F(GameConsoleTest, LocalisationErrorTextIsNeverAFormat)
{
    ConsoleCapture log(m_home.Path());
    // Used as a format, this text would read arguments that were not passed, and %n would write
    // through one. It has to come out unchanged.
    LogChannel10Error("missing %s %n key");
    // A null text adds no line, so the log below holds a single entry.
    LogChannel10Error(nullptr);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"missing %s %n key"}));
}

namespace
{
// A stand-in for the remote console link that records what it is given.
class RecordingLink : public ConsolePCConnection
{
public:
    void SendLogLine(u8, u8 channel, const char*, u32, const char* text, u32 length) override
    {
        // Builds the string from the given length, so it does not rely on a terminator. The
        // channel number goes in front to make routing visible in the comparison.
        lines.push_back(std::to_string(channel) + ":" + std::string(text, length));
    }
    void SendBlock(const void* data, u32 length) override
    {
        blocks.emplace_back(static_cast<const char*>(data), length);
    }
    // Reports that nothing has arrived, so the link is driven from the logger's side alone.
    bool ReadIncoming(char*, u32) override { return false; }
    void RequestConnection() override {}
    void SendValue(u8) override {}
    void SendControl(u8 code) override { controls.push_back(code); }

    std::vector<std::string> lines;
    std::vector<std::string> blocks;
    std::vector<u8> controls;
};
// Set by the factory on the console thread and read by the test after a flush. The test looks
// through this pointer and does not delete the link.
RecordingLink* g_link = nullptr;
u32 g_linksCreated = 0;

ConsolePCConnection* CreateRecordingLink(bool, platform::Event*)
{
    ++g_linksCreated;
    g_link = new RecordingLink();
    return g_link;
}
} // namespace

TEST_F(GameConsoleTest, RemoteLinkExistsOnlyWhenConnectingAndGetsLinesAndControls)
{
    g_linksCreated = 0;
    // Must be in place before a capture starts the console thread, because that is where the link
    // is made.
    ConsolePCConnection::SetFactory(&CreateRecordingLink);
    {
        ConsoleCapture log(m_home.Path());
        GameConsole::PrintMessage(0, kChannelGeneral, "no link");
        GameConsole::Show();
        // Waits until the console thread has handled the commands above, so the count of 0 below
        // is not merely early.
        log.Lines();
    }
    EXPECT_EQ(g_linksCreated, 0u) << "the link is only made with \"Connect to external console\" on";

    // Set before the second capture, whose thread asks for the setting as it starts. The first
    // capture has ended with its scope, so a new thread is created.
    g_connect = true;
    ConsoleCapture log(m_home.Path());
    GameConsole::Flush(); // the link is made on the console thread at its start
    ASSERT_EQ(g_linksCreated, 1u);
    GameConsole::PrintMessage(0, kChannelEngine, "to link");
    GameConsole::Toggle();
    GameConsole::Cls();
    GameConsoleThread* thread = GameConsole::Thread();
    const std::string block = "PROP";
    // The announced size is the payload that follows: 4 bytes for the length and 4 for "PROP".
    // What is written before EndCommand has to add up to these 8 bytes.
    ASSERT_TRUE(thread->BeginCommand(GameConsoleThread::kCommandRemoteBlock, 4 + 4));
    thread->Ring().WriteValue(static_cast<u32>(block.size()));
    thread->Ring().Write(block.data(), 4);
    thread->EndCommand();
    // The console thread fills the link's lists, so they are read after it has caught up.
    GameConsole::Flush();
    EXPECT_EQ(g_link->lines, (std::vector<std::string>{"2:to link"}));
    EXPECT_EQ(g_link->controls, (std::vector<u8>{kConsoleToggle, kConsoleClear}));
    // The block arrives without its length prefix, which the console thread reads and passes on as
    // a separate argument.
    EXPECT_EQ(g_link->blocks, (std::vector<std::string>{"PROP"}));
}

TEST_F(GameConsoleTest, WithoutAUserFolderNoFileIsCreated)
{
    // No user folder is set in this test and the fixture clears it after each one, so the thread
    // starts without a place for its log file.
    GameConsole::SetConsoleMode(ConsoleMode::Console);
    ASSERT_TRUE(GameConsole::CreateThread(nullptr));
    // An error line waits for the console thread, so this also shows that the wait ends when there
    // is no file to write.
    GameConsole::PrintErrorMessage(kChannelGeneral, "still goes to standard output");
    EXPECT_TRUE(GameConsole::Thread()->LogPath().empty());
    GameConsole::DestroyThread();
    EXPECT_EQ(GameConsole::Thread(), nullptr);
}
