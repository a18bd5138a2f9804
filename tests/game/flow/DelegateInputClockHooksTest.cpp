/*
 * Drives a test delegate through its input, focus, clock, sequence and mod hooks and checks which
 * state, screen or script each call reaches. A spy state, its screens and a small Lua script leave
 * traces in two places: a shared call record read through CallsSince, and script globals read
 * through ScriptText. The fixture mounts that script from a temporary home, loads it into the real
 * Lua host and appends one spy state without making it current. A test therefore first sees the
 * delegate with no current state and calls SetCurrentState when it wants one. Clearing the record
 * just before the call under test keeps preparation out of the comparison.
 */
#include "DelegateTestSupport.h"

#include "app/game/Game.h"
#include "filesystem/FileSystem.h"
#include "game/ui/DravonUIScreenCinematicsSequences.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/input/DravonInputController.h"
#include "rendercore/RenderTaskStream.h"
#include "script/LuaWrapper.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// The delegate's input, application, sequence and clock hooks, on the real
// script host and the game's clocks.
namespace delegateinputclocktest
{
using namespace delegatetest;

// The main script answers every input event with `inputAnswer` and notes
// the kinds it saw.
constexpr const char* kMainScript = R"(
inputAnswer = false
inputKinds = ""
function DravonGameDelegate:OnInputEvent(kind, code)
    inputKinds = inputKinds .. kind .. ":" .. code .. " "
    return inputAnswer
end
function Game:OnAppDeactivate() scriptDeactivated = true end
)";

// A panel screen that notes what the delegate forwards to it.
class NotingPanelScreen : public DravonUIScreenWithPanels
{
public:
    // Records the call and keeps the mode, so a test can check both the order of notifications and
    // the value passed along.
    void OnInputDeviceChanged(u32 inputMode) override
    {
        RecordGameSystemCall("PanelScreen::OnInputDeviceChanged");
        deviceMode = inputMode;
    }
    void RefreshContent() override { RecordGameSystemCall("PanelScreen::RefreshContent"); }
    // 99 differs from the mode 0 the test expects, so a notification that never arrives cannot
    // pass as a correct one.
    u32 deviceMode = 99;
};

// Stands in for the HUD: only the refresh is overridden, so freezing the clock still runs the real
// screen's code.
class NotingInGameScreen : public DravonUIScreenInGame
{
public:
    NotingInGameScreen() : DravonUIScreenInGame("UI/NoSuchHUD") {}
    void RefreshContent() override { RecordGameSystemCall("InGameScreen::RefreshContent"); }
};

// A state with screens the test owns, answering key presses of `pressKey`
// and typed characters with `charAnswer`.
class InputSpy : public SpyState
{
public:
    InputSpy(const char* name, const SpyCalls& calls, bool gameState) : SpyState(name, calls, gameState) {}
    bool ProcessKeyPressEvent(u32 keyCode) override
    {
        RecordGameSystemCall("State::ProcessKeyPressEvent");
        lastKey = keyCode;
        // The answer depends on the code, so one spy gives both results: with the default 0x1C a
        // press of 0x1C is handled and a press of 0x01 is not.
        return keyCode == pressKey;
    }
    bool ProcessKeyCharEvent(u32 characterCode) override
    {
        RecordGameSystemCall("State::ProcessKeyCharEvent");
        lastKey = characterCode;
        return charAnswer;
    }
    // Replaces the base's handler without calling it, so the controller is not made here;
    // MakeInputController reaches the base version explicitly.
    void OnInputModeChanged(u32 inputMode) override
    {
        RecordGameSystemCall("State::OnInputModeChanged");
        stateMode = inputMode;
    }
    void OnAppDeactivate() override { RecordGameSystemCall("State::OnAppDeactivate"); }
    // The base's own answer to a mode change: without a controller it makes
    // the plain one.
    void MakeInputController() { DravonGameStateBase::OnInputModeChanged(0); }
    // These getters hand the delegate whatever the test has assigned, and null until then, so a
    // test decides which screens exist.
    DravonUIScreenWithPanels* GetPanelScreen() const override { return panelScreen.Get(); }
    DravonUIScreenInGame* GetInGameScreen() const override { return inGameScreen.Get(); }
    DravonUIScreenCinematicsSequences* GetCinematicsScreen() const override { return cinematicsScreen.Get(); }

    u32 pressKey = 0x1C;
    bool charAnswer = false;
    u32 lastKey = 0;
    u32 stateMode = 99;
    SafePointer<NotingPanelScreen> panelScreen;
    SafePointer<NotingInGameScreen> inGameScreen;
    SafePointer<DravonUIScreenCinematicsSequences> cinematicsScreen;
};

// Builds the script host, file mounts and spy state afresh for each test and undoes them
// afterwards, because the Lua wrapper, the file system and the game timers are shared by the whole
// process.
class DelegateInputClockHooks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(m_home.Path() + "/common/scripts");
        // The script has to be on disk and its directory mounted before LoadMainScript runs, and
        // the Lua host has to be initialised by then too.
        ASSERT_TRUE(testsupport::WriteFileBytes(m_home.Path() + "/common/scripts/Main.lua", kMainScript));
        ASSERT_TRUE(FileSystem::Get().MountDirectory("common", (m_home.Path() + "/common").c_str()));
        ASSERT_TRUE(g_luaWrapper.Init());
        m_delegate.LoadMainScript();
        // m_state is a plain pointer to an object the delegate's list disposes of in
        // DeleteGameStates. After such a call it must be replaced before anything, the tear-down
        // included, uses it again.
        m_state = new InputSpy("Game", kGameSpy, true);
        m_delegate.AppendGameState(m_state);
        // Drops what the set-up itself recorded, so that a test may expect an empty record before
        // its first call.
        ClearGameSystemCalls();
        SetGameSystemCallRecording(true);
    }
    void TearDown() override
    {
        // The screens are reached through m_state, so they must be released before
        // DeleteGameStates takes the state away. Null entries are skipped, as most tests set few
        // screens or none.
        for (UIScreen* screen : std::initializer_list<UIScreen*>{
                 m_state->panelScreen.Get(), m_state->inGameScreen.Get(), m_state->cinematicsScreen.Get()})
        {
            if (screen != nullptr)
                screen->Release();
        }
        // Runs the render tasks still queued after the releases, before the states and the script
        // host go away.
        RenderTaskStream::FlushTasks(true);
        m_delegate.DeleteGameStates();
        g_luaWrapper.Close();
        FileSystem::Get().UnmountAll();
        ClearGameSystemCalls();
        Game& game = GetGame();
        // Takes pauses off until the timer reports none left. A test that ended early while paused
        // would otherwise hand a stopped clock to the next one, since the timers belong to the
        // shared Game.
        while (game.GetGameplayTimer().Pause(false) > 0)
        {
        }
        while (game.GetSmoothGameplayTimer().Pause(false) > 0)
        {
        }
    }

    // Evaluates a Lua expression and returns it as text. The tostring wrapper makes nil and
    // booleans comparable: an unset global reads "nil" and a true one "true". A chunk that fails
    // gives "(error)", which matches no expected value here.
    std::string ScriptText(const char* expression)
    {
        const std::string chunk = std::string("return tostring(") + expression + ")";
        if (!g_luaWrapper.ExecuteString(chunk.c_str(), 1))
            return "(error)";
        const char* text = g_luaWrapper.ToString(-1);
        // The text belongs to Lua and is only sure to live while its value is on the stack, so it
        // is copied before the Pop.
        std::string copy = text != nullptr ? text : "(nil)";
        g_luaWrapper.Pop(1);
        return copy;
    }

    testsupport::TempHome m_home;
    TestDelegate m_delegate;
    InputSpy* m_state = nullptr;
};

// Checks who decides the result of an event. The script is told in every case, but its answer
// counts only when the event does not go to a state.
TEST_F(DelegateInputClockHooks, KeyPressesAndTypedCharactersGoToTheStateOtherKindsAnswerAsTheScript)
{
    struct Case
    {
        bool withState;
        i32 kind;
        u32 code;
        // What the script returns; in several rows it is the opposite of `handled`, which shows
        // whose answer was used.
        bool scriptAnswer;
        bool handled;
        const char* stateCall; // null: the state is not reached
    };
    // In the second row the script says true, yet code 0x01 is not the spy's pressKey 0x1C, so the
    // result is false. In the last row the same kind of event has no state to go to, and the
    // script's true becomes the result.
    const Case cases[] = {
        {true, 0, 0x1C, false, true, "State::ProcessKeyPressEvent"},
        {true, 0, 0x01, true, false, "State::ProcessKeyPressEvent"},
        {true, 1, 'k', true, false, "State::ProcessKeyCharEvent"},
        {true, 2, 7, true, true, nullptr},
        {true, 2, 7, false, false, nullptr},
        {false, 0, 0x1C, true, true, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " code " << c.code << " script "
                                        << c.scriptAnswer << (c.withState ? "" : " no state"));
        if (c.withState)
            m_delegate.SetCurrentState(m_state);
        else
            m_delegate.DeleteGameStates();
        // Emptying inputKinds for each case means the text read later holds this event alone.
        ASSERT_TRUE(g_luaWrapper.ExecuteString(c.scriptAnswer ? "inputAnswer = true inputKinds = ''"
                                                              : "inputAnswer = false inputKinds = ''"));
        ClearGameSystemCalls();

        EXPECT_EQ(m_delegate.HandleInputEvent(c.kind, c.code), c.handled);

        // Codes are written in decimal, so kind 0 with code 0x1C must read "0:28 ", including the
        // trailing space the script adds.
        EXPECT_EQ(ScriptText("inputKinds"), std::to_string(c.kind) + ":" + std::to_string(c.code) + " ")
            << "the script hears of every event first";
        // Only the state's own entries are compared; other recorded calls are outside what this
        // case checks.
        std::vector<std::string> reached;
        for (const std::string& call : CallsSince())
        {
            if (call.starts_with("State::"))
                reached.push_back(call);
        }
        EXPECT_EQ(reached, c.stateCall ? std::vector<std::string>{c.stateCall} : std::vector<std::string>{});
        if (!c.withState)
        {
            // The list is empty now: the tear-down must not touch the spy.
            m_state = new InputSpy("Game", kGameSpy, true);
            m_delegate.AppendGameState(m_state);
        }
    }
}

// Checks that repeated pauses do not stack: the delegate must pass on one pause and one resume
// however often it is asked.
TEST_F(DelegateInputClockHooks, TwoPausesPauseBothGameplayClocksOnceAndOneResumeRunsThemAgain)
{
    Game& game = GetGame();
    ASSERT_FALSE(game.IsGameplayPaused());

    m_delegate.PauseGameplay();
    // If this second call added another pause to the timers, the single resume below would leave
    // them stopped.
    m_delegate.PauseGameplay();
    EXPECT_TRUE(game.IsGameplayPaused());
    EXPECT_TRUE(game.GetSmoothGameplayTimer().IsPaused());
    EXPECT_FALSE(game.IsPaused()) << "the game clock runs on";

    m_delegate.ResumeGameplay();
    EXPECT_FALSE(game.IsGameplayPaused());
    EXPECT_FALSE(game.GetSmoothGameplayTimer().IsPaused());

    // A resume with nothing paused takes nothing off that a later pause
    // would owe.
    m_delegate.ResumeGameplay();
    m_delegate.PauseGameplay();
    EXPECT_TRUE(game.IsGameplayPaused());
    m_delegate.ResumeGameplay();
    EXPECT_FALSE(game.IsGameplayPaused());
}

// Comparing the whole record fixes the order of the three notifications and also rules out extra
// ones.
TEST_F(DelegateInputClockHooks, AModeChangeResetsTheControllerThenTellsTheStateAndItsPanelScreen)
{
    // The fixture has appended a state but not made it current, so the delegate has nobody to
    // notify.
    m_delegate.OnInputModeChanged();
    EXPECT_TRUE(CallsSince().empty()) << "nothing without a current state";

    m_delegate.SetCurrentState(m_state);
    // Gives the state a controller, without which the expected ResetInputMode entry would have
    // nothing to come from.
    m_state->MakeInputController();
    auto* screen = new NotingPanelScreen();
    m_state->panelScreen = screen;
    m_delegate.input.inputMode = 0;
    ClearGameSystemCalls();

    m_delegate.OnInputModeChanged();

    const std::vector<std::string> expected = {"DravonInputController::ResetInputMode",
                                               "State::OnInputModeChanged",
                                               "PanelScreen::OnInputDeviceChanged"};
    EXPECT_EQ(CallsSince(), expected);
    EXPECT_EQ(m_state->stateMode, 0u);
    EXPECT_EQ(screen->deviceMode, 0u);
}

// Runs the same calls against a game state and another state, with the same screens present in
// both.
TEST_F(DelegateInputClockHooks, ScreensRefreshAndSequencesFreezeTheHUDClockOnlyInTheGameState)
{
    for (const bool gameState : {true, false})
    {
        SCOPED_TRACE(gameState ? "game state" : "another state");
        // Removes the state from the fixture or the previous round, so m_state must be reassigned
        // at once.
        m_delegate.DeleteGameStates();
        m_state = new InputSpy(gameState ? "Game" : "Menu", gameState ? kGameSpy : kMenuSpy, gameState);
        m_delegate.AppendGameState(m_state);
        m_delegate.SetCurrentState(m_state);
        // The HUD exists in both rounds, so its silence in the second comes from the kind of state
        // and not from a missing screen.
        auto* hud = new NotingInGameScreen();
        m_state->inGameScreen = hud;
        m_state->panelScreen = new NotingPanelScreen();
        ClearGameSystemCalls();

        m_delegate.OnScreenResolutionChanged();
        m_delegate.OnSequenceStarted(nullptr);
        // Has to be read between start and stop, because the stop thaws the clock again.
        const bool frozen = hud->IsClockFrozen();
        m_delegate.OnSequenceStopped(nullptr);

        std::vector<std::string> expected;
        if (gameState)
            expected = {"InGameScreen::RefreshContent", "PanelScreen::RefreshContent",
                        "DravonUIScreenInGame::SetClockFrozen(true)",
                        "DravonUIScreenInGame::StopTimeWarningSound",
                        "DravonUIScreenInGame::SetClockFrozen(false)"};
        else
            expected = {"PanelScreen::RefreshContent"};
        EXPECT_EQ(CallsSince(), expected);
        EXPECT_EQ(frozen, gameState);
        EXPECT_FALSE(hud->IsClockFrozen());
        // Released while m_state still points to this round's state; the next round deletes that
        // state.
        hud->Release();
        m_state->panelScreen->Release();
        RenderTaskStream::FlushTasks(true);
    }
}

// Follows the cinematic calls by the log lines they leave, since the tools themselves do not
// exist.
TEST_F(DelegateInputClockHooks, SequencesReachTheCinematicToolsOfTheGameStateOnly)
{
    for (const bool gameState : {true, false})
    {
        SCOPED_TRACE(gameState ? "game state" : "another state");
        m_delegate.DeleteGameStates();
        m_state = new InputSpy(gameState ? "Game" : "Menu", gameState ? kGameSpy : kMenuSpy, gameState);
        m_delegate.AppendGameState(m_state);
        EXPECT_EQ(m_delegate.GetCinematicsScreen(), nullptr) << "no current state";
        m_delegate.SetCurrentState(m_state);
        // No recipe here: every tool is missing, which the screen reports.
        m_state->cinematicsScreen = new DravonUIScreenCinematicsSequences("UI/NoSuchTools");
        LogCapture log;

        // Goes through the base interface, where the tool screen is a plain UIScreen pointer, as
        // the engine side would hold it.
        GameDelegate& engineSide = m_delegate;
        UIScreen* tools = engineSide.GetCinematicsScreen();
        EXPECT_EQ(tools, gameState ? m_state->cinematicsScreen.Get() : nullptr);
        // Outside the game state `tools` is null, so these calls also check that a null screen is
        // ignored.
        engineSide.SetTextBoxForCinematicTool(tools, "SPEECHES_DOWN",
                                              reinterpret_cast<const unichar*>(u"Skip"));
        engineSide.ApplyPresetToCinematicTool(tools, "SPEECHES_DOWN", "SHOW", 0.6f);
        engineSide.HideCinematicTools(tools, 0);
        m_delegate.OnSequenceStarted(nullptr);
        m_delegate.OnSequenceStopped(nullptr);
        const int reached = gameState ? 1 : 0;
        EXPECT_EQ(log.Count("SetTextBoxForCinematicTool: SPEECHES_DOWN"), reached) << log.All();
        EXPECT_EQ(log.Count("ApplyPresetToCinematicTool: SPEECHES_DOWN; SHOW"), reached) << log.All();
        // The game state gives 2, one from the direct call and one from OnSequenceStopped; the
        // other state gives 0.
        EXPECT_EQ(log.Count("[HideCinematicTools] HideCinematicTools"), 2 * reached)
            << "asked, and at the sequence's end";

        // A screen that is no cinematic-tool screen is left alone.
        auto* other = new UIScreen();
        // Without this the lines from the calls above would still be counted in the zero check
        // below.
        log.Clear();
        engineSide.ApplyPresetToCinematicTool(other, "SPEECHES_DOWN", "SHOW", 0.6f);
        engineSide.HideCinematicTools(other, 0);
        engineSide.SetTextBoxForCinematicTool(other, "SPEECHES_DOWN",
                                              reinterpret_cast<const unichar*>(u"Skip"));
        engineSide.ApplyPresetToCinematicTool(nullptr, "SPEECHES_DOWN", "SHOW", 0.6f);
        EXPECT_EQ(log.Count("CinematicTool"), 0) << log.All();
        other->Release();
        m_state->cinematicsScreen->Release();
        RenderTaskStream::FlushTasks(true);
    }
}

// Separates the two hooks by their effect on the script: both reach the state's OnAppDeactivate,
// but only the loss of focus also runs the Lua function.
TEST_F(DelegateInputClockHooks, LosingFocusTellsTheScriptAndTheStateASuspensionOnlyTheState)
{
    m_delegate.OnAppSuspended();
    m_delegate.OnAppDeactivate(true);
    EXPECT_TRUE(CallsSince().empty()) << "no state to tell";
    // The deactivation above may already have set this global even without a state, so it is put
    // back to nil before the comparison.
    ASSERT_TRUE(g_luaWrapper.ExecuteString("scriptDeactivated = nil"));

    m_delegate.SetCurrentState(m_state);
    ClearGameSystemCalls();
    m_delegate.OnAppSuspended();
    EXPECT_EQ(CallsSince(), std::vector<std::string>{"State::OnAppDeactivate"});
    // The suspension has reached the state by now; nil shows that the script's handler did not
    // run.
    EXPECT_EQ(ScriptText("scriptDeactivated"), "nil");

    ClearGameSystemCalls();
    m_delegate.OnAppDeactivate(true);
    EXPECT_EQ(CallsSince(), std::vector<std::string>{"State::OnAppDeactivate"});
    EXPECT_EQ(ScriptText("scriptDeactivated"), "true");
}

// Covers three small hooks that need no current state.
TEST_F(DelegateInputClockHooks, ModsAreRefreshedByTheModsManagerAndTheCloudCallbackIsLogged)
{
    LogCapture log;
    m_delegate.RefreshMods();
    EXPECT_EQ(CallsSince(), std::vector<std::string>{"DravonModsManager::InitMods"});
    m_delegate.OnCloudKeyValueChanged();
    EXPECT_EQ(log.Count("iCloud: KEY VALUE CHANGE CALLBACK"), 1) << log.All();
    EXPECT_FALSE(m_delegate.UsesFixedTimeStep());
}
} // namespace delegateinputclocktest
