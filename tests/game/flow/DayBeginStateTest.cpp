// The morning's flow state on the real controller, delegate, campaign state,
// diary, clocks and in-game screen (a screen without its recipe, whose HUD
// calls are recorded), with the stand-ins of the systems still to come
// recording their calls: the phases and their times with and without the
// first day's slate, the skip, the HUD's fade-in, the order of the morning
// bookkeeping, the scavengers' return, children left alone and the memory
// hole's event.
#include "FlowTestSupport.h"
#include "app/game/Game.h"
#include "core/log/GameConsole.h"
#include "game/config/DravonMainParams.h"
#include "game/config/DravonTriggerConfig.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/content/DravonTimelineDayRules.h"
#include "game/content/DravonTimelineDef.h"
#include "game/entities/DravonGameEntity.h"
#include "game/flow/DravonCurrentDateTime.h"
#include "game/flow/DravonFlowStateDayBegin.h"
#include "game/flow/DravonFlowStateId.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScavengeReturnSystem.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "game/story/ambience/DravonSoundGroupPlayer.h"
#include "game/story/ambience/ScopedMusicEntry.h"
#include "game/story/entries/DravonDiaryEntry.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "scene/EntityManager.h"
#include "sequences/SequenceSystem.h"
#include "support/LogCapture.h"
#include "support/SoundCommandLog.h"

#include "game/shelter/ScavengeReturnFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
using delegatetest::CallsSince;

// The "Game" state with its day flow and an in-game screen.
using DayBeginGameState = flowtest::GameStateWithFlowAndScreen;

// A binary fraction: the phase times add up exactly.
constexpr float kDayBeginTestStep = 0.125f;
// SetUp puts this name into the game setup, and the slate test gives the same name to the timeline
// it adds. The other tests add no timeline, so for them the name matches nothing in the emptied
// scenarios config.
constexpr const char* kDayBeginTestTimeline = "DayBeginTestTimeline";

// Each test sets the campaign up first and then enters the morning with ChangeState, because the
// entry already reads the day, the dwellers, the scavenge table and the memory hole. After that
// Frame moves time forward one step at a time.
class DayBegin : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // When this fails, gtest skips the test body but still runs TearDown, which copes with the
        // controller and the scene still being null.
        ASSERT_TRUE(GetEntityManager().Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f),
                                            Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        m_delegate.AppendGameState(m_parking);
        m_delegate.AppendGameState(m_ending);
        m_delegate.AppendGameState(m_game);
        // The parked state comes first so that the game state is entered by a change from another
        // state. A game state as the very first one would start a development run.
        m_delegate.SetCurrentState(m_parking);
        m_delegate.SetCurrentState(m_game);
        m_controller = std::make_unique<DravonGameFlowController>(m_delegate);
        m_game->controller = m_controller.get();
        m_scene = std::make_unique<DravonScene>();
        // The reset also clears the game setup, so the timeline name has to be set after it and
        // not before.
        ResetWorld();
        GetDravonGlobalState().GetGameSetup().SetTimelineName(NameString(kDayBeginTestTimeline));
    }
    void TearDown() override
    {
        // The game state holds a plain pointer to the controller, so the pointer is cleared before
        // the controller is destroyed.
        m_game->controller = nullptr;
        m_controller.reset();
        // The dwellers belong to the entity manager and the scene lists them, so the scene goes
        // while they still exist and the manager is closed after it.
        m_scene.reset();
        GetEntityManager().Close();
        m_templates.Unmount();
        ResetWorld();
    }
    // Runs before and after each test, since all it resets is global and outlives the fixture.
    // Whatever a test changes beyond this list, such as the main parameters or the current music,
    // it has to put back itself.
    static void ResetWorld()
    {
        DravonGlobalState& campaign = GetDravonGlobalState();
        campaign.m_currentDay = 1;
        // The memory hole tests point this at a local variable. Clearing it here also covers a
        // test that returns early from a failed ASSERT and does not reach its own reset.
        campaign.m_currentMemoryHole = nullptr;
        campaign.m_justShelterChanged = false;
        campaign.m_homeEntities.Reset();
        campaign.m_levelSequences.Clear();
        campaign.GetGameSetup().Clear();
        GetDravonScenariosConfig().Reset();
        // The first morning begins the run's working trigger timeline.
        GetDravonTriggerConfig().Reset();
        GetDravonWorkingTriggerTimeline().Clear();
        GetDravonScavengeReturnSystem().Clear();
        GetDravonDiary().Clear();
        GetDravonCurrentDateTime().SetProgress(0.0f);
        DravonUIScreenInGame::ResetDayNumberStep();
        GetGame().GetGameTimer().Reset();
        GetGame().GetGameplayTimer().Reset();
        SequenceSystem::GetInstance().Clear();
        // Comes last so that nothing recorded by the resets above shows up in a test's counts.
        ClearGameSystemCalls();
    }

    // Works whether or not the morning is the current state, because the controller keeps one
    // object for each id. RunMorning relies on this: it reads the phase once more after the frame
    // that handed over to the day. The unchecked cast holds as long as this id belongs to the
    // morning's class.
    DravonFlowStateDayBegin& State()
    {
        return *static_cast<DravonFlowStateDayBegin*>(m_controller->GetState(DRAVONFLOWSTATE_DAYBEGIN));
    }
    // A dweller of the scene, owned by the entity manager.
    DravonGameEntity* AddDweller(std::initializer_list<const char*> tags = {})
    {
        auto* dweller = new DravonGameEntity();
        dweller->SetParent(GetEntityManager().GetRootEntity());
        // The tags are put on before the dweller joins the scene, so the scene does not list a
        // child that is not yet marked as one.
        for (const char* tag : tags)
            dweller->AddTag(NameString(tag));
        m_scene->AddDweller(dweller);
        return dweller;
    }
    // One frame of `seconds` on both clocks.
    void Frame(float seconds = kDayBeginTestStep)
    {
        // Update takes no time argument: the states read the clocks, so both are moved on before
        // it runs. A phase therefore sees the time of the frame that is being run.
        GetGame().GetGameTimer().Tick(seconds);
        GetGame().GetGameplayTimer().Tick(seconds);
        m_controller->Update();
    }
    // Runs frames until the flow leaves the morning (at most `limit`
    // seconds); the time at which each phase began, from the entry.
    std::vector<float> RunMorning(float limit = 60.0f)
    {
        std::vector<float> starts = {0.0f};
        float now = 0.0f;
        // The limit turns a stuck morning into a failed check instead of an endless loop: at 0.125
        // s a frame, 60 s are 480 frames.
        while (m_controller->GetCurrentStateId() == DRAVONFLOWSTATE_DAYBEGIN && now < limit)
        {
            const i32 before = State().GetPhase();
            Frame();
            now += kDayBeginTestStep;
            // Adds one start for each phase passed, so the index in the list stays the phase
            // number even if one frame crosses several phases. From phase 2 to phase 4 in one
            // frame would add the same time twice, giving phase 3 a length of 0.
            for (i32 phase = before + 1; phase <= State().GetPhase(); ++phase)
                starts.push_back(now);
        }
        return starts;
    }

    delegatetest::TestDelegate m_delegate;
    // The fixture creates the game states, but the delegate owns them once they are appended, so
    // they are not deleted here.
    flowtest::ParkedState* m_parking = new flowtest::ParkedState("DayBeginParking");
    flowtest::ParkedState* m_ending = new flowtest::ParkedState("Ending");
    DayBeginGameState* m_game = new DayBeginGameState();
    std::unique_ptr<DravonGameFlowController> m_controller;
    std::unique_ptr<DravonScene> m_scene;
    scavengereturntest::SampleTemplates m_templates;
};

// The phase lengths, from one phase start to the next, rounded to the
// frame.
std::vector<float> DayBeginPhaseLengths(const std::vector<float>& starts)
{
    std::vector<float> lengths;
    // The list of lengths is one shorter than that of the starts: {0, 0.125, 1.25} gives {0.125,
    // 1.125}. An empty list or a single start gives no length at all.
    for (size_t i = 1; i < starts.size(); ++i)
        lengths.push_back(starts[i] - starts[i - 1]);
    return lengths;
}

// A failed ASSERT leaves only this helper, which keeps the loop from reading past the shorter
// list; the calling test goes on.
void DayBeginExpectLengths(const std::vector<float>& actual, const std::vector<float>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "phase " << i;
}
} // namespace

TEST_F(DayBegin, AMorningWithoutSlateRunsItsPhasesForTheirTimesAndHandsOverToTheDay)
{
    GetDravonGlobalState().m_currentDay = 3;
    // Somebody has to be at home: with an empty shelter and scavengers out, the morning moves the
    // clock to the first return.
    AddDweller();
    m_controller->ChangeState(DRAVONFLOWSTATE_DAYBEGIN);
    const std::vector<float> starts = RunMorning();

    EXPECT_EQ(m_controller->GetCurrentStateId(), DRAVONFLOWSTATE_DAY);
    // Each timed phase ends in the first frame past its time: 1 s, the card
    // 2.5 s, the HUD wait 1.5 s, 0.5 s to the shelter; phases 0, 2, 5 and 6
    // (no scavenger) and the hand-over one frame each.
    const float f = kDayBeginTestStep;
    // Phase 1 shows the rule: after eight frames its time is exactly 1.0 s, which is not yet past
    // it, so the ninth frame ends it and it lasts 1.125 s. The nine lengths need ten starts, the
    // last one coming from the frame that hands over. Together they make 6.625 s, or 53 frames.
    DayBeginExpectLengths(DayBeginPhaseLengths(starts),
                          {f, 1.0f + f, f, 2.5f + f, 1.5f + f, f, f, 0.5f + f, f});
}

TEST_F(DayBegin, OnTheFirstDayTheSlateHoldsPhaseZeroForNineSecondsOfGameplayTime)
{
    DynarraySafe<DravonTimelineDef>& timelines = GetDravonScenariosConfig().m_timelines;
    // Grow returns the index of the new element. The reference points into the array, so the
    // timeline is filled in before anything else could grow it.
    DravonTimelineDef& timeline = timelines[timelines.Grow(1, true)];
    timeline.m_name = NameString(kDayBeginTestTimeline);
    timeline.m_playSlateIntro = true;
    timeline.m_slateIntroText = NameString("Slate/Text");
    timeline.m_slateIntroMusic = NameString("DayBeginTest_Slate");
    // Ties the name used by the timeline to a file, which is the name the sound command carries
    // further down. The entry has to exist before the morning starts and lasts until the end of
    // the test.
    const ScopedMusicEntry slateMusic("DayBeginTest_Slate", "Music/DayBeginTestSlate.ogg");
    GetDravonGlobalState().m_currentDay = 1;
    AddDweller();

    m_controller->ChangeState(DRAVONFLOWSTATE_DAYBEGIN);
    // Drops the calls made while entering the state, so the counts below cover only the frames
    // that follow.
    ClearGameSystemCalls();
    SoundCommandLog commands;
    const std::vector<float> starts = RunMorning();
    ASSERT_GE(starts.size(), 2u);
    // 72 frames of 0.125 s make exactly 9 s, which is not yet past the slate's time; the 73rd ends
    // phase 0 at 9.125 s.
    EXPECT_NEAR(starts[1], 9.0f + kDayBeginTestStep, 1e-4f);
    const std::vector<std::string> calls = CallsSince();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "DravonUIScreenInGame::ShowSlateText"), 1);
    // Faded at step 4 and again as the phase ends.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "DravonUIScreenInGame::HideSlateText"), 2);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "DravonSoundGroupPlayer::PlayMusic"), 1);
    // The slate's music streams on the music channel.
    int slatePlays = 0;
    for (const QueuedSoundCommand& play : commands.Of(kSoundCommandPlay))
        slatePlays += play.Name == "Music/DayBeginTestSlate.ogg" && play.Params.Channel == 6 ? 1 : 0;
    EXPECT_EQ(slatePlays, 1);
    EXPECT_EQ(GetDravonSoundGroupPlayer().GetCurrentMusic(), NameString("DayBeginTest_Slate"));
    // The sound player is global and ResetWorld does not touch it, so the slate's music would
    // still be the current one in later tests. It can stop only after the check above has read it.
    GetDravonSoundGroupPlayer().StopMusic(0.0f);
    // The slate starts the ambience: the shelter's groups are not taken.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "DravonSoundGroupPlayer::TakeShelterSoundGroups"), 0);
}

TEST_F(DayBegin, ASkipIsCollectedFromPhaseFiveOnAndShortensTheCameraPhase)
{
    m_delegate.SetSkipAllowed(true);
    GetDravonGlobalState().m_currentDay = 3;
    AddDweller();
    m_controller->ChangeState(DRAVONFLOWSTATE_DAYBEGIN);
    // Held through the day card: not collected.
    m_delegate.input.keyDown = 1;
    // The key is not released again, so it is down in every frame from here to the hand-over. What
    // changes between the two checks is only the phase.
    while (State().GetPhase() < 4)
        Frame();
    EXPECT_FALSE(State().IsSkipRequested());
    while (State().GetPhase() < 6)
        Frame();
    EXPECT_TRUE(State().IsSkipRequested());
    // Phase 7 ends at once on skip instead of after 0.5 s.
    Frame();
    // Phase 6 has no scavenger to wait for and ends after one frame. Without the skip, phase 7
    // would then take five frames (0.625 s); here the next frame already ends it.
    EXPECT_EQ(State().GetPhase(), 7);
    Frame();
    EXPECT_EQ(State().GetPhase(), 8);
    Frame();
    EXPECT_EQ(m_controller->GetCurrentStateId(), DRAVONFLOWSTATE_DAY);
}

TEST(DayBeginFades, TheHudFadesInByTheMorningsCase)
{
    struct Case
    {
        bool cameBack;
        u32 day;
        bool shelterChanged;
        float expected;
    };
    // The caller passes in the first day's time. The value here differs from the fixed 9 s and 2
    // s, so a result shows which case was taken.
    const float firstDay = 5.0f;
    // A returning scavenger comes before everything else: day 5 with a changed shelter still gives
    // 9 s. Next come day 0, day 1 and a changed shelter on any day, such as day 6, with the first
    // day's time. What remains gets 2 s.
    for (const Case& c :
         {Case{true, 1, false, 9.0f}, Case{true, 5, true, 9.0f}, Case{false, 0, false, firstDay},
          Case{false, 1, false, firstDay}, Case{false, 6, true, firstDay}, Case{false, 2, false, 2.0f},
          Case{false, 9, false, 2.0f}})
    {
        EXPECT_FLOAT_EQ(
            DravonFlowStateDayBegin::GetHudFadeInSeconds(c.cameBack, c.day, c.shelterChanged, firstDay),
            c.expected)
            << c.cameBack << " " << c.day << " " << c.shelterChanged;
    }
}

TEST(DayBeginFades, TheWalkInEasesOutInItsLastHalfSecond)
{
    EXPECT_FLOAT_EQ(DravonFlowStateDayBegin::GetWalkInSpeed(0.0f, 6.0f), 1.0f);
    EXPECT_FLOAT_EQ(DravonFlowStateDayBegin::GetWalkInSpeed(5.4f, 6.0f), 1.0f);
    // With 0.25 s of the last 0.5 s left, the ratio is 0.5, and the sine of half a quarter turn is
    // about 0.707. At 5.4 s there are still 0.6 s left, so the speed there is the full 1.
    EXPECT_NEAR(DravonFlowStateDayBegin::GetWalkInSpeed(5.75f, 6.0f), std::sin(0.5f * 3.14159265f * 0.5f),
                1e-5f);
    EXPECT_NEAR(DravonFlowStateDayBegin::GetWalkInSpeed(6.0f, 6.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(DravonFlowStateDayBegin::GetWalkInSpeed(7.0f, 6.0f), 0.0f, 1e-6f);
}

TEST_F(DayBegin, TheMorningBookkeepingRunsInItsOrderOnTheFirstAndOnLaterDays)
{
    const std::vector<std::string> common = {
        "DravonShelterAttackSystem::OnDayBegin", "DravonVisitsSystem::OnDayBegin",
        "DravonBroadcastRadioConfig::RefreshAnnouncements", "DravonBroadcastRadioConfig::OnDayBegin",
        "DravonHeritageManager::OnDayBegin"};
    const std::vector<std::string> firstDay = {
        "DravonDilemmasConfig::SelectTimeline",         "DravonSpeakableCommentsConfig::ActivateTimeline",
        "DravonTraumaSystem::ProcessDailyTrauma",       "DravonVisitsSystem::RemoveObsoleteVisits",
        "DravonBroadcastRadioConfig::ActivateTimeline", "DravonScene::SpreadDwellerHistory"};
    const std::vector<std::string> closing = {"DravonDiary::OnDayBegin",
                                              "DravonUIScreenInGame::SetRadioIndicator",
                                              "DravonUIScreenInGame::HideHud", "DravonDiary::OnDayBeginEnd"};
    for (u32 day : {1u, 4u})
    {
        SCOPED_TRACE(day);
        // Leaves the previous round's morning before the log is cleared, so calls made by its exit
        // do not count for the new round. No frame is run in this test: the entry does the whole
        // bookkeeping.
        m_controller->ChangeState(DRAVONFLOWSTATE_NONE);
        GetDravonGlobalState().m_currentDay = day;
        ClearGameSystemCalls();
        m_controller->ChangeState(DRAVONFLOWSTATE_DAYBEGIN);

        std::vector<std::string> expected = common;
        if (day == 1)
            expected.insert(expected.end(), firstDay.begin(), firstDay.end());
        expected.insert(expected.end(), closing.begin(), closing.end());
        std::vector<std::string> relevant;
        // Other calls in the log are ignored, but names from all three lists are kept on both
        // days. A missing, repeated or misplaced call therefore fails the comparison, and so does
        // a first-day call on day 4.
        for (const std::string& call : CallsSince())
        {
            if (std::find(common.begin(), common.end(), call) != common.end() ||
                std::find(firstDay.begin(), firstDay.end(), call) != firstDay.end() ||
                std::find(closing.begin(), closing.end(), call) != closing.end())
                relevant.push_back(call);
        }
        EXPECT_EQ(relevant, expected);
    }
}

TEST_F(DayBegin, AScavengerBackAtDawnComesBackTaggedAndTheHudWaitsForTheWalkIn)
{
    GetDravonGlobalState().m_currentDay = 3;
    AddDweller();
    std::string error;
    ASSERT_TRUE(m_templates.Mount(error)) << error;
    DravonGameEntity* leaving = scavengereturntest::NewSampleDweller(*m_scene, 1.0f);
    ASSERT_NE(leaving, nullptr);
    // From here on the GUID is the only link to the dweller: he leaves the live entities and comes
    // back as a newly built one, so the old pointer is not used again.
    const SimpleGUID guid = scavengereturntest::SendOut(*m_scene, *leaving);

    m_controller->ChangeState(DRAVONFLOWSTATE_DAYBEGIN);
    DravonGameEntity* scavenger = scavengereturntest::LiveDweller(guid);
    ASSERT_NE(scavenger, nullptr) << "rebuilt from his home state";
    EXPECT_TRUE(State().HasScavengerCameBack());
    EXPECT_EQ(State().GetReturningScavenger(), scavenger);
    EXPECT_TRUE(GetDravonScavengeReturnSystem().IsEmpty());
    EXPECT_TRUE(scavenger->HasTag("BackFromScavenge"));
    // The clock stays at dawn: no time skip.
    EXPECT_FLOAT_EQ(GetDravonCurrentDateTime().m_progress, 0.0f);

    // The walk-in runs while the scavenger keeps its tag, and ends once the
    // behaviour takes the tag off.
    while (State().GetPhase() < 6)
        Frame();
    // Twenty frames are 2.5 s, while without a scavenger this phase is over after one frame. The
    // walk-in time counts from the start of phase 6.
    for (int i = 0; i < 20; ++i)
        Frame();
    EXPECT_EQ(State().GetPhase(), 6);
    EXPECT_NEAR(State().GetWalkInTime(), 20 * kDayBeginTestStep, 1e-4f);
    scavenger->RemoveTag(NameString("BackFromScavenge"));
    Frame();
    EXPECT_EQ(State().GetPhase(), 7);
}

TEST_F(DayBegin, WithEverybodyOutTheClockJumpsToTheFirstReturnAndTheSkippedTimeIsSimulated)
{
    GetDravonGlobalState().m_currentDay = 3;
    // Both out: nobody in the shelter's list. The table holds them by
    // return time, as the night's end leaves it.
    std::string error;
    ASSERT_TRUE(m_templates.Mount(error)) << error;
    DravonGameEntity* leavingFirst = scavengereturntest::NewSampleDweller(*m_scene, 1.0f);
    DravonGameEntity* leavingLater = scavengereturntest::NewSampleDweller(*m_scene, 2.0f);
    ASSERT_TRUE(leavingFirst && leavingLater);
    const SimpleGUID firstGUID = scavengereturntest::SendOut(*m_scene, *leavingFirst);
    const SimpleGUID laterGUID = scavengereturntest::SendOut(*m_scene, *leavingLater);
    // The whole part of a return time is the day and the fraction the progress through it: on day
    // 3, 3.25 moves the clock to 0.25. The second scavenger, at 3.5, is still out by then. The
    // values rise with the index to keep the table sorted.
    GetDravonScavengeReturnSystem().GetTable()[0].m_returnTime = 3.25f;
    GetDravonScavengeReturnSystem().GetTable()[1].m_returnTime = 3.5f;
    DravonMainParams& params = GetDravonMainParams();
    // ResetWorld does not restore the main parameters, so the test saves the value and writes it
    // back at its end.
    const float savedDuration = params.m_dayDurationInSeconds;
    params.m_dayDurationInSeconds = 600.0f;

    m_controller->ChangeState(DRAVONFLOWSTATE_DAYBEGIN);
    EXPECT_FLOAT_EQ(GetDravonCurrentDateTime().m_progress, 0.25f);
    DravonGameEntity* first = scavengereturntest::LiveDweller(firstGUID);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(State().GetReturningScavenger(), first);
    EXPECT_EQ(scavengereturntest::LiveDweller(laterGUID), nullptr) << "not due yet";
    EXPECT_TRUE(GetDravonScavengeReturnSystem().IsScavenger(laterGUID));
    EXPECT_TRUE(State().HasScavengerCameBack());
    const SkipTimeInfo& skip = m_scene->GetLastTimeSkip();
    EXPECT_FALSE(skip.flag);
    // A quarter of the day is skipped. The hours are cut to a whole number, so a day of 15 hours
    // would give 3 and not 3.75, while the seconds stay exact: 0.25 * 600 = 150.
    EXPECT_EQ(skip.hours, static_cast<i32>((params.m_dayEndHour - params.m_dayBeginHour) * 0.25f));
    EXPECT_FLOAT_EQ(skip.seconds, 150.0f);
    const std::vector<std::string> calls = CallsSince();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "DravonScene::SkipTime"), 1);
    params.m_dayDurationInSeconds = savedDuration;
}

TEST_F(DayBegin, AChildLeftAloneLeavesTheShelterInTheMorning)
{
    GetDravonGlobalState().m_currentDay = 3;
    DravonGameEntity* child = AddDweller({"Kid"});
    // The entity is destroyed during the morning's entry. A plain pointer would then dangle, while
    // this one turns null and can be checked.
    SafePointer<DravonGameEntity> watched(child);

    m_controller->ChangeState(DRAVONFLOWSTATE_DAYBEGIN);
    EXPECT_EQ(watched.Get(), nullptr);
    EXPECT_EQ(m_scene->GetDwellerCount(), 0);
    bool leftEntry = false;
    for (const DravonDiaryEntry* entry : GetDravonDiary().GetEntries())
        leftEntry =
            leftEntry || std::string(entry->GetClassName()) == "DravonDiaryEntryTraumaDwellerLeftShelter";
    EXPECT_TRUE(leftEntry);
}

TEST_F(DayBegin, AChildWithAnAdultAtHomeStays)
{
    GetDravonGlobalState().m_currentDay = 3;
    // A dweller without the "Kid" tag counts as the adult, and this is the only difference from
    // the test before.
    AddDweller();
    DravonGameEntity* child = AddDweller({"Kid"});
    SafePointer<DravonGameEntity> watched(child);
    m_controller->ChangeState(DRAVONFLOWSTATE_DAYBEGIN);
    EXPECT_EQ(watched.Get(), child);
    EXPECT_EQ(GetDravonDiary().GetEntries().Size(), 0);
}

TEST_F(DayBegin, TheMemoryHolesEventIsRegisteredOnceHoweverLongItsCardRuns)
{
    GetDravonGlobalState().m_currentDay = 3;
    AddDweller();
    DravonTimelineMemoryHoleDef hole;
    hole.m_eventGroupId = NameString("DayBeginTestHole");
    hole.m_eventId = NameString("default");
    hole.m_dayFrom = 3;
    hole.m_dayTo = 6;
    // The campaign state keeps the address of this local variable, so it has to stay alive while
    // the morning runs and the pointer is cleared before the test returns.
    GetDravonGlobalState().m_currentMemoryHole = &hole;

    m_controller->ChangeState(DRAVONFLOWSTATE_DAYBEGIN);
    int cardFrames = 0;
    while (m_controller->GetCurrentStateId() == DRAVONFLOWSTATE_DAYBEGIN && State().GetPhase() <= 2)
    {
        // Counts the frames that start in phase 2, which lasts a single frame on a morning without
        // a memory hole. The bound of 200 frames stands for 25 s of card.
        cardFrames += State().GetPhase() == 2 ? 1 : 0;
        Frame();
        ASSERT_LT(cardFrames, 200);
    }
    // The card ran for many frames and moved the day on.
    EXPECT_GT(cardFrames, 10);
    EXPECT_EQ(GetDravonGlobalState().GetCurrentDay(), 6u);
    int registered = 0;
    // Phase 2 is updated in every frame of the card, so registering the event on each update would
    // give dozens of entries here instead of one.
    for (const DravonDiaryEntry* entry : GetDravonDiary().GetEntries())
        registered += std::string(entry->GetEventGroup()) == "DayBeginTestHole" ? 1 : 0;
    EXPECT_EQ(registered, 1);
    GetDravonGlobalState().m_currentMemoryHole = nullptr;
}

TEST_F(DayBegin, AMemoryHoleEventWithoutAGroupIsLoggedAndNotRegistered)
{
    GetDravonGlobalState().m_currentDay = 3;
    AddDweller();
    DravonTimelineMemoryHoleDef hole;
    hole.m_eventId = NameString("DayBeginOrphan");
    // The hole ends on the current day, so there are no days to move on. The group id is left
    // unset, which is the case under test.
    hole.m_dayTo = 3;
    GetDravonGlobalState().m_currentMemoryHole = &hole;
    LogCapture log;
    m_controller->ChangeState(DRAVONFLOWSTATE_DAYBEGIN);
    while (State().GetPhase() <= 2)
        Frame();
    EXPECT_TRUE(log.Contains("[ERROR] NULL GROUP FOR EVENT DayBeginOrphan"));
    EXPECT_EQ(GetDravonDiary().GetEntries().Size(), 0);
    GetDravonGlobalState().m_currentMemoryHole = nullptr;
}
