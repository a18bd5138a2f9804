/*
 * Takes a game through Init, some frames and Close, and looks at what Init connects outside the
 * game: the log's frame stamps, the animation clocks and the clocks of the UI actions. Time moves
 * only when a test steps it, so step and frame counts are repeatable. Console output goes to a
 * capture and is read back as lines.
 */
#include "GameFakes.h"
#include "app/game/Game.h"
#include "app/game/GameShellServices.h"
#include "core/clock/EngineClock.h"
#include "core/clock/SimulationClock.h"
#include "core/log/GameConsole.h"
#include "core/log/LogSettings.h"
#include "core/profiler/Profiler.h"
#include "scene/animation/AnimationClocks.h"
#include "scene/entities/TriggerCheckQueue.h"
#include "support/ConsoleCapture.h"
#include "support/TempHome.h"
#include "ui/actions/UIActionClocks.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
using fakes::SteppedClock;

// The settings callback reads this at each call, so a test can choose the stamp mode after the
// fixture has been built.
LogFrameInfo g_frameInfo = LogFrameInfo::Disabled;

class TouchShell : public GameShellServices
{
public:
    bool IsTouchScreenPresent() override { return Touch; }
    bool Touch = false;
};

// A game on a hand-stepped clock, logging into a capture with the frame
// stamps under the test's control.
class GameInitLogTest : public ::testing::Test
{
protected:
    GameInitLogTest()
    {
        // The ticks are static and may still hold another test's time. They go back to zero
        // together with the engine clock, so both start from the same moment.
        SteppedClock::Ticks = 0;
        engine.Reset(Time(0));
        game.SetDelegate(&delegate);
        game.SetFrameServices(&services);
        game.SetScriptCalls(&scripts);
        game.SetShellServices(&shell);
        g_frameInfo = LogFrameInfo::Disabled;
        // Starts from a copy of the saved settings, so only the frame stamp callback differs.
        LogSettings settings = m_savedSettings;
        settings.logFrameInfo = [] { return g_frameInfo; };
        SetLogSettings(settings);
    }
    // Log settings are shared by the whole program, so later tests would otherwise keep this
    // fixture's callback.
    ~GameInitLogTest() override { SetLogSettings(m_savedSettings); }

    // Frames of 50 ms: three fixed steps of 1/15 s every four frames, so the
    // step and frame counts differ.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            SteppedClock::AdvanceSeconds(0.05);
            game.Update(true);
        }
    }

    std::string StampText() const
    {
        return "[frame: " + std::to_string(game.GetFixedStepCount()) + "/" +
               std::to_string(game.GetFrameCount()) + "]";
    }

    // Declared first so that the settings are read before any other member is built. The capture
    // below needs the path of m_home, so those two must keep their order as well.
    const LogSettings m_savedSettings = GetLogSettings();
    testsupport::TempHome m_home;
    testsupport::ConsoleCapture m_log{m_home.Path()};
    fakes::RecordingDelegate delegate;
    fakes::FakeServices services;
    fakes::RecordingScripts scripts;
    TouchShell shell;
    EngineClock engine;
    SimulationClock network;
    Profiler profiler{&SteppedClock::Now};
    TriggerCheckQueue triggers;
    Game game{Game::Collaborators{&SteppedClock::Now, &engine, &network, &profiler, &triggers}};
};
} // namespace

TEST_F(GameInitLogTest, LinesCarryTheGamesStepAndFrameWhileItIsInitialised)
{
    g_frameInfo = LogFrameInfo::AppendToEveryLine;
    game.Init(nullptr, 800, 450, &delegate, nullptr, 0);
    Frames(8);
    ASSERT_GT(game.GetFixedStepCount(), 0u);
    // With equal counts, a stamp that had them the wrong way round would pass. Eight frames make
    // 0.4 s, which is six steps of 1/15 s.
    ASSERT_NE(game.GetFixedStepCount(), game.GetFrameCount());
    // Taken before Close, after which the log shows 0/0.
    const std::string stamp = StampText();
    GameConsole::PrintMessage(kLogInfo, kChannelScriptConsole, "during the game");
    GameConsole::PrintMessage(kLogInfo, kChannelNetwork, "network too");

    game.Close();
    GameConsole::PrintMessage(kLogInfo, kChannelNetwork, "after the close");
    EXPECT_TRUE(m_log.Contains("during the game " + stamp)) << stamp;
    EXPECT_TRUE(m_log.Contains("network too " + stamp));
    EXPECT_TRUE(m_log.Contains("after the close [frame: 0/0]"));
}

TEST_F(GameInitLogTest, InitHandsTheGameTimersToTheAnimations)
{
    const ScopedAnimationClocks restore(AnimationClocks::Get());
    GameTimer system;
    // The four game slots start empty and the system slot is filled, so the checks below show that
    // Init sets the first four and leaves the fifth as it was.
    AnimationClocks::Set(AnimationClockSet{nullptr, nullptr, nullptr, nullptr, &system});
    game.Init(nullptr, 800, 450, &delegate, nullptr, 0);
    const AnimationClockSet& clocks = AnimationClocks::Get();
    EXPECT_EQ(clocks.game, &game.GetGameTimer());
    EXPECT_EQ(clocks.gameplay, &game.GetGameplayTimer());
    EXPECT_EQ(clocks.smoothGame, &game.GetSmoothGameTimer());
    EXPECT_EQ(clocks.smoothGameplay, &game.GetSmoothGameplayTimer());
    EXPECT_EQ(clocks.system, &system);
    Frames(4);
    // Read after some frames, to show that the animations follow the running timer and not a count
    // taken at Init.
    EXPECT_EQ(AnimationClocks::GetGameFrame(), game.GetGameTimer().GetCurrentFrame());
    EXPECT_GT(AnimationClocks::GetGameFrame(), 0u);
    game.Close();
}

TEST_F(GameInitLogTest, OnlyWhenChangedStampsEachFrameOnce)
{
    g_frameInfo = LogFrameInfo::OnlyWhenChanged;
    game.Init(nullptr, 800, 450, &delegate, nullptr, 0);
    Frames(3);
    const std::string firstStamp = StampText();
    GameConsole::PrintMessage(kLogInfo, kChannelNetwork, "first");
    GameConsole::PrintMessage(kLogInfo, kChannelNetwork, "second");
    // One more frame raises the frame count even if no fixed step falls into it, so the stamp text
    // changes either way.
    Frames(1);
    const std::string nextStamp = StampText();
    GameConsole::PrintMessage(kLogInfo, kChannelNetwork, "third");
    game.Close();

    std::vector<std::string> seen;
    // Keeps the three messages and whatever starts with a stamp. A stamp written during Init or
    // Close would be kept too and fail the comparison.
    for (const std::string& line : m_log.Lines())
        if (line.rfind("[frame:", 0) == 0 || line == "first" || line == "second" || line == "third")
            seen.push_back(line);
    EXPECT_EQ(seen, (std::vector<std::string>{firstStamp, "first", "second", nextStamp, "third"}));
}

TEST_F(GameInitLogTest, TouchIsReportedAsTheSystemReportsIt)
{
    // The same game is opened and closed twice, so this also needs Init to work after a Close.
    for (const bool touch : {false, true})
    {
        SCOPED_TRACE(touch);
        shell.Touch = touch;
        game.Init(nullptr, 800, 450, &delegate, nullptr, 0);
        game.Close();
        std::vector<std::string> touchLines;
        // Searching for "ouch" finds both "Touch" and "touch". The capture still holds the first
        // round's lines, so only the last match belongs to this round.
        for (const std::string& line : m_log.Lines())
            if (line.find("ouch") != std::string::npos)
                touchLines.push_back(line);
        ASSERT_FALSE(touchLines.empty());
        EXPECT_EQ(touchLines.back(), touch ? "Touch support present" : "No touch support detected");
    }
    // No helper library is loaded here, so none is named.
    EXPECT_FALSE(m_log.Contains(".dll"));
}

TEST_F(GameInitLogTest, InitHandsTheSmoothedClocksToTheUIActions)
{
    game.Init(nullptr, 800, 450, &delegate, nullptr, 0);
    Frames(4);
    // Without this, the two reads below could agree merely because both clocks stand at zero.
    ASSERT_GT(game.GetSmoothGameTimer().GetGameTime(), Time::ZERO);
    // Compares addresses: the UI actions must point at the timer's own storage, since a copied
    // time would stand still.
    EXPECT_EQ(UIActionClocks::GetGameClock(), &game.GetSmoothGameTimer().GetGameTimeStorage());
    EXPECT_EQ(UIActionClocks::ReadGameClock(), game.GetSmoothGameTimer().GetGameTime());
    EXPECT_EQ(UIActionClocks::ReadGameplayClock(), game.GetSmoothGameplayTimer().GetGameTime());
    game.Close();
}
