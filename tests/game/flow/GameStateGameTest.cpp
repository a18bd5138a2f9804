// The "Game" state over the project's built sample data: what a stay builds
// and puts on the game's UI screen stack, the flow it begins in the shelter
// and at a location, the input controller of each input mode, the input
// step's conditions, and a second stay that starts afresh.
#include "app/game/Game.h"
#include "DelegateTestSupport.h"
#include "game/flow/DravonFlowStateId.h"
#include "game/flow/DravonGameFlowController.h"
#include "game/flow/DravonGameStateGame.h"
#include "game/flow/DravonGameStateMenu.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonLocationPackConfig.h"
#include "game/shelter/DravonScene.h"
#include "game/ui/DravonUIScreenCinematicsSequences.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/input/DravonGamepadGameInputController.h"
#include "game/ui/input/DravonMouseGameInputController.h"
#include "game/ui/panels/DravonUIMessageBox.h"
#include "game/ui/panels/DravonUIPanelCrafting.h"
#include "game/ui/panels/DravonUIPanelInGameMenu.h"
#include "rendercore/RenderTaskStream.h"
#include "resources/templates/EntityTemplateStub.h"
#include "scene/entities/Entity.h"
#include "sequences/SequenceSystem.h"
#include "support/BuiltDataFixture.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"
#include "ui/UIElement.h"
#include "ui/UIScreenStack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{
using delegatetest::CallsSince;

// Runs one DravonGameStateGame against built data, a scripted input and the real game object. The
// tests call the state's steps themselves, in the order OnEnter, OnStart, OnStop, OnExit, which
// lets them check what each step adds or takes away.
class GameStateStay : public BuiltDataFixture
{
protected:
    void SetUp() override
    {
        // Comes first because the state's panels are built from recipes in this data.
        BuildAndMount(testsupport::DataSourceDir());
        GetDravonGameDelegate().SetInput(&m_input);
        GetGame().GetUIScreenStack().Clear(false);
        // A running cinematic sequence blocks the flow's input: none is
        // running when a stay begins.
        SequenceSystem::GetInstance().Clear();
        ClearGameSystemCalls();
    }
    // Leaves the state while the scene, the input and the mounted data still exist, then takes
    // those down, with the base fixture's part last. Tests that have already called OnExit get a
    // second call here.
    void TearDown() override
    {
        m_state.OnExit();
        DravonScene::DestroyRunning();
        Manager.SetSceneFileName(nullptr);
        GetGame().GetUIScreenStack().Clear(false);
        // The delegate holds a pointer to a member of this fixture, so it has to let go before the
        // fixture is destroyed.
        GetDravonGameDelegate().SetInput(nullptr);
        RenderTaskStream::FlushTasks(true);
        ClearGameSystemCalls();
        BuiltDataFixture::TearDown();
    }

    // The scene file `name` loaded: its running scene object over what the
    // test put in the entity manager.
    void StartScene(const char* name)
    {
        Manager.SetSceneFileName(name);
        DravonScene::StartNew(NameString(name));
    }
    // An entity of the running scene named `name`.
    Entity* AddNamedEntity(const char* name)
    {
        Entity* entity = Manager.CreateEntity("HelperObjects/Empty", Manager.GetRootEntity(), Matrix(), 0);
        if (entity != nullptr)
            entity->SetName(name);
        return entity;
    }
    // A copy of the stack from bottom to top, so that a whole arrangement can be compared at once;
    // the last entry is the topmost screen.
    std::vector<UIScreen*> Stack() const
    {
        std::vector<UIScreen*> screens;
        const UIScreenStack& stack = GetGame().GetUIScreenStack();
        for (i32 i = 0; i < stack.GetScreenCount(); ++i)
            screens.push_back(stack.GetScreen(i));
        return screens;
    }

    delegatetest::ScriptedInput m_input;
    DravonGameStateGame m_state{"Game"};
};

TEST_F(GameStateStay, AStayInTheShelterStacksHudCinematicsAndPanelsAndLeavesNothingBehind)
{
    // "Home" is what makes the scene a shelter for the state: with it IsScavenge is false before
    // the flow begins, without it, as in the Warehouse test, it is true.
    ASSERT_NE(AddNamedEntity("Home"), nullptr);
    StartScene("Shelter");
    EXPECT_EQ(m_state.GetFlowController(), nullptr);
    m_state.OnEnter();

    // OnEnter already builds all three screens, but at this point just the panel screen is on the
    // stack. The HUD and the cinematics join it in OnStart.
    DravonUIScreenWithPanels* panels = m_state.GetPanelScreen();
    DravonUIScreenInGame* hud = m_state.GetInGameScreen();
    DravonUIScreenCinematicsSequences* cinematics = m_state.GetCinematicsScreen();
    ASSERT_NE(panels, nullptr);
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(cinematics, nullptr);
    ASSERT_NE(m_state.GetFlowController(), nullptr);
    EXPECT_TRUE(m_state.GetFlowController()->IsInitialised());
    EXPECT_EQ(Stack(), (std::vector<UIScreen*>{panels})) << "the screens wait for the scene";
    // The sample has the cinematics and headquarters recipes; a panel whose
    // recipe is missing is left out.
    EXPECT_NE(panels->GetPanelByName("Cinematics"), nullptr);
    EXPECT_NE(panels->GetPanelByName("Headquarters"), nullptr);
    EXPECT_EQ(panels->GetPanelByName("Outro"), nullptr);
    EXPECT_FALSE(m_state.IsScavenge()) << "the shelter, before the flow has begun";

    // Created after OnEnter, so the count below covers what OnStart logs.
    LogCapture log;
    m_state.OnStart();
    // OnStart puts the HUD and the cinematics underneath, and the panel screen that was there
    // before ends up on top.
    EXPECT_EQ(Stack(), (std::vector<UIScreen*>{hud, cinematics, panels}));
    EXPECT_EQ(m_state.GetFlowController()->GetCurrentStateId(), DRAVONFLOWSTATE_SCAVENGE);
    EXPECT_EQ(log.Count("[DRAVONFLOWSTATE_SCAVENGE] OnEnter"), 1) << log.All();
    EXPECT_TRUE(CallsSince("DravonGlobalState::AddLocationState").empty()) << "the shelter is no location";
    EXPECT_NE(dynamic_cast<DravonMouseGameInputController*>(m_state.GetInputController()), nullptr);
    const std::vector<std::string> calls = CallsSince("DravonInputController::Init");
    // Has to stop the test on an empty list, because back() on an empty vector is undefined.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "DravonInputController::ResetInputMode") << "the controller reset last";

    m_state.OnStop();
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(m_state.GetFlowController()->GetCurrentStateId(), DRAVONFLOWSTATE_NONE);

    // The raw pointers are still usable here: OnStop took the screens off the stack, and it is
    // OnExit that releases them. The watches must therefore be made before OnExit.
    SafePointer<DravonUIScreenInGame> hudWatch(hud);
    SafePointer<DravonUIScreenCinematicsSequences> cinematicsWatch(cinematics);
    SafePointer<DravonUIScreenWithPanels> panelsWatch(panels);
    m_state.OnExit();
    EXPECT_EQ(m_state.GetInGameScreen(), nullptr);
    EXPECT_EQ(m_state.GetCinematicsScreen(), nullptr);
    EXPECT_EQ(m_state.GetPanelScreen(), nullptr);
    EXPECT_EQ(m_state.GetFlowController(), nullptr);
    EXPECT_EQ(m_state.GetInputController(), nullptr);
    EXPECT_EQ(hudWatch.Get(), nullptr);
    EXPECT_EQ(cinematicsWatch.Get(), nullptr);
    EXPECT_EQ(panelsWatch.Get(), nullptr);
}

TEST_F(GameStateStay, AScreenAScriptShowedBeforeTheSceneStartedStaysBetweenTheCinematicsAndThePanels)
{
    ASSERT_NE(AddNamedEntity("Home"), nullptr);
    StartScene("Shelter");
    m_state.OnEnter();
    auto* scripted = new UIScreen();
    // The stack now holds the panel screen and this one. OnStart has to slip two screens below it
    // and bring the panels above it.
    GetGame().SetActiveUIScreen(scripted);
    m_state.OnStart();
    EXPECT_EQ(Stack(), (std::vector<UIScreen*>{m_state.GetInGameScreen(), m_state.GetCinematicsScreen(),
                                               scripted, m_state.GetPanelScreen()}));
    m_state.OnStop();
    // Stopping empties the whole stack, including the screen that the state did not make.
    EXPECT_TRUE(Stack().empty());
    // The state doesn't own this screen, so the test that made it releases it.
    scripted->Release();
}

TEST_F(GameStateStay, StartedInTheStartUpSceneTheFlowBeginsWithTheFirstSceneLoaded)
{
    // The program's start, before any scene file: the Shelter is loaded by
    // the first switch.
    m_state.OnEnter();
    // With no scene loaded, neither OnStart nor the first scene switch may begin the flow; its
    // state stays NONE until a scene has been started.
    m_state.OnStart();
    m_state.OnAfterSwitchScene(); // the start-up's scene start
    EXPECT_EQ(m_state.GetFlowController()->GetCurrentStateId(), DRAVONFLOWSTATE_NONE);
    EXPECT_TRUE(CallsSince("DravonGlobalState::AddLocationState").empty());

    ASSERT_NE(AddNamedEntity("Home"), nullptr);
    StartScene("Shelter");
    // Starts capturing just before the switch that begins the flow, so each state entry can be
    // counted from zero.
    LogCapture log;
    m_state.OnAfterSwitchScene();
    // The begin enters the night's state and the scene-loaded step that
    // follows it hands the shelter over to the before-day sequence.
    EXPECT_EQ(m_state.GetFlowController()->GetCurrentStateId(), DRAVONFLOWSTATE_INTROMOCKUP);
    // Both counts are needed: the final state alone would not show that the flow passed through
    // SCAVENGE on its way to INTROMOCKUP within this single call.
    EXPECT_EQ(log.Count("[DRAVONFLOWSTATE_SCAVENGE] OnEnter"), 1);
    EXPECT_EQ(log.Count("[DRAVONFLOWSTATE_INTROMOCKUP] OnEnter"), 1);
    m_state.OnAfterSwitchScene();
    EXPECT_EQ(log.Count("[DRAVONFLOWSTATE_SCAVENGE] OnEnter"), 1) << "begun once; later switches only notify";
    m_state.OnStop();
}

TEST_F(GameStateStay, AtALocationTheCampaignKeepsItsStateAndTheFlowAsksForTheNight)
{
    // This pack lives in the global state and outlasts the test. It is emptied before use and
    // again below, and no ASSERT stands between filling and emptying, so a failed check can't
    // leave the entry behind.
    DravonLocationPackConfig& pack = GetDravonGlobalState().GetGameSetup().m_locationPackConfig;
    pack.m_entries.Free();
    // Grow's result is used as the index of the added entry, which carries the same name as the
    // scene started next. That match is what makes the scene a location.
    pack.m_entries[pack.m_entries.Grow(1, true)].m_name = NameString("Warehouse");
    StartScene("Warehouse");
    m_state.OnEnter();
    EXPECT_TRUE(m_state.IsScavenge()) << "a scene without \"Home\", before the flow has begun";
    m_state.OnStart();
    pack.m_entries.Free();
    // The opposite of the shelter test, where the same start records no AddLocationState call.
    EXPECT_FALSE(CallsSince("DravonGlobalState::AddLocationState").empty());
    EXPECT_EQ(m_state.GetFlowController()->GetCurrentStateId(), DRAVONFLOWSTATE_ASKFORSCAVENGE);
    EXPECT_TRUE(m_state.GetFlowController()->IsBegunAtLocation());
    m_state.OnStop();
}

TEST_F(GameStateStay, EachInputModeGetsItsControllerAndOnlyTheGamepadHidesTheMenuButton)
{
    m_state.OnEnter();
    DravonUIScreenInGame* hud = m_state.GetInGameScreen();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->GetContentRoot(), nullptr);
    auto* menuButton = new UIElement();
    menuButton->SetName("MenuButton");
    hud->GetContentRoot()->AddChild(menuButton);
    // Makes sure a lookup by name finds the test's own button, since its visibility is what every
    // row below checks.
    ASSERT_EQ(hud->FindHUDElement("MenuButton"), menuButton);

    struct Case
    {
        u32 mode;
        const char* controller; // null: none
        bool menuButtonShown;
    };
    // The order of the rows matters. Mode 4 follows mode 0, so the button must come back after
    // being hidden. Modes 0 and 3 share a controller class but differ in the button, which shows
    // that visibility follows the mode and not the controller. Mode 9 comes after a row with a
    // controller, so that one has to be dropped.
    const Case cases[] = {
        {1, typeid(DravonMouseGameInputController).name(), true},
        {0, typeid(DravonGamepadGameInputController).name(), false},
        {4, typeid(DravonTouchGameInputController).name(), true},
        // The keyboard and the directional pad drive the pointer and the pad
        // controllers: no mode keeps a released one.
        {2, typeid(DravonMouseGameInputController).name(), true},
        {3, typeid(DravonGamepadGameInputController).name(), true},
        {9, nullptr, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        ClearGameSystemCalls();
        m_state.OnInputModeChanged(c.mode);
        DravonInputController* controller = m_state.GetInputController();
        if (c.controller == nullptr)
        {
            EXPECT_EQ(controller, nullptr);
        }
        else
        {
            ASSERT_NE(controller, nullptr);
            // Compares the exact dynamic type, where a dynamic_cast would also accept a derived
            // class. GetClassName can't be used to tell the kinds apart, as it gives the same base
            // name for all of them.
            EXPECT_STREQ(typeid(*controller).name(), c.controller);
            EXPECT_STREQ(static_cast<DravonGameInputController*>(controller)->GetClassName(),
                         "DravonGameInputController");
            // Just Init and no ResetInputMode: here each mode with a controller gets a newly made
            // one, unlike the base state, which keeps and resets its single controller.
            EXPECT_EQ(CallsSince(), (std::vector<std::string>{"DravonInputController::Init"}));
        }
        EXPECT_EQ(menuButton->IsVisibleFlag(), c.menuButtonShown);
    }
}

TEST_F(GameStateStay, ThePointerWaitsWhileAShownScreenCapturesInput)
{
    ASSERT_NE(AddNamedEntity("Home"), nullptr);
    StartScene("Shelter");
    m_state.OnEnter();
    m_state.OnStart();
    ClearGameSystemCalls();
    m_state.ProcessInput();
    // The panel screen is on the stack by now but not shown, so it doesn't hold the pointer back.
    EXPECT_EQ(CallsSince("DravonInputController::ProcessPointer").size(), 1u)
        << "nothing shown over the scene";

    // Shows the screen without opening a panel, so the capture has to come from the screen itself.
    m_state.GetPanelScreen()->Show();
    ClearGameSystemCalls();
    m_state.ProcessInput();
    EXPECT_TRUE(CallsSince("DravonInputController::ProcessPointer").empty())
        << "the panel screen takes the input";
    m_state.OnStop();
}

TEST_F(GameStateStay, TheFlowRunsOnTheGameplayClockAndItsPausedStepWhileItStands)
{
    ASSERT_NE(AddNamedEntity("Home"), nullptr);
    StartScene("Shelter");
    m_state.OnEnter();
    m_state.OnStart();
    DravonGameDelegate& delegate = GetDravonGameDelegate();
    // The pulse serves as a probe for which step ran: a normal update leaves it on, the paused
    // step turns it off.
    delegate.SetLightingPulse(true);
    m_state.Update();
    EXPECT_TRUE(delegate.IsLightingPulsing()) << "the running flow leaves the lighting alone";

    // The pause covers exactly one update and is lifted before the check, because the game object
    // is shared with other tests.
    GetGame().PauseGameplay(true);
    m_state.Update();
    GetGame().PauseGameplay(false);
    EXPECT_FALSE(delegate.IsLightingPulsing()) << "the paused step clears the pulse";
    m_state.OnStop();
}

TEST_F(GameStateStay, ASecondStayRegistersFreshPanelsOnAFreshScreen)
{
    m_state.OnEnter();
    // Watches and not addresses, because a new object may be given the address of a freed one;
    // comparing old and new pointers would prove nothing.
    SafePointer<DravonUIScreenWithPanels> firstScreen(m_state.GetPanelScreen());
    SafePointer<UIElement> firstPanel(firstScreen->GetPanelByName("Cinematics"));
    SafePointer<DravonUIScreenInGame> firstHud(m_state.GetInGameScreen());
    ASSERT_NE(firstPanel.Get(), nullptr);
    m_state.OnStart();
    m_state.OnStop();
    m_state.OnExit();
    EXPECT_EQ(firstScreen.Get(), nullptr);
    EXPECT_EQ(firstPanel.Get(), nullptr);
    EXPECT_EQ(firstHud.Get(), nullptr);

    m_state.OnEnter();
    ASSERT_NE(m_state.GetPanelScreen(), nullptr);
    UIElement* panel = m_state.GetPanelScreen()->GetPanelByName("Cinematics");
    ASSERT_NE(panel, nullptr);
    // One set of panels: each panel the sample has a recipe for, once.
    std::vector<std::string> names;
    // Walks the screen's direct children, each of which stands for one registered panel.
    for (UIElement* child = m_state.GetPanelScreen()->GetFirstChild(); child != nullptr;
         child = child->GetNextSibling())
        names.emplace_back(child->GetName().c_str());
    std::vector<std::string> distinct = names;
    // unique drops only neighbouring repeats, so the names are sorted first. For example A, B, A
    // becomes A, A, B and shrinks to two names against three, which would fail the check.
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    EXPECT_EQ(distinct.size(), names.size()) << "a panel registered twice";
    // Ties the two sides together: as many child elements as controllers, so no panel lacks one
    // and no controller is left from the first stay.
    EXPECT_EQ(names.size(), static_cast<size_t>(m_state.GetPanelScreen()->GetControllerCount()));
    // The rows' own panel kinds.
    DravonUIScreenWithPanels& screen = *m_state.GetPanelScreen();
    // The cast gives null both for a missing controller and for one of another class, so one check
    // covers both.
    EXPECT_NE(dynamic_cast<DravonUIPanelInGameMenu*>(screen.GetPanelController("InGameMenu")), nullptr);
    EXPECT_NE(dynamic_cast<DravonUIPanelCrafting*>(screen.GetPanelController("Crafting")), nullptr);
    for (const char* box :
         {"InfoBox", "InfoBox_Heritage", "MessageBox", "MessageBox2", "InfoBoxAnn", "InfoBoxHFSequel"})
        EXPECT_NE(dynamic_cast<DravonUIMessageBox*>(screen.GetPanelController(box)), nullptr) << box;
    EXPECT_NE(m_state.GetInGameScreen(), nullptr);
}

// Reads the static tables alone, so it needs neither the fixture nor any built data.
TEST(GameStateResources, TheSequelInfoBoxHasOneRecipeNameInBothStatesAndTheReport)
{
    const char* gameRecipe = nullptr;
    for (const DravonGamePanelRow& row : DravonGameStateGame::kPanelRows)
    {
        if (std::string(row.panelName) == "InfoBoxHFSequel")
            gameRecipe = row.recipeName;
    }
    const char* menuRecipe = nullptr;
    for (const DravonMenuPanelRow& row : DravonGameStateMenu::kPanelRows)
    {
        if (std::string(row.panelName) == "InfoBoxHFSequel")
            menuRecipe = row.recipeName;
    }
    // Both lookups stay null when no row matches. EXPECT_STREQ treats two null pointers as equal,
    // so without these asserts the test would pass with the panel missing from both tables.
    ASSERT_NE(gameRecipe, nullptr);
    ASSERT_NE(menuRecipe, nullptr);
    EXPECT_STREQ(gameRecipe, menuRecipe);
    int reported = 0;
    for (const char* name : DravonGameStateGame::kReportedTemplates)
    {
        // Must stop the test on a null entry, because building a std::string from null is
        // undefined.
        ASSERT_NE(name, nullptr) << "every reported entry is filled";
        // Compares the text and not the pointer, so equal names count even when they are stored
        // separately. The total must be exactly 1: 0 would mean the recipe is not reported, 2 that
        // it is listed twice.
        reported += std::string(name) == gameRecipe ? 1 : 0;
    }
    EXPECT_EQ(reported, 1);
}
} // namespace
