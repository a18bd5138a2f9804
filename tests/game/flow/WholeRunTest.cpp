// A whole run, headless, from a new game to the end: the game's own
// delegate with its "Game", "Menu" and "Ending" states, the Game state's
// day-flow controller and its states, over the project's built sample data
// (its scenarios, locations, radio, winter, items, the Shelter scene and the
// panel recipes), a logged-in profile in a temporary home and the
// achievement list on a store that records its unlocks. The war lasts two
// days and both nights are spent at home.
#include "WholeRunFixture.h"

#include <gtest/gtest.h>

namespace wholeruntest
{
TEST_F(WholeRun, ANewGameOfATwoDayWarPlaysBothDaysWithNightsAtHomeToTheEnding)
{
    LogCapture log;
    StartNewGame();
    ASSERT_TRUE(InGame());

    // Day 1: the morning, then the player's daytime, ended by the HUD's
    // "End day" as a click would.
    ASSERT_TRUE(RunUntilFlow(DRAVONFLOWSTATE_DAY)) << "stuck in " << GetFlowStateName(FlowId()) << "\n"
                                                   << log.All();
    EXPECT_EQ(Day(), 1u);
    auto* day = static_cast<DravonFlowStateDay*>(Flow()->GetState(DRAVONFLOWSTATE_DAY));
    ASSERT_TRUE(RunUntil([day] { return day->GetPhase() == 2; }, 5.0f)) << "phase " << day->GetPhase();
    // The first morning's introduction holds the game until its OK.
    ASSERT_TRUE(CloseMorningPage()) << "the first morning's introduction";
    for (int i = 0; i < 8; ++i)
        Frame();
    EXPECT_GT(GetDravonCurrentDateTime().m_progress, 0.0f) << "the clock runs";
    UIElement* endDay = GameState()->GetInGameScreen()->FindHUDElement(DravonFlowStateDay::kEndDayButtonName);
    ASSERT_NE(endDay, nullptr) << "the sample HUD has the button";
    endDay->DispatchStateEvent(UIEVENT_CLICK, 0, 0, 0);

    // The end of day 1 and its night message, then the night set-up: no
    // scavenging.
    ASSERT_TRUE(RunUntilFlow(DRAVONFLOWSTATE_ASKFORSCAVENGE))
        << "stuck in " << GetFlowStateName(FlowId()) << " phase " << day->GetPhase() << "\n"
        << log.All();
    ASSERT_TRUE(RunUntil(
        [] {
            return Delegate().GetActivePanelName() ==
                   NameString(DravonFlowStateAskForScavenge::kNightSetUpPanel);
        },
        5.0f))
        << "the night set-up never opened\n"
        << log.All();
    EXPECT_EQ(Day(), 1u) << "the day counts in the morning";
    ASSERT_TRUE(ClickNoScavenging());

    // The before-day sequence and day 2's morning, then its daytime, ended
    // as a script ends it.
    ASSERT_TRUE(RunUntilFlow(DRAVONFLOWSTATE_DAY)) << "stuck in " << GetFlowStateName(FlowId()) << "\n"
                                                   << log.All();
    EXPECT_EQ(Day(), 2u);
    ASSERT_TRUE(RunUntil([day] { return day->GetPhase() == 2; }, 5.0f)) << "phase " << day->GetPhase();
    ASSERT_TRUE(CloseMorningPage()) << "day 2's events log";
    Delegate().EndDay();

    // The war's last day ends in victory and the run in the ending.
    ASSERT_TRUE(
        RunUntil([] { return Delegate().GetCurrentState() == Delegate().FindState("Ending"); }, 30.0f))
        << "stuck in " << GetFlowStateName(FlowId()) << "\n"
        << log.All();
    EXPECT_EQ(Day(), 2u);
    EXPECT_EQ(Delegate().GetActivePanelName(), NameString(DravonGameStateEnding::kTheEndPanel));
    EXPECT_EQ(GameState()->GetFlowController(), nullptr) << "the run left with the Game state";
    EXPECT_TRUE(GetDravonGlobalState().IsVictory());
    EXPECT_TRUE(GetDravonGlobalState().IsFinished());
    EXPECT_TRUE(Unlocked("SURVIVED_THE_WAR"));
    // The night on day 1 (phase 6) and none on the last day.
    EXPECT_EQ(FlowTrace(log),
              (std::vector<std::string>{"SCAVENGE", "INTROMOCKUP", "DAYBEGIN", "DAY", "DAY 2", "DAY 3",
                                        "DAY 4", "DAY 5", "DAY 6", "ASKFORSCAVENGE", "INTROMOCKUP",
                                        "DAYBEGIN", "DAY", "DAY 2", "DAY 3", "DAY 4", "DAY 5", "VICTORY"}));
}
} // namespace wholeruntest
