/*
 * Checks that Game hands its outward requests to the right collaborator with the right arguments.
 * The doubles turn calls into short strings in a log, and a test usually compares the whole log,
 * so order, arguments and missing calls are checked together. The fixture wires the doubles,
 * clocks and online services into one Game; tests of online services or the store call Init and
 * Close themselves, while the others use the Game as constructed. The last test leaves Game out
 * and asks the resource host directly.
 */
#include "app/GameFakes.h"
#include "app/game/Game.h"
#include "app/game/GameShellServices.h"
#include "core/clock/EngineClock.h"
#include "core/clock/SimulationClock.h"
#include "core/profiler/Profiler.h"
#include "online/AnalyticsTransport.h"
#include "online/DeviceLighting.h"
#include "online/EnvironmentLight.h"
#include "online/GamerProfile.h"
#include "online/InGameStore.h"
#include "online/ServerRequestThread.h"
#include "online/VornexAnalytics.h"
#include "resources/ResourceEngineHost.h"
#include "scene/entities/TriggerCheckQueue.h"
#include "support/ConsoleCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace
{
using CallLog = std::vector<std::string>;

// Stands in for the window, renderer and resource side of the Game. Numbers are joined into the
// entry text, so a wrong argument fails a comparison just as a missing call does. The window
// counts as active until a test clears WindowActive.
class OperationsShell : public GameShellServices
{
public:
    bool IsWindowActive() override { return WindowActive; }
    void FlashWindow() override { Log.push_back("Flash"); }
    void RestoreWindow() override { Log.push_back("Restore"); }
    void MoveSystemCursor(i32 x, i32 y) override
    {
        Log.push_back("MoveCursor" + std::to_string(x) + "," + std::to_string(y));
    }
    void RequestResourceEviction(i32 mask, u32 flags, u32 first, u32 second) override
    {
        Log.push_back("Evict" + std::to_string(mask) + "/" + std::to_string(flags) + "/" +
                      std::to_string(first) + "/" + std::to_string(second));
    }
    void LogTextureMemory() override { Log.push_back("TexMem"); }
    void BeginScenePass(u32 sceneFlags) override { Log.push_back("Scene" + std::to_string(sceneFlags)); }
    // Keeps the flags alone, so the first argument and the outline parameters can change without a
    // test here noticing.
    void SetPostEffects(u32, const OutlineParams&, u32 flags) override
    {
        Log.push_back("Effects" + std::to_string(flags));
    }

    CallLog Log;
    bool WindowActive = true;
};

// Records the values passed on; ResetData and RetrieveSavedGames leave no trace in the log.
class RecordingProfile : public GamerProfile
{
public:
    void ResetData() override {}
    void RetrieveSavedGames() override {}
    void PassValue(u32 value) override { Log.push_back("Value" + std::to_string(value)); }
    void PassValues(u32 first, u32 second) override
    {
        Log.push_back("Values" + std::to_string(first) + "," + std::to_string(second));
    }
    void PassFloat(float value) override { Log.push_back("Float" + std::to_string(value)); }

    CallLog Log;
};

// Both answers are plain fields that are read at the call, so a test can change them between two
// calls on the same Game.
class OnlineDelegate : public GameDelegate
{
public:
    bool UsesOnlineServices() override { return Online; }
    GamerProfile* GetLoggedInProfile() override { return Profile; }

    bool Online = false;
    GamerProfile* Profile = nullptr;
};

class RecordingTransport final : public AnalyticsTransport
{
public:
    // The worker of the request thread may call this while the test thread reads Bodies, hence the
    // lock. It reports failure after storing the body, so a count of bodies is a count of
    // attempts, not of successes.
    bool Send(const std::string& body) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bodies.push_back(body);
        return false;
    }
    // Returns a copy made under the lock, so the caller can inspect it while further bodies
    // arrive.
    std::vector<std::string> Bodies()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_bodies;
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_bodies;
};

// Neither lighting kit does anything but record what it was asked.
class RecordingLighting final : public DeviceLightingBackend
{
public:
    // Finding no LightFX library leaves LogiLedInit, which succeeds, as the kit whose calls show
    // up in the log.
    LightFXLibrary* LoadLightFX() override { return nullptr; }
    void FreeLightFX(LightFXLibrary*) override {}
    bool LogiLedInit() override
    {
        Log.push_back("LedInit");
        return true;
    }
    void LogiLedSaveCurrentLighting() override { Log.push_back("LedSave"); }
    void LogiLedSetLighting(i32 red, i32 green, i32 blue) override
    {
        Log.push_back("Led" + std::to_string(red) + "," + std::to_string(green) + "," + std::to_string(blue));
    }
    void LogiLedRestoreLighting() override { Log.push_back("LedRestore"); }
    void LogiLedShutdown() override { Log.push_back("LedShutdown"); }

    CallLog Log;
};

class GameOperationsTest : public ::testing::Test
{
protected:
    // Collaborators() takes the addresses of other members while game is being initialised. That
    // works because game is declared last and the rest are already constructed; moving it up would
    // hand out objects whose lifetime has not begun.
    GameOperationsTest() : game(Collaborators())
    {
        requestThread.SetTransport(&transport);
        game.SetShellServices(&shell);
        game.SetDelegate(&gameDelegate);
    }
    // Close comes first because it still uses the request thread to send what is queued. It also
    // runs for tests that never called Init and for those that have closed the game already, so it
    // has to accept both.
    ~GameOperationsTest() override
    {
        game.Close();
        requestThread.Stop();
    }

    // Starts from the shared stepped set and adds the three online collaborators this fixture
    // owns.
    Game::Collaborators Collaborators()
    {
        Game::Collaborators c = fakes::SteppedGameCollaborators(engine, network, profiler, triggers);
        c.RequestThread = &requestThread;
        c.Analytics = &analytics;
        c.EnvLight = &envLight;
        return c;
    }

    OperationsShell shell;
    OnlineDelegate gameDelegate;
    RecordingTransport transport;
    ServerRequestThread requestThread;
    VornexAnalytics analytics;
    RecordingLighting lighting;
    EnvironmentLight envLight{lighting};
    EngineClock engine;
    SimulationClock network;
    Profiler profiler;
    TriggerCheckQueue triggers;
    Game game;
};
} // namespace

TEST_F(GameOperationsTest, OnlineServicesRunFromInitToCloseOnlyForADelegateThatUsesThem)
{
    // Both rounds use the same Game, so the online round also shows that Init works again after a
    // Close.
    for (const bool online : {false, true})
    {
        SCOPED_TRACE(online ? "online" : "offline");
        gameDelegate.Online = online;
        game.Init(nullptr, 800, 600, &gameDelegate, nullptr, 0);
        EXPECT_EQ(requestThread.IsRunning(), online);
        EXPECT_EQ(analytics.IsEnabled(), online);

        game.Close();
        EXPECT_FALSE(requestThread.IsRunning());
        EXPECT_FALSE(analytics.IsEnabled());
    }
}

TEST_F(GameOperationsTest, CloseSendsTheRequestsStillQueuedBeforeTheWorkerStops)
{
    gameDelegate.Online = true;
    game.Init(nullptr, 800, 600, &gameDelegate, nullptr, 0);
    // Nothing waits for the worker between the requests, so some may still be queued when Close is
    // called. Exactly three bodies afterwards means none was dropped and none was sent twice.
    for (i32 day = 1; day <= 3; ++day)
    {
        analytics.Begin("days");
        analytics.AddInt("day", day);
        analytics.End(true);
    }
    game.Close();
    EXPECT_EQ(transport.Bodies().size(), 3u);
}

TEST_F(GameOperationsTest, TheInGameStoreLivesFromInitToClose)
{
    EXPECT_EQ(game.GetInGameStore(), nullptr);
    game.Init(nullptr, 800, 600, &gameDelegate, nullptr, 0);
    ASSERT_NE(game.GetInGameStore(), nullptr);
    EXPECT_EQ(game.GetInGameStore()->m_items.Size(), 0); // the project names no catalogue
    game.Close();
    EXPECT_EQ(game.GetInGameStore(), nullptr);
}

TEST_F(GameOperationsTest, FlashAndRestoreOnlyWhileTheWindowIsNotActive)
{
    game.FlashWindow();
    game.RestoreWindow();
    EXPECT_TRUE(shell.Log.empty());

    shell.WindowActive = false;
    game.FlashWindow();
    game.RestoreWindow();
    EXPECT_EQ(shell.Log, (CallLog{"Flash", "Restore"}));
}

TEST_F(GameOperationsTest, PostProcessingSwitchesSelectTheFramesFlags)
{
    // A null toggle is the baseline with everything on. The 8 given to SetExtraFSEFlags stays in
    // each effect value: 13 is 8+4+1, without full-screen effects 12 is 8+4, and without
    // anti-aliasing 9 is 8+1. Ambient occlusion changes the scene flags instead.
    struct Case
    {
        const char* name;
        void (Game::*toggle)();
        const char* sceneFlags;
        const char* effectFlags;
    };
    const Case cases[] = {
        {"all on", nullptr, "Scene524288", "Effects13"},
        {"no full-screen effects", &Game::ToggleFSE, "Scene524288", "Effects12"},
        {"no anti-aliasing", &Game::ToggleFXAA, "Scene524288", "Effects9"},
        {"no ambient occlusion", &Game::ToggleSSAO, "Scene0", "Effects13"},
    };
    game.SetClientSize(1280, 720);
    game.CreateCameraController(1280, 720, nullptr);
    game.SetExtraFSEFlags(8);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.toggle)
            (game.*c.toggle)();
        shell.Log.clear();
        ASSERT_TRUE(game.Render(false));
        // Counting finds the entry wherever it stands in the frame, and a count of 1 also rules
        // out a second pass with the same flags.
        EXPECT_EQ(std::count(shell.Log.begin(), shell.Log.end(), c.sceneFlags), 1);
        EXPECT_EQ(std::count(shell.Log.begin(), shell.Log.end(), c.effectFlags), 1);
        if (c.toggle)
            (game.*c.toggle)(); // a second toggle turns it back on
    }
}

TEST_F(GameOperationsTest, ResourceRequestsReachTheResourceManagerWithTheirArguments)
{
    game.EvictTemporaryLoadingScreenResources();
    game.TexMemLog();
    // Two resizes leave a single eviction in the log, because the last argument of the second one
    // suppresses it.
    game.Resize(false, 1024, 768, false);
    game.Resize(false, 1024, 768, true); // the UI keeps its fonts
    EXPECT_EQ(shell.Log, (CallLog{"Evict-1/0/256/256", "TexMem", "Evict8/0/0/0"}));
}

TEST_F(GameOperationsTest, SetCursorPositionClampsAndMovesThePointerOverTheClientArea)
{
    game.SetClientSize(800, 600);
    // Positions are fractions of the client area. 1.5 is clamped to 1, so the pointer goes to 800
    // and 0.25 * 600 = 150; later -2 is clamped to 0 and 0.5 * 600 gives 300.
    game.SetCursorPosition(Vector(1.5f, 0.25f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(game.GetCursorPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(game.GetCursorPosition().y, 0.25f);
    game.SetCursorPosition(Vector(-2.0f, 0.5f, 0.0f, 0.0f));
    EXPECT_EQ(shell.Log, (CallLog{"MoveCursor800,150", "MoveCursor0,300"}));
}

TEST_F(GameOperationsTest, DeviceLightingIsReachedThroughTheGame)
{
    game.InitEnvLight();
    // Colour fractions reach the kit as percentages: 0.25, 0.5 and 1 become 25, 50 and 100. The
    // lighting found at the start is saved before the first colour and restored before shutdown.
    game.SetEnvLight(Vector(0.25f, 0.5f, 1.0f, 1.0f));
    game.DeinitEnvLight();
    EXPECT_EQ(lighting.Log, (CallLog{"LedInit", "LedSave", "Led25,50,100", "LedRestore", "LedShutdown"}));
}

TEST_F(GameOperationsTest, ProfileValuesReachOnlyALoggedInProfile)
{
    game.PassValueToProfile(1); // nobody logged in: nothing to reach
    RecordingProfile profile;
    gameDelegate.Profile = &profile;
    game.PassValueToProfile(7);
    game.PassValuesToProfile(2, 3);
    game.PassFloatToProfile(0.5f);
    // The profile is local to this test, while the fixture closes the game after the body has
    // ended, so the pointer is taken back first.
    gameDelegate.Profile = nullptr;
    EXPECT_EQ(profile.Log, (CallLog{"Value7", "Values2,3", "Float0.500000"}));

    game.SetDelegate(nullptr);
    game.PassFloatToProfile(1.0f); // no delegate either
}

TEST(ResourceRequests, TheTextureMemoryLineIsWrittenBeforeTheRequestReturns)
{
    // The capture works in the folder of home, so home is declared first and destroyed last.
    testsupport::TempHome home;
    testsupport::ConsoleCapture log(home.Path());
    ResourceEngineHost resources;
    resources.LogTextureMemory(); // stopped: nothing is queued for a worker that never drains
    ASSERT_TRUE(resources.Init(true));
    resources.RequestEviction(-1, 0, 256, 256);
    resources.LogTextureMemory();
    // Checked before Stop, so the line cannot owe its presence to a final drain of the queue.
    EXPECT_TRUE(log.Contains("Total resNum:0 resSize:0"));
    resources.Stop();
}
