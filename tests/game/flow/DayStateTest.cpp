// The day's flow state on the real controller, delegate, campaign state,
// diary, clocks and in-game screen (a screen without its recipe), with the
// stand-ins of the systems still to come recording their calls: the clock
// and the day's end through to the night, blocked transitions, defeat in the
// clock's last frame, "End day" by input mode, the skip to a visit, the last
// day of the war, unlocks on events, a scavenger back by day, the morning's
// event to the home and the day's length that the clock cannot run on; the
// keyboard lighting as a table; and the day log's least router.
#include "FlowTestSupport.h"
#include "app/game/Game.h"
#include "game/config/DravonMainParams.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/content/DravonTimelineDef.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonCurrentDateTime.h"
#include "game/flow/DravonFlowStateDay.h"
#include "game/flow/DravonFlowStateId.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScavengeReturnSystem.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "game/story/visits/DravonVisitEntry.h"
#include "game/story/visits/DravonVisitsSystem.h"
#include "game/story/visits/VisitsPoolFixture.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "game/ui/panels/DravonUIPanelLog.h"
#include "game/ui/panels/DravonUIPanelParams.h"
#include "game/ui/panels/PendingClose.h"
#include "scene/EntityManager.h"
#include "sequences/SequenceSystem.h"
#include "support/LogCapture.h"

#include "game/shelter/ScavengeReturnFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
using delegatetest::CallsSince;

using DayTestGameState = flowtest::GameStateWithFlowAndScreen;

// Counts the game events of one id that reach its host.
class DayTestEventCounter : public DravonComponent
{
public:
    // Subscribing in the constructor is the only filter: the handler below counts whatever reaches
    // it without looking at the id.
    explicit DayTestEventCounter(i32 eventId) { SubscribeTo(eventId); }
    void HandleGameEvent(DravonComponentHost&, i32, void*, void*) override { ++count; }
    int count = 0;
};

// An eighth of a second is exact in binary floating point, and with the fixture's 10 s day one
// step is 1/80 of the day, so 80 frames run the clock from begin to end.
constexpr float kDayTestStep = 0.125f;
constexpr const char* kDayTestTimeline = "DayTestTimeline";

// Today's visit as the skip check sees it: with `toCome`, one scheduled
// visit that comes at `hour`; and whether its notice was shown.
void SetTodaysVisit(bool toCome, i32 hour, bool noticeShown)
{
    // The visits system is shared by the whole process, so it is cleared first and holds at most
    // the one visit added here. The notice flag is written last and therefore ends up as the
    // caller asked, whatever the steps before left in it.
    DravonVisitsSystem& visits = GetDravonVisitsSystem();
    visits.Clear();
    if (toCome)
        AddPoolVisit<DravonVisitEntry>("DayTestVisit", true).m_fixedSpawnHour = hour;
    visits.m_notificationShown = noticeShown;
}

// Counts entries equal to the whole call name; a name that is merely a prefix of another does not
// match it. The cast to int lets the result be compared with plain literals.
int DayTestCount(const std::vector<std::string>& calls, const char* call)
{
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

// Each test starts at 7:00 on day 3 of a 10 s day that runs to 21:00, with one living dweller at
// home. The parameters and campaign data are process-wide singletons, so SetUp saves the
// parameters it changes, TearDown puts them back, and ResetWorld runs at both ends to keep one
// test's campaign out of the next.
class Day : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The root entity comes from here, and every dweller or flag the tests create is parented
        // to it, so this has to precede AddDweller.
        ASSERT_TRUE(GetEntityManager().Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f),
                                            Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        m_delegate.AppendGameState(m_parking);
        m_delegate.AppendGameState(m_ending);
        m_delegate.AppendGameState(m_game);
        // The game state is entered from the parking state, so it becomes current through a real
        // change of state.
        m_delegate.SetCurrentState(m_parking);
        m_delegate.SetCurrentState(m_game);
        m_controller = std::make_unique<DravonGameFlowController>(m_delegate);
        // The game state keeps a plain pointer to the controller, which TearDown has to clear
        // before the controller is destroyed.
        m_game->controller = m_controller.get();
        m_scene = std::make_unique<DravonScene>();
        // The parameters are read before anything below overwrites them; saving them later would
        // restore the test's values instead of the configured ones.
        m_savedDuration = Params().m_dayDurationInSeconds;
        m_savedWarning = Params().m_daySecondsToWarning;
        m_savedBegin = Params().m_dayBeginHour;
        m_savedEnd = Params().m_dayEndHour;
        m_savedTint = Params().GetLighting().ShelterConditionTint;
        ResetWorld();
        Params().m_dayDurationInSeconds = 10.0f;
        Params().m_dayBeginHour = 7;
        Params().m_dayEndHour = 21;
        // This has to follow ResetWorld, which clears the game setup and the timeline name with
        // it. AddTimelineDefinition uses the same name.
        GetDravonGlobalState().GetGameSetup().SetTimelineName(NameString(kDayTestTimeline));
        // Somebody has to be alive, since a day with no living dweller turns into a defeat on its
        // next frame.
        m_dweller = AddDweller();
    }
    void TearDown() override
    {
        // The delegate and its game state outlive the controller, because m_delegate is destroyed
        // only with the fixture. The pointer is dropped first so that it never refers to a
        // destroyed controller.
        m_game->controller = nullptr;
        m_controller.reset();
        m_scene.reset();
        GetEntityManager().Close();
        // Runs after every test, although only the scavenger test mounts the templates.
        m_templates.Unmount();
        Params().m_dayDurationInSeconds = m_savedDuration;
        Params().m_daySecondsToWarning = m_savedWarning;
        Params().m_dayBeginHour = m_savedBegin;
        Params().m_dayEndHour = m_savedEnd;
        Params().GetLighting().ShelterConditionTint = m_savedTint;
        ResetWorld();
    }
    static DravonMainParams& Params() { return GetDravonMainParams(); }
    static void ResetWorld()
    {
        DravonGlobalState& campaign = GetDravonGlobalState();
        // The war's last day is tested by setting the duration to 3, which matches this day.
        campaign.m_currentDay = 3;
        campaign.m_levelSequences.Clear();
        campaign.m_homeEntities.Reset();
        campaign.GetGameSetup().Clear();
        campaign.ResetUnlockedLocations(false);
        GetDravonScenariosConfig().Reset();
        GetDravonScavengeReturnSystem().Clear();
        // With no visit to come, EndDay takes its usual path into phase 3; tests of the visit skip
        // add their own visit afterwards.
        SetTodaysVisit(false, 0, false);
        GetDravonDiary().Clear();
        GetDravonCurrentDateTime().m_day = true;
        GetDravonCurrentDateTime().SetProgress(0.0f);
        GetGame().GetGameTimer().Reset();
        GetGame().GetGameplayTimer().Reset();
        SequenceSystem::GetInstance().Clear();
        // Comes last so that calls recorded during the resets above are not counted by the test.
        ClearGameSystemCalls();
    }

    // The cast is unchecked: it holds only while the controller registers a DravonFlowStateDay
    // under this id, and the controller must exist.
    DravonFlowStateDay& State()
    {
        return *static_cast<DravonFlowStateDay*>(m_controller->GetState(DRAVONFLOWSTATE_DAY));
    }
    // The dweller is both parented to the root entity and listed in the scene. SetUp keeps the
    // first one in m_dweller as the only person at home.
    DravonGameEntity* AddDweller()
    {
        auto* dweller = new DravonGameEntity();
        dweller->SetParent(GetEntityManager().GetRootEntity());
        m_scene->AddDweller(dweller);
        return dweller;
    }
    // Grow returns the index of the new element, which is then given the name SetUp put in the
    // game setup. A test changes the returned definition before it enters the day.
    DravonTimelineDef& AddTimelineDefinition()
    {
        DynarraySafe<DravonTimelineDef>& timelines = GetDravonScenariosConfig().m_timelines;
        DravonTimelineDef& timeline = timelines[timelines.Grow(1, true)];
        timeline.m_name = NameString(kDayTestTimeline);
        return timeline;
    }
    // Both timers tick before the update, so the controller sees this frame's step and not the
    // previous one. Pausing the gameplay timer alone stops the day's clock while the game timer
    // goes on.
    void Frame(float seconds = kDayTestStep)
    {
        GetGame().GetGameTimer().Tick(seconds);
        GetGame().GetGameplayTimer().Tick(seconds);
        m_controller->Update();
    }
    // Enters the day and runs its morning log: the day is in phase 2.
    void EnterDaytime()
    {
        m_controller->ChangeState(DRAVONFLOWSTATE_DAY);
        Frame();
        // A failed ASSERT leaves only this helper, and the calling test carries on with its next
        // line.
        ASSERT_EQ(State().GetPhase(), 2);
    }
    // Frames until the flow leaves the day (at most `limit` seconds); the
    // phases seen, in order, each once.
    std::vector<i32> RunToTheDaysEnd(float limit = 60.0f)
    {
        std::vector<i32> phases;
        // The limit counts simulated seconds: 60 s are at most 480 frames. A phase that never ends
        // therefore stops the loop, and the caller's check of the flow state fails instead of the
        // test hanging.
        for (float now = 0.0f; m_controller->GetCurrentStateId() == DRAVONFLOWSTATE_DAY && now < limit;
             now += kDayTestStep)
        {
            // The phase is read before each frame, so the list starts with the phase at the call,
            // and a phase entered and left within a single update would not appear. Only the last
            // entry is compared, which drops consecutive repeats.
            if (phases.empty() || phases.back() != State().GetPhase())
                phases.push_back(State().GetPhase());
            Frame();
        }
        return phases;
    }

    // Declared before the controller, which is built on a reference to it, so that it is destroyed
    // after it.
    delegatetest::TestDelegate m_delegate;
    flowtest::ParkedState* m_parking = new flowtest::ParkedState("DayTestParking");
    flowtest::ParkedState* m_ending = new flowtest::ParkedState("Ending");
    DayTestGameState* m_game = new DayTestGameState();
    std::unique_ptr<DravonGameFlowController> m_controller;
    std::unique_ptr<DravonScene> m_scene;
    float m_savedDuration = 0.0f;
    float m_savedWarning = 0.0f;
    u32 m_savedBegin = 0;
    u32 m_savedEnd = 0;
    Vector m_savedTint;
    DravonGameEntity* m_dweller = nullptr;
    scavengereturntest::SampleTemplates m_templates;
};
} // namespace

TEST_F(Day, EnteringSendsTheHomeItsResetAndOpensTheMorningLogWithoutAPhaseLine)
{
    auto* home = new DravonGameEntity();
    home->SetName("Home");
    home->SetParent(GetEntityManager().GetRootEntity());
    auto* reset = new DayTestEventCounter(DRAVON_EVENT_RESET_SHELTER_STATES_PARAMS);
    home->AddComponent(reset);
    // Raised by hand so that the check below proves that entering the day lowers it.
    GetDravonGlobalState().m_justShelterChanged = true;

    // The capture opens before the change of state; otherwise the missing line for phase 1 would
    // prove nothing.
    LogCapture log;
    m_controller->ChangeState(DRAVONFLOWSTATE_DAY);
    EXPECT_EQ(reset->count, 1);
    EXPECT_FALSE(GetDravonGlobalState().IsJustShelterChanged());
    EXPECT_EQ(State().GetPhase(), 1);
    EXPECT_FALSE(log.Contains("[DRAVONFLOWSTATE_DAY] begin phase 1"));
    EXPECT_EQ(DayTestCount(CallsSince(), "DravonScene::NotifyAfterDayBegin"), 1);

    // From here the recorded calls belong to the single frame that opens the morning log and moves
    // the day to phase 2.
    ClearGameSystemCalls();
    Frame();
    EXPECT_EQ(State().GetPhase(), 2);
    EXPECT_TRUE(log.Contains("[DRAVONFLOWSTATE_DAY] begin phase 2"));
    EXPECT_EQ(DayTestCount(CallsSince(), "DravonGameDelegate::OpenUIPanel"), 1);
    // The player's part of the day: the menu and the pause are the player's.
    EXPECT_TRUE(m_controller->CanOpenInGameMenu(1));
    EXPECT_TRUE(m_controller->IsCoreGameplayPhase());
}

TEST_F(Day, TheClockRunsByTheGameplayStepAndTheDayEndsThroughItsPhasesIntoTheNight)
{
    // The frame that opens the morning log does not move the clock. Had it done so, the 40 frames
    // below would give 41/80 = 0.5125, far outside the tolerance.
    EnterDaytime();
    for (int i = 0; i < 40; ++i)
        Frame();
    // 40 steps of 1/80 of the 10 s day: half of the day from 7 to 21.
    EXPECT_NEAR(GetDravonCurrentDateTime().m_progress, 0.5f, 1e-5f);
    const DravonTime& now = GetDravonCurrentDateTime().m_time;
    // Shown to the minute granularity of the day, rounded down.
    const u32 minutes = now.m_hours * 60 + now.m_minutes;
    // Half of the 14 hours after 7:00 is 14:00, or 840 minutes. Rounding down may show an earlier
    // time but by no more than one granule: with a granularity of 10, 13:50 passes as 830 + 10 =
    // 840. A granularity of 0 is taken as 1.
    EXPECT_LE(minutes, 14u * 60u);
    EXPECT_GE(minutes + std::max<u32>(Params().m_dayGranularityInMinutes, 1u), 14u * 60u);
    // A paused gameplay clock holds the day.
    GetGame().GetGameplayTimer().Pause(true);
    // The frame still ticks the game timer, so an unchanged progress shows that the clock follows
    // the gameplay timer alone.
    Frame();
    GetGame().GetGameplayTimer().Pause(false);
    EXPECT_NEAR(GetDravonCurrentDateTime().m_progress, 0.5f, 1e-5f);

    LogCapture log;
    ClearGameSystemCalls();
    const std::vector<i32> phases = RunToTheDaysEnd();
    // The daytime phase is still running at the call and so opens the list; phase 6 is the last
    // one seen before the night's state takes over.
    EXPECT_EQ(phases, (std::vector<i32>{2, 3, 4, 5, 6}));
    EXPECT_EQ(m_controller->GetCurrentStateId(), DRAVONFLOWSTATE_ASKFORSCAVENGE);
    EXPECT_FLOAT_EQ(GetDravonCurrentDateTime().m_progress, 1.0f);
    const std::vector<std::string> calls = CallsSince();
    // Each of these has to run exactly once: a phase that repeated its work on every frame would
    // show here as a larger count.
    for (const char* call : {"DravonGlobalState::OnEndOfDay", "DravonGlobalState::ApplyDailyLocationChanges",
                             "DravonScene::OnEndDay", "DravonUIScreenInGame::ExitDayMode",
                             "DravonVisitsSystem::OnDayEnd", "DravonHeritageManager::OnEndDay"})
        EXPECT_EQ(DayTestCount(calls, call), 1) << call;
}

TEST_F(Day, WithTransitionsBlockedTheClockHoldsAtOneUntilTheBlockIsLifted)
{
    EnterDaytime();
    m_controller->SetSceneTransitionBlocked(true);
    // 120 frames are 15 s, one and a half days' length. The clock is full after 80, and the other
    // 40 show that it neither passes 1 nor lets the phase move on.
    for (int i = 0; i < 120; ++i)
        Frame();
    EXPECT_EQ(State().GetPhase(), 2);
    EXPECT_FLOAT_EQ(GetDravonCurrentDateTime().m_progress, 1.0f);
    m_controller->SetSceneTransitionBlocked(false);
    Frame();
    EXPECT_EQ(State().GetPhase(), 3);
}

TEST_F(Day, NobodyAliveIsADefeatEvenInTheFrameTheClockRunsOut)
{
    EnterDaytime();
    // One step adds 0.0125, so the next frame carries 0.999 past the end. Defeat and the end of
    // the day fall due in the same update, and defeat must win.
    GetDravonCurrentDateTime().SetProgress(0.999f);
    m_dweller->Die(NameString("DayTest"), 0, false, 0.0f);
    Frame();
    EXPECT_EQ(m_controller->GetCurrentStateId(), DRAVONFLOWSTATE_DEFEAT);
}

TEST_F(Day, EndDayAsksTheGamepadPlayerFirstAndEndsAtOnceForMouseAndKeyboard)
{
    struct Case
    {
        u32 inputMode;
        i32 phaseAfter;
        int messageBoxes;
    };
    // Mode 0 opens a panel and leaves the day in phase 2, because nothing here answers the
    // question; modes 1 and 2 go straight to phase 3.
    for (const Case& c : {Case{1, 3, 0}, Case{2, 3, 0}, Case{0, 2, 1}})
    {
        SCOPED_TRACE(c.inputMode);
        // Leaving the day first makes the next ChangeState a fresh entry, so every pass starts
        // again from phase 1.
        m_controller->ChangeState(DRAVONFLOWSTATE_NONE);
        GetDravonCurrentDateTime().SetProgress(0.0f);
        m_delegate.input.inputMode = c.inputMode;
        EnterDaytime();
        // Drops the morning log's own OpenUIPanel call, which would otherwise be counted as a
        // message box.
        ClearGameSystemCalls();
        State().OnEndDayButton();
        EXPECT_EQ(State().GetPhase(), c.phaseAfter);
        EXPECT_EQ(DayTestCount(CallsSince(), "DravonGameDelegate::OpenUIPanel"), c.messageBoxes);
    }
    // Outside the player's daytime the button does nothing.
    m_controller->ChangeState(DRAVONFLOWSTATE_NONE);
    m_delegate.input.inputMode = 1;
    // No frame follows, so the day is still in phase 1 when the button is pressed.
    m_controller->ChangeState(DRAVONFLOWSTATE_DAY);
    State().OnEndDayButton();
    EXPECT_EQ(State().GetPhase(), 1);
}

TEST_F(Day, EndingTheDayEarlySkipsTheRestOfItsHoursAndSeconds)
{
    EnterDaytime();
    // A quarter of the day is 10:30, which leaves 10.5 hours and 7.5 seconds. The hours are cut to
    // whole ones while the seconds keep their fraction.
    GetDravonCurrentDateTime().SetProgress(0.25f);
    ClearGameSystemCalls();
    m_controller->EndDay();
    EXPECT_EQ(State().GetPhase(), 3);
    EXPECT_FLOAT_EQ(GetDravonCurrentDateTime().m_progress, 1.0f);
    const SkipTimeInfo& skip = m_scene->GetLastTimeSkip();
    EXPECT_TRUE(skip.flag);
    EXPECT_EQ(skip.hours, 10); // 14 hours x 0.75, cut
    EXPECT_FLOAT_EQ(skip.seconds, 7.5f);
    const std::vector<std::string> calls = CallsSince();
    // The usual end of the day brings the scavengers back at once; the skip to a visit must not,
    // as its own test checks.
    EXPECT_EQ(DayTestCount(calls, "DravonScavengeReturnSystem::ForceReturnAll"), 1);
}

TEST_F(Day, ADayLengthTheClockCannotRunOnHoldsTheClockAndEndDayStillEndsTheDay)
{
    // Zero, negative, infinite and NaN lengths are all treated alike: no progress per frame and no
    // share of the day for the warning.
    for (float duration :
         {0.0f, -5.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()})
    {
        SCOPED_TRACE(duration);
        m_controller->ChangeState(DRAVONFLOWSTATE_NONE);
        GetDravonCurrentDateTime().SetProgress(0.0f);
        Params().m_dayDurationInSeconds = duration;
        EnterDaytime();
        EXPECT_EQ(State().GetStoredWarningFraction(), 0.0f);
        // These 20 frames are 2.5 s and would move a 10 s day by a quarter, so a progress of
        // exactly 0 means that the clock was held.
        for (int i = 0; i < 20; ++i)
            Frame();
        EXPECT_EQ(GetDravonCurrentDateTime().m_progress, 0.0f);
        m_controller->EndDay();
        EXPECT_EQ(State().GetPhase(), 3);
        EXPECT_EQ(m_scene->GetLastTimeSkip().seconds, 0.0f);
        // The skipped hours come from the begin and end hours, 21 - 7 = 14, and do not need a
        // usable length in seconds.
        EXPECT_EQ(m_scene->GetLastTimeSkip().hours, 14);
    }
}

// Runs without the fixture, so it saves and restores the two parameters itself. The checks are
// EXPECTs, which let the test reach the restoring lines even after a failure.
TEST(DayRules, TheWarningFractionIsTheWarningsShareOfARunnableDay)
{
    DravonMainParams& params = GetDravonMainParams();
    const float savedDuration = params.m_dayDurationInSeconds;
    const float savedWarning = params.m_daySecondsToWarning;
    struct Case
    {
        float duration;
        float warning;
        float expected;
    };
    // A 600 s day with a 90 s warning gives 90 / 600 = 0.15. A length that is not positive and
    // finite gives 0 instead of a division.
    for (const Case& c :
         {Case{600.0f, 90.0f, 0.15f}, Case{90.0f, 90.0f, 1.0f}, Case{0.0f, 90.0f, 0.0f},
          Case{-60.0f, 90.0f, 0.0f}, Case{std::numeric_limits<float>::infinity(), 90.0f, 0.0f}})
    {
        params.m_dayDurationInSeconds = c.duration;
        params.m_daySecondsToWarning = c.warning;
        EXPECT_FLOAT_EQ(DravonFlowStateDay::GetWarningFraction(), c.expected) << c.duration;
    }
    params.m_dayDurationInSeconds = savedDuration;
    params.m_daySecondsToWarning = savedWarning;
}

TEST_F(Day, AnEnforcedVisitStillToComeTurnsEndDayIntoASkipToTheVisitOncePerDay)
{
    // The timeline has to demand its visits; without this definition the end of the day would not
    // turn into a skip.
    AddTimelineDefinition().m_enforceVisits = true;
    SetTodaysVisit(true, 12, false);
    auto* flag = new Entity();
    // The camera's target is an entity of this name, so the flag has to be in the world before the
    // skip begins.
    flag->SetName(DravonFlowStateDay::kVisitorBeginFlagName);
    flag->SetParent(GetEntityManager().GetRootEntity());
    EnterDaytime();

    ClearGameSystemCalls();
    m_controller->EndDay();
    EXPECT_EQ(State().GetPhase(), 7);
    EXPECT_TRUE(State().IsVisitSkipUsed());
    // Five hours to the visit: six whole hours skipped, the clock an hour
    // past the visit.
    const SkipTimeInfo& skip = m_scene->GetLastTimeSkip();
    EXPECT_EQ(skip.hours, 6);
    EXPECT_FLOAT_EQ(skip.seconds, 6.0f * 10.0f / 14.0f);
    EXPECT_FLOAT_EQ(GetDravonCurrentDateTime().m_progress, 6.0f / 14.0f);
    // The day goes on after the visit, so scavengers still out are not called home.
    EXPECT_EQ(DayTestCount(CallsSince(), "DravonScavengeReturnSystem::ForceReturnAll"), 0);

    // The travel to the flag, the question, the way back, then daytime.
    Frame();
    EXPECT_EQ(State().GetPhase(), 8);
    EXPECT_TRUE(State().HasCameraTarget());
    // Phase 8 ends by itself as the frames pass, and this loop relies on that because it has no
    // limit of its own.
    while (State().GetPhase() == 8)
        Frame();
    EXPECT_EQ(State().GetPhase(), 9);
    // A further frame without an answer shows that phase 9 waits for AdvanceVisitSkip and does not
    // run out with time.
    Frame();
    EXPECT_EQ(State().GetPhase(), 9);
    State().AdvanceVisitSkip();
    // Allows up to 200 frames, or 25 s, for the way back; if that is not enough, the check below
    // fails.
    for (int i = 0; i < 200 && State().GetPhase() != 2; ++i)
        Frame();
    EXPECT_EQ(State().GetPhase(), 2);
    EXPECT_EQ(DayTestCount(CallsSince(), "DravonInputController::OnCinematicEnded"), 1);

    // Once a day: the next end is the usual one.
    m_controller->EndDay();
    EXPECT_EQ(State().GetPhase(), 3);
}

TEST_F(Day, AVisitAlreadyDueSkipsNoTimeAndAShownNoticeOrAnEmptyDayEndsTheDayAsUsual)
{
    struct Case
    {
        const char* name;
        bool noticeShown;
        u32 endHour;
        i32 phaseAfter;
    };
    AddTimelineDefinition().m_enforceVisits = true;
    // The visit is set for 8:00 and the day is ended at half progress, 14:00 in the normal day.
    // Only the visit that is due and not yet announced leads to phase 7. With the end hour equal
    // to the begin hour the day has no hours, and even an unannounced visit leaves the usual end.
    for (const Case& c : {Case{"due, not told", false, 21, 7}, Case{"due, told", true, 21, 3},
                          Case{"a day of no hours", false, 7, 3}})
    {
        SCOPED_TRACE(c.name);
        m_controller->ChangeState(DRAVONFLOWSTATE_NONE);
        Params().m_dayEndHour = c.endHour;
        GetDravonCurrentDateTime().SetProgress(0.0f);
        // Set again on every pass, so that a notice or visit state left by the pass before cannot
        // decide this one.
        SetTodaysVisit(true, 8, c.noticeShown);
        EnterDaytime();
        // Moved only after the daytime has begun, so the visit is already past at the moment
        // EndDay looks at it.
        GetDravonCurrentDateTime().SetProgress(0.5f);
        ClearGameSystemCalls();
        m_controller->EndDay();
        EXPECT_EQ(State().GetPhase(), c.phaseAfter);
        const std::vector<std::string> calls = CallsSince();
        // Only the usual end skips time.
        EXPECT_EQ(DayTestCount(calls, "DravonScene::SkipTime"), c.phaseAfter == 3 ? 1 : 0);
    }
}

TEST_F(Day, OnTheWarsLastDayTheNightIsNotEnteredAndVictoryFollows)
{
    // The campaign stands on day 3, so a war of 3 days ends with this one.
    GetDravonGlobalState().GetGameSetup().GetTimeline().m_warDurationInDays = 3;
    EnterDaytime();
    LogCapture log;
    m_controller->EndDay();
    RunToTheDaysEnd();
    EXPECT_EQ(m_controller->GetCurrentStateId(), DRAVONFLOWSTATE_VICTORY);
    EXPECT_TRUE(log.Contains("SURVIVED_THE_WAR"));
    // Checking the final state alone would miss a short pass through the night, so the log has to
    // be free of the night's entry as well.
    EXPECT_FALSE(log.Contains("[DRAVONFLOWSTATE_ASKFORSCAVENGE] OnEnter"));
}

TEST_F(Day, TheSecondEpisodeEndsByItsClimaxOnTheLastDay)
{
    struct Case
    {
        const char* event;
        i32 kind;
    };
    // The climax event logged in the diary picks the ending: the first gives 9, the second 10, and
    // no event at all gives 11.
    for (const Case& c : {Case{"ZK2_CaptiveDied", 9}, Case{"ZK2_CaptiveTaken", 10}, Case{nullptr, 11}})
    {
        SCOPED_TRACE(c.kind);
        m_controller->ChangeState(DRAVONFLOWSTATE_NONE);
        // The event of the previous pass would otherwise still be in the diary, and the last case
        // needs a climax without any event.
        GetDravonDiary().Clear();
        GetDravonGlobalState().GetGameSetup().SetTimelineName(NameString("ZK_Story2"));
        GetDravonGlobalState().GetGameSetup().GetTimeline().m_warDurationInDays = 3;
        if (c.event != nullptr)
            GetDravonDiary().LogQuestEvent(NameString("ZK_Story2_Climax"), NameString(c.event), true, 0);
        EXPECT_EQ(DravonFlowStateDay::GetStoryTwoEndingKind(), c.kind);
        GetDravonCurrentDateTime().SetProgress(0.0f);
        EnterDaytime();
        m_controller->EndDay();
        RunToTheDaysEnd();
        // The kinds differ in every pass, so a value the delegate kept from the pass before cannot
        // satisfy this check.
        EXPECT_EQ(m_delegate.GetEndGameKind(), c.kind);
    }
}

TEST_F(Day, LocationsUnlockAtTheDaysEndOnceTheirEventsHappened)
{
    DynarraySafe<DravonUnlockLocationOnEventDef>& unlocks =
        GetDravonGlobalState().GetGameSetup().m_unlockLocationsOnEvent;
    auto add = [&unlocks](const char* group, const char* id, const char* location)
    {
        // The reference lives only within one call, so growing the array for the next entry cannot
        // leave it pointing at moved storage.
        DravonUnlockLocationOnEventDef& entry = unlocks[unlocks.Grow(1, true)];
        entry.m_eventGroupId = NameString(group);
        entry.m_eventId = NameString(id);
        entry.m_locationName = NameString(location);
    };
    add("DayTestGroup", "Happened", "Ruins");
    add("DayTestGroup", "NotYet", "Depot");
    add("", "Orphan", "Harbour");
    GetDravonDiary().LogQuestEvent(NameString("DayTestGroup"), NameString("Happened"), true, 0);

    EnterDaytime();
    LogCapture log;
    m_controller->EndDay();
    RunToTheDaysEnd();
    const DravonGlobalState& campaign = GetDravonGlobalState();
    EXPECT_TRUE(campaign.IsLocationUnlocked(NameString("Ruins")));
    // Depot shares its group with Ruins, but its own event was never logged: the group alone does
    // not unlock a location.
    EXPECT_FALSE(campaign.IsLocationUnlocked(NameString("Depot")));
    // No group: logged, and the entry does not wait for its event.
    EXPECT_TRUE(log.Contains("[ERROR] NULL GROUP FOR EVENT Orphan"));
    EXPECT_TRUE(campaign.IsLocationUnlocked(NameString("Harbour")));
    // An entry is marked once it has unlocked its location, and one still waiting for its event
    // stays unmarked.
    EXPECT_TRUE(unlocks[0].m_isUsed);
    EXPECT_FALSE(unlocks[1].m_isUsed);
}

TEST_F(Day, AScavengerBackByDayOpensTheDayLogOnce)
{
    std::string error;
    ASSERT_TRUE(m_templates.Mount(error)) << error;
    DravonGameEntity* leaving = scavengereturntest::NewSampleDweller(*m_scene, 1.0f);
    ASSERT_NE(leaving, nullptr);
    // The scavenger leaves before the day is entered, while the fixture's own dweller stays at
    // home and keeps the day from becoming a defeat.
    const SimpleGUID guid = scavengereturntest::SendOut(*m_scene, *leaving);
    // Late from the night: due at midday.
    GetDravonScavengeReturnSystem().GetTable()[0].m_returnTime = 3.5f;
    EnterDaytime();
    // The morning log has already opened its panel, so the single one counted below is the log for
    // the scavenger's return.
    ClearGameSystemCalls();
    // Three quarters of the day are 60 frames. Dozens of them follow the return, so a log opened
    // again on each would push the count past 1.
    while (GetDravonCurrentDateTime().m_progress < 0.75f)
        Frame();
    EXPECT_EQ(DayTestCount(CallsSince(), "DravonGameDelegate::OpenUIPanel"), 1);
    EXPECT_TRUE(GetDravonScavengeReturnSystem().IsEmpty());
    // Looked up by its guid and not through the old pointer, since the dweller who returns need
    // not be the object that left.
    const DravonGameEntity* back = scavengereturntest::LiveDweller(guid);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->HasTag("LateFromScavenge"));
    EXPECT_TRUE(back->HasTag("BackFromScavenge"));
}

TEST_F(Day, TheSeventhDayWithoutADeathAsksForItsAchievement)
{
    GetDravonGlobalState().m_currentDay = 7;
    LogCapture log;
    m_controller->ChangeState(DRAVONFLOWSTATE_DAY);
    EXPECT_TRUE(log.Contains("SURVIVED_7_DAYS_NO_CASUALITIES"));
    // The day has to be left before it can be entered again, as the achievement is asked for on
    // entry.
    m_controller->ChangeState(DRAVONFLOWSTATE_NONE);
    GetDravonGlobalState().m_currentDay = 6;
    // A second capture starts empty of day 7's line, so the missing text speaks for day 6 alone.
    LogCapture later;
    m_controller->ChangeState(DRAVONFLOWSTATE_DAY);
    EXPECT_FALSE(later.Contains("SURVIVED_7_DAYS_NO_CASUALITIES"));
}

TEST(DayRules, TheKeyboardLightingFollowsTheWorstConditionAndRaisesTheAlarmAtMostEvery30Seconds)
{
    using Decision = DravonDayLightingDecision;
    struct Case
    {
        const char* name;
        DravonDayDwellerCondition dweller;
        float sinceAlarm;
        float sinceChange;
        Decision::Kind kind;
        float badness;
    };
    // The worst share decides, not the sum: counts of 10, 3 and 20 give 0.1, 0.6 and 0.2, and the
    // result is 0.6. A blend waits for 2 s since the last change, while the alarm rows pass with
    // none. In the last count 80 raises the alarm and 79 still blends.
    const Case cases[] = {
        {"well, too soon for a change", {0, 0, 0, 0, 0}, 40.0f, 1.0f, Decision::kKeep, 0.0f},
        {"well", {0, 0, 0, 0, 0}, 40.0f, 2.0f, Decision::kBlend, 0.0f},
        {"hungry counts of 100", {0, 0, 50, 0, 0}, 40.0f, 3.0f, Decision::kBlend, 0.5f},
        {"morale counts of 5", {10, 3, 20, 0, 0}, 40.0f, 3.0f, Decision::kBlend, 0.6f},
        {"broken morale alarms", {0, 4, 0, 0, 0}, 30.0f, 0.0f, Decision::kAlarm, 0.0f},
        {"a sick dweller alarms", {0, 0, 0, 0, 80}, 0.0f, 0.0f, Decision::kAlarm, 0.0f},
        {"the alarm rests 30 s, then the blend", {0, 0, 0, 90, 0}, 10.0f, 5.0f, Decision::kBlend, 0.9f},
        {"past red is red", {0, 0, 0, 0, 79}, 10.0f, 5.0f, Decision::kBlend, 0.79f},
    };
    for (const Case& c : cases)
    {
        const Decision decision =
            DravonFlowStateDay::DecideKeyboardLighting(&c.dweller, 1, c.sinceAlarm, c.sinceChange);
        EXPECT_EQ(decision.kind, c.kind) << c.name;
        if (c.kind == Decision::kAlarm)
            EXPECT_EQ(decision.colour, Vector(0.5f, 0.0f, 1.0f, 1.0f)) << c.name;
        if (c.kind == Decision::kBlend)
        {
            // Red stays full while green and blue fall by the badness, so the colour runs from
            // white at 0 to pure red at 1; 0.6 gives (1, 0.4, 0.4).
            EXPECT_NEAR(decision.colour.x, 1.0f, 1e-6f) << c.name;
            EXPECT_NEAR(decision.colour.y, 1.0f - c.badness, 1e-5f) << c.name;
            EXPECT_NEAR(decision.colour.z, 1.0f - c.badness, 1e-5f) << c.name;
        }
    }
    // Averaged over the dwellers; a share past 1 is capped; none is white.
    const DravonDayDwellerCondition two[] = {{0, 0, 60, 0, 0}, {0, 0, 0, 0, 0}};
    // Shares of 0.6 and 0 average to 0.3, which leaves 0.7 for green.
    EXPECT_NEAR(DravonFlowStateDay::DecideKeyboardLighting(two, 2, 40.0f, 5.0f).colour.y, 0.7f, 1e-5f);
    // 500 counted against 100 would be a share of 5 and a green of -4; the cap at 1 keeps the
    // colour at pure red.
    const DravonDayDwellerCondition over = {500, 0, 0, 0, 0};
    EXPECT_EQ(DravonFlowStateDay::DecideKeyboardLighting(&over, 1, 40.0f, 5.0f).colour,
              Vector(1.0f, 0.0f, 0.0f, 1.0f));
    // With no dwellers the pointer may be null, and there is no average to take: the result is
    // plain white.
    EXPECT_EQ(DravonFlowStateDay::DecideKeyboardLighting(nullptr, 0, 40.0f, 5.0f).colour,
              Vector(1.0f, 1.0f, 1.0f, 1.0f));
}

namespace
{
// Counts its closes.
class DayTestLogPanel : public DravonUIPanelLog
{
public:
    // Counts first and then hands over to the real close, so the panel's own state changes as it
    // would without the counter.
    void Close(void* pointer) override
    {
        ++closes;
        DravonUIPanelLog::Close(pointer);
    }
    int closes = 0;
};
} // namespace

TEST(DayLogPanel, TheRouterKeepsItsMomentAndClosesOnItsFirstUpdate)
{
    // The pending close is shared by all panels; a leftover one from elsewhere would spoil the
    // check further down.
    GetPendingClose().Clear();
    DayTestLogPanel panel;
    panel.SetOpenSound("");
    panel.SetCloseSound("");
    // Binding no screen leaves the router without a page to show, which is why it closes itself on
    // its first update.
    panel.Bind(nullptr, nullptr);
    DravonUIPanelLogParams params;
    params.m_day = 4;
    params.m_hour = 13;
    params.m_minute = 59;
    params.m_lateScavenger = 1;
    panel.Open(&params);
    EXPECT_EQ(panel.GetDay(), 4);
    EXPECT_EQ(panel.GetHour(), 13);
    EXPECT_EQ(panel.GetMinute(), 59);
    EXPECT_TRUE(panel.IsLateScavenger());
    // Opening only stores the moment; the close is left to Update.
    EXPECT_EQ(panel.closes, 0);
    // Without a panel screen no page opens: the first update starts the
    // close and completes it (no close delay); later ones close nothing
    // more.
    panel.Update();
    EXPECT_EQ(panel.closes, 1);
    EXPECT_FALSE(GetPendingClose().Pending);
    panel.Update();
    EXPECT_EQ(panel.closes, 1);
    // Opened with other parameters the moment is the day's start.
    DravonUIPanelParams plain;
    // The plain parameters carry no day or hour, so the values stored by the first opening must be
    // reset and not kept.
    panel.Open(&plain);
    EXPECT_EQ(panel.GetDay(), 0);
    EXPECT_FALSE(panel.IsLateScavenger());
    // Cleared again before the panel on the stack goes out of scope, so that the shared record
    // carries nothing into the next test.
    GetPendingClose().Clear();
}
