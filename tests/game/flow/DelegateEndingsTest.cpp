// The end of a run, and the story progress, on a delegate of the test's own with the real day-flow
// controller and its defeat and victory states, the game's achievement list
// on a store that records its unlocks, the campaign state, a running scene
// and the game delegate's logged-in profile in a temporary home: EndGame by
// result kind and custom ending, EndWar's achievements, the run-over states'
// one request for the ending, and OnGameFinished read back from the
// profile's files.
#include "FlowTestSupport.h"
#include "RecordingStore.h"
#include "app/game/Game.h"
#include "core/thread/BaseThread.h"
#include "core/thread/WorkerTable.h"
#include "filesystem/FileSystem.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/content/DravonCustomEndingDef.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEntity.h"
#include "game/flow/DravonAchievementList.h"
#include "game/flow/DravonFlowState.h"
#include "game/flow/DravonGameFlowController.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/flow/profile/DravonGamerProfile.h"
#include "game/flow/profile/DravonProfileBlobs.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "online/GamerProfile.h"
#include "scene/EntityManager.h"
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
using achievementtest::RecordingStore;
using delegatetest::CallsSince;
using flowtest::GameStateWithFlow;
using flowtest::ParkedState;

// The last RunEnd test closes the profile list and logs in again under this same name, which is
// how it gets back to the files written before.
constexpr const char* kEndingsTestProfile = "Finisher";

// A dweller's name as the scene asks it (the personal-information event).
class EndingsNamedComponent : public DravonComponent
{
public:
    explicit EndingsNamedComponent(const char* name) : m_name(name)
    {
        // Without the subscription the host would not pass the event on, and the scene would get
        // no name for the dweller.
        SubscribeTo(DRAVON_EVENT_GETPERSONALINFO_SIMPLE);
    }
    // The payload is cast without looking at the event id, which holds only while the constructor
    // subscribes to a single event. A second subscription would need a check on the id here.
    void HandleGameEvent(DravonComponentHost&, i32, void* payload, void*) override
    {
        static_cast<DravonPersonalInfo*>(payload)->m_name = m_name;
    }

private:
    NameString m_name;
};

// One row for SetEndings: kind becomes the ending's index, the number EndGame's argument is
// matched with. Group and event stay empty where a case does not depend on them.
struct EndingsCustomEnding
{
    i32 kind;
    bool victory;
    const char* group;
    const char* event;
};

// Two delegates are at work. The test's own m_delegate carries the top-level states and the flow
// controller, while the global one holds the logged-in profile. Campaign state, achievement list,
// timers and call log are shared by the process, so SetUp and TearDown both reset them. gtest runs
// TearDown even after a fatal failure in SetUp, so it may meet a controller that was never made.
class RunEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(GetEntityManager().Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f),
                                            Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        // Campaign state is global and would otherwise carry over from an earlier test.
        GetDravonGlobalState().Clear();
        std::filesystem::create_directories(ProjectFolder());
        // With the old mounts gone, "project" means the folder in the temporary home. The folder
        // is created first because it is what gets mounted.
        FileSystem::Get().UnmountAll();
        ASSERT_TRUE(FileSystem::Get().MountDirectory("project", ProjectFolder().c_str()));
        ASSERT_TRUE(m_worker.Start());
        // Set before the profile is added, so profile saves have a running worker from the start.
        GamerProfile::SetSaveWorker(&m_worker);
        ASSERT_TRUE(GetDravonGameDelegate().AddProfile(kEndingsTestProfile));
        ASSERT_TRUE(GetDravonGameDelegate().LogIn(kEndingsTestProfile, 0));
        // Fatal, since SetInitialDwellers goes through this pointer at once.
        ASSERT_NE(Profile(), nullptr);
        // One starting dweller is never in the scene: the all-survived
        // achievement stays out of the way unless a test asks for it.
        SetInitialDwellers({"Marta", "Otto"});

        // The store has to be in place before the list is built. Its calls are cleared afterwards,
        // so a test sees only the unlocks it caused itself.
        GetDravonAchievementList().SetStoreService(&m_store);
        GetDravonAchievementList().BuildList();
        m_store.calls.clear();

        m_delegate.AppendGameState(m_parking);
        m_delegate.AppendGameState(m_ending);
        m_delegate.AppendGameState(m_game);
        // The game state is entered from the parking state, and before any controller exists; the
        // controller is made and handed over only afterwards.
        m_delegate.SetCurrentState(m_parking);
        m_delegate.SetCurrentState(m_game);
        m_controller = std::make_unique<DravonGameFlowController>(m_delegate);
        m_game->controller = m_controller.get();
        m_controller->Init();

        // The shelter, with one dweller.
        auto* home = new DravonGameEntity();
        // This name is what makes the place the shelter: a later test renames the entity to stand
        // at a location instead.
        home->SetName("Home");
        home->SetParent(GetEntityManager().GetRootEntity());
        // "Marta" matches one of the two starting dwellers set above. "Otto" has no entity, which
        // is what keeps the all-survived achievement from unlocking.
        m_marta.AddComponent(new EndingsNamedComponent("Marta"));
        DravonScene::StartNew().AddDweller(&m_marta);

        GetGame().GetGameTimer().Reset();
        GetGame().GetGameplayTimer().Reset();
        ClearGameSystemCalls();
    }
    void TearDown() override
    {
        // The state holds a bare pointer to the controller, so it is cleared before the controller
        // is destroyed. The scene likewise goes before the entity manager is closed.
        m_game->controller = nullptr;
        m_controller.reset();
        DravonScene::DestroyRunning();
        GetEntityManager().Close();
        GetDravonAchievementList().DestroyList();
        GetDravonAchievementList().SetStoreService(nullptr);
        // The profiles close while the worker still runs, and the worker is unregistered only once
        // it has stopped.
        GetDravonGameDelegate().CloseProfileList();
        m_worker.Stop();
        GamerProfile::SetSaveWorker(nullptr);
        FileSystem::Get().UnmountAll();
        GetDravonGlobalState().Clear();
        // The OnGameFinished test switches this global mode on for its story case.
        SetDravonStoriesMode(false);
        GetGame().GetGameTimer().Reset();
        GetGame().GetGameplayTimer().Reset();
        ClearGameSystemCalls();
    }

    // Looked up on each call rather than kept, because a test may close the profile list and log
    // in again, after which an older pointer is stale.
    static DravonGamerProfile* Profile() { return GetLoggedInDravonProfile(); }
    // Replaces the whole list; an empty argument leaves the profile with no starting dwellers, a
    // case of its own in the EndWar test.
    static void SetInitialDwellers(const std::vector<const char*>& names)
    {
        DynarraySafe<NameString>& list = Profile()->GetAchievementProgress().m_initDwellersNames;
        list.Free();
        for (const char* name : names)
            list.Add(NameString(name));
    }
    static void SetEndings(const std::vector<EndingsCustomEnding>& endings)
    {
        DynarraySafe<DravonCustomEndingDef>& list = GetDravonGlobalState().GetGameSetup().m_customEndings;
        list.Free();
        // A fatal failure here only leaves this helper; the calling test goes on.
        ASSERT_TRUE(list.SetSize(static_cast<i32>(endings.size())));
        for (i32 i = 0; i < list.Size(); ++i)
        {
            const EndingsCustomEnding& ending = endings[static_cast<size_t>(i)];
            list[i].m_endingIndex = ending.kind;
            list[i].m_isVictory = ending.victory;
            list[i].m_eventGroupName = NameString(ending.group);
            list[i].m_eventName = NameString(ending.event);
        }
    }
    static void SetTimeline(const char* name)
    {
        GetDravonGlobalState().GetGameSetup().SetTimelineName(NameString(name));
    }
    // The ids the store was told to unlock, in order.
    std::vector<std::string> Unlocked() const
    {
        std::vector<std::string> ids;
        for (const std::string& call : m_store.calls)
        {
            // Finding the prefix at position 0 makes this a starts-with test. "SetAchievement " is
            // 15 characters long, so "SetAchievement ESCAPE" gives "ESCAPE".
            if (call.rfind("SetAchievement ", 0) == 0)
                ids.push_back(call.substr(15));
        }
        return ids;
    }
    // The flow states entered, in order, as their lines name them.
    static std::vector<std::string> Entered(const LogCapture& log)
    {
        std::vector<std::string> states;
        for (const LogCapture::Line& line : log.Snapshot())
        {
            const std::string suffix = "] OnEnter";
            // The prefix is 17 characters and the suffix 9, so "[DRAVONFLOWSTATE_VICTORY]
            // OnEnter", at 33, leaves the 7 of "VICTORY". The suffix starts with a bracket that
            // the prefix does not contain, so the two cannot overlap and the length below cannot
            // wrap. The size check keeps the subtraction in compare from wrapping on short lines.
            if (line.text.rfind("[DRAVONFLOWSTATE_", 0) == 0 && line.text.size() > suffix.size() &&
                line.text.compare(line.text.size() - suffix.size(), suffix.size(), suffix) == 0)
            {
                states.push_back(line.text.substr(17, line.text.size() - 17 - suffix.size()));
            }
        }
        return states;
    }
    // The index of the campaign's current ending in the set-up's list; -1
    // for none.
    static int CurrentEndingIndex()
    {
        // Compared by address, not by content, so two endings of the same kind can be told apart.
        // No current ending means a null pointer, which equals no element and gives -1.
        const DravonCustomEndingDef* current = GetDravonGlobalState().GetCustomEnding();
        const DynarraySafe<DravonCustomEndingDef>& list =
            GetDravonGlobalState().GetGameSetup().m_customEndings;
        for (i32 i = 0; i < list.Size(); ++i)
        {
            if (&list[i] == current)
                return i;
        }
        return -1;
    }
    std::string ProjectFolder() const { return m_home.Path() + "/project"; }

    // Members are destroyed in reverse order, so the temporary folder outlasts everything declared
    // after it, and the controller goes before the delegate it was built on.
    testsupport::TempHome m_home;
    BaseThread m_worker{kResourceManagerWorker};
    RecordingStore m_store;
    delegatetest::TestDelegate m_delegate;
    // Owned by the delegate.
    ParkedState* m_parking = new ParkedState("EndingsTestParking");
    // The run-over states request the top-level state by this name; the test on their timing
    // expects this very object as the pending state.
    ParkedState* m_ending = new ParkedState("Ending");
    GameStateWithFlow* m_game = new GameStateWithFlow();
    std::unique_ptr<DravonGameFlowController> m_controller;
    DravonGameEntity m_marta;
};

// One call of EndGame and all it may leave behind. Both lists are compared whole, so an extra,
// missing or repeated entry fails, as does a wrong order. currentEnding is an index into endings,
// or -1 for none.
struct EndGameCase
{
    const char* name;
    i32 kind;
    std::vector<EndingsCustomEnding> endings;
    const char* timeline;
    std::vector<std::string> unlocked;
    std::vector<std::string> entered;
    bool escaped;
    bool alternate;
    int currentEnding;
};

// The heir and remorse endings need more than this group and their event: the same heir ending
// under the "Classic" timeline brings only SURVIVED_THE_WAR.
constexpr const char* kStoryTwoGroup = "ZK_Story2_UnrelatedEventContainer";
} // namespace

TEST_F(RunEnd, EndGameReachesTheOutcomeOfItsKindOrOfTheSetUpsEndingExactlyOnce)
{
    // Kinds 0 to 3 have an outcome of their own; other kinds act only through a matching ending of
    // the set-up. The first match decides, and its victory flag picks the state: kind 7 against {6
    // lost, 7 won} takes index 1 and enters VICTORY, while against {7 lost, 7 won} it takes index
    // 0 and enters DEFEAT. A match also overrides the ordinary outcome, so kind 0 can be won and
    // kind 1 lost.
    const std::vector<EndGameCase> cases = {
        {"defeat", 0, {}, "", {}, {"DEFEAT"}, false, false, -1},
        {"the war survived", 1, {}, "", {"SURVIVED_THE_WAR"}, {"VICTORY"}, false, false, -1},
        {"an escape", 2, {}, "", {"ESCAPE"}, {"VICTORY"}, true, false, -1},
        {"the alternate ending", 3, {}, "", {"STORIES_THE_TRUTH"}, {"VICTORY"}, false, true, -1},
        {"a custom kind no ending has", 7, {{8, true, "", ""}}, "", {}, {}, false, false, -1},
        {"a won custom ending",
         7,
         {{6, false, "", ""}, {7, true, "", ""}},
         "",
         {"SURVIVED_THE_WAR"},
         {"VICTORY"},
         false,
         false,
         1},
        {"a lost custom ending",
         7,
         {{7, false, "", ""}, {7, true, "", ""}},
         "",
         {},
         {"DEFEAT"},
         false,
         false,
         0},
        // The setup's own ending of an ordinary kind: its outcome alone,
        // with the kind's flag already read by the achievements.
        {"an escape the set-up also ends",
         2,
         {{2, true, "", ""}},
         "",
         {"ESCAPE"},
         {"VICTORY"},
         true,
         false,
         0},
        {"an alternate ending the set-up also ends",
         3,
         {{3, true, "", ""}},
         "",
         {"STORIES_THE_TRUTH"},
         {"VICTORY"},
         false,
         true,
         0},
        {"a defeat the set-up turns into a victory",
         0,
         {{0, true, "", ""}},
         "",
         {"SURVIVED_THE_WAR"},
         {"VICTORY"},
         false,
         false,
         0},
        {"a survival the set-up turns into a defeat",
         1,
         {{1, false, "", ""}},
         "",
         {},
         {"DEFEAT"},
         false,
         false,
         0},
        {"the second episode's heir",
         9,
         {{9, true, kStoryTwoGroup, "ZK2_Ending_RadioFixed_TorvikDead"}},
         "ZK_Story2",
         {"STORIES_HEIR", "SURVIVED_THE_WAR"},
         {"VICTORY"},
         false,
         false,
         0},
        {"the second episode's remorse",
         10,
         {{10, true, kStoryTwoGroup, "ZK2_Ending_RadioFixed_TorvikTaken"}},
         "ZK_Story2",
         {"STORIES_REMORSE", "SURVIVED_THE_WAR"},
         {"VICTORY"},
         false,
         false,
         0},
        {"the heir's ending outside its episode",
         9,
         {{9, true, kStoryTwoGroup, "ZK2_Ending_RadioFixed_TorvikDead"}},
         "Classic",
         {"SURVIVED_THE_WAR"},
         {"VICTORY"},
         false,
         false,
         0},
    };
    for (const EndGameCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Puts the flow back to no state, so a case that ends in VICTORY does not start there
        // because the one before it did.
        m_controller->Stop();
        // The escape and alternate cases set these flags in the global campaign state, and the
        // cases after them expect false.
        GetDravonGlobalState().SetEscaped(false);
        GetDravonGlobalState().SetZK1AlternateVictory(false);
        SetEndings(c.endings);
        SetTimeline(c.timeline);
        m_store.calls.clear();
        // The store remembers unlocks from case to case, so an achievement earned before would not
        // be reported again. The ids are forgotten first, the list is then rebuilt against the
        // store, and the calls are cleared last so the rebuild leaves no trace in them.
        for (const char* id :
             {"SURVIVED_THE_WAR", "ESCAPE", "STORIES_THE_TRUTH", "STORIES_HEIR", "STORIES_REMORSE"})
            m_store.unlocked.erase(id);
        GetDravonAchievementList().BuildList();
        m_store.calls.clear();

        // Starts after the preparation, so only state entries caused by EndGame are counted.
        LogCapture log;
        m_delegate.EndGame(c.kind);
        EXPECT_EQ(Unlocked(), c.unlocked);
        EXPECT_EQ(Entered(log), c.entered);
        EXPECT_EQ(GetDravonGlobalState().IsEscaped(), c.escaped);
        EXPECT_EQ(GetDravonGlobalState().IsZK1AlternateVictory(), c.alternate);
        EXPECT_EQ(CurrentEndingIndex(), c.currentEnding);
        // The kind is recorded even if no outcome follows, as with kind 7 when the set-up has only
        // an ending of kind 8.
        EXPECT_EQ(m_delegate.GetEndGameKind(), c.kind);
    }
}

TEST_F(RunEnd, EndGameRecordsTheReturnAndTheEpisodesBookkeepingFirstAndActsOnlyInTheGameState)
{
    // At a location (no "Home") in the second episode.
    GetEntityManager().FindEntityByName("Home")->SetName("Yard");
    SetTimeline("ZK_Story2");
    m_delegate.EndGame(1);
    // The list begins at the named call, so indexes 1 and 2 are the calls right after it. Later
    // ones may follow, hence at least three and not exactly three.
    const std::vector<std::string> calls = CallsSince("DravonGlobalState::BringDwellersToEntrance");
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[1], "DravonGlobalState::BringSpecialCharacterToEntrance");
    EXPECT_EQ(calls[2], "DravonSoundGroupPlayer::StopAll");
    EXPECT_EQ(m_controller->GetCurrentStateId(), DRAVONFLOWSTATE_VICTORY);

    // Outside the game state nothing happens, EndWar neither.
    m_controller->Stop();
    // With the parking state current, the three calls below find the delegate outside the game
    // state.
    m_delegate.SetCurrentState(m_parking);
    ClearGameSystemCalls();
    m_store.calls.clear();
    m_delegate.EndGame(2);
    m_delegate.EndWar();
    m_delegate.EndDay();
    EXPECT_TRUE(CallsSince().empty());
    EXPECT_TRUE(Unlocked().empty());
    EXPECT_FALSE(GetDravonGlobalState().IsEscaped());
    // Still the kind of the first call: the ignored EndGame(2) neither recorded its kind nor set
    // the escaped flag.
    EXPECT_EQ(m_delegate.GetEndGameKind(), 1);
    EXPECT_EQ(m_controller->GetCurrentStateId(), DRAVONFLOWSTATE_NONE);
}

TEST_F(RunEnd, EndWarUnlocksNewLifeForAPregnantDwellerAndTheStartingDwellersWhenAllLive)
{
    struct Case
    {
        const char* name;
        bool pregnant;
        std::vector<const char*> starting;
        std::vector<std::string> unlocked;
    };
    // Only Marta is in the scene. {"Marta", "Otto"} therefore has a starter missing and {"Marta"}
    // has none. An empty list counts as everyone alive, since no listed name is absent. The
    // expected order is also checked: the war, then the new life, then the starters.
    const std::vector<Case> cases = {
        {"nobody pregnant, one starter gone", false, {"Marta", "Otto"}, {"SURVIVED_THE_WAR"}},
        {"a pregnant dweller", true, {"Marta", "Otto"}, {"SURVIVED_THE_WAR", "NEW_LIFE"}},
        {"every starter lives", false, {"Marta"}, {"SURVIVED_THE_WAR", "SURVIVE_WAR_ALL_INIT_DWELLERS"}},
        {"no starters listed", true, {}, {"SURVIVED_THE_WAR", "NEW_LIFE", "SURVIVE_WAR_ALL_INIT_DWELLERS"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_controller->Stop();
        // The tag stays on the same entity from case to case, so the third case has to take off
        // what the second put on.
        if (c.pregnant)
            m_marta.AddTag(NameString("Pregnant"));
        else
            m_marta.RemoveTag(NameString("Pregnant"));
        SetInitialDwellers(c.starting);
        m_store.unlocked.clear();
        GetDravonAchievementList().BuildList();
        m_store.calls.clear();
        // Called directly, not through EndGame, to show that EndWar itself moves the flow to
        // VICTORY.
        m_delegate.EndWar();
        EXPECT_EQ(Unlocked(), c.unlocked);
        EXPECT_EQ(m_controller->GetCurrentStateId(), DRAVONFLOWSTATE_VICTORY);
    }
}

TEST_F(RunEnd, TheRunOverStatesAskForTheEndingOnceAfterASecondOfUnpausedFrames)
{
    struct Case
    {
        DravonFlowStateId id;
        bool victory;
    };
    for (const Case& c : {Case{DRAVONFLOWSTATE_DEFEAT, false}, Case{DRAVONFLOWSTATE_VICTORY, true}})
    {
        SCOPED_TRACE(GetFlowStateName(c.id));
        // Set to the opposite of what is expected, so the later check proves that the state wrote
        // it. The finished flag is reset because the first round leaves it true.
        GetDravonGlobalState().SetVictory(!c.victory);
        GetDravonGlobalState().SetFinished(false);
        m_controller->ChangeState(c.id);

        // The counted frames are 0.6 and 0.4, then 0.1: at 1.0 nothing is requested yet, at 1.1 it
        // is. The 5 seconds between them pass on the timer but go to PausedUpdate; if they
        // counted, the request would come too early.
        GetGame().GetGameTimer().Tick(0.6f);
        m_controller->Update();
        // Paused frames count no time, however long.
        GetGame().GetGameTimer().Tick(5.0f);
        m_controller->PausedUpdate();
        // In single precision 0.6f + 0.4f rounds to exactly 1.0f, which the check on the limit
        // needs. Other frame times could land just above it.
        GetGame().GetGameTimer().Tick(0.4f);
        m_controller->Update();
        EXPECT_EQ(m_delegate.GetPendingState(), nullptr) << "exactly 1 s is not more than 1 s";
        EXPECT_FALSE(GetDravonGlobalState().IsFinished());

        GetGame().GetGameTimer().Tick(0.1f);
        m_controller->Update();
        EXPECT_EQ(m_delegate.GetPendingState(), m_ending);
        EXPECT_EQ(GetDravonGlobalState().IsVictory(), c.victory);
        EXPECT_TRUE(GetDravonGlobalState().IsFinished()) << "the run-over bookkeeping ran";
        EXPECT_EQ(m_controller->GetCurrentStateId(), c.id)
            << "the state stays until the top-level one changes";

        // Once only: a cancelled request is not made again.
        m_delegate.RequestState("NoSuchState");
        // Each frame alone is longer than the one-second limit, so a state that started counting
        // again would repeat its request here.
        for (int frame = 0; frame < 3; ++frame)
        {
            GetGame().GetGameTimer().Tick(1.5f);
            m_controller->Update();
        }
        EXPECT_EQ(m_delegate.GetPendingState(), nullptr);
    }
}

TEST_F(RunEnd, OnGameFinishedStoresTheOutcomeAndKeepsOnlyTheSavesItShould)
{
    struct Case
    {
        const char* name;
        bool victory;
        bool storiesMode;
        const char* timeline;
        bool saveKept;
    };
    // Only the classic defeat loses its save. A victory keeps it, and so does a defeat in a story
    // episode.
    const std::vector<Case> cases = {
        {"a victory", true, false, "Classic", true},
        {"a classic defeat", false, false, "Classic", false},
        // A story episode's morning save outlives the defeat: the episode is
        // played again from it.
        {"a story defeat", false, true, "ZK_Story1", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Mode and timeline are set before the new game starts, so the run and its save are made
        // under them.
        SetDravonStoriesMode(c.storiesMode);
        SetTimeline(c.timeline);
        Profile()->StartNewGame();
        Profile()->SaveBeforeDay(4);
        // Saves run on the worker thread. Without this wait the morning save could still be under
        // way when the finished run decides whether to keep it.
        GamerProfile::WaitForPendingSaves();
        GetDravonGlobalState().SetVictory(c.victory);
        GetDravonGlobalState().SetFinished(false);
        // Leaves only the calls made by OnGameFinished to be counted below.
        ClearGameSystemCalls();

        m_delegate.OnGameFinished();
        GamerProfile::WaitForPendingSaves();
        EXPECT_TRUE(GetDravonGlobalState().IsFinished());
        const std::vector<std::string> calls = CallsSince();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "DravonScene::OnGameFinished"), c.victory ? 1 : 0);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "DravonVisitsSystem::ReturnHeldCharacters"),
                  c.victory ? 1 : 0);

        // Read back: a later start of the program.
        GetDravonGameDelegate().CloseProfileList();
        // Logging in afresh makes the checks below read what reached the files, not what was still
        // in memory.
        ASSERT_TRUE(GetDravonGameDelegate().AddProfile(kEndingsTestProfile));
        ASSERT_TRUE(GetDravonGameDelegate().LogIn(kEndingsTestProfile, 0));
        // The profile is shared by all the cases, so the run just finished is looked for at the
        // end of the log. The emptiness check is fatal because Last needs an element.
        DynarraySafe<DravonPlaythroughInfo>& runs = Profile()->GetGameLog().m_playthroughs;
        ASSERT_FALSE(runs.IsEmpty());
        EXPECT_TRUE(runs.Last().m_finished);
        EXPECT_EQ(runs.Last().m_survivedTheWar, c.victory);
        EXPECT_EQ(Profile()->HasSavedGame(), c.saveKept);
    }
}

namespace
{
// Story progress on the same world: the counting achievements and the
// set-up's rules for used story items.
class StoryProgress : public RunEnd
{
};

// An in-memory item template under a resource name of the test's choosing.
struct StoryItemTemplate : DravonItemEntityTemplate
{
    // The resource name is all this test needs from a template; it is what ties an item to its
    // entry in the item configuration.
    explicit StoryItemTemplate(const char* name) { SetResourceName(name); }
};

int StoryCount(const std::vector<std::string>& calls, const char* call)
{
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}
} // namespace

TEST_F(StoryProgress, TheCountingAchievementsComeAtTheExactCount)
{
    // The store's calls are not cleared inside the loop, so the fourth use, which still expects a
    // single id, shows that the unlock is not sent again.
    for (int use = 1; use <= 4; ++use)
    {
        m_delegate.RegisterRadioUsage();
        EXPECT_EQ(Unlocked(),
                  use >= 3 ? std::vector<std::string>{"USE_RADIO_3_TIMES"} : std::vector<std::string>{})
            << "use " << use;
    }
    m_store.calls.clear();
    // A name found again does not count: the fifth distinct one unlocks.
    for (const char* item : {"Letter", "Compass", "Letter", "Diary", "Medal", "Compass"})
        m_delegate.RegisterStoryItemFound(item);
    // Six finds so far but only four distinct names: Letter, Compass, Diary and Medal. "Key" makes
    // the fifth.
    EXPECT_TRUE(Unlocked().empty());
    m_delegate.RegisterStoryItemFound("Key");
    EXPECT_EQ(Unlocked(), std::vector<std::string>{"STORYITEM_FROM_5_LOCATIONS"});
    EXPECT_EQ(Profile()->GetAchievementProgress().m_storyItems.Size(), 5);
}

TEST_F(StoryProgress, AStoryItemUnlocksItsLocationAndRaisesItsEventOnceAndAGrouplessEventIsReported)
{
    DynarraySafe<DravonItemElementConfig>& definitions = GetDravonItemConfig().GetEntries();
    definitions.Free();
    // Grow returns the index of the new element. The item's definition is later compared with this
    // element's address, so the array must not grow again in between.
    DravonItemElementConfig& radioPart = definitions[definitions.Grow(1, true)];
    radioPart.m_name = NameString("RadioPart");
    radioPart.m_shelterItemName = NameString("Story/RadioPart");
    StoryItemTemplate radioTemplate("Story/RadioPart");
    DravonItemEntity item;
    item.InitFromTemplate(&radioTemplate, CompoundEntity::kCreationFlagNoParts);
    // Confirms the link the rest depends on: the template's resource name equals
    // m_shelterItemName, which leads to the entry named "RadioPart", the name the rules below use.
    ASSERT_EQ(item.GetShelterItemDefinition(), &radioPart);

    DravonGameSetup& setup = GetDravonGlobalState().GetGameSetup();
    // The rule for another item comes first, so the search has to pass over it and leave it
    // unused.
    ASSERT_TRUE(setup.m_unlockLocationsOnStoryItemUse.SetSize(2));
    setup.m_unlockLocationsOnStoryItemUse[0].m_storyItemName = NameString("Lantern");
    setup.m_unlockLocationsOnStoryItemUse[0].m_locationName = NameString("Mill");
    setup.m_unlockLocationsOnStoryItemUse[1].m_storyItemName = NameString("RadioPart");
    setup.m_unlockLocationsOnStoryItemUse[1].m_locationName = NameString("Quarry");
    // Both entries name the used item. The first has no group, so its event is reported as an
    // error and must not keep the second from being raised.
    ASSERT_TRUE(setup.m_eventsOnStoryItemUse.SetSize(2));
    setup.m_eventsOnStoryItemUse[0].m_storyItemName = NameString("RadioPart");
    setup.m_eventsOnStoryItemUse[0].m_eventName = NameString("Orphan");
    setup.m_eventsOnStoryItemUse[1].m_storyItemName = NameString("RadioPart");
    setup.m_eventsOnStoryItemUse[1].m_eventGroupName = NameString("Story");
    setup.m_eventsOnStoryItemUse[1].m_eventName = NameString("RadioFound");

    // The second use shows what is spent: the quest event is not logged again, while the entry
    // without a group reports its error once more.
    for (int use = 1; use <= 2; ++use)
    {
        SCOPED_TRACE("use " + std::to_string(use));
        ClearGameSystemCalls();
        LogCapture log;
        m_delegate.OnStoryItemUse(&item, nullptr);
        const std::vector<std::string> calls = CallsSince();
        ASSERT_FALSE(calls.empty());
        // The speakable comment comes before the rules are applied.
        EXPECT_EQ(calls.front(), "DravonSpeakableCommentsConfig::OnStoryItemUse");
        EXPECT_EQ(StoryCount(calls, "DravonDiary::LogQuestEvent"), use == 1 ? 1 : 0);
        // Reported on every use: the entry is never done.
        EXPECT_EQ(log.Count("[ERROR] NULL GROUP FOR EVENT Orphan"), 1) << log.All();
        // Count looks at the text alone, so severity and channel are checked on the line itself.
        for (const LogCapture::Line& line : log.Snapshot())
        {
            if (line.text == "[ERROR] NULL GROUP FOR EVENT Orphan")
            {
                EXPECT_EQ(line.severity, 4);
                EXPECT_EQ(line.channel, 0);
            }
        }
    }
    EXPECT_TRUE(GetDravonGlobalState().IsLocationUnlocked(NameString("Quarry")));
    EXPECT_FALSE(GetDravonGlobalState().IsLocationUnlocked(NameString("Mill")));
    EXPECT_FALSE(setup.m_unlockLocationsOnStoryItemUse[0].m_isUsed);
    EXPECT_TRUE(setup.m_unlockLocationsOnStoryItemUse[1].m_isUsed);
    EXPECT_FALSE(setup.m_eventsOnStoryItemUse[0].m_isUsed);
    EXPECT_TRUE(setup.m_eventsOnStoryItemUse[1].m_isUsed);

    // An item without a definition uses nothing up.
    setup.m_eventsOnStoryItemUse[1].m_isUsed = false;
    // The used mark was just taken off the second entry. Had it stayed, the absence of a quest
    // event would prove nothing about the null item.
    ClearGameSystemCalls();
    m_delegate.OnStoryItemUse(nullptr, 0);
    EXPECT_EQ(StoryCount(CallsSince(), "DravonDiary::LogQuestEvent"), 0);
    EXPECT_FALSE(setup.m_eventsOnStoryItemUse[1].m_isUsed);
    // The item configuration is global, so the test's entry is removed from it again.
    definitions.Free();
}
