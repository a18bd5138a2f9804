// The script rows of the game's delegate, its focus data and the campaign
// state through the real script host, with the program's delegate in a
// game state of the test's own: a real panel screen whose controllers
// record each opening, a real day-flow controller, the state's own input
// controller, the running scene's blackboard, the real achievement list on
// a recording store and real triggers in the program's entity manager.
#include "../../flow/DelegateTestSupport.h"
#include "../../flow/RecordingStore.h"
#include "../../ui/RecordingPanelScreen.h"
#include "../GameScriptHost.h"
#include "app/camera/CameraSubcontrollers.h"
#include "core/thread/BaseThread.h"
#include "core/thread/WorkerTable.h"
#include "filesystem/FileSystem.h"
#include "game/config/DravonWinterConfig.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/entities/DravonTriggerEntity.h"
#include "game/entities/DravonTriggerTemplates.h"
#include "game/flow/DravonAchievementList.h"
#include "game/flow/DravonFlowStateId.h"
#include "game/flow/DravonGameCamera.h"
#include "game/flow/DravonGameFlowController.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/flow/profile/DravonGamerProfile.h"
#include "game/flow/profile/DravonProfileBlobs.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "game/ui/input/DravonInputController.h"
#include "game/ui/panels/DravonUIPanelParams.h"
#include "scene/EntityManager.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace gamedelegatescriptrowstest
{
// The in-game state as the rows see it: the test's panel screen and day
// flow, and a plain input controller of its own.
class RowsGameState : public DravonGameStateBase
{
public:
    // The flow test reads the last vibration back through GetInputController(), so the state makes
    // its controller before any row can reach it.
    RowsGameState() : DravonGameStateBase("ScriptRowsGame") { CreatePlainInputController(); }
    void OnEnter() override {}
    void OnExit() override {}
    bool IsGameState() const override { return true; }
    DravonGameFlowController* GetFlowController() const override { return controller; }
    DravonUIScreenWithPanels* GetPanelScreen() const override { return panels; }

    // Both pointers are borrowed from the fixture. SetUp fills them before it makes this state
    // current, and TearDown takes the state off again before it destroys what they point to.
    DravonGameFlowController* controller = nullptr;
    DravonUIScreenWithPanels* panels = nullptr;
};

// An item whose story text its info box shows (text variants 4 and 7);
// made without a template, it reaches scripts under the class "Entity".
class LetterItem : public DravonItemEntity
{
public:
    // The box should show the first of the two variants: the info box table below expects 4 for
    // this item, where plain text opens with 2.
    LetterItem() { SetStoryString(NameString("Story/Letter"), 4, 7, nullptr); }
};

// Each test gets a cleared campaign, a new running scene and an initialised entity manager. The
// delegate and most of the state its rows write are shared by the whole program, so whatever a
// test switches on has to be undone in TearDown or the next test starts with it.
class DelegateScriptRows : public GameScriptHost
{
protected:
    void SetUp() override
    {
        GameScriptHost::SetUp();
        // PlaceCharacter hangs its entities below the manager's root entity, so this has to come
        // before the walker is made. If the assertion fails, gtest skips the test body but still
        // runs TearDown, which therefore copes with members that were never filled.
        ASSERT_TRUE(GetEntityManager().Init(Vector(-100.0f, -20.0f, -100.0f, 1.0f),
                                            Vector(100.0f, 20.0f, 100.0f, 1.0f), 8.0f));
        GetDravonGlobalState().Clear();
        DravonScene::StartNew();
        // The screen knows these five names and no others, which is what lets the first test ask
        // for 'NoSuchPanel' and expect nil.
        m_panels.Create({DravonGameDelegate::kMessageBoxPanel, DravonGameDelegate::kInfoBoxPanel,
                         DravonGameDelegate::kHeritageInfoBoxPanel, "Other", "Second"});
        m_controller = std::make_unique<DravonGameFlowController>(GetDravonGameDelegate());
        m_state.panels = m_panels.Get();
        m_state.controller = m_controller.get();
        // Made current last, when the panel screen and the flow controller are both in place, so
        // no call through the delegate meets a half-filled state.
        m_current = std::make_unique<delegatetest::ScopedCurrentState>(&m_state);
        m_letter.SetName("Letter");
        SetGlobal("letter", &m_letter);
        // An entity that is no item, for the rows that must refuse it. It stands at the origin,
        // inside the box of the trigger that PlacePorch makes.
        m_walker = PlaceCharacter("Walker", Vector(0.0f, 0.0f, 0.0f, 1.0f));
        SetGlobal("walker", m_walker);
        // Whatever the set-up itself recorded is dropped here, so CountCalls sees the test's own
        // calls alone.
        ClearGameSystemCalls();
    }
    void TearDown() override
    {
        DravonGameDelegate& delegate = GetDravonGameDelegate();
        // Scripts may have left the delegate in cutscene mode; the mode is left while the test's
        // state, panels and entities still exist.
        if (delegate.IsInCutsceneMode())
            delegate.ExitCutsceneMode();
        // A request the rows left behind is cancelled by a name no state has.
        delegate.RequestState("NoStateHasThisName");
        delegate.SetBulletproofCheatEnabled(false);
        // ToggleCheater flips the switch, so calling it without asking first would turn the cheat
        // on for the next test.
        if (delegate.IsCheater())
            delegate.ToggleCheater();
        // From here on the order is the reverse of the set-up: the current state goes first
        // because it points at the controller and the panel screen, which follow.
        m_current.reset();
        m_controller.reset();
        m_panels.Release();
        // Null in tests that never called PlacePorch. The trigger lets go of whoever is inside
        // while those entities still exist, before the scene and the entity manager are taken
        // down.
        if (m_trigger != nullptr)
            m_trigger->ExitAll();
        DravonScene::DestroyRunning();
        GetEntityManager().Close();
        // The flow test leaves the clocks at 2, so normal speed is set again here.
        GetGame().SetTimeMultiplier(1.0f, 0.0f);
        GetGame().SetGamepadInputBlocked(false);
        GetDravonGameCamera().SetBlocked(false);
        GetDravonGameCamera().ResetZoom();
        GetDravonGlobalState().Clear();
        // The day counter's changes write the diary's day stamps.
        GetDravonDiary().Clear();
        // This switch and the stories mode are reset one by one, as they are here and in the
        // campaign test, besides the Clear of the campaign state.
        GetDravonWinterConfig().m_debugWinter = false;
        SetDravonStoriesMode(false);
        ClearGameSystemCalls();
        GameScriptHost::TearDown();
    }

    static void SetGlobal(const char* name, ScriptObject* object)
    {
        // PushObject leaves the value on top of the Lua stack and lua_setglobal pops it, so the
        // stack is as high afterwards as before.
        g_luaWrapper.PushObject(object);
        lua_setglobal(g_luaWrapper.GetState(), name);
    }
    static DravonGameEntity* PlaceCharacter(const char* name, const Vector& position)
    {
        // No test deletes the character: it is handed to the entity tree by its parent, and the
        // returned pointer is for use until TearDown closes the entity manager.
        auto* character = new DravonGameEntity();
        character->SetEntityKind(DRAVON_TEMPLATE_GAMEENTITY);
        character->SetName(name);
        character->SetParent(GetEntityManager().GetRootEntity());
        character->SetGlobalPosition(position);
        return character;
    }
    // The trigger "Porch": a box of half size 4 round the origin.
    void PlacePorch()
    {
        Matrix location;
        location.LoadScale(4.0f);
        Entity* made = GetEntityManager()._CreateEntityInGame(&m_triggerTemplate, nullptr, location, 0,
                                                              SafePointer<Player>());
        m_trigger = DravonTriggerEntity::From(made);
        // A gtest ASSERT needs a function returning void, which is why the trigger is handed over
        // through m_trigger and not as a return value. From() may answer null, and the name must
        // not be set through that.
        ASSERT_NE(m_trigger, nullptr);
        m_trigger->SetName("Porch");
    }
    // How often `call` was recorded in the game-system call log.
    static long CountCalls(const char* call)
    {
        const std::vector<std::string> calls = delegatetest::CallsSince();
        // Entries must equal the whole text, class name included; a call that merely begins with
        // it is not counted.
        return std::count(calls.begin(), calls.end(), std::string(call));
    }
    // This is the screen's own list and not a copy, so every use sees the openings recorded up to
    // that moment.
    const DynarraySafe<DravonUIOpenedPanel>& Opened() const { return m_panels.GetOpenedPanels(); }

    // Declared first, destroyed last: the trigger uses it.
    DravonTriggerTemplate m_triggerTemplate;
    // Borrowed from the entity manager, and valid until TearDown closes it.
    DravonTriggerEntity* m_trigger = nullptr;
    RecordingPanelScreen m_panels;
    RowsGameState m_state;
    std::unique_ptr<DravonGameFlowController> m_controller;
    // Members are destroyed in reverse order, so even without TearDown's resets the state would
    // stop being current before the controller, the state object and the panels go.
    std::unique_ptr<delegatetest::ScopedCurrentState> m_current;
    LetterItem m_letter;
    DravonGameEntity* m_walker = nullptr;
};

// Opens two panels one after the other and follows the parameters, the returned elements, the
// visibility and the way back to the first panel.
TEST_F(DelegateScriptRows, PanelsOpenByNameWithTheScriptsParametersHidingThePanelTheyReplace)
{
    DravonUIMessageBoxParams params;
    params.m_mainText = NameString("Story/Warning");
    lua_State* state = g_luaWrapper.GetState();
    ASSERT_TRUE(PushLuaObject(state, &params, "DravonUIMessageBoxParams"));
    lua_setglobal(state, "box_params");

    // A nil parameter object is allowed: the panel opens, and the record below shows it without
    // message box parameters.
    ASSERT_TRUE(Run("first = gGameDelegate:OpenUIPanel('Other', nil)"));
    ASSERT_TRUE(Run("second = gGameDelegate:OpenUIPanel('Second', box_params)"));
    UIElement* other = m_panels.Get()->GetPanelByName("Other");
    UIElement* second = m_panels.Get()->GetPanelByName("Second");
    ASSERT_NE(other, nullptr);
    ASSERT_NE(second, nullptr);
    // Comparing addresses shows that the row hands the script the very panel element of the
    // screen.
    EXPECT_EQ(ObjectOf("first", "UIElement"), static_cast<ScriptObject*>(other));
    EXPECT_EQ(ObjectOf("second", "UIElement"), static_cast<ScriptObject*>(second));
    ASSERT_EQ(Opened().Size(), 2);
    EXPECT_EQ(Opened()[0].panelName, NameString("Other"));
    EXPECT_FALSE(Opened()[0].hasMessageBoxParams);
    EXPECT_EQ(Opened()[1].panelName, NameString("Second"));
    ASSERT_TRUE(Opened()[1].hasMessageBoxParams);
    EXPECT_EQ(Opened()[1].messageBoxParams.m_mainText, NameString("Story/Warning"));
    // The row's flag hides the panel it replaces at once.
    EXPECT_FALSE(other->IsVisible());
    EXPECT_TRUE(second->IsVisible());
    // Two openings so far; the call with an unknown name comes after this line and is not part of
    // the number.
    EXPECT_EQ(CountCalls("DravonGameDelegate::OpenUIPanel"), 2);
    EXPECT_EQ(Text("tostring(gGameDelegate:GetGameOverlayScreen() == first:GetParent())"), "true");

    // Closing activates the panel below again.
    ASSERT_TRUE(Run("gGameDelegate:PopUIPanel()"));
    EXPECT_EQ(GetDravonGameDelegate().GetActivePanelName(), NameString("Other"));
    // An unknown panel is answered with nil and raises no script error. tostring() turns that nil
    // into the text compared here.
    EXPECT_EQ(Text("tostring(gGameDelegate:OpenUIPanel('NoSuchPanel'))"), "nil");
}

// The item form needs the delegate as self and an item as the one argument; anything else falls to
// the text form. So a number opens the box with the text "7", while nil, a table or the walker
// opens nothing.
TEST_F(DelegateScriptRows, ShowInfoBoxTakesTheItemFormOnlyForExactlyTheDelegateAndAnItem)
{
    const struct
    {
        const char* call;
        const char* panel; // null: nothing opens
        const char* mainText;
        // Plain text starts at variant 2, the letter at its own 4. Cases that open nothing leave 0
        // here, which is never compared.
        i32 firstVariant;
        bool takable = false;
    } cases[] = {
        {"gGameDelegate:ShowInfoBox('Story/Hint')", "InfoBox", "Story/Hint", 2},
        {"gGameDelegate:ShowInfoBox(letter)", "InfoBox", "Story/Letter", 4},
        // A further argument sends the call to the text form, where an
        // object is no text.
        {"gGameDelegate:ShowInfoBox(letter, 'Story/Hint')", nullptr, nullptr, 0},
        {"gGameDelegate:ShowInfoBox(7)", "InfoBox", "7", 2},
        {"gGameDelegate:ShowInfoBox(nil)", nullptr, nullptr, 0},
        {"gGameDelegate:ShowInfoBox()", nullptr, nullptr, 0},
        {"gGameDelegate:ShowInfoBox(walker)", nullptr, nullptr, 0},
        {"gGameDelegate:ShowInfoBox({})", nullptr, nullptr, 0},
        {"gGameDelegate:ShowInfoBoxRaw('Story/Hint', 'Story/Hint')", nullptr, nullptr, 0},
        {"gGameDelegate:ShowSimpleMessageBox('Story/Warning', 'UI/Buttons/Ok')", "MessageBox",
         "Story/Warning", 2},
        {"gGameDelegate:ShowHeritageInfoBox(letter, true)", "InfoBox_Heritage", "Story/Letter", 4, true},
        {"gGameDelegate:ShowHeritageInfoBox(walker, true)", nullptr, nullptr, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.call);
        // Without this, the openings of earlier cases would still be in the list and the sizes 0
        // and 1 below would mean nothing.
        m_panels.ClearOpenedPanels();
        // Asserted for the refusing cases too: wrong arguments open no panel, but they do not stop
        // the script.
        ASSERT_TRUE(Run(c.call));
        if (c.panel == nullptr)
        {
            EXPECT_EQ(Opened().Size(), 0);
            // Nothing was recorded, so there is no first entry for the checks below to read.
            continue;
        }
        ASSERT_EQ(Opened().Size(), 1);
        EXPECT_EQ(Opened()[0].panelName, NameString(c.panel));
        ASSERT_TRUE(Opened()[0].hasMessageBoxParams);
        EXPECT_EQ(Opened()[0].messageBoxParams.m_mainText, NameString(c.mainText));
        EXPECT_EQ(Opened()[0].messageBoxParams.m_textVariantFirst, c.firstVariant);
        EXPECT_EQ(Opened()[0].messageBoxParams.m_heritageTakable, c.takable);
    }
    // The overload test also asks for the delegate: another object fails
    // it and then the text form's own self check.
    m_panels.ClearOpenedPanels();
    // The dot passes the diary as self. Unlike the wrong arguments in the table, a wrong self is a
    // script error, so Run has to fail.
    EXPECT_FALSE(Run("gGameDelegate.ShowInfoBox(gDravonDiary, letter)"));
    EXPECT_EQ(Opened().Size(), 0);
}

// Runs one script case and then reads the outcome from the C++ side: the transition block, the
// paused clock, the vibration and the speed.
TEST_F(DelegateScriptRows, FlowRowsReachTheDayFlowTheClocksTheInputAndTheBlackboard)
{
    LogCapture log;
    // The shelter's day: the day flow runs its day step there.
    PlaceCharacter("Home", Vector(50.0f, 0.0f, 50.0f, 1.0f));
    // The script case expects a running day, so the state changes before it runs, and "Home" is
    // placed before the change.
    m_controller->ChangeState(DRAVONFLOWSTATE_DAY);
    EXPECT_EQ(RunCase("flow/GameDelegate", "flow_services"), "");
    EXPECT_TRUE(m_controller->IsSceneTransitionBlocked());
    EXPECT_TRUE(GetDravonGlobalState().IsGameClockPaused());
    // Three strengths from the script, 0 as the fourth value.
    const DravonInputController::VibrationValues& vibration =
        m_state.GetInputController()->GetLastVibration();
    // Exact comparison is fine here: 0.25, 0.5 and 0.75 have exact binary forms, so nothing is
    // rounded between Lua's double and the float.
    EXPECT_EQ(vibration.left, 0.25f);
    EXPECT_EQ(vibration.right, 0.5f);
    EXPECT_EQ(vibration.third, 0.75f);
    EXPECT_EQ(vibration.seconds, 0.0f);
    EXPECT_EQ(CountCalls("DravonInputController::Vibrate"), 1);
    // 2 was taken; the speeds the clocks cannot run at after it were not.
    EXPECT_EQ(GetGame().GetTimeMultiplier(), 2.0f);
    // One line for each refused speed, three in all; the accepted 2 logs none.
    EXPECT_EQ(log.Count("SetTimeMultiplier: time multiplier"), 3);
}

TEST_F(DelegateScriptRows, TheDebugSwitchesAndTheStoryValuesAnswerAsTheyWereSet)
{
    EXPECT_EQ(RunCase("flow/GameDelegate", "switches_and_values"), "");
    // Before a name is set the row gives nil, which shows as <nil> here because no tostring() is
    // wrapped round the call.
    EXPECT_EQ(Text("gGameDelegate:GetTimelineName()"), "<nil>");
    GetDravonGlobalState().GetGameSetup().SetTimelineName(NameString("ZK_Story2"));
    EXPECT_EQ(Text("gGameDelegate:GetTimelineName()"), "ZK_Story2");
    // Both values were written by the script case above; the negative one is kept as it is and not
    // raised to 0.
    EXPECT_EQ(GetDravonGlobalState().m_zk1VirelleCure, 2);
    EXPECT_EQ(GetDravonGlobalState().m_zk1VirelleFeed, -1);
}

// Four unlock calls, one with a listed id: the store may hear of that one alone, and the others
// end in a log line.
TEST_F(DelegateScriptRows, OnlyIdsOfTheAchievementListReachTheStore)
{
    achievementtest::RecordingStore store;
    DravonAchievementList& achievements = GetDravonAchievementList();
    achievements.SetStoreService(&store);
    achievements.BuildList();
    // Calls the store received while the list was built must not count as unlocks.
    store.calls.clear();
    LogCapture log;

    EXPECT_TRUE(Run("gGameDelegate:UnlockAchievement('ESCAPE')"));
    EXPECT_TRUE(Run("gGameDelegate:UnlockAchievement('NOT_AN_ACHIEVEMENT')"));
    EXPECT_TRUE(Run("gGameDelegate:UnlockAchievement(nil)"));
    EXPECT_TRUE(Run("gGameDelegate:UnlockAchievement(gDravonDiary)"));
    // Asked while the list still exists. The list is then destroyed and the local store detached
    // before the checks, so the program keeps no pointer to it after the test.
    const bool escapeUnlocked = achievements.IsUnlocked("ESCAPE");
    achievements.DestroyList();
    achievements.SetStoreService(nullptr);

    EXPECT_TRUE(escapeUnlocked);
    EXPECT_EQ(store.CountCalls("SetAchievement ESCAPE"), 1);
    // Counts every call that begins with "SetAchievement ", whatever the id, so an unlock under
    // some other id would raise the number above 1.
    EXPECT_EQ(std::count_if(store.calls.begin(), store.calls.end(),
                            [](const std::string& call) { return call.rfind("SetAchievement ", 0) == 0; }),
              1);
    EXPECT_EQ(log.Count("Achievement NOT_AN_ACHIEVEMENT not found - cannot unlock"), 1);
    // Both nil and the diary object arrive as an empty id, hence the two spaces in the text and
    // the count of 2.
    EXPECT_EQ(log.Count("Achievement  not found - cannot unlock"), 2);
}

// Needs a real profile on disk, so the test mounts a temporary project directory and runs a save
// worker of its own.
TEST_F(DelegateScriptRows, TheLoggedInProfileReachesScriptsUnderItsScriptClass)
{
    testsupport::TempHome home;
    const std::string project = home.Path() + "/project";
    std::filesystem::create_directories(project);
    ASSERT_TRUE(FileSystem::Get().MountDirectory("project", project.c_str()));
    BaseThread worker{kResourceManagerWorker};
    ASSERT_TRUE(worker.Start());
    // The worker is a local that is already running when it is handed over; it has to be taken
    // back before the test returns.
    GamerProfile::SetSaveWorker(&worker);
    DravonGameDelegate& delegate = GetDravonGameDelegate();
    // The login is tried only if the profile could be added. The result is kept and asserted after
    // the clean-up.
    const bool loggedIn = delegate.AddProfile("RowsPlayer") && delegate.LogIn("RowsPlayer", 0);
    LogCapture log;

    const std::string type = Text("tolua.type(gGameDelegate:GetLoggedInProfile())");
    const bool fetched = Run("rows_profile = gGameDelegate:GetLoggedInProfile()");
    void* profile = ObjectOf("rows_profile", "VCDravonGamerProfile");
    const bool printed = Run("gGameDelegate:GetLoggedInProfile():PrintGameHistory()");
    // Cast to the script class before it becomes a void pointer: with several base classes the
    // address of a base can differ from that of the class scripts see, and the comparison would
    // fail.
    void* expected = dynamic_cast<VCDravonGamerProfile*>(delegate.GetLoggedInProfile());

    // All answers are in locals by now. An ASSERT returns at once, so the clean-up stands before
    // the first one; otherwise the program would keep a pointer to the dead local worker and the
    // mounted directory.
    delegate.CloseProfileList();
    worker.Stop();
    GamerProfile::SetSaveWorker(nullptr);
    FileSystem::Get().UnmountAll();
    ASSERT_TRUE(loggedIn);
    EXPECT_EQ(type, DravonGamerProfile::kScriptClassName);
    EXPECT_TRUE(fetched);
    // Guards the next line, which two null pointers would also satisfy.
    EXPECT_NE(expected, nullptr);
    EXPECT_EQ(profile, expected);
    EXPECT_TRUE(printed);
    EXPECT_TRUE(log.Contains("GAME HISTORY"));
}

TEST_F(DelegateScriptRows, TriggerQueriesNameTheTriggerFirst)
{
    PlacePorch();
    // The porch reaches 4 units from the origin, so x = 30 is well outside it, while the walker at
    // 0 is inside.
    SetGlobal("far", PlaceCharacter("Far", Vector(30.0f, 0.0f, 0.0f, 1.0f)));
    EXPECT_EQ(RunCase("flow/GlobalState", "triggers"), "");
}

TEST_F(DelegateScriptRows, TheCampaignStateRowsReadItsSwitchesAndDays)
{
    DravonGlobalState& campaign = GetDravonGlobalState();
    struct Case
    {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture; each gets the
        // campaign as its argument.
        void (*arrange)(DravonGlobalState&);
        const char* expression;
        const char* expected;
    };
    const Case cases[] = {
        {"a summer", [](DravonGlobalState&) {}, "gDravonGlobalState:GetIsWinter()", "false"},
        {"a winter", [](DravonGlobalState& c) { c.SetWinter(true, false); },
         "gDravonGlobalState:GetIsWinter()", "true"},
        {"the debug winter", [](DravonGlobalState&) { GetDravonWinterConfig().m_debugWinter = true; },
         "gDravonGlobalState:GetIsWinter()", "true"},
        {"the day a game was continued on",
         [](DravonGlobalState& c)
         {
             // MarkLoadedDay takes no day and works from the current one, so the day is set first.
             // Marked on day 5, the row answers false on 5, true on 6 and false again on 7: it
             // holds for exactly one day after the loaded one.
             c.SetCurrentDay(5);
             c.MarkLoadedDay();
         },
         "gDravonGlobalState:IsJustLoadedGame()", "false"},
        {"the day after",
         [](DravonGlobalState& c)
         {
             c.SetCurrentDay(5);
             c.MarkLoadedDay();
             c.SetCurrentDay(6);
         },
         "gDravonGlobalState:IsJustLoadedGame()", "true"},
        {"two days after",
         [](DravonGlobalState& c)
         {
             c.SetCurrentDay(5);
             c.MarkLoadedDay();
             c.SetCurrentDay(7);
         },
         "gDravonGlobalState:IsJustLoadedGame()", "false"},
        {"a shelter move", [](DravonGlobalState& c) { c.SetShelterScene(NameString("NewShelter")); },
         "gDravonGlobalState:IsJustShelterChanged()", "true"},
        {"no shelter move", [](DravonGlobalState&) {}, "gDravonGlobalState:IsJustShelterChanged()", "false"},
        {"a story episode", [](DravonGlobalState&) { SetDravonStoriesMode(true); },
         "gDravonGlobalState:IsStoriesMode()", "true"},
        {"the campaign", [](DravonGlobalState&) {}, "gDravonGlobalState:IsStoriesMode()", "false"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case starts as a summer campaign. The debug winter and the stories mode are set
        // back separately, or the case that turned one on would decide the answers of later cases.
        campaign.Clear();
        GetDravonWinterConfig().m_debugWinter = false;
        SetDravonStoriesMode(false);
        c.arrange(campaign);
        EXPECT_EQ(Text((std::string("tostring(") + c.expression + ")").c_str()), c.expected);
    }
    // The last table case left its state behind, and the script case is to start from a cleared
    // campaign.
    campaign.Clear();
    EXPECT_EQ(RunCase("flow/GlobalState", "queries"), "");
}

TEST_F(DelegateScriptRows, HostileCallsRaiseScriptErrorsOrAnswerNeutrally)
{
    // The trigger has to exist before the script cases run, so that a call can name a real one
    // along with its bad arguments.
    PlacePorch();
    LogCapture log;
    EXPECT_EQ(RunCase("flow/Hostile", "delegate"), "");
    EXPECT_EQ(RunCase("flow/Hostile", "focus_data"), "");
    EXPECT_EQ(RunCase("flow/Hostile", "global_state"), "");
}
} // namespace gamedelegatescriptrowstest
