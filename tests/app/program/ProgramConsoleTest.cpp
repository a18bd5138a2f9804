// The program's developer console as the game object drives it: the UI's
// console screen behind the game's seam, a real script host running the
// entered lines, and the logger feeding the console's output.
#include "app/config/GameConfig.h"
#include "app/game/Game.h"
#include "app/program/ProgramConsoleScreen.h"
#include "app/program/ProgramWindow.h"
#include "app/config/StartupState.h"
#include "app/engine/VornexEngine.h"
#include "input/InputManager.h"
#include "input/InputTap.h"
#include "core/log/GameConsole.h"
#include "rendercore/RenderTaskStream.h"
#include "script/LuaScriptCalls.h"
#include "script/LuaWrapper.h"
#include "support/ConsoleCapture.h"
#include "support/RunningRenderer.h"
#include "support/TempHome.h"
#include "ui/UIGameConsoleScreen.h"
#include "ui/elements/UITextBase.h"
#include "ui/elements/UITextInput.h"
#include "ui/elements/UIUniTextInput.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <thread>

namespace
{
constexpr u32 kBackquote = 96;
constexpr u32 kTabKey = 0x09;
constexpr u32 kEnterKey = 0x0D;

// The program's game object (the log callback reaches that one) with the
// real console and a script host of the test's own.
class ProgramConsoleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string why;
        if (!m_renderer.Start("vx-program-console", 64, 64, why))
            GTEST_SKIP() << why;
        ASSERT_TRUE(m_host.Init());
        m_savedMode = GameConsole::GetConsoleMode();
        // The history lives in the installed engine configuration, as in the
        // program.
        m_savedConfig = CoreConfig::GetCoreConfig();
        CoreConfig::SetCoreConfig(&g_gameConfig);
        m_console = new ProgramConsoleScreen(m_game);
        m_game.SetConsoleScreen(m_console);
        m_game.SetScriptCalls(&m_calls);
        GameConsole::SetCallback(&Game::OnConsoleLogLine);
        g_gameConfig.m_consoleShowCommands = true;
    }
    void TearDown() override
    {
        if (m_console == nullptr)
            return;
        GameConsole::SetCallback(nullptr);
        GameConsole::SetConsoleMode(m_savedMode);
        g_gameConfig.m_consoleShowCommands = false;
        g_gameConfig.m_consoleHistory.Clear();
        CoreConfig::SetCoreConfig(m_savedConfig);
        m_game.SetScriptCalls(nullptr);
        m_game.SetConsoleScreen(nullptr);
        m_console->Destroy();
        RenderTaskStream::FlushTasks(true);
        m_host.Close();
    }

    // Each character as the window sends it: a key-down for enter and tab,
    // followed by their own character messages.
    void Type(const std::string& text)
    {
        for (char c : text)
        {
            if (c == '\r' || c == '\t')
                m_game.OnKeyDown(c == '\r' ? kEnterKey : kTabKey);
            m_game.OnChar(static_cast<u8>(c));
        }
    }
    std::string Input() const { return m_console->GetScreen().GetInputField()->GetInputText(); }
    std::string Line(u32 index) const
    {
        RenderTaskStream::FlushTasks(true);
        const std::u16string& text = m_console->GetScreen().GetOutputLine(index)->_GetRenderText();
        return std::string(text.begin(), text.end());
    }
    // The posted red, green and blue of a line (linear).
    Vector LineColour(u32 index) const
    {
        RenderTaskStream::FlushTasks(true);
        return m_console->GetScreen().GetOutputLine(index)->RenderState().color;
    }
    bool Holds(const char* condition)
    {
        return m_host.ExecuteString((std::string("assert(") + condition + ")").c_str());
    }

    testsupport::RunningRenderer m_renderer;
    testsupport::TempHome m_home;
    testsupport::ConsoleCapture m_log{m_home.Path()};
    LuaWrapper m_host;
    LuaScriptCalls m_calls{m_host};
    Game& m_game = GetGame();
    ProgramConsoleScreen* m_console = nullptr;
    ConsoleMode m_savedMode = ConsoleMode::Off;
    CoreConfig* m_savedConfig = nullptr;
};
} // namespace

TEST_F(ProgramConsoleTest, EnteredLinesRunOnTheNextUpdateWithBareNamesCalledAndEchoedInWhite)
{
    GameConsole::SetConsoleMode(ConsoleMode::Console);
    Type("`");
    EXPECT_FALSE(m_game.IsGameConsoleActive()) << "plain console mode never opens it";
    GameConsole::SetConsoleMode(ConsoleMode::DevConsole);
    Type("`");
    ASSERT_TRUE(m_game.IsGameConsoleActive());
    EXPECT_EQ(Input(), "") << "the backquote that opened it is not typed";

    ASSERT_TRUE(m_host.ExecuteString("function Mark() marks = (marks or 0) + 1 end"));
    struct Case
    {
        const char* typed;
        const char* runs;
        const char* holds;
    };
    const Case cases[] = {{"Mark\r", "Mark()", "marks == 1"},
                          {"x = 5\r", "x = 5", "x == 5"},
                          {"Mark()\r", "Mark()", "marks == 2"},
                          {"!x\t\r", "x = 5", "x == 5"}};
    for (const Case& c : cases)
    {
        Type(c.typed);
        EXPECT_EQ(Input(), "") << c.typed << ": the carriage return is no text";
        m_game.Update(true);
        EXPECT_TRUE(Holds(c.holds)) << c.typed;
        EXPECT_EQ(Line(0), c.runs) << c.typed << ": echoed as run";
        const Vector white = LineColour(0);
        EXPECT_EQ(white.x + white.y + white.z + white.w, 4.0f) << c.typed;
    }
    // Tab completed "!x" without landing in the line itself.
    Type("!x\t");
    EXPECT_EQ(Input(), "!x = 5");

    // Closing drops a line entered just before.
    Type("\r");
    Type("Mark\r`");
    m_game.Update(true);
    EXPECT_TRUE(Holds("marks == 2"));
    EXPECT_FALSE(m_game.IsGameConsoleActive());
}

TEST_F(ProgramConsoleTest, ACommandCannotStartAProcessAndItsErrorShowsInRed)
{
    GameConsole::SetConsoleMode(ConsoleMode::DevConsole);
    Type("`");
    const std::string marker = m_home.Path() + "/spawned";
    Type("os.execute('touch " + marker + "')\r");
    m_game.Update(true);
    EXPECT_FALSE(std::filesystem::exists(marker));
    EXPECT_TRUE(m_log.Contains("execute")) << "the script error is logged";
    // Logged while the command ran: shown whatever its severity, in red.
    EXPECT_NE(Line(0).find("execute"), std::string::npos) << Line(0);
    const Vector red = LineColour(0);
    EXPECT_EQ(red.x, 1.0f);
    EXPECT_EQ(red.y, 0.0f);
    EXPECT_EQ(Line(3), "os.execute('touch " + marker + "')") << "echoed before the three lines of the error";
}

TEST_F(ProgramConsoleTest, TypedCharactersArriveAsWholeUtf8Characters)
{
    GameConsole::SetConsoleMode(ConsoleMode::DevConsole);
    Type("`");
    m_game.OnChar(0xE9);   // é
    m_game.OnChar(0xDC00); // a low surrogate alone is dropped
    m_game.OnChar(0xD83D); // a pair: U+1F600
    m_game.OnChar(0xDE00);
    EXPECT_EQ(Input(), "\xC3\xA9\xF0\x9F\x98\x80");

    // One byte short of full: a two-byte character does not go in, a
    // one-byte one does.
    UITextInput* field = m_console->GetScreen().GetInputField();
    field->SetInputText(std::string(field->GetMaxLength() - 1, 'a').c_str());
    m_game.OnChar(0xE9);
    EXPECT_EQ(field->GetLength(), field->GetMaxLength() - 1);
    m_game.OnChar('b');
    EXPECT_EQ(field->GetLength(), field->GetMaxLength());
}

namespace
{
// What the window system sends for typed text: UTF-8, one event per
// composed string, for the window that has the keyboard focus.
void PushTypedText(const platform::Window& window, const char* utf8)
{
    SDL_Event event = {};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(window.NativeHandle()));
    std::strncpy(event.text.text, utf8, sizeof(event.text.text) - 1);
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

class IgnoredEvents final : public platform::WindowEventSink
{
public:
    void OnWindowEvent(const platform::WindowEvent&) override {}
};
} // namespace

TEST_F(ProgramConsoleTest, TextTypedIntoTheWindowReachesTheGamesTextFieldsAndTheConsoleLine)
{
    GameConsole::SetConsoleMode(ConsoleMode::DevConsole);
    VornexEngine engine;
    StartupLog startupLog;
    ProgramWindow window(m_game, engine, startupLog);
    ASSERT_TRUE(window.GetWindow().Create("Kelderwick", 0, 0, 320, 180, platform::WindowSurface::Plain))
        << platform::DisplayError();
    IgnoredEvents creation;
    window.GetWindow().PumpEvents(creation); // what making the window queued

    // A text field takes what the game's input events carry, as the panels
    // and scripts hand it over.
    InputManager* input = &m_game.GetInputManager();
    input->ClearEvents();
    PushTypedText(window.GetWindow(), "\xC3\xA9");         // é
    PushTypedText(window.GetWindow(), "\xE2\x82\xAC\xC3\xBC"); // €ü composed at once
    window.GetWindow().PumpEvents(window);
    UIUniTextInput* field = new UIUniTextInput;
    for (i32 i = 0; i < input->GetEvents().Size(); ++i)
    {
        const InputEventRecord& record = input->GetEvents()[i];
        if (record.kind == kInputEventChar)
            field->ProcessKeyCharEvent(static_cast<unichar>(record.value));
    }
    EXPECT_EQ(std::u16string(field->GetInputStringUnicharPtr()), u"\u00E9\u20AC\u00FC");
    field->Release();
    input->ClearEvents();

    // The open console's line takes them as UTF-8.
    PushTypedText(window.GetWindow(), "`");
    PushTypedText(window.GetWindow(), "print('\xC3\xA9\xE2\x82\xAC\xC3\xBC')");
    window.GetWindow().PumpEvents(window);
    EXPECT_TRUE(m_console->IsOpen());
    EXPECT_EQ(Input(), "print('\xC3\xA9\xE2\x82\xAC\xC3\xBC')");
    window.GetWindow().Destroy();
}

TEST_F(ProgramConsoleTest, LinesLoggedOnOtherThreadsShowInOrderOnTheMainThread)
{
    std::thread worker(
        [this]
        {
            for (int i = 0; i < 40; ++i)
                m_console->AppendLine(("line " + std::to_string(i)).c_str(), {1.0f, 1.0f, 1.0f, 1.0f});
        });
    worker.join();
    m_console->TakePendingLine(); // the main thread's next touch shows them
    EXPECT_EQ(Line(0), "line 39");
    EXPECT_EQ(Line(UIGameConsoleScreen::kOutputLineCount - 1), "line 29");
}
