// The evening on the real controller, campaign state, scene, achievement
// list (on a store that records its unlocks) and the game delegate's
// logged-in profile in a temporary home, with a panel screen of bare panels
// holding the evening's buttons and recording what each panel is opened
// with: the panel after one second, no scavenging, a location without a
// scavenger, two guards, going out (the scene switch, the visited names,
// the away mark), back to choosing keeping the timers, the move to another
// shelter, the scene-loaded paths, a scripted scene change whose dweller is
// missing, and a location that names no scene.
#include "FlowTestSupport.h"
#include "RecordingStore.h"
#include "app/game/Game.h"
#include "core/thread/BaseThread.h"
#include "core/thread/WorkerTable.h"
#include "filesystem/FileSystem.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/characters/DravonSpeechRequest.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonAchievementList.h"
#include "game/flow/DravonFlowStateAskForScavenge.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/flow/profile/DravonGamerProfile.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScavengeReturnSystem.h"
#include "game/shelter/DravonLocationConfig.h"
#include "game/shelter/DravonLocationPackConfig.h"
#include "game/shelter/DravonLocationStateInfo.h"
#include "game/shelter/DravonScene.h"
#include "game/ui/RecordingPanelScreen.h"
#include "online/GamerProfile.h"
#include "scene/EntityManager.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"
#include "ui/UIEvent.h"
#include "ui/elements/UIButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace nightsetupstatetest
{
using achievementtest::RecordingStore;
using delegatetest::CallsSince;
using flowtest::GameStateWithFlow;
using flowtest::ParkedState;

// SetUp adds and logs in this profile. The visited location names are read back from the logged-in
// profile's achievement progress.
constexpr const char* kNightTestProfile = "Evening";
// The scene request each test starts from: an evening that switches no
// scene leaves it standing.
constexpr const char* kNightTestNoSwitch = "NightTestNoSwitch";

// A dweller's name (the personal-information event) and what it is told:
// its comfort states and the speech it is asked to say.
class NightDwellerBody : public DravonComponent
{
public:
    // The three events subscribed to here are the three that HandleGameEvent tells apart; a new
    // branch there needs its subscription here.
    explicit NightDwellerBody(const char* name) : m_name(name)
    {
        SubscribeTo(DRAVON_EVENT_GETPERSONALINFO_SIMPLE);
        SubscribeTo(DRAVON_EVENT_SETCOMFORTSTATE);
        SubscribeTo(DRAVON_EVENT_SPEAK);
    }
    // The payload's type follows from the event id, so each cast is right only within its own
    // branch. The name request is answered by writing into the payload; the other two are read and
    // recorded.
    void HandleGameEvent(DravonComponentHost&, i32 eventId, void* payload, void*) override
    {
        if (eventId == DRAVON_EVENT_GETPERSONALINFO_SIMPLE)
            static_cast<DravonPersonalInfo*>(payload)->m_name = m_name;
        else if (eventId == DRAVON_EVENT_SETCOMFORTSTATE)
            comfort.push_back(*static_cast<const i32*>(payload));
        else if (eventId == DRAVON_EVENT_SPEAK)
        {
            const auto* request = static_cast<const DravonSpeechRequest*>(payload);
            // A request without texts is recorded as an empty string, so the size of the list
            // still equals the number of requests. Of several texts the first is kept.
            said.push_back(request->Texts.IsEmpty() ? "" : request->Texts[0].c_str());
            saidDelay = request->Delay;
        }
    }

    // One entry for each event, in order of arrival, so a test can compare the whole list and
    // notice a repeated or extra message.
    std::vector<i32> comfort;
    std::vector<std::string> said;
    // Stays at -1 until a speech is asked for, which keeps "not asked" apart from a delay of 0. A
    // later request overwrites it.
    float saidDelay = -1.0f;

private:
    NameString m_name;
};

// The "Game" state with the test's panel screen.
class NightGame : public GameStateWithFlow
{
public:
    DravonUIScreenWithPanels* GetPanelScreen() const override { return panels; }
    // Borrowed from the fixture's m_panels, which must outlive its use here; null before SetUp
    // fills it and after TearDown.
    DravonUIScreenWithPanels* panels = nullptr;
};

// Runs one evening without a real interface: buttons are clicked by panel and name, time passes in
// Frame, and the results are read from the state, the recorded panel openings, the requested scene
// name and the logged system calls. Clicks act at once, while most of what follows from them waits
// for the next Frame.
class NightSetUp : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The dwellers are parented to this manager's root entity, so it has to be ready before
        // AddDweller is called.
        ASSERT_TRUE(GetEntityManager().Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f),
                                            Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        GetDravonGlobalState().Clear();
        GetDravonScavengeReturnSystem().Clear();
        // The folder is made before it is mounted as "project", and both come before the profile
        // is added.
        std::filesystem::create_directories(ProjectFolder());
        FileSystem::Get().UnmountAll();
        ASSERT_TRUE(FileSystem::Get().MountDirectory("project", ProjectFolder().c_str()));
        // The worker runs before it is handed to the profiles. It is a member of the fixture, so
        // TearDown stops it and takes the pointer back before the fixture goes.
        ASSERT_TRUE(m_worker.Start());
        GamerProfile::SetSaveWorker(&m_worker);
        ASSERT_TRUE(GetDravonGameDelegate().AddProfile(kNightTestProfile));
        ASSERT_TRUE(GetDravonGameDelegate().LogIn(kNightTestProfile, 0));
        // The store is set before the list is built. TearDown goes the other way: the list is
        // destroyed first, then the store pointer is cleared.
        GetDravonAchievementList().SetStoreService(&m_store);
        GetDravonAchievementList().BuildList();

        m_panels.Create({DravonFlowStateAskForScavenge::kNightSetUpPanel,
                         DravonFlowStateAskForScavenge::kInventoryPanel,
                         DravonFlowStateAskForScavenge::kMessageBoxPanel});
        AddButton(DravonFlowStateAskForScavenge::kNightSetUpPanel,
                  DravonFlowStateAskForScavenge::kNoScavengeButton);
        AddButton(DravonFlowStateAskForScavenge::kNightSetUpPanel,
                  DravonFlowStateAskForScavenge::kDoneButton);
        AddButton(DravonFlowStateAskForScavenge::kInventoryPanel,
                  DravonFlowStateAskForScavenge::kInventoryBackButton);
        AddButton(DravonFlowStateAskForScavenge::kInventoryPanel,
                  DravonFlowStateAskForScavenge::kInventoryGoButton);
        // Input capture starts switched on; the test that watches the state switch it on sets it
        // to false first.
        m_panels.Get()->SetBlocksLowerScreens(true);
        m_game->panels = m_panels.Get();

        m_delegate.AppendGameState(m_parking);
        m_delegate.AppendGameState(m_game);
        m_delegate.SetCurrentState(m_parking);
        m_delegate.SetCurrentState(m_game);
        m_controller = std::make_unique<DravonGameFlowController>(m_delegate);
        m_game->controller = m_controller.get();
        m_controller->Init();

        m_scene = &DravonScene::StartNew();
        // The order is relied on: Marta is the scene's first dweller, the one who speaks the first
        // comment and who goes when a script names nobody known. Otto is the second.
        m_marta = AddDweller("Marta", 1);
        m_otto = AddDweller("Otto", 2);
        // The first location, so index 0 in the tests is "Ruins" and one added by a test gets
        // index 1.
        AddLocation("Ruins");
        GetGame().GetGameTimer().Reset();
        GetGame().GetGameplayTimer().Reset();
        GetGame().SwitchScene(kNightTestNoSwitch, 0);
        // Done last, so that the calls made by this set-up are not counted by CallsSince in the
        // tests.
        ClearGameSystemCalls();
    }
    // The running state is left first, while panels, dwellers, scene and profile are all there for
    // its exit. The singletons are then emptied one by one, because they outlive the fixture and
    // would carry their contents into the next test.
    void TearDown() override
    {
        if (m_controller->GetCurrentStateId() != DRAVONFLOWSTATE_NONE)
            m_controller->ChangeState(DRAVONFLOWSTATE_NONE);
        m_game->controller = nullptr;
        m_controller.reset();
        m_panels.Release();
        m_game->panels = nullptr;
        // The entities belong to this vector and not to the scene. They must be gone before the
        // entity manager closes, since their parent is its root entity.
        m_dwellers.clear();
        DravonScene::DestroyRunning();
        GetEntityManager().Close();
        GetDravonAchievementList().DestroyList();
        GetDravonAchievementList().SetStoreService(nullptr);
        GetDravonGameDelegate().CloseProfileList();
        // Stopped after the profile list is closed and before the file system is unmounted, so the
        // worker no longer runs when its mount goes.
        m_worker.Stop();
        GamerProfile::SetSaveWorker(nullptr);
        FileSystem::Get().UnmountAll();
        GetDravonGlobalState().Clear();
        GetDravonScavengeReturnSystem().Clear();
        GetGame().GetGameTimer().Reset();
        GetGame().GetGameplayTimer().Reset();
        ClearGameSystemCalls();
    }

    // The assertion ends only this helper; the test would go on without the button and fail later,
    // in Click.
    void AddButton(const char* panelName, const char* buttonName)
    {
        UIElement* panel = m_panels.Get()->GetPanelByName(panelName);
        ASSERT_NE(panel, nullptr);
        auto* button = new UIButton();
        button->SetName(buttonName);
        panel->AddChild(button);
    }
    // Sends the click straight to the element, whether or not its panel is open. That lets a test
    // press a button too early, or press Go in an inventory that was not opened. The state has
    // handled the click when this returns, so its phase can be checked before the next Frame.
    void Click(const char* panelName, const char* buttonName)
    {
        UIElement* panel = m_panels.Get()->GetPanelByName(panelName);
        UIElement* button = panel != nullptr ? panel->FindElementByName(buttonName) : nullptr;
        ASSERT_NE(button, nullptr) << buttonName;
        button->DispatchStateEvent(UIEVENT_CLICK, 0, 0, 0);
    }
    void ClickNoScavenge()
    {
        Click(DravonFlowStateAskForScavenge::kNightSetUpPanel,
              DravonFlowStateAskForScavenge::kNoScavengeButton);
    }
    void ClickDone()
    {
        Click(DravonFlowStateAskForScavenge::kNightSetUpPanel, DravonFlowStateAskForScavenge::kDoneButton);
    }
    void ClickBack()
    {
        Click(DravonFlowStateAskForScavenge::kInventoryPanel,
              DravonFlowStateAskForScavenge::kInventoryBackButton);
    }
    void ClickGo()
    {
        Click(DravonFlowStateAskForScavenge::kInventoryPanel,
              DravonFlowStateAskForScavenge::kInventoryGoButton);
    }

    // The entity is owned here; body is a plain pointer to the component added to it and is good
    // only as long as the entity lives.
    struct Dweller
    {
        std::unique_ptr<DravonItemEntity> entity;
        NightDwellerBody* body = nullptr;
    };
    // Each dweller needs its own seed: the GUIDs differ in their first byte only (1 for Marta, 2
    // for Otto), and the away mark, the home state and the confirmed scavenger are all looked up
    // or compared by GUID.
    DravonItemEntity* AddDweller(const char* name, u8 seed)
    {
        Dweller dweller;
        dweller.entity = std::make_unique<DravonItemEntity>();
        SimpleGUID guid;
        guid.m_bytes[0] = seed;
        guid.m_bytes[15] = 0x4E;
        dweller.entity->SetGUID(guid);
        dweller.entity->SetParent(GetEntityManager().GetRootEntity());
        dweller.body = new NightDwellerBody(name);
        // The body is attached before the scene hears of the dweller, so a request for the name
        // can be answered from then on.
        dweller.entity->AddComponent(dweller.body);
        m_scene->AddDweller(dweller.entity.get());
        // Moving the struct moves the ownership, not the entity, so the scene's pointer and the
        // one returned here stay good when the vector grows.
        m_dwellers.push_back(std::move(dweller));
        return m_dwellers.back().entity.get();
    }
    // Returns a reference, so it cannot stop with an assertion: it records a failure and falls
    // back to the first body. That needs at least one dweller, which SetUp provides.
    NightDwellerBody& BodyOf(const DravonItemEntity* entity)
    {
        for (Dweller& dweller : m_dwellers)
        {
            if (dweller.entity.get() == entity)
                return *dweller.body;
        }
        ADD_FAILURE() << "no such dweller";
        return *m_dwellers.front().body;
    }
    static void AddLocation(const char* name)
    {
        DravonLocationPackConfig& pack = GetDravonGlobalState().GetGameSetup().m_locationPackConfig;
        // Grow gives the index of the new entry, which is also the number the tests pass to
        // SelectLocation: "Ruins" is 0, then "Mill" or "Farmhouse" is 1.
        pack.m_entries[pack.m_entries.Grow(1, true)].m_name = NameString(name);
    }
    // The location's state, as the campaign keeps one for each location.
    static DravonLocationStateInfo& AddLocationState(const char* scene, float limit, const char* comment)
    {
        DynarraySafe<DravonLocationStateInfo>& states = GetDravonGlobalState().m_locationStates;
        // The caller gets a reference into the array. Keep it only while no further state is
        // added; the one test that holds it adds a single state.
        DravonLocationStateInfo& state = states[states.Grow(1, true)];
        state.m_config.m_sceneName = NameString(scene);
        state.m_config.m_scavengeTime = limit;
        state.m_config.m_spokenComment = NameString(comment);
        return state;
    }

    // The cast relies on the controller creating this class for this id. The state object stays
    // reachable after the controller has left it, which is how tests read the selection once the
    // evening is over.
    DravonFlowStateAskForScavenge& Night()
    {
        return *static_cast<DravonFlowStateAskForScavenge*>(
            m_controller->GetState(DRAVONFLOWSTATE_ASKFORSCAVENGE));
    }
    // Time passes on the game timer only; the gameplay timer is ticked by zero. Waits in the
    // evening therefore have to run on game time to get anywhere in these tests.
    void Frame(float seconds)
    {
        GetGame().GetGameTimer().Tick(seconds);
        GetGame().GetGameplayTimer().Tick(0.0f);
        m_controller->PausedUpdate();
    }
    // The evening up to the open night set-up panel.
    void ToTheChoice()
    {
        m_controller->ChangeState(DRAVONFLOWSTATE_ASKFORSCAVENGE);
        // One frame past the one-second wait, which moves phase 0 (waiting) to phase 1 (choosing).
        Frame(1.1f);
        ASSERT_EQ(Night().GetPhase(), 1);
    }
    // Chooses `scavenger` and the location at `location` as the panel would,
    // confirms, and has the packing inventory open.
    void ChooseAndPack(const DravonGameEntity* scavenger, i32 location)
    {
        // Looks for the dweller by pointer instead of assuming an order in the night list. A
        // dweller who is not listed leaves nobody selected, and the evening then goes on as one
        // without a scavenger.
        DravonNightSelection& selection = Night().GetSelection();
        for (i32 i = 0; i < selection.m_nightList.Size(); ++i)
        {
            if (selection.m_nightList[i].Dweller == scavenger)
                selection.SelectScavengerByIndex(i);
        }
        selection.SelectLocation(location);
        // Done only asks for the packing; the inventory opens in the update of the next line. For
        // a move to another shelter the same two lines end at the question instead.
        ClickDone();
        Frame(0.02f);
    }
    // Counts openings since the screen was created, including panels closed again, so a bag
    // opened, left and reopened gives 2.
    i32 Openings(const char* panelName) const
    {
        i32 count = 0;
        for (const DravonUIOpenedPanel& opened : m_panels.GetOpenedPanels())
            count += opened.panelName == NameString(panelName) ? 1 : 0;
        return count;
    }
    // Searches from the end for the latest opening and gives null if there was none. The pointer
    // leads into the recording array, so read it before another panel opens.
    const DravonUIOpenedPanel* LastOpening(const char* panelName) const
    {
        const DynarraySafe<DravonUIOpenedPanel>& all = m_panels.GetOpenedPanels();
        for (i32 i = all.Size() - 1; i >= 0; --i)
        {
            if (all[i].panelName == NameString(panelName))
                return &all[i];
        }
        return nullptr;
    }
    static i32 Count(const std::vector<std::string>& calls, const char* call)
    {
        return static_cast<i32>(std::count(calls.begin(), calls.end(), call));
    }
    std::string ProjectFolder() const { return m_home.Path() + "/project"; }

    // Declared first and so destroyed last: the temporary folder remains until the worker, the
    // store and the controller are gone.
    testsupport::TempHome m_home;
    BaseThread m_worker{kResourceManagerWorker};
    RecordingStore m_store;
    delegatetest::TestDelegate m_delegate;
    ParkedState* m_parking = new ParkedState("NightTestParking");
    NightGame* m_game = new NightGame();
    // Owns the panel screen; m_game->panels is only a copy of its pointer.
    RecordingPanelScreen m_panels;
    std::unique_ptr<DravonGameFlowController> m_controller;
    DravonScene* m_scene = nullptr;
    std::vector<Dweller> m_dwellers;
    DravonItemEntity* m_marta = nullptr;
    DravonItemEntity* m_otto = nullptr;
};

TEST_F(NightSetUp, ThePanelOpensAfterOneSecondWithTheNightListAndCapturesInput)
{
    // SetUp switched this on. Starting from false shows both that the evening switches it on and
    // that leaving brings back the earlier value instead of a fixed one.
    m_panels.Get()->SetBlocksLowerScreens(false);
    m_controller->ChangeState(DRAVONFLOWSTATE_ASKFORSCAVENGE);
    // Two short frames show that the wait adds up over updates: 0.6 and 0.4 make 1.0, which is not
    // enough, and the 0.05 after them makes 1.05, which is.
    Frame(0.6f);
    Frame(0.4f);
    EXPECT_EQ(Night().GetPhase(), 0) << "one second is not yet more than one second";
    EXPECT_EQ(Openings(DravonFlowStateAskForScavenge::kNightSetUpPanel), 0);
    Frame(0.05f);
    ASSERT_EQ(Night().GetPhase(), 1);
    EXPECT_EQ(Openings(DravonFlowStateAskForScavenge::kNightSetUpPanel), 1);
    EXPECT_EQ(Night().GetSelection().m_nightList.Size(), 2);
    // Counted from the end of SetUp, so opening the panel took exactly one capture of the shelter.
    EXPECT_EQ(Count(CallsSince(), "DravonGlobalState::CaptureShelterVisibility"), 1);
    EXPECT_TRUE(m_panels.Get()->BlocksLowerScreens());
    EXPECT_EQ(m_delegate.GetActivePanelName(), NameString(DravonFlowStateAskForScavenge::kNightSetUpPanel));

    // The evening passes at home: the screen's own setting comes back.
    ClickNoScavenge();
    Frame(0.02f);
    EXPECT_FALSE(m_panels.Get()->BlocksLowerScreens());
}

TEST_F(NightSetUp, NoScavengingLeadsIntoTheBeforeDaySequenceAndOnlyInTheChoice)
{
    m_controller->ChangeState(DRAVONFLOWSTATE_ASKFORSCAVENGE);
    // Pressed in phase 0, before the panel: the click reaches the state but must choose no next
    // state.
    ClickNoScavenge();
    EXPECT_EQ(Night().GetPhase(), 0) << "before the panel only the music stops";
    EXPECT_EQ(Night().GetNextState(), DRAVONFLOWSTATE_NONE);
    Frame(1.1f);
    // A full choice, Marta and location 0, is made first so that dropping it can be seen: the
    // selected location goes from 0 to -1, which stands for none.
    Night().GetSelection().SelectScavengerByIndex(0);
    Night().GetSelection().SelectLocation(0);
    LogCapture log;
    ClickNoScavenge();
    EXPECT_EQ(Night().GetPhase(), 2);
    EXPECT_EQ(Night().GetNextState(), DRAVONFLOWSTATE_INTROMOCKUP);
    EXPECT_EQ(Night().GetSelection().m_selectedLocation, -1) << "the choice is dropped";
    // Until this update the controller is still in the evening, although phase 2 and the next
    // state are already set.
    Frame(0.02f);
    EXPECT_EQ(m_controller->GetCurrentStateId(), DRAVONFLOWSTATE_INTROMOCKUP);
    EXPECT_EQ(log.Count("[DRAVONFLOWSTATE_ASKFORSCAVENGE] OnExit"), 1) << log.All();
    EXPECT_EQ(log.Count("[DRAVONFLOWSTATE_INTROMOCKUP] OnEnter"), 1) << log.All();
    EXPECT_STREQ(GetGame().GetRequestedSceneName(), kNightTestNoSwitch) << "no scene switch";
    EXPECT_TRUE(Night().GetSelection().m_confirmedScavengerGUID.IsNull()) << "nobody went";
}

TEST_F(NightSetUp, ALocationWithoutAScavengerKeepsEverybodyAtHome)
{
    ToTheChoice();
    // Location 0 is chosen and the scavenger left out, so the choice is only half made when Done
    // is pressed.
    Night().GetSelection().SelectLocation(0);
    ClickDone();
    Frame(0.02f);
    EXPECT_EQ(Openings(DravonFlowStateAskForScavenge::kInventoryPanel), 0) << "nobody to pack for";
    // Go is pressed although the inventory did not open. It still ends the choice with phase 2,
    // but with nobody to send the state is not at a location, so the next update leads into
    // INTROMOCKUP.
    ClickGo();
    ASSERT_EQ(Night().GetPhase(), 2);
    EXPECT_FALSE(Night().IsAtLocation());
    Frame(0.02f);
    EXPECT_EQ(m_controller->GetCurrentStateId(), DRAVONFLOWSTATE_INTROMOCKUP);
    EXPECT_STREQ(GetGame().GetRequestedSceneName(), kNightTestNoSwitch);
}

TEST_F(NightSetUp, TwoGuardsEarnTheirAchievementWhetherOrNotSomebodyGoesOut)
{
    // The second case differs from the first only in Otto going out, which shows that leaving home
    // does not lose the achievement. The third shows that one guard is too few.
    const struct
    {
        const char* label;
        i32 guards;
        bool goOut;
        bool earned;
    } cases[] = {
        {"two at home", 2, false, true}, {"two, one out", 2, true, true}, {"one guard", 1, false, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        // A store and list that never heard of the achievement.
        GetDravonAchievementList().DestroyList();
        // Cleared between destroying and building the list; otherwise an unlock from the case
        // before could still be in the store when the list is built again.
        m_store.unlocked.clear();
        GetDravonAchievementList().BuildList();
        ToTheChoice();
        // Set directly, because the bare panel has no controls for guards, and after ToTheChoice,
        // so that entering the evening is already behind it.
        Night().GetSelection().m_guardCount = c.guards;
        if (c.goOut)
        {
            ChooseAndPack(m_otto, 0);
            ClickGo();
        }
        else
            ClickNoScavenge();
        // The achievement is checked after this update, in which the evening is left.
        Frame(0.02f);
        EXPECT_EQ(
            GetDravonAchievementList().IsUnlocked(DravonFlowStateAskForScavenge::kDoubleGuardAchievement),
            c.earned);
        // Back to no state, so the next case enters the evening anew and waits for its panel from
        // phase 0.
        m_controller->ChangeState(DRAVONFLOWSTATE_NONE);
    }
}

TEST_F(NightSetUp, GoingOutPacksTheBagMarksTheScavengerAwayAndSwitchesToTheLocation)
{
    AddLocation("Mill");
    // Gives Otto a record among the home entities before the evening starts, so the away mark has
    // a place to be kept. Below, FindDwellerRecord must return this very record, not an equal
    // copy.
    DravonGameStateEntityState home;
    home.m_guid = m_otto->GetGUID();
    GetDravonGlobalState().m_homeEntities.AddState(home);
    ToTheChoice();
    // Index 1 is "Mill", since "Ruins" was added in SetUp. The same 1 must arrive in the
    // inventory's parameters.
    ChooseAndPack(m_otto, 1);
    const DravonUIOpenedPanel* packing = LastOpening(DravonFlowStateAskForScavenge::kInventoryPanel);
    ASSERT_NE(packing, nullptr);
    ASSERT_TRUE(packing->hasInventoryParams);
    EXPECT_EQ(packing->inventoryParams.m_mode, DravonUIPanelInventoryParams::kModePacking);
    EXPECT_EQ(packing->inventoryParams.m_receiver, m_otto);
    // Addresses are compared, not contents: the panel has to work on Otto's own equipment and on
    // the shelter's own stock, so that what is packed really moves.
    EXPECT_EQ(packing->inventoryParams.m_receiverInventory, &m_otto->GetEquipmentContainer());
    EXPECT_EQ(packing->inventoryParams.m_sourceContainer, &GetDravonGlobalState().GetGlobalInventory());
    EXPECT_FALSE(packing->inventoryParams.m_shelterChange);
    EXPECT_EQ(packing->inventoryParams.m_heritageLocationIndex, 1);

    ClickGo();
    ASSERT_EQ(Night().GetPhase(), 2);
    EXPECT_TRUE(Night().IsAtLocation());
    // This update does the leaving: phase 2 becomes 3, the scene is requested and the scavenger is
    // marked. The next state is known already, but the change to it waits for OnSceneLoaded.
    Frame(0.02f);
    EXPECT_EQ(Night().GetPhase(), 3);
    EXPECT_EQ(Night().GetNextState(), DRAVONFLOWSTATE_SCAVENGE);
    EXPECT_STREQ(GetGame().GetRequestedSceneName(), "Mill");
    const DravonGameStateEntityState* record = GetDravonGlobalState().m_homeEntities.FindState(m_otto->GetGUID());
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->IsAway()) << "the home state keeps the mark";
    const DravonGameStateEntityState* carried = GetDravonGlobalState().FindDwellerRecord(m_otto->GetGUID());
    EXPECT_EQ(carried, record);
    bool snapshotAway = false;
    // m_dwellers is a separate list from the home entities, so the mark is looked for there as
    // well. One matching entry that is away is enough.
    for (const DravonGameStateEntityState& state : GetDravonGlobalState().m_dwellers)
        snapshotAway = snapshotAway || (state.m_guid == m_otto->GetGUID() && state.IsAway());
    EXPECT_TRUE(snapshotAway) << "the rebuilt snapshot takes the mark from the home state";
    EXPECT_EQ(m_delegate.GetActivePanelName(), NameString()) << "no panel over the way out";
    for (const char* panel :
         {DravonFlowStateAskForScavenge::kNightSetUpPanel, DravonFlowStateAskForScavenge::kInventoryPanel})
        EXPECT_FALSE(m_panels.Get()->GetPanelByName(panel)->IsVisibleFlag()) << panel;
    const std::vector<std::string> calls = CallsSince();
    EXPECT_EQ(Count(calls, "DravonGlobalState::ApplyConstantModifiers"), 1);
    EXPECT_EQ(Count(calls, "DravonGlobalState::CaptureDwellers"), 1);

    // The visited names, once each; all of the run's locations earn the
    // achievement.
    const DynarraySafe<NameString>& visited =
        GetLoggedInDravonProfile()->GetAchievementProgress().m_visitedLocationNames;
    ASSERT_EQ(visited.Size(), 1);
    EXPECT_EQ(visited[0], NameString("Mill"));
    EXPECT_FALSE(
        GetDravonAchievementList().IsUnlocked(DravonFlowStateAskForScavenge::kAllLocationsAchievement));
    // Completes the list by hand: with "Mill" and "Ruins" both of this run's locations are
    // visited. The achievement is not given by this line but by the next departure, which compares
    // the lists again.
    GetLoggedInDravonProfile()->GetAchievementProgress().m_visitedLocationNames.Add(NameString("Ruins"));
    m_controller->ChangeState(DRAVONFLOWSTATE_NONE);
    ToTheChoice();
    // Marta goes to "Mill" a second time. The list must stay at 2 names, not 3; visited is a
    // reference, so it shows the list as it is now.
    ChooseAndPack(m_marta, 1);
    ClickGo();
    Frame(0.02f);
    EXPECT_EQ(visited.Size(), 2) << "Mill is listed once";
    EXPECT_TRUE(
        GetDravonAchievementList().IsUnlocked(DravonFlowStateAskForScavenge::kAllLocationsAchievement));
}

TEST_F(NightSetUp, TheLocationSceneStartsTheNightWithItsLimitAndFirstComment)
{
    // Tied to location 0 by the scene name "Ruins". The limit of 42 is what the campaign's
    // scavenge time must become once the scene is loaded.
    DravonLocationStateInfo& ruins = AddLocationState("Ruins", 42.0f, "Speech/Ruins/FirstLook");
    // A global parameter that outlives the test. It is changed so that the delay can be recognised
    // in the speech request, and it is set to 3.0 further down.
    GetDravonMainParams().m_firstEnterCommentDelay = 2.5f;
    ToTheChoice();
    ChooseAndPack(m_marta, 0);
    ClickGo();
    Frame(0.02f);
    ASSERT_EQ(Night().GetPhase(), 3);

    LogCapture log;
    // No scene is loaded here; the call takes the place of the game's report that the requested
    // one is ready. It is what moves the flow from phase 3 into SCAVENGE.
    m_controller->OnSceneLoaded();
    EXPECT_EQ(m_controller->GetCurrentStateId(), DRAVONFLOWSTATE_SCAVENGE) << log.All();
    EXPECT_FLOAT_EQ(GetDravonGlobalState().m_scavengeTime, 42.0f);
    EXPECT_EQ(Count(CallsSince(), "DravonGlobalState::EnterScavengeLocation"), 1);
    // The scene's first dweller says the first look.
    EXPECT_EQ(BodyOf(m_marta).said, (std::vector<std::string>{"Speech/Ruins/FirstLook"}));
    EXPECT_FLOAT_EQ(BodyOf(m_marta).saidDelay, 2.5f);
    // The confirmed scavenger and location stay readable after the evening has been left.
    EXPECT_EQ(Night().GetSelection().m_confirmedScavengerGUID, m_marta->GetGUID()) << "confirmed on leaving";
    EXPECT_EQ(Night().GetSelection().m_confirmedLocation, 0);
    GetDravonMainParams().m_firstEnterCommentDelay = 3.0f;

    // A location visited before says nothing.
    ruins.m_visited = true;
    m_controller->ChangeState(DRAVONFLOWSTATE_NONE);
    ToTheChoice();
    ChooseAndPack(m_marta, 0);
    ClickGo();
    Frame(0.02f);
    m_controller->OnSceneLoaded();
    // Still 1, the speech of the first visit: the second trip to the same location added none.
    EXPECT_EQ(BodyOf(m_marta).said.size(), 1u);
}

TEST_F(NightSetUp, SceneLoadedPathsWithoutALocationStateOrAScavenger)
{
    // A scavenger out at a location the campaign has no state of: logged,
    // and the night keeps a location's usual length.
    GetDravonGlobalState().m_scavengeTime = 0.5f;
    ToTheChoice();
    // "Ruins" is a known location with index 0, but no state was added for it, so the lookup on
    // loading finds nothing.
    ChooseAndPack(m_otto, 0);
    ClickGo();
    Frame(0.02f);
    {
        // The capture lives only in this block, so that the messages of the later parts are not
        // mixed with this one.
        LogCapture log;
        m_controller->OnSceneLoaded();
        EXPECT_EQ(log.Count("Unable to locate scavenge location entry in game setup with index 0"), 1)
            << log.All();
    }
    EXPECT_EQ(m_controller->GetCurrentStateId(), DRAVONFLOWSTATE_SCAVENGE);
    // The expected length is read from a fresh config, so the test follows the default if that
    // changes. The 0.5 set at the start shows that the value was really replaced.
    EXPECT_FLOAT_EQ(GetDravonGlobalState().m_scavengeTime, DravonLocationConfig().m_scavengeTime);

    // A location scene loaded with nobody sent there (a game begun there).
    m_controller->ChangeState(DRAVONFLOWSTATE_ASKFORSCAVENGE);
    // Called straight after entering, still in phase 0 and with nothing chosen. The flow goes to
    // SCAVENGE all the same, with a length that differs from a location's default.
    m_controller->OnSceneLoaded();
    EXPECT_EQ(m_controller->GetCurrentStateId(), DRAVONFLOWSTATE_SCAVENGE);
    EXPECT_FLOAT_EQ(GetDravonGlobalState().m_scavengeTime, 100000.0f);

    // A script sent the scavenger on to a scene outside the set-up: logged
    // by the scene's name, and the night is still the scavenger's.
    m_controller->ChangeState(DRAVONFLOWSTATE_NONE);
    DravonGlobalState& campaign = GetDravonGlobalState();
    // The request is filled in before the evening is entered, because the state reads it on
    // entering. "Orchard" is not in the location pack, which holds only "Ruins" here, so the
    // message names the scene instead of an index.
    campaign.m_scavengeSceneChangeRequested = true;
    campaign.m_scavengeSceneName = NameString("Orchard");
    campaign.m_scavengeSceneDwellerName = NameString("Otto");
    m_controller->ChangeState(DRAVONFLOWSTATE_ASKFORSCAVENGE);
    LogCapture log;
    m_controller->OnSceneLoaded();
    EXPECT_EQ(log.Count("Unable to locate scavenge location entry in game setup: Orchard"), 1) << log.All();
    EXPECT_EQ(m_controller->GetCurrentStateId(), DRAVONFLOWSTATE_SCAVENGE);
}

TEST_F(NightSetUp, BackFromPackingKeepsTheTimersAndDoneReopensTheBag)
{
    ToTheChoice();
    ChooseAndPack(m_otto, 0);
    ASSERT_EQ(Openings(DravonFlowStateAskForScavenge::kInventoryPanel), 1);
    // Lets some time gather in the phase, so that a restart of the timer by Back would show as a
    // smaller value.
    Frame(0.5f);
    const float before = Night().GetTimeInPhase();
    ClickBack();
    EXPECT_EQ(Night().GetPhase(), 1);
    // The values can be equal because no Frame runs between the two readings; the click alone must
    // not touch the timer.
    EXPECT_FLOAT_EQ(Night().GetTimeInPhase(), before) << "the timers run on";
    // Nothing is chosen again: Otto and location 0 are still selected, so Done opens the bag a
    // second time. The phase is 1 throughout, as packing is part of choosing.
    ClickDone();
    Frame(0.02f);
    EXPECT_EQ(Openings(DravonFlowStateAskForScavenge::kInventoryPanel), 2);
    EXPECT_EQ(Night().GetPhase(), 1);
}

TEST_F(NightSetUp, AMoveToAnotherShelterAsksFirstThenTheHouseholdMoves)
{
    AddLocation("Farmhouse");
    DravonGlobalState& campaign = GetDravonGlobalState();
    campaign.UnlockLocation(NameString("Farmhouse"), 0, true);
    campaign.SetTownName(NameString("Shelter"));
    // "Water" has to be defined before it can be given to Otto. The definition is scoped to the
    // test and stays until its end, past the move that carries the items over.
    flowtest::ScopedItemDefinitions items({"Water"});
    m_otto->GetEquipmentContainer().AddItems(NameString("Water"), 2);
    ToTheChoice();
    // Location 1 is "Farmhouse". This time the helper ends with the question on the screen, not
    // with the inventory.
    ChooseAndPack(m_otto, 1);
    EXPECT_EQ(Openings(DravonFlowStateAskForScavenge::kInventoryPanel), 0) << "asked first";
    const DravonUIOpenedPanel* question = LastOpening(DravonFlowStateAskForScavenge::kMessageBoxPanel);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->messageBoxParams.m_mode, DravonUIMessageBoxParams::kModeYesNo);
    EXPECT_EQ(question->messageBoxParams.m_mainText,
              NameString(DravonFlowStateAskForScavenge::kShelterChangeWarning));
    // The answer is handed over directly, since the message box is a bare panel here: 2 is no, 1
    // is yes. No leaves the packing unrequested and the choice open, so yes can still follow.
    Night().OnShelterChangeAnswer(2);
    EXPECT_FALSE(Night().IsPackingRequested()) << "no";
    Night().OnShelterChangeAnswer(1);
    Frame(0.02f);
    const DravonUIOpenedPanel* packing = LastOpening(DravonFlowStateAskForScavenge::kInventoryPanel);
    ASSERT_NE(packing, nullptr);
    EXPECT_TRUE(packing->inventoryParams.m_shelterChange);

    ClickGo();
    // The town's name and the mark of the change are set by the click itself; the items, the scene
    // request and the locking of the location are checked after the next update.
    EXPECT_EQ(campaign.GetTownName(), NameString("Farmhouse"));
    EXPECT_TRUE(campaign.IsJustShelterChanged());
    Frame(0.02f);
    EXPECT_EQ(Night().GetPhase(), 3) << "waiting for the new shelter";
    EXPECT_STREQ(GetGame().GetRequestedSceneName(), "Farmhouse");
    // Otto's 2 "Water" are not lost: his bag is empty because they now stand in the return
    // system's record, where the check below finds 2.
    EXPECT_EQ(m_otto->GetEquipmentContainer().GetItemCount(NameString("Water")), 0) << "carried ahead";
    EXPECT_FALSE(campaign.IsLocationUnlocked(NameString("Farmhouse")));
    EXPECT_TRUE(campaign.m_shelterGfxMoved);
    EXPECT_EQ(Night().GetSelection().m_selectedLocation, -1);
    const std::vector<std::string> calls = CallsSince();
    EXPECT_EQ(Count(calls, "DravonHeritageManager::PrepareShelterMove"), 1);
    // Recorded with what it carried: the new shelter's stock receives it.
    ASSERT_EQ(GetDravonScavengeReturnSystem().GetScavengerCount(), 1);
    EXPECT_EQ(
        GetDravonScavengeReturnSystem().GetTable()[0].m_initialEquipment.GetItemCount(NameString("Water")),
        2);

    // The same report as for a location, but after a move it enters the shelter scene and leads to
    // INTROMOCKUP, not to SCAVENGE.
    m_controller->OnSceneLoaded();
    EXPECT_EQ(Count(CallsSince(), "DravonGlobalState::EnterShelterScene"), 1);
    EXPECT_EQ(m_controller->GetCurrentStateId(), DRAVONFLOWSTATE_INTROMOCKUP);
}

TEST_F(NightSetUp, AScriptedSceneChangeSendsTheFirstDwellerWhenTheNamedOneIsMissing)
{
    DravonGlobalState& campaign = GetDravonGlobalState();
    campaign.m_scavengeSceneChangeRequested = true;
    campaign.m_scavengeSceneName = NameString("Ruins");
    // No dweller has this name; the scene knows Marta and Otto.
    campaign.m_scavengeSceneDwellerName = NameString("Greta");
    LogCapture log;
    // The script's request is taken up on entering: the message, the selected dweller and the
    // comfort state are all there before any frame has run.
    m_controller->ChangeState(DRAVONFLOWSTATE_ASKFORSCAVENGE);
    EXPECT_EQ(log.Count("[MultiSequenceScavange] Can't find dweller with name: \"Greta\""), 1) << log.All();
    EXPECT_EQ(Night().GetSelection().m_selectedScavenger.Get(), m_marta);
    // The whole list is compared, so Marta must have been told exactly once that she is out
    // scavenging.
    EXPECT_EQ(BodyOf(m_marta).comfort, (std::vector<i32>{DravonNightSelection::kComfortScavenging}));

    // Long enough to open the panel on an ordinary evening, which is why its absence means
    // something here.
    Frame(1.1f);
    EXPECT_EQ(Openings(DravonFlowStateAskForScavenge::kNightSetUpPanel), 0) << "the script decided";
    // The scripted evening advances by updates without a click: after this one location 0 is
    // selected, found by the scene name "Ruins", and after the next the scene is requested and
    // phase 3 reached.
    Frame(0.02f);
    EXPECT_EQ(Night().GetSelection().m_selectedLocation, 0);
    Frame(0.02f);
    EXPECT_EQ(Night().GetPhase(), 3);
    EXPECT_STREQ(GetGame().GetRequestedSceneName(), "Ruins");

    // The named dweller, when there is one.
    m_controller->ChangeState(DRAVONFLOWSTATE_NONE);
    // Only the name changes. The request and the scene name set above still stand, so entering
    // again follows the script, this time with Otto.
    campaign.m_scavengeSceneDwellerName = NameString("Otto");
    m_controller->ChangeState(DRAVONFLOWSTATE_ASKFORSCAVENGE);
    EXPECT_EQ(Night().GetSelection().m_selectedScavenger.Get(), m_otto);
}

TEST_F(NightSetUp, ALocationThatNamesNoSceneIsLoggedAndTheNightPassesAtHome)
{
    // The entry stays in the pack with an empty name, so index 0 can still be chosen and packed
    // for; the missing scene is noticed only on leaving.
    GetDravonGlobalState().GetGameSetup().m_locationPackConfig.m_entries[0].m_name = NameString();
    ToTheChoice();
    ChooseAndPack(m_otto, 0);
    ClickGo();
    LogCapture log;
    Frame(0.02f);
    EXPECT_EQ(log.Count("names no scene"), 1) << log.All();
    // The same update that logs the missing scene also falls back to INTROMOCKUP, so the flow does
    // not stay in phase 3 waiting for a scene that was not requested.
    EXPECT_EQ(m_controller->GetCurrentStateId(), DRAVONFLOWSTATE_INTROMOCKUP);
    EXPECT_STREQ(GetGame().GetRequestedSceneName(), kNightTestNoSwitch);
}

TEST_F(NightSetUp, TheShelterStockOpensOnlyWhileChoosing)
{
    m_controller->ChangeState(DRAVONFLOWSTATE_ASKFORSCAVENGE);
    // Pressed in phase 0, before the choice has begun, so nothing may open. The same call after
    // the wait does open the panel.
    Night().OnInventoryButton();
    EXPECT_EQ(Openings(DravonFlowStateAskForScavenge::kInventoryPanel), 0);
    Frame(1.1f);
    Night().OnInventoryButton();
    const DravonUIOpenedPanel* stock = LastOpening(DravonFlowStateAskForScavenge::kInventoryPanel);
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(stock->inventoryParams.m_mode, DravonUIPanelInventoryParams::kModeShelter);
    // Here the shelter's stock is the inventory shown as the receiver; when a bag is packed it is
    // the source and the scavenger's equipment receives.
    EXPECT_EQ(stock->inventoryParams.m_receiverInventory, &GetDravonGlobalState().GetGlobalInventory());
}
} // namespace nightsetupstatetest
