/*
 * Runs the game object's frame, start-up, close, input and scene-switch paths on fakes and checks
 * which calls come out and in what order. The shell, delegate and console fakes append to one
 * shared log, so the order between them can be compared, while script calls go to a list of their
 * own. Time comes from a stepped clock that is reset for each test. SwitchScene leaves a request
 * that the following Update carries out, so the effects of a switch show only after that Update.
 * Key binds, project variations and the console mode are global and are put back after use.
 */
#include "ShellFakes.h"

#include "app/GameFakes.h"
#include "app/config/GameConfig.h"
#include "app/game/Game.h"
#include "core/clock/EngineClock.h"
#include "core/clock/SimulationClock.h"
#include "core/profiler/Profiler.h"
#include "platform/Event.h"
#include "reflection/config/ProjectConfig.h"
#include "scene/EntityManager.h"
#include "scene/entities/TriggerCheckQueue.h"
#include "sequences/Sequence.h"
#include "sequences/SequenceSystem.h"
#include "support/LogCapture.h"
#include "support/RecordingSceneObserver.h"
#include "ui/UIScreen.h"

#include <gtest/gtest.h>

using shellfakes::CallLog;
using shellfakes::Count;
using shellfakes::IndexOf;

namespace
{
class GameShellTest : public ::testing::Test
{
protected:
    GameShellTest() : game(Collaborators())
    {
        // The tick count is static and would otherwise carry over from the test before.
        fakes::SteppedClock::Ticks = 0;
        game.SetShellServices(&shell);
        game.SetDelegate(&delegate);
        game.SetScriptCalls(&scripts);
    }
    ~GameShellTest() override { g_gameConfig.RemoveAllKeyBinds(); }

    Game::Collaborators Collaborators()
    {
        // Runs while game is being constructed, so it may touch only members declared above game.
        return fakes::SteppedGameCollaborators(engine, network, profiler, triggers);
    }

    // What Init gives the game for drawing: a client area and a camera.
    void GiveTheGameACamera()
    {
        game.SetClientSize(1280, 720);
        game.CreateCameraController(1280, 720, nullptr);
    }

    // The calls from `first` on.
    CallLog From(const std::string& first) const
    {
        // A call that was never logged gives an empty list, which then fails the comparison
        // instead of forming an iterator before the start.
        const int at = IndexOf(log, first);
        return at < 0 ? CallLog{} : CallLog(log.begin() + at, log.end());
    }

    // Declaration order is construction order: the fakes take log and game takes the clocks,
    // profiler and trigger queue, so those come first. Destruction runs the other way, and game
    // goes before anything it was given.
    CallLog log;
    shellfakes::RecordingShell shell{log};
    shellfakes::RecordingDelegate delegate{log};
    fakes::RecordingScripts scripts;
    EngineClock engine;
    SimulationClock network;
    Profiler profiler;
    TriggerCheckQueue triggers;
    Game game;
};
} // namespace

TEST_F(GameShellTest, AFrameDrawsTheSceneThenTheUIAndPresents)
{
    // The mask is text in hexadecimal: 1f is 1 * 16 + 15 = 31, the first number in
    // PostEffects31/13 below.
    game.SetOutlineMaskStr("1f");
    game.SetExtraFSEFlags(8);
    GiveTheGameACamera();
    testsupport::RecordingSceneObserver scene;
    EXPECT_TRUE(game.Render(false));
    // The scene's main pass drew in one scene pass of its own with the
    // frame's flags (the entity manager's passes sit between these calls).
    EXPECT_EQ(scene.OpenedPasses, 1u);
    EXPECT_EQ(scene.LastPassFlags, 524288u);
    const CallLog expected{"SetRenderLayers0",
                           "BeginFrame",
                           "BeginScenePass524288",
                           "RenderBeforeScene524288",
                           "FinishScenePart",
                           "RenderAfterScene",
                           "OnAfterSceneRender",
                           "PostEffects31/13",
                           "OnBeforeUIRender",
                           "PathDebug",
                           "UI",
                           "Profiler",
                           "Present"};
    EXPECT_EQ(log, expected);
}

// A video shown only by UI video elements leaves the scene and the UI drawn
// as usual, and still decodes after every present.
TEST_F(GameShellTest, AWindowedVideoDecodesAfterTheFramesPresent)
{
    GiveTheGameACamera();
    shell.VideoInProgress = true;
    EXPECT_TRUE(game.Render(false));
    EXPECT_EQ(Count(log, "DrawVideo"), 0);
    EXPECT_EQ(Count(log, "UI"), 1);
    EXPECT_EQ(From("Present"), (CallLog{"Present", "EndVideoFrame"}));

    log.clear();
    shell.VideoInProgress = false;
    EXPECT_TRUE(game.Render(false));
    EXPECT_EQ(Count(log, "EndVideoFrame"), 0) << "no video, no update";
}

TEST_F(GameShellTest, FramesThatDrawNoScene)
{
    struct Case
    {
        const char* name;
        bool video, loadingScreen, switchRequested, blockScenePass, presentFails;
        CallLog expected;
        bool result;
    };
    GiveTheGameACamera();
    const Case cases[] = {
        {"video",
         true,
         false,
         false,
         false,
         false,
         {"BeginFrame(noScene)", "DrawVideo", "FinishScenePart", "Profiler", "Present", "EndVideoFrame"},
         true},
        {"loading screen", false, true, false, false, false, {"Flush", "Sleep12"}, true},
        {"switch requested", false, false, true, false, false, {}, true},
        {"lost device", false, false, false, false, true, {}, false},
    };
    // Shell flags are written anew for each case, so a case does not depend on the one before. A
    // scene switch request is held by the game instead and has to be carried out at the end of its
    // case.
    for (const Case& c : cases)
    {
        log.clear();
        shell.VideoPlaying = c.video;
        shell.LoadingScreenShown = c.loadingScreen;
        shell.DeviceLost = c.presentFails;
        shell.PresentSucceeds = !c.presentFails;
        // While the request is pending, Render makes no logged call yet still reports success.
        if (c.switchRequested)
            game.SwitchScene("Next", 0);
        EXPECT_EQ(game.Render(false), c.result) << c.name;
        if (!c.presentFails)
        {
            EXPECT_EQ(log, c.expected) << c.name;
        }
        if (c.switchRequested)
            game.Update(true); // carries the switch out
    }
    // A scene hidden by a screen is still drawn when forced.
    log.clear();
    shell.VideoPlaying = false;
    shell.PresentSucceeds = true;
    game.SetBlockRenderingMask(2);
    testsupport::RecordingSceneObserver scene;
    game.Render(true);
    EXPECT_EQ(scene.OpenedPasses, 1u) << "the scene's main pass ran";
    EXPECT_EQ(Count(log, "BeginScenePass0"), 0); // the block mask keeps the scene pass off
}

TEST_F(GameShellTest, CloseRunsItsStepsInOrderAndWaitsAtMostTenSeconds)
{
    // Not deleted here: closing the game destroys the console, seen as DestroyConsole in the log.
    shellfakes::FakeConsole* console = new shellfakes::FakeConsole(log);
    game.Init(nullptr, 800, 450, &delegate, nullptr, 0);
    game.SetConsoleScreen(console);
    ASSERT_TRUE(game.IsInitialised());
    // The delegate stays unready, so only the time limit can end the wait. The fake clock moves on
    // by 1.5 seconds whenever store data is processed, which lets the ten seconds pass without
    // real waiting.
    delegate.ReadyToClose = false;
    shell.OnStoreData = [] { fakes::SteppedClock::AdvanceSeconds(1.5); };
    // Init logs calls too; without this they would be searched along with those of Close.
    log.clear();

    game.Close();

    EXPECT_EQ(Count(log, "ProcessStoreData"), 7); // 0, 1.5 ... 9 s polled; 10.5 s stops
    const CallLog order{"ClearTextReplacements",
                        "RemoveLoadingScreen",
                        "Flush",
                        "ProcessStoreData",
                        "OnClose",
                        "SceneOverrideOff",
                        "StopAllSounds",
                        "StopVideo",
                        "UIMemoryGuardOff",
                        "OnAfterClose",
                        "DestroyConsole",
                        "Profilers"};
    // Starting at -1 makes a step that is missing, with its index below zero, fail like one out of
    // order. Other calls may sit between the listed steps.
    int last = -1;
    for (const std::string& step : order)
    {
        const int at = IndexOf(log, step);
        EXPECT_GT(at, last) << step;
        last = at;
    }
    EXPECT_FALSE(game.IsInitialised());
    EXPECT_TRUE(game.IsHardwareCursorEnabled()); // Init hid the pointer; Close shows it again

    log.clear();
    game.Close(); // not initialised: no delegate close hooks
    EXPECT_EQ(Count(log, "OnClose"), 0);
    EXPECT_EQ(Count(log, "OnAfterClose"), 0);
}

TEST_F(GameShellTest, InitRunsTheDelegateStartUpHooksInOrder)
{
    game.Init(nullptr, 1280, 720, &delegate, nullptr, 0);
    const CallLog hooks{"LoadMainScript", "OnInit", "OnAfterInit"};
    CallLog seen;
    for (const std::string& call : log)
        if (call == "LoadMainScript" || call == "OnInit" || call == "OnAfterInit")
            seen.push_back(call);
    EXPECT_EQ(seen, hooks);
    EXPECT_EQ(game.GetClientWidth(), 1280u);
    EXPECT_TRUE(triggers.IsArmed());
    EXPECT_FALSE(game.IsHardwareCursorEnabled());
    game.Close();
}

TEST_F(GameShellTest, QuitTellsTheDelegateOnce)
{
    game.Quit();
    game.Quit();
    EXPECT_TRUE(game.IsQuitRequested());
    EXPECT_EQ(Count(log, "OnQuit"), 1);
}

TEST_F(GameShellTest, FocusAndApplicationDeactivationAreIndependent)
{
    // Losing focus (false) and deactivating the application (true) are tracked apart. The first
    // call fades, suspends the sound and tells the delegate; the repeat logs nothing; the third
    // only adds OnAppDeactivate(app). Getting focus back resumes the sound once, but the
    // application still counts as deactivated.
    game.OnAppDeactivate(false);
    game.OnAppDeactivate(false);
    game.OnAppDeactivate(true);
    game.OnAppActivate(false);
    game.OnAppActivate(false);
    const CallLog expected{"Fade0",           "SoundWaitForever",     "SuspendSound",
                           "OnAppDeactivate", "OnAppDeactivate(app)", "ResumeSound",
                           "Fade1",           "SoundWait10",          "OnAppActivate"};
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(game.IsAppDeactivated());
    game.OnAppActivate(true);
    EXPECT_EQ(log.back(), "OnAppActivate(app)");
}

TEST_F(GameShellTest, ConsoleAndKeyBoundCommands)
{
    shellfakes::FakeConsole* console = new shellfakes::FakeConsole(log);
    game.SetConsoleScreen(console);
    g_gameConfig.SetKeyBind(112, "ToggleHud");
    // Turns on the echo of commands, checked below by Line:ShowFps(). The flag is global and is
    // switched off again at the end.
    g_gameConfig.m_consoleShowCommands = true;

    // A bound key pends its command once; a second press is swallowed.
    EXPECT_TRUE(game.OnKeyDown(112));
    EXPECT_TRUE(game.OnKeyDown(112));
    // Console lines: a bare name becomes a call, "=" or "(" run unchanged.
    struct Case
    {
        const char* line;
        const char* runs;
    };
    const Case cases[] = {{"ShowFps", "ShowFps()"}, {"x = 1", "x = 1"}, {"Spawn(2)", "Spawn(2)"}};
    for (const Case& c : cases)
    {
        console->Pending = c.line;
        game.Update(true);
    }
    // The first Update runs the typed line before the pended key command, so ToggleHud() comes
    // second although its key was pressed first. It appears once for two presses.
    const std::vector<std::string> expected{"ShowFps()", "ToggleHud()", "x = 1", "Spawn(2)"};
    EXPECT_EQ(scripts.Calls, expected);
    EXPECT_EQ(Count(log, "Line:ShowFps()"), 1); // echoed while the echo level is lowered
    EXPECT_EQ(game.GetEchoLevel(), 3);

    // An over-long console line is cut to 1,021 characters before "()".
    scripts.Calls.clear();
    // The letters hold neither = nor (, so the line counts as a bare name: 1,021 of the 1,500 are
    // kept and the two brackets make 1,023 characters.
    console->Pending = std::string(1500, 'a');
    game.Update(true);
    ASSERT_EQ(scripts.Calls.size(), 1u);
    EXPECT_EQ(scripts.Calls[0], std::string(1021, 'a') + "()");
    g_gameConfig.m_consoleShowCommands = false;
}

TEST_F(GameShellTest, TheBackquoteTogglesTheConsoleOnlyInDeveloperMode)
{
    shellfakes::FakeConsole* console = new shellfakes::FakeConsole(log);
    game.SetConsoleScreen(console);
    const ConsoleMode saved = GameConsole::GetConsoleMode();

    GameConsole::SetConsoleMode(ConsoleMode::Console);
    game.OnChar(96);
    EXPECT_FALSE(console->IsOpen());
    GameConsole::SetConsoleMode(ConsoleMode::DevConsole);
    game.OnChar(96);
    EXPECT_TRUE(console->IsOpen());
    // The backquote still reaches the input manager; other characters go to the open console alone.
    EXPECT_EQ(game.GetInputManager().GetEvents().Size(), 2);
    game.OnChar('a');
    EXPECT_EQ(Count(log, "ConsoleChar97"), 1);
    EXPECT_EQ(game.GetInputManager().GetEvents().Size(), 2);
    // Keys go to the open console; a key it does not take becomes an input event.
    EXPECT_TRUE(game.OnKeyDown(40));
    console->TakesKeys = false;
    EXPECT_FALSE(game.OnKeyDown(41));
    EXPECT_EQ(game.GetInputManager().GetEvents().Size(), 3);
    GameConsole::SetConsoleMode(saved);
}

TEST_F(GameShellTest, ResizeUpdatesTheUIThenTellsTheDelegate)
{
    // A zero height makes the request void: nothing is stored for GetRequestedResolution to
    // return.
    game.RequestScreenResoultionChange(1024, 0);
    u32 width = 0, height = 0;
    EXPECT_FALSE(game.GetRequestedResolution(width, height));
    game.RequestScreenResoultionChange(1024, 576);
    EXPECT_TRUE(game.GetRequestedResolution(width, height));
    game.Resize(false, 1024, 576, false);
    EXPECT_FALSE(game.GetRequestedResolution(width, height));
    EXPECT_EQ(game.GetClientHeight(), 576u);
    EXPECT_EQ(log.back(), "OnScreenResolutionChanged");
}

TEST_F(GameShellTest, ASceneSwitchRunsBothHalvesInOrder)
{
    shell.BinarySceneExists = true;
    LogCapture capture;
    // Both !WIP parts of the name turn into !CURRENT, not just the last, and the request holds the
    // changed name before any Update has run.
    ASSERT_TRUE(game.SwitchScene("Cellar!WIP_a!WIP", 0));
    EXPECT_TRUE(game.IsLastSwitchedSceneEqual("Cellar!CURRENT_a!CURRENT"));
    game.Update(true);
    const CallLog expected{"OnSwitchScene:Cellar!CURRENT_a!CURRENT",
                           "OnSwitchSceneAfterNetEntitiesDestroyed",
                           "RemoveLoadingScreen",
                           "GC",
                           "UnloadTemplates",
                           "Flush",
                           "Request:Cellar!CURRENT_a!CURRENT",
                           "Flush",
                           "WaitResources",
                           "OnDuringSwitchScene",
                           "OnAfterSwitchScene",
                           "Flush",
                           "WaitResources",
                           "GC",
                           "OnFirstSceneSwitchFinished",
                           "OnSceneReady"};
    CallLog switchCalls = From("OnSwitchScene:Cellar!CURRENT_a!CURRENT");
    // Only the switch itself is compared; later calls in the same Update are cut off. The minimum
    // keeps resize from padding a short log with empty strings.
    switchCalls.resize(std::min(switchCalls.size(), expected.size()));
    EXPECT_EQ(switchCalls, expected);
    EXPECT_STREQ(game.GetCurrentSceneName(), "Cellar!CURRENT_a!CURRENT");
    EXPECT_FALSE(game.IsSceneSwitchRequested());
    // The entity manager read the scene file (here there is none to open)
    // and took the scene's name.
    EXPECT_TRUE(capture.Contains("Unable to open file for reading (scenes/Cellar!CURRENT_a!CURRENT)"))
        << capture.All();
    EXPECT_STREQ(GetEntityManager().GetSceneFileName(), "Cellar!CURRENT_a!CURRENT");
}

TEST_F(GameShellTest, AMissingSceneCompletesAsAnEmptyScene)
{
    shell.BinarySceneExists = false;
    // With this flag the templates stay loaded, so UnloadTemplates is missing here although the
    // switch in the test above logs it.
    game.SwitchScene("Nowhere", NEWSCENEREQUEST_NORESOURCEEVICTION);
    game.Update(true);
    EXPECT_EQ(Count(log, "UnloadTemplates"), 0);
    EXPECT_EQ(GetEntityManager().GetSceneFileName(), nullptr);
    EXPECT_GE(IndexOf(log, "OnSceneReady"), 0);
}

// The scene file brings the new scene's sequences: the last scene's are gone
// even when the new scene has none, and the system is on.
TEST_F(GameShellTest, ASceneSwitchDropsTheLastScenesSequences)
{
    SequenceSystem& sequences = SequenceSystem::GetInstance();
    const bool wasEnabled = sequences.IsEnabled();
    sequences.Clear();
    sequences.AddSequence(new Sequence("LastScenesIntro"));
    // Off before the switch, so the check at the end shows that the scene switch itself turned the
    // system on.
    sequences.Enable(false);
    shell.BinarySceneExists = false;
    game.SwitchScene("Nowhere", 0);
    game.Update(true);
    EXPECT_EQ(sequences.GetSequenceCount(), 0);
    EXPECT_TRUE(sequences.IsEnabled());
    sequences.Enable(wasEnabled);
}

TEST_F(GameShellTest, FirstSceneSwitchFinishedWaitsForAGameplayScene)
{
    delegate.OnDuring = [] { GetGame().MarkCurrentSceneAsNonGameplay(); };
    // The hook reaches the program's game object, so run the switches there.
    Game& programGame = GetGame();
    programGame.SetShellServices(&shell);
    programGame.SetDelegate(&delegate);
    // Menu is marked as non-gameplay by the hook, so the finish event is held back. The first
    // switch to Shelter then raises it, and the second does not repeat it, while OnSceneReady
    // comes for all three.
    programGame.SwitchScene("Menu", 0);
    programGame.Update(true);
    EXPECT_EQ(Count(log, "OnFirstSceneSwitchFinished"), 0);
    delegate.OnDuring = nullptr;
    programGame.SwitchScene("Shelter", 0);
    programGame.Update(true);
    programGame.SwitchScene("Shelter", 0);
    programGame.Update(true);
    EXPECT_EQ(Count(log, "OnFirstSceneSwitchFinished"), 1);
    EXPECT_EQ(Count(log, "OnSceneReady"), 3);
    // The program's game outlives this fixture, whose shell and delegate are about to be
    // destroyed, so it must not keep pointers to them.
    programGame.SetDelegate(nullptr);
    programGame.SetShellServices(nullptr);
}

TEST_F(GameShellTest, VariantsAreLimitedToTheProjectsVariations)
{
    // Whatever project configuration an earlier test read.
    g_projectConfig.m_sceneVariations.SetSize(0);
    // No variations are configured, so the asked-for 7 becomes kNoSceneVariant.
    game.SwitchScene("A", 0, 7);
    game.Update(true);
    EXPECT_EQ(game.GetSceneVariantInUse(), kNoSceneVariant);

    g_projectConfig.m_sceneVariations.Add(NameString("day"));
    g_projectConfig.m_sceneVariations.Add(NameString("night"));
    g_projectConfig.m_sceneVariations.Add(NameString("storm"));
    game.SwitchScene("A", 0, 7);
    game.Update(true);
    // Three names give the indexes 0 to 2, and 7 is brought down to the last of them.
    EXPECT_EQ(game.GetSceneVariantInUse(), 2);
    g_projectConfig.m_sceneVariations.SetSize(0);

    delegate.AllowSwitch = false;
    EXPECT_FALSE(game.SwitchScene("B", 0));
    EXPECT_FALSE(game.IsSceneSwitchRequested());
}

TEST_F(GameShellTest, TheReadyEventKeepsOrDropsTheLoadingScreen)
{
    UIScreen* loading = new UIScreen();
    game.SetLoadingUIScreen(loading, false, 1, false);

    // Both switches use this event. In manual-reset mode a wait does not clear it, so the first
    // switch leaves it usable for the second.
    platform::Event ready(platform::Event::ResetMode::Manual, true);
    game.SwitchScene("A", NEWSCENEREQUEST_KEEPLOADINGSCREENAFTERSWITCH, kNoSceneVariant, &ready);
    game.Update(true);
    EXPECT_TRUE(shell.LoadingScreenShown); // still up after OnSceneReady

    // OnSceneReady of scene A is in the log; clearing it makes the index checks below concern
    // scene B alone.
    log.clear();
    game.SwitchScene("B", NEWSCENEREQUEST_DISPLAYLOADINGSCREENDURINGINITIALIZATION, kNoSceneVariant, &ready);
    game.Update(true);
    EXPECT_GE(IndexOf(log, "LoadingScreenMayEnd"), 0);
    EXPECT_LT(IndexOf(log, "RemoveLoadingScreen"), IndexOf(log, "OnSceneReady"));
    EXPECT_FALSE(shell.LoadingScreenShown);
    game.SetLoadingUIScreen(nullptr, false, 1, false);
    loading->Release();
}
