/*
 * Steps Game::Update through scripted frames and checks how real time becomes game time. A frame
 * first moves the fake clock and then updates the game, which clamps and smooths the frame time
 * and either takes fixed steps of 1/15 s from an accumulator or divides the smoothed time into
 * sub-steps. The delegate chooses the mode through Fixed and records the hooks it receives; the
 * script double records what the schedulers run. The final tests check the network tick base and
 * the simulation clock by themselves, in microseconds.
 */
#include "GameFakes.h"
#include "app/game/Game.h"
#include "core/clock/EngineClock.h"
#include "core/clock/SimulationClock.h"
#include "core/profiler/Profiler.h"
#include "scene/entities/TriggerCheckQueue.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace
{
using fakes::SteppedClock;

// Time counts in units of 100 ns, so 10,000,000 ticks make one second.
constexpr double kTicksPerSecond = 10'000'000.0;

double Seconds(Time time)
{
    return static_cast<double>(time.Ticks()) / kTicksPerSecond;
}

class GameUpdateTest : public ::testing::Test
{
protected:
    // The ticks of SteppedClock are static and would carry over from the previous test, so they go
    // back to 0 before the engine clock is reset to the same moment.
    void SetUp() override
    {
        SteppedClock::Ticks = 0;
        engine.Reset(Time(0));
        game.SetDelegate(&delegate);
        game.SetFrameServices(&services);
        game.SetScriptCalls(&scripts);
    }

    // The clock moves before the update, so the update sees a frame of exactly this length.
    void Frame(double seconds, bool active = true)
    {
        SteppedClock::AdvanceSeconds(seconds);
        game.Update(active);
    }

    // Runs frames of `seconds` and answers the delegate's OnTick calls of the
    // last one.
    i32 TicksOfLastFrame(double seconds, int frames)
    {
        for (int i = 0; i < frames - 1; ++i)
            Frame(seconds);
        // Drops what the warm-up frames recorded. With four frames of equal length the four-frame
        // average equals that length, so the last frame is measured without any trace of earlier
        // ones.
        delegate.Clear();
        Frame(seconds);
        return delegate.Count("OnTick");
    }

    fakes::RecordingDelegate delegate;
    fakes::FakeServices services;
    fakes::RecordingScripts scripts;
    EngineClock engine;
    SimulationClock network;
    Profiler profiler{&SteppedClock::Now};
    TriggerCheckQueue triggers;
    // Declared last because its collaborators are passed by address. Game and profiler read the
    // same stepped clock, so real time spent in a test has no influence.
    Game game{Game::Collaborators{&SteppedClock::Now, &engine, &network, &profiler, &triggers}};
};

TEST_F(GameUpdateTest, ALongFrameIsClampedAndSmoothedOverFourFrames)
{
    // Without fixed steps the game timer advances by the smoothed frame time, which makes the
    // average directly visible.
    delegate.Fixed = false;
    for (int i = 0; i < 3; ++i)
        Frame(1.0 / 60.0);
    // Three frames of 1/60 s are in the average by now. The 0.5 s frame enters it clamped to 1/15
    // s, so the game advances (0.0667 + 0.05) / 4, about 0.0292 s, and the profiler shows the same
    // as 29.2 ms.
    const Time before = game.GetGameTimer().GetGameTime();
    Frame(0.5);
    const double advanced = Seconds(game.GetGameTimer().GetGameTime() - before);
    EXPECT_NEAR(advanced, (1.0 / 15.0 + 3.0 / 60.0) / 4.0, 1e-6);
    EXPECT_FLOAT_EQ(profiler.GetCounterValue(kCounterGameTickCount), 1.0f);
    EXPECT_NEAR(profiler.GetCounterValue(kCounterTotalFrameTime), advanced * 1000.0, 1e-3);
    // The excess left the accumulator as well: the frame ends measured at now.
    EXPECT_EQ(game.GetFrameTiming().GetLastFrameTime(), SteppedClock::Now());
}

TEST_F(GameUpdateTest, ALongFrameGivesAtMostOneFixedStep)
{
    for (int i = 0; i < 3; ++i)
        Frame(1.0 / 60.0);
    // Compared as a difference, since the three short frames may already have left time in the
    // accumulator. Clamping the excess away keeps a hitch from being followed by a burst of
    // catch-up steps.
    const u32 before = game.GetFixedStepCount();
    Frame(0.5);
    EXPECT_LE(game.GetFixedStepCount() - before, 1u);
    Frame(2.0);
    EXPECT_LE(game.GetFixedStepCount() - before, 2u);
}

TEST_F(GameUpdateTest, FixedStepsComeWholeFromTheAccumulator)
{
    std::vector<u32> steps;
    for (int i = 0; i < 4; ++i)
    {
        // The accumulator takes the unsmoothed frame time. 0.05 s is short of 1/15; the second
        // frame makes 0.1, gives one step and leaves 0.0333; the third makes 0.0833 and leaves
        // 0.0167; the fourth makes 0.0667, the third step. Four frames of 0.05 s are exactly three
        // steps.
        Frame(0.05);
        steps.push_back(game.GetFixedStepCount());
    }
    EXPECT_EQ(steps, (std::vector<u32>{0, 1, 2, 3}));
    EXPECT_EQ(delegate.Count("OnTick"), 3);
    // The smooth tick belongs to the frame and not to the step, so the first frame has one
    // although no step was due.
    EXPECT_EQ(delegate.Count("OnSmoothTick"), 4);
    EXPECT_NEAR(Seconds(game.GetGameTimer().GetGameTime()), 3.0 / 15.0, 1e-6);
    EXPECT_NEAR(Seconds(game.GetGameplayTimer().GetGameTime()), 3.0 / 15.0, 1e-6);
    // The smooth timers follow the smoothed frame time, once per frame.
    EXPECT_EQ(game.GetSmoothGameTimer().GetCurrentFrame(), 4u);
}

TEST_F(GameUpdateTest, SubStepsCoverTheFrameWithARemainderStepAboveOneHundredth)
{
    delegate.Fixed = false;
    // The multiplier lets game time per frame exceed 1/15 s although the real frame is clamped
    // there. For 1/15 + 0.02 the real frame is 0.0867 / 1.5 = 0.0578 s, below the clamp; at normal
    // speed the same length would be cut to one step.
    game.SetTimeMultiplier(1.5f, 0.0f);

    // T = 1/15 + 0.005: one whole step, the remainder is too short for a step.
    EXPECT_EQ(TicksOfLastFrame((1.0 / 15.0 + 0.005) / 1.5, 4), 1);
    // The elapsed time is that of the last sub-step, so the 0.005 s left over neither ran by
    // itself nor lengthened the whole step.
    EXPECT_NEAR(game.GetGameTimer().GetElapsedGameTime(), 1.0 / 15.0, 1e-6);

    // T = 1/15 + 0.02: a second step of 0.02 s.
    const Time before = game.GetGameTimer().GetGameTime();
    EXPECT_EQ(TicksOfLastFrame((1.0 / 15.0 + 0.02) / 1.5, 4), 2);
    EXPECT_NEAR(game.GetGameTimer().GetElapsedGameTime(), 0.02, 1e-5);
    EXPECT_FLOAT_EQ(profiler.GetCounterValue(kCounterGameTickCount), 2.0f);
    EXPECT_GT(game.GetGameTimer().GetGameTime(), before);
}

TEST_F(GameUpdateTest, AStoppedGameSpeedRunsOneEmptySubStepAndNoFixedStep)
{
    fakes::FakeMultiplayer multiplayer;
    game.SetMultiplayerEngine(&multiplayer);
    game.SetTimeMultiplier(0.0f, 0.0f);

    // One second of real frames would give about fifteen steps at normal speed; at speed 0 nothing
    // gathers in the accumulator.
    for (int i = 0; i < 30; ++i)
        Frame(1.0 / 30.0);
    EXPECT_EQ(game.GetFixedStepCount(), 0u);
    EXPECT_EQ(delegate.Count("OnTick"), 0);
    EXPECT_EQ(multiplayer.Updates, 0); // no steps, no network tick

    delegate.Fixed = false;
    delegate.Clear();
    Frame(1.0 / 30.0);
    // Sub-step mode still ticks the delegate once, with a step of length 0, so the hooks keep
    // running while game time stands still.
    EXPECT_EQ(delegate.Count("OnTick"), 1);
    EXPECT_EQ(game.GetGameTimer().GetGameTime(), Time(0));
}

TEST_F(GameUpdateTest, HooksRunInFrameOrder)
{
    // The event appears in the first frame alone, between the input tick and the smooth tick, so
    // it is delivered once and before game logic runs.
    services.Events = {{1, 2}};
    Frame(0.05);
    Frame(0.05); // the first whole step
    const std::vector<std::string> expected = {"OnBigFrameTick", "OnTickInput",   "OnInputEvent1:2",
                                               "OnSmoothTick",   "OnAfterUpdate", "OnBigFrameTick",
                                               "OnTickInput",    "OnSmoothTick",  "OnTick",
                                               "OnAfterTick",    "OnAfterUpdate"};
    EXPECT_EQ(delegate.Hooks, expected);

    // With the game timer paused, OnPauseTick takes the place of both the smooth tick and the
    // tick; the input and frame hooks still run.
    delegate.Fixed = false;
    game.GetGameTimer().Pause(true);
    delegate.Clear();
    Frame(0.05);
    EXPECT_EQ(delegate.Hooks,
              (std::vector<std::string>{"OnBigFrameTick", "OnTickInput", "OnPauseTick", "OnAfterUpdate"}));
}

TEST_F(GameUpdateTest, WithoutADelegateTheUpdateTakesSubSteps)
{
    game.SetDelegate(nullptr);
    Frame(0.05);
    EXPECT_EQ(game.GetFixedStepCount(), 0u);
    // The average divides by four from the very first frame, so 0.05 s counts for 0.0125 s.
    EXPECT_NEAR(Seconds(game.GetGameTimer().GetGameTime()), 0.05 / 4.0, 1e-6);
}

TEST_F(GameUpdateTest, AFrozenFrameStopsTheClocksWithoutAccumulating)
{
    for (int i = 0; i < 8; ++i)
        Frame(1.0 / 60.0);
    const Time gameTime = game.GetGameTimer().GetGameTime();
    const Time smoothTime = game.GetSmoothGameTimer().GetGameTime();
    const u32 steps = game.GetFixedStepCount();

    // From here on the hook OnBigFrameTick answers no, which ends the frame early: OnAfterUpdate
    // stays at the eight calls of the normal frames.
    delegate.BigFrameTick = false;
    for (int i = 0; i < 10; ++i)
        Frame(1.0);
    EXPECT_EQ(game.GetGameTimer().GetGameTime(), gameTime);
    EXPECT_EQ(game.GetSmoothGameTimer().GetGameTime(), smoothTime);
    EXPECT_EQ(delegate.Count("OnAfterUpdate"), 8);

    delegate.BigFrameTick = true;
    Frame(1.0 / 60.0);
    // Measured from the moment the hook said yes again: one short frame.
    EXPECT_EQ(game.GetFrameTiming().GetLastFrameTime(), SteppedClock::Now());
    EXPECT_LE(game.GetFixedStepCount() - steps, 1u);
    // Had one frozen second reached the average, even clamped to 1/15 s, it would have lifted the
    // advance above 1/60 s.
    EXPECT_LT(Seconds(game.GetSmoothGameTimer().GetGameTime() - smoothTime), 1.0 / 60.0);
}

// The first four fields set up the run and the last three are the expected results. The game and
// gameplay timers can be paused independently, while UIPause comes from the frame services.
struct PauseCase
{
    bool Fixed;
    bool PauseGame;
    bool PauseGameplay;
    bool UIPause;
    bool GameSchedulerRuns;
    bool GameplaySchedulerRuns;
    bool GameplayTimerAdvances;
};

class GamePauseTest : public GameUpdateTest, public ::testing::WithParamInterface<PauseCase>
{
};

TEST_P(GamePauseTest, PauseRulesDecideWhichSchedulersRun)
{
    const PauseCase& c = GetParam();
    delegate.Fixed = c.Fixed;
    if (c.PauseGame)
        game.GetGameTimer().Pause(true);
    if (c.PauseGameplay)
        game.GetGameplayTimer().Pause(true);
    services.UIPausesGameplay = c.UIPause;
    // Scheduled for time 0, so a script runs as soon as its scheduler does and its absence means
    // the scheduler was held.
    game.GetGameScheduler().ScheduleScript(nullptr, "game()", Time(0), 0.0f, 0);
    game.GetGameplayScheduler().ScheduleScript(nullptr, "gameplay()", Time(0), 0.0f, 0);

    // Six frames are 0.3 s, enough for four whole steps in fixed mode.
    for (int i = 0; i < 6; ++i)
        Frame(0.05);
    auto ran = [&](const char* text)
    { return std::find(scripts.Calls.begin(), scripts.Calls.end(), text) != scripts.Calls.end(); };
    EXPECT_EQ(ran("game()"), c.GameSchedulerRuns);
    EXPECT_EQ(ran("gameplay()"), c.GameplaySchedulerRuns);
    EXPECT_EQ(game.GetGameplayTimer().GetGameTime() > Time(0), c.GameplayTimerAdvances);
    // Ticks depend on the game timer alone; pausing gameplay or opening a pausing UI does not stop
    // them.
    EXPECT_EQ(delegate.Count("OnTick") > 0, !c.PauseGame);
}

// The two modes differ in the UI row: with fixed steps a UI pause holds the gameplay script, with
// sub-steps the script still runs although the gameplay timer stays at 0.
INSTANTIATE_TEST_SUITE_P(FixedAndSubSteps, GamePauseTest,
                         ::testing::Values(
                             // Fixed steps decide once per frame; the UI pauses gameplay.
                             PauseCase{true, false, false, false, true, true, true},
                             PauseCase{true, true, false, false, false, true, true},
                             PauseCase{true, false, true, false, true, false, false},
                             PauseCase{true, false, false, true, true, false, false},
                             // Sub-steps re-read the timers alone: a UI pause holds the gameplay
                             // timers but no longer the gameplay scheduler.
                             PauseCase{false, true, false, false, false, true, true},
                             PauseCase{false, false, true, false, true, false, false},
                             PauseCase{false, false, false, true, true, true, false}));

TEST_F(GameUpdateTest, AnInactiveGameThatMaySleepOnlyTicksItsSmoothTimers)
{
    Frame(0.05);
    const Time engineTime = engine.GetTime();
    delegate.Clear();
    // A key command must not wait for the window to become active, so it is executed even in a
    // sleeping frame.
    game.SetPendingKeyCommand("bound()");
    Frame(1.0, false);
    EXPECT_EQ(engine.GetTime(), engineTime);
    EXPECT_TRUE(delegate.Hooks.empty());
    // The second smooth frame was counted, although the engine clock stood still and no hook was
    // called.
    EXPECT_EQ(game.GetSmoothGameTimer().GetCurrentFrame(), 2u);
    EXPECT_EQ(scripts.Calls, (std::vector<std::string>{"bound()"}));

    game.SetMaySleep(false); // inactive but not allowed to sleep: a full frame
    Frame(0.05, false);
    EXPECT_EQ(delegate.Count("OnBigFrameTick"), 1);
}

TEST_F(GameUpdateTest, ASceneSwitchFrameLoadsTheSceneAndTakesNoTime)
{
    delegate.Fixed = false;
    Frame(0.05);
    // The call only files the request; the scene is loaded, and the request cleared, inside the
    // next update.
    ASSERT_TRUE(game.SwitchScene("Shelter", 0));
    delegate.Clear();
    Frame(0.05);
    // The switch resets the game timer; its frame then runs one step of length 0.
    EXPECT_EQ(game.GetGameTimer().GetGameTime(), Time::ZERO);
    EXPECT_STREQ(game.GetCurrentSceneName(), "Shelter");
    EXPECT_EQ(delegate.Count("OnTick"), 1);
    EXPECT_FALSE(game.IsSceneSwitchRequested());

    delegate.Clear();
    Frame(0.05);
    EXPECT_EQ(delegate.Count("OnTick"), 1);
}

TEST_F(GameUpdateTest, NetworkTicksSendTheReplicatedEntitiesOfAServer)
{
    fakes::FakeMultiplayer multiplayer;
    game.SetMultiplayerEngine(&multiplayer);
    std::vector<std::string> log;
    fakes::TestEntity entity("E", &log);
    entity.StillUpdating = false;
    // The mask marks what has changed for the network. The server passes it to the commit, seen as
    // E.Commit5, and then clears it, so the same change is not sent again.
    entity.GetReplicationData().NetworkChangedMask = 5;
    game.RegisterUpdatingEntity(&entity, true);
    EXPECT_EQ(game.GetReplicatedEntityCount(), 1);

    // One second holds 15 steps at most; the lower bound of 13 leaves room for steps that fall
    // just outside it.
    for (int i = 0; i < 60; ++i)
        Frame(1.0 / 60.0);
    // One network tick per step taken, 15 per second at most.
    EXPECT_GE(multiplayer.Updates, 13);
    EXPECT_LE(static_cast<u32>(multiplayer.Updates), game.GetFixedStepCount());
    EXPECT_EQ(game.GetReplicatedEntityCount(), 0);
    EXPECT_FALSE(entity.ReplicateThisTickMark);
    EXPECT_NE(std::find(log.begin(), log.end(), "E.Commit5"), log.end());
    EXPECT_EQ(entity.GetReplicationData().NetworkChangedMask, 0u);

    multiplayer.Client = true;
    // A client must leave the mask untouched, so 3 survives thirty more frames while the number of
    // network updates still grows.
    const i32 updates = multiplayer.Updates;
    entity.GetReplicationData().NetworkChangedMask = 3;
    game.RegisterUpdatingEntity(&entity, true); // a client only keeps the timed update
    EXPECT_EQ(game.GetReplicatedEntityCount(), 0);
    for (int i = 0; i < 30; ++i)
        Frame(1.0 / 60.0);
    EXPECT_GT(multiplayer.Updates, updates); // the client still posts its tick
    EXPECT_EQ(entity.GetReplicationData().NetworkChangedMask, 3u);
}

// The base is passed by reference and moved by the call, and a result above 0 means that a tick is
// due. A period is 66,666 µs, which is 1/15 s in whole microseconds.
TEST(NetworkTickBase, ABacklogBeyondThreePeriodsIsDropped)
{
    // Four periods behind with one step: one period is consumed, the rest
    // (199,998 µs) is dropped, and a tick runs.
    i64 base = 1'000'000;
    EXPECT_GT(AdvanceNetworkTickBase(base, 1'000'000 + 4 * 66666, 1), 0);
    EXPECT_EQ(base, 1'000'000 + 4 * 66666);

    // Three periods behind: only one is consumed, the backlog is kept.
    base = 1'000'000;
    EXPECT_EQ(AdvanceNetworkTickBase(base, 1'000'000 + 3 * 66666, 1), 1);
    // The remaining 2 * 66,666 = 133,332 µs can be worked off by later calls, so a short hitch
    // does not lose ticks.
    EXPECT_EQ(base, 1'000'000 + 66666);

    // No steps: nothing moves; a base ahead of the clock is pulled back.
    base = 2'000'000;
    EXPECT_EQ(AdvanceNetworkTickBase(base, 1'500'000, 0), 0);
    EXPECT_EQ(base, 1'500'000);
}

TEST(SimulationClockTest, SteppedTimeStaysWithinOnePeriodBehindTheTarget)
{
    SimulationClock clock;
    // The arguments are steps, speed and local time. The target lies 200,000 µs ahead of local
    // time, and a step count of -1 yields that target directly.
    clock.Update(-1, 1.0f, 1'000'000);
    EXPECT_EQ(clock.GetCurrentTime(), 1'200'000);
    EXPECT_EQ(clock.GetLocalTime(), 1'000'000);

    clock.Update(0, 1.0f, 1'000'000); // far behind: reset to the target
    EXPECT_EQ(clock.GetSteppedTime(), 1'200'000);

    // The target is now 1,260,000. A lag of 60,000 is less than one period of 66,666, so the clock
    // is not corrected and stays put without a step.
    clock.Update(0, 1.0f, 1'060'000); // 60,000 µs behind: keeps stepping
    EXPECT_EQ(clock.GetCurrentTime(), 1'200'000);
    clock.Update(0, 1.0f, 1'080'000); // 80,000 µs behind: reset
    EXPECT_EQ(clock.GetCurrentTime(), 1'280'000);

    // Two steps would lead to 1,413,332 with the target still at 1,280,000. Running ahead is not
    // tolerated even by a fraction of a period.
    clock.Update(2, 1.0f, 1'080'000); // ahead of the target: reset as well
    EXPECT_EQ(clock.GetCurrentTime(), 1'280'000);
    // The target is 1,450,000 here. One step adds 66,666 / 0.5 = 133,332 and ends 36,668 behind
    // it, within a period, so the stepped value is kept.
    clock.Update(1, 0.5f, 1'250'000); // one step at half speed spans two periods
    EXPECT_EQ(clock.GetCurrentTime(), 1'280'000 + 133332);
    clock.Update(0, 0.0f, 1'250'000); // stopped speed adds nothing
    EXPECT_EQ(clock.GetCurrentTime(), 1'280'000 + 133332);
}
} // namespace
