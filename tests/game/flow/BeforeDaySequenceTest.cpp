// The before-day sequence on the real controller, the game delegate and its
// logged-in profile (the morning save on disk), the campaign, the diary, the
// scene and its script: a new game's first morning, a later morning, a
// scavenger on the way back, the opening sequence, the prologue and its
// skip; the level-sequence rule, memory holes and disappearing dwellers as
// tables; and the intro's pages.
#include "DelegateTestSupport.h"
#include "FlowTestSupport.h"
#include "app/game/Game.h"
#include "core/thread/BaseThread.h"
#include "core/thread/WorkerTable.h"
#include "filesystem/FileSystem.h"
#include "game/config/DravonMainParams.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/content/DravonTimelineDef.h"
#include "game/content/TimelineDaysFixture.h"
#include "game/flow/DravonFlowStateIntro.h"
#include "game/flow/DravonFlowStateIntroMockup.h"
#include "game/flow/DravonGameFlowController.h"
#include "game/flow/DravonLevelSequenceRule.h"
#include "game/flow/profile/DravonGamerProfile.h"
#include "game/script/GameScriptPackage.h"
#include "game/shelter/DravonScavengeReturnSystem.h"
#include "online/GamerProfile.h"
#include "scene/EntityManager.h"
#include "scene/entities/EntityConstants.h"
#include "script/LuaWrapper.h"
#include "sequences/Sequence.h"
#include "sequences/SequenceSystem.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
using delegatetest::CallsSince;

// Also the name of the profile's folder, from which SavedGamesFile builds its path.
constexpr const char* kBeforeDayProfile = "Morning";

// Every flow line and every line of the Shelter-like script, in order.
std::vector<std::string> BeforeDayLines(const LogCapture& log)
{
    std::vector<std::string> lines;
    for (const LogCapture::Line& line : log.Snapshot())
    {
        // Searching backwards from position 0 can match at the start of the line alone, so each
        // test is a "begins with". Other lines are dropped, which lets the tests compare the
        // result as an exact list.
        if (line.text.rfind("[DRAVONFLOWSTATE_", 0) == 0 || line.text.rfind("[Saves] Save before", 0) == 0 ||
            line.text.rfind("[FlowStateIntroMockup]", 0) == 0 || line.text.rfind("[Prologue]", 0) == 0)
            lines.push_back(line.text);
    }
    return lines;
}

// The calls of these stand-ins, in order, from the call log.
std::vector<std::string> BeforeDaySystemCalls()
{
    // The result follows the order of the call log, not of this table. OnFirstDay and
    // DropShelterItems are watched so that an exact comparison also proves they were not called. A
    // call missing from the table is ignored without notice.
    static const char* const kWatched[] = {"DravonGlobalState::CaptureHomeScene",
                                           "DravonScene::UpdateOutsideTemperature",
                                           "DravonGameStateEntityContainer::ApplySceneStateVariant",
                                           "DravonTraumaSystem::ProcessDailyTrauma",
                                           "DravonScene::BeginDay",
                                           "DravonHeritageManager::OnFirstDay",
                                           "DravonScene::DropShelterItems"};
    std::vector<std::string> calls;
    for (const std::string& call : CallsSince())
    {
        if (std::find(std::begin(kWatched), std::end(kWatched), call) != std::end(kWatched))
            calls.push_back(call);
    }
    return calls;
}

// The morning on the game's own delegate and its logged-in profile, whose
// saves go to a temporary project folder through a running save worker;
// the scene has a script that logs the morning's calls.
class BeforeDaySequence : public timelinetest::TimelineDays
{
protected:
    void SetUp() override
    {
        TimelineDays::SetUp();
        // Day 0 makes the next before-day sequence a new game's first morning; tests of a later
        // morning move on with GoToDay.
        GetDravonGlobalState().m_currentDay = 0;
        ASSERT_TRUE(GetEntityManager().Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f),
                                            Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        ASSERT_TRUE(g_luaWrapper.Init());
        OpenGameScriptPackage(g_luaWrapper.GetState());
        // The functions are added to the DravonScene table, so the script package has to be opened
        // first. Each appends its name and arguments to the global "morning", which starts empty
        // and is never cleared during a test.
        ASSERT_TRUE(g_luaWrapper.ExecuteString(
            "morning = ''\n"
            "function DravonScene:OnBeforeDayBegin(returning)\n"
            "  morning = morning .. 'OnBeforeDayBegin ' .. tostring(returning) .. ';'\n"
            "end\n"
            "function DravonScene:OnBeforeInit(first, second)\n"
            "  morning = morning .. 'OnBeforeInit ' .. tostring(first) .. ' ' .. tostring(second) .. ';'\n"
            "end"));

        std::filesystem::create_directories(m_home.Path() + "/project");
        ASSERT_TRUE(FileSystem::Get().MountDirectory("project", ("/" + m_home.Path() + "/project").c_str()));
        ASSERT_TRUE(m_worker.Start());
        GamerProfile::SetSaveWorker(&m_worker);
        ASSERT_TRUE(GetDravonGameDelegate().AddProfile(kBeforeDayProfile));
        // Bit 0: nothing read; a new player.
        ASSERT_TRUE(GetDravonGameDelegate().LogIn(kBeforeDayProfile, 1));
        ASSERT_NE(GetLoggedInDravonProfile(), nullptr);

        SequenceSystem::GetInstance().Clear();
        SequenceSystem::GetInstance().Enable(true);
        m_controller = std::make_unique<DravonGameFlowController>(GetDravonGameDelegate());
        GetGame().GetGameTimer().Reset();
        GetGame().GetGameplayTimer().Reset();
        // Switched on and cleared last, so that the calls made by the set-up itself do not show up
        // in a test's list.
        SetGameSystemCallRecording(true);
        ClearGameSystemCalls();
    }
    void TearDown() override
    {
        // The controller goes first, while the delegate's profiles, the scene and the script it
        // works with are still there. The profile list is closed before the worker stops, and the
        // scene is destroyed before Lua and the entity manager are closed.
        m_controller.reset();
        SequenceSystem::GetInstance().Clear();
        GetDravonScavengeReturnSystem().Clear();
        GetDravonGameDelegate().CloseProfileList();
        m_worker.Stop();
        GamerProfile::SetSaveWorker(nullptr);
        FileSystem::Get().UnmountAll();
        GetDravonScenariosConfig().m_timelines.Free();
        DravonScene::DestroyRunning();
        g_luaWrapper.Close();
        GetEntityManager().Close();
        GetGame().GetGameTimer().Reset();
        GetGame().GetGameplayTimer().Reset();
        TimelineDays::TearDown();
    }

    // The running game plays the timeline `name`, which the scenarios
    // configuration holds as the returned record.
    static DravonTimelineDef& PlayTimeline(const char* name)
    {
        DynarraySafe<DravonTimelineDef>& timelines = GetDravonScenariosConfig().m_timelines;
        // Grow's result is used as the index of the new entry. The reference points into the
        // configuration's array; no test adds a second timeline while it holds one, since growing
        // the array may move its entries.
        DravonTimelineDef& timeline = timelines[timelines.Grow(1, true)];
        timeline.m_name = timelinetest::N(name);
        GetDravonGlobalState().GetGameSetup().SetTimelineName(timelinetest::N(name));
        return timeline;
    }
    static void AddSequence(const char* name)
    {
        ASSERT_TRUE(SequenceSystem::GetInstance().AddSequence(new Sequence(name)));
    }
    void Frame()
    {
        // Both clocks advance by 0.1 s before the update, so the states see the new time in the
        // same frame.
        GetGame().GetGameTimer().Tick(0.1f);
        GetGame().GetGameplayTimer().Tick(0.1f);
        m_controller->Update();
    }
    DravonFlowStateIntroMockup& Mockup()
    {
        // The cast is unchecked and relies on the id being registered with this type. The state
        // object can be read after the controller has left it, which the later-morning test does.
        return *static_cast<DravonFlowStateIntroMockup*>(m_controller->GetState(DRAVONFLOWSTATE_INTROMOCKUP));
    }
    u32 Day() const { return GetDravonGlobalState().GetCurrentDay(); }
    // The scene script's calls so far, each "<method> <arguments>;".
    static std::string ScriptCalls()
    {
        // The script leaves one value on the Lua stack. It is copied before the pop, since Lua may
        // free a string that is no longer on the stack. "<error>" makes a failed script differ
        // from "no calls yet", which is an empty string.
        if (!g_luaWrapper.ExecuteString("return morning", 1))
            return "<error>";
        std::string calls = g_luaWrapper.ToString(-1);
        g_luaWrapper.Pop(1);
        return calls;
    }
    std::string SavedGamesFile() const
    {
        return m_home.Path() + "/project/" + kBeforeDayProfile + "/savedgames";
    }

    testsupport::TempHome m_home;
    BaseThread m_worker{kResourceManagerWorker};
    std::unique_ptr<DravonGameFlowController> m_controller;
};

TEST_F(BeforeDaySequence, ANewGameSavesDayZeroCountsTheFirstDayAndInitialisesTheSceneOnItsWayOut)
{
    StartScene("Shelter");
    // The set-up names a timeline the scenarios configuration does not hold.
    GetDravonGlobalState().GetGameSetup().SetTimelineName(timelinetest::N("NoSuchWar"));
    LogCapture log;

    m_controller->ChangeState(DRAVONFLOWSTATE_INTROMOCKUP);

    EXPECT_EQ(Mockup().GetTimelineDefinition(), nullptr);
    EXPECT_EQ(Day(), 1u) << "the first day is counted";
    EXPECT_EQ(GetDravonCurrentDateTime().m_dayOfWar, 1u);
    EXPECT_TRUE(GetDravonCurrentDateTime().m_day);
    // The morning save is the profile's, on disk.
    EXPECT_TRUE(GetLoggedInDravonProfile()->HasSavedGame());
    // Stopping the worker waits for its thread, so the file check cannot run ahead of the write.
    // Either of the two names will do, as the save may be in either copy. The worker is started
    // again for the rest of the test.
    m_worker.Stop();
    EXPECT_TRUE(std::filesystem::exists(SavedGamesFile()) ||
                std::filesystem::exists(SavedGamesFile() + ".alt"));
    ASSERT_TRUE(m_worker.Start());
    // Day 0 runs no morning script: nothing was there the night before.
    EXPECT_EQ(BeforeDaySystemCalls(),
              (std::vector<std::string>{"DravonGlobalState::CaptureHomeScene",
                                        "DravonScene::UpdateOutsideTemperature",
                                        "DravonTraumaSystem::ProcessDailyTrauma", "DravonScene::BeginDay"}));
    EXPECT_EQ(m_controller->GetCurrentStateId(), DRAVONFLOWSTATE_INTROMOCKUP);

    // No timeline: no opening; phase 2, then the scene initialisation and
    // the day begin.
    Frame();
    EXPECT_EQ(Mockup().GetPhase(), 2);
    Frame();
    EXPECT_EQ(m_controller->GetCurrentStateId(), DRAVONFLOWSTATE_DAYBEGIN);
    EXPECT_EQ(BeforeDayLines(log), (std::vector<std::string>{
                                       "[DRAVONFLOWSTATE_INTROMOCKUP] OnEnter",
                                       "[Saves] Save before day 0",
                                       "[DRAVONFLOWSTATE_INTROMOCKUP] begin phase 2",
                                       "[DRAVONFLOWSTATE_INTROMOCKUP] OnExit",
                                       "[DRAVONFLOWSTATE_DAYBEGIN] OnEnter",
                                   }));
    EXPECT_EQ(ScriptCalls(), "OnBeforeInit true false;") << "on its way out only";
}

TEST_F(BeforeDaySequence, ALaterMorningRunsBothScriptsThenGoesStraightOnWithoutALevelSequence)
{
    StartScene("Shelter");
    PlayTimeline("Siege");
    // The save is labelled with day 3, the day before the count; the morning then counts to 4.
    GoToDay(3);
    LogCapture log;

    m_controller->ChangeState(DRAVONFLOWSTATE_INTROMOCKUP);

    EXPECT_NE(Mockup().GetTimelineDefinition(), nullptr);
    EXPECT_EQ(Day(), 4u);
    // No frame was run: with nothing to play, the change to the day begin happens inside
    // ChangeState. That is why the log below has no "begin phase 2" line, unlike a first morning.
    EXPECT_EQ(m_controller->GetCurrentStateId(), DRAVONFLOWSTATE_DAYBEGIN) << "after the day was counted";
    EXPECT_EQ(BeforeDayLines(log), (std::vector<std::string>{
                                       "[DRAVONFLOWSTATE_INTROMOCKUP] OnEnter",
                                       "[Saves] Save before day 3",
                                       "[DRAVONFLOWSTATE_INTROMOCKUP] OnExit",
                                       "[DRAVONFLOWSTATE_DAYBEGIN] OnEnter",
                                   }));
    EXPECT_EQ(ScriptCalls(), "OnBeforeDayBegin false;OnBeforeInit true false;");
    EXPECT_EQ(BeforeDaySystemCalls(),
              (std::vector<std::string>{"DravonGlobalState::CaptureHomeScene",
                                        "DravonScene::UpdateOutsideTemperature",
                                        "DravonGameStateEntityContainer::ApplySceneStateVariant",
                                        "DravonTraumaSystem::ProcessDailyTrauma", "DravonScene::BeginDay"}));
}

TEST_F(BeforeDaySequence, AScavengerOnTheWayBackLeavesTheScriptsToTheRestoreAndAMovedShelterSkipsTheTrauma)
{
    StartScene("Shelter");
    PlayTimeline("Siege");
    GoToDay(3);
    DravonItemEntity& scavenger = MakeCharacter("Teodor");
    // The returning scavenger and the moved shelter are set together. Against the plain later
    // morning, both script calls, the scene variant and the trauma step are missing, and the home
    // scene is captured a second time at the end.
    GetDravonScavengeReturnSystem().AddScavenger(&scavenger);
    GetDravonGlobalState().m_justShelterChanged = true;

    m_controller->ChangeState(DRAVONFLOWSTATE_INTROMOCKUP);

    EXPECT_EQ(Day(), 4u);
    EXPECT_EQ(ScriptCalls(), "");
    EXPECT_EQ(BeforeDaySystemCalls(),
              (std::vector<std::string>{"DravonGlobalState::CaptureHomeScene",
                                        "DravonScene::UpdateOutsideTemperature", "DravonScene::BeginDay",
                                        "DravonGlobalState::CaptureHomeScene"}));
    // This flag lives in the shared campaign state, so it is put back by hand for the tests that
    // follow.
    GetDravonGlobalState().m_justShelterChanged = false;
}

// A shelter loaded for the morning with nobody on the way back (the night's
// scavenger lost, or a move) is entered with the morning's scripts and its
// scene variant: the before-day sequence adds none of them, once.
TEST_F(BeforeDaySequence, AShelterEnteredForTheMorningLeavesItsScriptsAndVariantToItsEntering)
{
    StartScene("Shelter");
    PlayTimeline("Siege");
    GoToDay(3);
    m_controller->EnterShelterForMorning();
    EXPECT_FALSE(CallsSince("DravonGlobalState::EnterShelterScene").empty());
    // Whatever entering the shelter ran is taken as the base line. The test then compares against
    // it and does not depend on which scripts those are.
    const std::string entering = ScriptCalls();
    // Clears the system calls but not the script's text, so the script checks below compare the
    // whole text since the set-up.
    ClearGameSystemCalls();

    m_controller->ChangeState(DRAVONFLOWSTATE_INTROMOCKUP);

    EXPECT_EQ(Day(), 4u);
    EXPECT_EQ(ScriptCalls(), entering) << "no script a second time";
    EXPECT_EQ(BeforeDaySystemCalls(),
              (std::vector<std::string>{"DravonGlobalState::CaptureHomeScene",
                                        "DravonScene::UpdateOutsideTemperature",
                                        "DravonTraumaSystem::ProcessDailyTrauma", "DravonScene::BeginDay"}));
    // Taking the mark also clears it. False here shows that the before-day sequence has used it,
    // so it cannot suppress the scripts of the following morning.
    EXPECT_FALSE(m_controller->TakeShelterEnteredForMorning()) << "the morning took the mark";

    // The next morning at home, with no scene loaded, runs both itself.
    ClearGameSystemCalls();
    m_controller->ChangeState(DRAVONFLOWSTATE_INTROMOCKUP);
    EXPECT_EQ(ScriptCalls(), entering + "OnBeforeDayBegin false;OnBeforeInit true false;");
    const std::vector<std::string> calls = CallsSince();
    EXPECT_EQ(
        std::count(calls.begin(), calls.end(), "DravonGameStateEntityContainer::ApplySceneStateVariant"), 1);
}

TEST_F(BeforeDaySequence, TheFirstDaysOpeningWaitsForItsSequenceAndAMissingOneIsLoggedAndSkipped)
{
    StartScene("Shelter");
    DravonTimelineDef& timeline = PlayTimeline("Siege");
    // The name is set on the timeline record itself, which the state looks up on entering; the
    // sequence of that name is added to the sequence system next.
    timeline.m_introSequenceName = timelinetest::N("FirstLight");
    AddSequence("FirstLight");

    m_controller->ChangeState(DRAVONFLOWSTATE_INTROMOCKUP);
    EXPECT_EQ(Day(), 1u);
    EXPECT_EQ(m_controller->GetCurrentStateId(), DRAVONFLOWSTATE_INTROMOCKUP);
    EXPECT_TRUE(DravonFlowState::IsCinematicSequenceRunning());
    EXPECT_TRUE(m_controller->IsInputBlocked());
    EXPECT_TRUE(m_controller->CanStartSequence());
    const std::vector<std::string> calls = BeforeDaySystemCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "DravonHeritageManager::OnFirstDay"), calls.end());
    Frame();
    Frame();
    EXPECT_EQ(Mockup().GetPhase(), 0) << "waits while the sequence runs";
    // Stands in for the opening coming to its end. The state notices at the next frame and goes
    // from phase 0 straight to 2, since phase 1 is the prologue, which this timeline does not ask
    // for.
    SequenceSystem::GetInstance().StopAllSequences(false, false, false);
    Frame();
    EXPECT_EQ(Mockup().GetPhase(), 2);
    Frame();
    EXPECT_EQ(m_controller->GetCurrentStateId(), DRAVONFLOWSTATE_DAYBEGIN);

    // A new game whose intro sequence is missing: logged, and the day
    // begins with the day counted.
    GetDravonGlobalState().m_currentDay = 0;
    // Changes the same record in place, so the second new game meets a name that the sequence
    // system does not hold. There is nothing to wait for, and the day begin is reached inside
    // ChangeState without a frame.
    timeline.m_introSequenceName = timelinetest::N("NoSuchSequence");
    LogCapture log;
    m_controller->ChangeState(DRAVONFLOWSTATE_INTROMOCKUP);
    EXPECT_TRUE(log.Contains("[FlowStateIntroMockup] Cant find sequence: NoSuchSequence"));
    EXPECT_EQ(Day(), 1u);
    EXPECT_EQ(m_controller->GetCurrentStateId(), DRAVONFLOWSTATE_DAYBEGIN);
}

TEST_F(BeforeDaySequence, APrologueWithoutItsDwellerEndsAtItsFirstFrameAndTheMenuSkipEndsItQuietly)
{
    StartScene("Shelter");
    DravonTimelineDef& timeline = PlayTimeline("Siege");
    timeline.m_introSequenceName = timelinetest::N("FirstLight");
    // Puts phase 1, the playable part, between the opening and phase 2. The template named below
    // does not exist, so that phase starts without a dweller.
    timeline.m_interactivePrologue = true;
    timeline.m_prologueDwellerTemplate = timelinetest::N("Characters/NoSuchPrologueDweller");
    AddSequence("FirstLight");

    // Both passes share one set-up, so each one puts back the day and the finished flag; otherwise
    // the second would be a later morning with its prologue already over.
    for (bool skip : {false, true})
    {
        SCOPED_TRACE(skip ? "skipped from the menu" : "left to its frame");
        GetDravonGlobalState().m_currentDay = 0;
        GetDravonGlobalState().m_prologueFinished = false;
        SequenceSystem::GetInstance().StopAllSequences(false, false, false);
        m_controller->ChangeState(DRAVONFLOWSTATE_INTROMOCKUP);
        // Ends the opening that ChangeState has just started, so that the single frame below moves
        // on to phase 1.
        SequenceSystem::GetInstance().StopAllSequences(false, false, false);
        LogCapture log;
        Frame();
        ASSERT_EQ(Mockup().GetPhase(), 1);
        EXPECT_TRUE(log.Contains("[Prologue] starting"));
        EXPECT_TRUE(m_controller->IsDuringInteractivePrologue());
        EXPECT_TRUE(Mockup().IsSceneSimulationActive());
        EXPECT_FALSE(m_controller->IsInputBlocked());
        EXPECT_EQ(Mockup().GetPrologueDweller(), nullptr) << "its template does not exist";
        if (skip)
        {
            // The skip takes effect within the call: phase 2 is reached with no frame in between.
            // In the other pass it takes one more frame for the state to notice that the dweller
            // is missing. Both passes then need one frame to reach the day begin.
            m_controller->SkipPrologue();
            EXPECT_FALSE(log.Contains("[Prologue] Dweller not found"));
            EXPECT_FALSE(log.Contains("begin phase 2")) << "the skip's phase is not logged";
        }
        else
        {
            Frame();
            EXPECT_TRUE(log.Contains("[Prologue] Dweller not found"));
        }
        EXPECT_EQ(Mockup().GetPhase(), 2);
        EXPECT_TRUE(GetDravonGlobalState().m_prologueFinished);
        Frame();
        EXPECT_EQ(m_controller->GetCurrentStateId(), DRAVONFLOWSTATE_DAYBEGIN);
    }
}

TEST_F(BeforeDaySequence, ALaterMorningPlaysTheDaysLevelSequenceOnceAndTheDayStillSeesItThatDay)
{
    StartScene("Shelter");
    PlayTimeline("Siege");
    AddSequence("SirensAtDawn");
    Happen("Story", "Sirens");
    // The entry is appended and then filled in; the reference stays good because no other entry is
    // added in this test.
    DravonLevelSequencesDef& sequence =
        GetDravonGlobalState().m_levelSequences[GetDravonGlobalState().m_levelSequences.Grow(1, true)];
    sequence.m_locationName = timelinetest::N("Shelter");
    sequence.m_sequence = timelinetest::N("SirensAtDawn");
    sequence.m_fromDay = 2;
    sequence.m_reqEventGroupId = timelinetest::N("Story");
    sequence.m_reqEventId = timelinetest::N("Sirens");
    sequence.m_skipDayIntro = true;
    // The sequence is looked up after the day has been counted: from day 2 the morning becomes day
    // 3, and 3 is what the entry records as its day of use.
    GoToDay(2);

    m_controller->ChangeState(DRAVONFLOWSTATE_INTROMOCKUP);
    EXPECT_EQ(Day(), 3u);
    EXPECT_TRUE(sequence.m_isUsed);
    EXPECT_EQ(sequence.m_dayOfUse, 3);
    EXPECT_TRUE(DravonFlowState::IsCinematicSequenceRunning());
    // A used entry still counts as active on its day of use. Here both are day 3, so the day that
    // follows can still ask whether to skip its intro.
    EXPECT_TRUE(ActiveLevelSequenceSkipsDayIntro()) << "the morning after it still finds it";

    // The next morning it is used up.
    SequenceSystem::GetInstance().StopAllSequences(false, false, false);
    // Now the day is 4 while the entry was used on day 3, so it no longer counts and the morning
    // goes straight on.
    m_controller->ChangeState(DRAVONFLOWSTATE_INTROMOCKUP);
    EXPECT_EQ(Day(), 4u);
    EXPECT_FALSE(DravonFlowState::IsCinematicSequenceRunning());
    EXPECT_FALSE(ActiveLevelSequenceSkipsDayIntro());
    EXPECT_EQ(m_controller->GetCurrentStateId(), DRAVONFLOWSTATE_DAYBEGIN);
}

// ---- The level-sequence rule, memory holes and disappearances ----

using BeforeDayRules = timelinetest::TimelineDays;

TEST_F(BeforeDayRules, TheFirstActiveLevelSequenceInListOrderIsTheDaysAndUsingItMarksItToday)
{
    struct Entry
    {
        const char* location;
        i32 fromDay;
        bool used;
        bool skipDayIntro;
    };
    struct Case
    {
        const char* name;
        std::vector<Entry> entries;
        i32 expected; // index, -1 for none
    };
    // The scene is Cellar and the day is 5. An Attic entry is passed over for its place, and one
    // from day 6 for its day. In the last case the first entry is marked used with no day of use
    // set, so it is not today's, and index 1 is chosen.
    const Case cases[] = {
        {"NoneListed", {}, -1},
        {"AnotherLocationIsPassed", {{"Attic", 1, false, false}, {"Cellar", 1, false, true}}, 1},
        {"TheFirstOfTwoWins", {{"Cellar", 1, false, false}, {"Cellar", 2, false, true}}, 0},
        {"NotYetItsDay", {{"Cellar", 6, false, true}}, -1},
        {"UsedOnAnotherDay", {{"Cellar", 1, true, true}, {"Cellar", 1, false, false}}, 1},
    };
    StartScene("Cellar");
    Happen("Story", "Radio");
    GoToDay(5);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        DynarraySafe<DravonLevelSequencesDef>& list = GetDravonGlobalState().m_levelSequences;
        list.Free();
        for (const Entry& e : c.entries)
        {
            // This reference is used for one entry only, as the next Grow may move the array.
            DravonLevelSequencesDef& s = list[list.Grow(1, true)];
            s.m_locationName = timelinetest::N(e.location);
            s.m_sequence = timelinetest::N(e.location);
            s.m_fromDay = e.fromDay;
            s.m_reqEventGroupId = timelinetest::N("Story");
            s.m_reqEventId = timelinetest::N("Radio");
            s.m_isUsed = e.used;
            s.m_skipDayIntro = e.skipDayIntro;
        }
        // Taken once the list is complete, because the results are compared by address and growing
        // could have moved the entries.
        const DravonLevelSequencesDef* expected = c.expected >= 0 ? &list[c.expected] : nullptr;
        EXPECT_EQ(FindFirstActiveLevelSequence(), expected);
        EXPECT_EQ(ActiveLevelSequenceSkipsDayIntro(), expected != nullptr && expected->m_skipDayIntro);
        // Comes after the two queries because it changes the entry: it marks it used and writes
        // today's day, 5. The query after it must still return the same entry.
        EXPECT_EQ(UseFirstActiveLevelSequence(), expected);
        if (expected != nullptr)
        {
            EXPECT_TRUE(expected->m_isUsed);
            EXPECT_EQ(expected->m_dayOfUse, 5);
            EXPECT_EQ(FindFirstActiveLevelSequence(), expected) << "still today's";
        }
    }
    GetDravonGlobalState().m_levelSequences.Free();
}

TEST_F(BeforeDayRules, TheComingDaysMemoryHoleIsAppliedAndFlagsTheMorningAfterWhereverItStands)
{
    // F4: the flag tells whether any entry is due, not whether the last is.
    struct Case
    {
        const char* name;
        std::vector<i32> dayFroms;
        u32 today;
        i32 expected; // index, -1 for none
    };
    // An entry is due when its day is today plus one. With today 3, the days 2, 4, 9 give index 1:
    // 4 is due, and the 9 behind it must not clear the flag again. A day of 3 is today's and not
    // due, and of two equal days the first wins.
    const Case cases[] = {
        {"NoEntries", {}, 3, -1},
        {"DueFirstOfThree", {4, 9, 12}, 3, 0},
        {"DueInTheMiddle", {2, 4, 9}, 3, 1},
        {"DueLast", {2, 9, 4}, 3, 2},
        {"TodaysIsNotTheComingDays", {3}, 3, -1},
        {"TheFirstOfTwoDue", {4, 4}, 3, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        DynarraySafe<DravonTimelineMemoryHoleDef>& holes =
            GetDravonGlobalState().GetGameSetup().m_memoryHoles;
        // A new set of holes, as a new run's set-up brings: the one the last
        // case remembered is gone with the old set.
        holes.Free();
        // The remembered hole points into the array that was just freed, so the pointer is cleared
        // with it.
        GetDravonGlobalState().m_currentMemoryHole = nullptr;
        GetDravonGlobalState().m_layerVisibilityData.Free();
        for (i32 dayFrom : c.dayFroms)
        {
            DravonTimelineMemoryHoleDef& hole = holes[holes.Grow(1, true)];
            hole.m_dayFrom = dayFrom;
            // Names the layer after the entry's index, Shown0 for the first and so on, so the
            // layer found afterwards tells which entry was applied.
            hole.m_layerToShow = timelinetest::N(("Shown" + std::to_string(holes.Size() - 1)).c_str());
        }
        // Starts as the opposite of the expected value, so the check fails if ApplyMemoryHoles
        // leaves the flag untouched.
        GetDravonGlobalState().m_firstDayAfterMemoryHole = c.expected < 0;
        GoToDay(c.today);
        DravonFlowStateIntroMockup::ApplyMemoryHoles();
        EXPECT_EQ(GetDravonGlobalState().m_firstDayAfterMemoryHole, c.expected >= 0);
        EXPECT_EQ(GetDravonGlobalState().m_currentMemoryHole, c.expected >= 0 ? &holes[c.expected] : nullptr);
        const DynarraySafe<DravonLayerVisibilityData>& layers = GetDravonGlobalState().m_layerVisibilityData;
        ASSERT_EQ(layers.Size(), c.expected >= 0 ? 1 : 0) << "only the due entry is applied";
        if (c.expected >= 0)
            EXPECT_EQ(layers[0].m_layerName, timelinetest::N(("Shown" + std::to_string(c.expected)).c_str()));
    }
    GetDravonGlobalState().GetGameSetup().m_memoryHoles.Free();
    GetDravonGlobalState().m_layerVisibilityData.Free();
    GetDravonGlobalState().m_currentMemoryHole = nullptr;
}

TEST_F(BeforeDaySequence, AMemoryHoleSwapsLayersTakesItsItemMovesTheFirstDwellerAndStartsTheDayLate)
{
    DravonScene& scene = StartScene("Shelter");
    auto* spot = new Entity();
    // The hole refers to its spawn point by name, so the entity carries that name and is placed
    // under the root entity in the scene.
    spot->SetName("HoleWakeUp");
    spot->SetParent(GetEntityManager().GetRootEntity());
    spot->SetGlobalPosition(Vector(4.0f, 0.0f, 2.0f, 1.0f));
    DravonItemEntity& first = MakeCharacter("Ada");
    DravonItemEntity& second = MakeCharacter("Bron");
    scene.AddDweller(&first);
    scene.AddDweller(&second);
    DravonGlobalState& campaign = GetDravonGlobalState();
    // Makes Coffee a known item for the length of the test; the inventory is then given five of it
    // for the hole to take away.
    flowtest::ScopedItemDefinitions items{"Coffee"};
    ASSERT_GE(campaign.GetGlobalInventory().AddItems(timelinetest::N("Coffee"), 5), 0);
    DravonTimelineMemoryHoleDef& hole =
        campaign.GetGameSetup().m_memoryHoles[campaign.GetGameSetup().m_memoryHoles.Grow(1, true)];
    hole.m_dayFrom = 6;
    hole.m_layerToHide = timelinetest::N("Clean");
    hole.m_layerToShow = timelinetest::N("Ruined");
    hole.m_vanishItem = timelinetest::N("Coffee");
    hole.m_spawnPoint = timelinetest::N("HoleWakeUp");
    // Two hours after the regular beginning, written relative to the configured hour so that the
    // expected progress does not depend on its value.
    hole.m_customStartHour = static_cast<i32>(GetDravonMainParams().m_dayBeginHour) + 2;
    GoToDay(5);

    // Day 5 makes the entry for day 6 the coming day's. The current time is read after the day has
    // been set, so the start hour has to show there and not just in the hole.
    DravonFlowStateIntroMockup::ApplyMemoryHoles();
    campaign.SetCurrentDay(-1);

    const DynarraySafe<DravonLayerVisibilityData>& layers = campaign.m_layerVisibilityData;
    // One entry for each layer named, the hidden one before the shown one.
    ASSERT_EQ(layers.Size(), 2);
    EXPECT_EQ(layers[0].m_layerName, timelinetest::N("Clean"));
    EXPECT_FALSE(layers[0].m_visibility);
    EXPECT_EQ(layers[1].m_layerName, timelinetest::N("Ruined"));
    EXPECT_TRUE(layers[1].m_visibility);
    EXPECT_EQ(campaign.GetGlobalInventory().GetItemCount(timelinetest::N("Coffee")), 0);
    EXPECT_NE(std::find(CallsSince().begin(), CallsSince().end(), "DravonScene::DropShelterItems"),
              CallsSince().end());
    EXPECT_FLOAT_EQ(first.GetGlobalPosition().x, 4.0f);
    EXPECT_FLOAT_EQ(first.GetGlobalPosition().z, 2.0f);
    EXPECT_TRUE(first.HasTagName(timelinetest::N("AlreadyRepositioned")));
    EXPECT_FALSE(second.HasTagName(timelinetest::N("AlreadyRepositioned"))) << "the first dweller only";
    const DravonMainParams& params = GetDravonMainParams();
    // Progress is the share of the day that has passed. With a day from 8 to 20, for example, a
    // start at 10 gives 2 / 12, about 0.167.
    EXPECT_FLOAT_EQ(GetDravonCurrentDateTime().m_progress,
                    2.0f / static_cast<float>(params.m_dayEndHour - params.m_dayBeginHour));
    campaign.GetGameSetup().m_memoryHoles.Free();
    campaign.m_currentMemoryHole = nullptr;
}

TEST_F(BeforeDayRules, ADwellerDisappearsOnceItsEventIsOldEnoughWhileItsEntryIsActive)
{
    struct Case
    {
        const char* name;
        bool active;
        i32 eventDaysAgo; // -1: never happened
        i32 daysAfter;
        bool gone;
    };
    flowtest::ScopedItemDefinitions items{"Violin"};
    // The rule is "event age at least the days after", with the entry active. 3 and 2 against 2
    // pass, 1 against 2 does not. An event that never happened has age -1, so it fails even
    // against 0.
    const Case cases[] = {
        {"OldEnough", true, 3, 2, true},        {"OnItsDay", true, 2, 2, true},
        {"TooSoon", true, 1, 2, false},         {"NeverHappened", true, -1, 0, false},
        {"NoLongerActive", false, 3, 2, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The previous case's scene goes before its characters are released, as the scene holds
        // them as dwellers. The diary is cleared too, or an old Letter event would still count.
        DravonScene::DestroyRunning();
        GetDravonDiary().Clear();
        m_characters.clear();
        GetDravonGlobalState().GetGlobalInventory().RemoveItems(timelinetest::N("Violin"), 999, false);
        GetDravonGlobalState().m_layerVisibilityData.Free();
        GoToDay(10);
        if (c.eventDaysAgo >= 0)
        {
            // An event is recorded on the current day, so the campaign goes back for it and then
            // returns: for 3 days ago, to day 7 and back to day 10.
            GoToDay(10 - c.eventDaysAgo);
            Happen("Story", "Letter");
            GoToDay(10);
        }
        DravonScene& scene = StartScene("Shelter");
        DravonItemEntity& leaving = MakeCharacter("Wren", "Dweller");
        // The dweller nobody named: the checks at the end of the case show that the entry touches
        // Wren alone.
        DravonItemEntity& staying = MakeCharacter("Oska", "Dweller");
        scene.AddDweller(&leaving);
        scene.AddDweller(&staying);
        ASSERT_GE(GetDravonGlobalState().GetGlobalInventory().AddItems(timelinetest::N("Violin"), 1), 0);

        DynarraySafe<DravonTimelineDwellerDisappearDef>& entries =
            GetDravonGlobalState().GetGameSetup().m_dwellerDisappears;
        entries.Free();
        DravonTimelineDwellerDisappearDef& entry = entries[entries.Grow(1, true)];
        entry.m_active = c.active;
        entry.m_disappearDwellerName = timelinetest::N("Wren");
        entry.m_requiredEventGroupId = timelinetest::N("Story");
        entry.m_requiredEventId = timelinetest::N("Letter");
        entry.m_daysAfterRequiredEvent = c.daysAfter;
        entry.m_registerEventGroupId = timelinetest::N("Story");
        entry.m_registerEventId = timelinetest::N("WrenLeft");
        entry.m_layerToHide = timelinetest::N("WrensCorner");
        entry.m_disapearItemNames.Add(timelinetest::N("Violin"));

        DravonFlowStateIntroMockup::ApplyDisappearingDwellers();

        // A negative index means that the scene no longer lists the dweller. The entity itself is
        // only scheduled for removal, so its tag and its hidden flag can still be read below.
        EXPECT_EQ(scene.GetDwellerIndex(&leaving) < 0, c.gone);
        EXPECT_EQ(leaving.HasTagName(timelinetest::N("Dweller")), !c.gone);
        EXPECT_EQ(leaving.IsHidden(), c.gone);
        EXPECT_EQ(scene.IsScheduledForKill(&leaving), c.gone);
        // The departure is written to the diary as an event of its own: 0 days old when it has
        // just happened, -1 when it never did.
        EXPECT_EQ(GetDravonDiary().GetDaysFromEvent(timelinetest::N("Story"), timelinetest::N("WrenLeft")),
                  c.gone ? 0 : -1);
        EXPECT_EQ(GetDravonGlobalState().GetGlobalInventory().GetItemCount(timelinetest::N("Violin")),
                  c.gone ? 0 : 1);
        EXPECT_EQ(GetDravonGlobalState().m_layerVisibilityData.Size(), c.gone ? 1 : 0);
        EXPECT_GE(scene.GetDwellerIndex(&staying), 0);
        EXPECT_FALSE(staying.IsHidden());
        DravonScene::DestroyRunning();
    }
    // The entries, the item and the layers belong to the shared campaign state, so the last case's
    // leftovers are removed here.
    GetDravonGlobalState().GetGameSetup().m_dwellerDisappears.Free();
    GetDravonGlobalState().GetGlobalInventory().RemoveItems(timelinetest::N("Violin"), 999, false);
    GetDravonGlobalState().m_layerVisibilityData.Free();
}
} // namespace

namespace
{
// The intro on a delegate of the test's own, whose input the test scripts,
// with two pages of 1 s (and 1 s more) and gaps of 0.25 s (and 1 s more).
class IntroPages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The parameters are shared by the whole process. Messages and times are copied before
        // they are replaced, so that TearDown can put them back.
        DravonMainParams& params = GetDravonMainParams();
        for (const NameString& message : params.m_gameplayIntroMessages)
            m_savedMessages.Add(message);
        m_savedDuration = params.m_gameplayIntroMessageDuration;
        m_savedGap = params.m_gameplayIntroNoMessageDuration;
        params.m_gameplayIntroMessages.Free();
        params.m_gameplayIntroMessages.Add(NameString("GameFlow/Intro/Page1"));
        params.m_gameplayIntroMessages.Add(NameString("GameFlow/Intro/Page2"));
        params.m_gameplayIntroMessageDuration = 1.0f;
        params.m_gameplayIntroNoMessageDuration = 0.25f;
        GetDravonGlobalState().Clear();
        m_controller = std::make_unique<DravonGameFlowController>(m_delegate);
        GetGame().GetGameTimer().Reset();
        GetGame().GetGameplayTimer().Reset();
    }
    void TearDown() override
    {
        m_controller.reset();
        DravonMainParams& params = GetDravonMainParams();
        params.m_gameplayIntroMessages.Free();
        for (const NameString& message : m_savedMessages)
            params.m_gameplayIntroMessages.Add(message);
        params.m_gameplayIntroMessageDuration = m_savedDuration;
        params.m_gameplayIntroNoMessageDuration = m_savedGap;
        GetDravonGlobalState().Clear();
        GetGame().GetGameTimer().Reset();
        GetGame().GetGameplayTimer().Reset();
    }
    // One frame `seconds` long on the game clock.
    void Frame(float seconds)
    {
        // Ticks the game clock alone, unlike the frame of the before-day tests: the intro's pages
        // need no gameplay time.
        GetGame().GetGameTimer().Tick(seconds);
        m_controller->Update();
    }
    DravonFlowStateIntro& Intro()
    {
        return *static_cast<DravonFlowStateIntro*>(m_controller->GetState(DRAVONFLOWSTATE_INTRO));
    }

    // Declared before the controller that is built on it, so it is destroyed after it.
    delegatetest::TestDelegate m_delegate;
    std::unique_ptr<DravonGameFlowController> m_controller;
    DynarraySafe<NameString> m_savedMessages;
    float m_savedDuration = 0.0f;
    float m_savedGap = 0.0f;
};

TEST_F(IntroPages, EachPageAndGapTakesItsTimePlusASecondThenTheBeforeDaySequenceFollows)
{
    m_controller->ChangeState(DRAVONFLOWSTATE_INTRO);
    EXPECT_EQ(Intro().GetMessageIndex(), 1) << "the first page is up";
    struct Step
    {
        float seconds;
        i32 phase;
        i32 index;
    };
    // Even phases show a page, odd ones are gaps. 1.9 s is short of the page's 2 s, and 0.2 s more
    // ends it. The 0.1 s left over is not carried on: the gap still stands after 1.2 s, though 1.3
    // s would exceed its 1.25 s. After the second page its gap runs out as well, and the state is
    // left.
    const Step steps[] = {
        {1.9f, 0, 1}, {0.2f, 1, 1},  // the first page's 2 s
        {1.2f, 1, 1}, {0.1f, 2, 2},  // the gap's 1.25 s, then the second page
        {2.1f, 3, 2}, {1.3f, -1, 2}, // its 2 s, the last gap: none is left
    };
    for (const Step& step : steps)
    {
        Frame(step.seconds);
        // Marks the step that leaves the intro: its phase and index are no longer compared, and
        // the state reached is checked after the loop.
        if (step.phase < 0)
            break;
        EXPECT_EQ(m_controller->GetCurrentStateId(), DRAVONFLOWSTATE_INTRO);
        EXPECT_EQ(Intro().GetPhase(), step.phase);
        EXPECT_EQ(Intro().GetMessageIndex(), step.index);
    }
    EXPECT_EQ(m_controller->GetCurrentStateId(), DRAVONFLOWSTATE_INTROMOCKUP);
}

TEST_F(IntroPages, ThePlayersSkipGoesToTheBeforeDaySequenceAtOnce)
{
    m_controller->ChangeState(DRAVONFLOWSTATE_INTRO);
    // Without the skip the intro stays, and 0.1 s is far below the page's 2 s. The second short
    // frame cannot end the page by time either, so leaving it is due to the skip.
    Frame(0.1f);
    EXPECT_EQ(m_controller->GetCurrentStateId(), DRAVONFLOWSTATE_INTRO);
    // Both the permission and the key press are set before the frame in which the intro reads
    // them.
    m_delegate.SetSkipAllowed(true);
    m_delegate.input.keyDown = 0x01;
    Frame(0.1f);
    EXPECT_EQ(m_controller->GetCurrentStateId(), DRAVONFLOWSTATE_INTROMOCKUP);
}
} // namespace
