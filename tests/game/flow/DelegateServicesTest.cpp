// The delegate's services for scripts and game systems on a delegate of the
// test's own: outside any state, in a menu state and in the in-game state
// (a real day-flow controller, a real panel screen with recording
// controllers, the sample's in-game screen); the message and info boxes,
// the NPC's speech window, cutscene mode, the pause toggle, the fast
// forward and the running scene's blackboard texts.
#include "../entities/RecordingComponent.h"
#include "DelegateTestSupport.h"
#include "app/camera/CameraSubcontrollers.h"
#include "app/delegate/GameDelegate.h"
#include "app/game/Game.h"
#include "game/characters/DravonNPCSpeechWindowData.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonCameraLimiterTemplate.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonFlowStateId.h"
#include "game/flow/DravonGameCamera.h"
#include "game/flow/DravonGameFlowController.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "game/ui/RecordingPanelScreen.h"
#include "game/ui/input/DravonInputController.h"
#include "game/ui/panels/DravonUIPanelParams.h"
#include "input/InputKeys.h"
#include "rendercore/RenderTaskStream.h"
#include "support/BuiltDataFixture.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace delegateservicestest
{
using delegatetest::CallsSince;

// A top-level state that hands the delegate the screens and controller the
// test made; `inGame` makes it the in-game state.
class ServicesState : public DravonGameStateBase
{
public:
    // The plain input controller is made here, so each state has one of its own, and the tests can
    // tell from the delegate's answer which state it asked.
    ServicesState(const char* name, bool inGame) : DravonGameStateBase(name), m_inGame(inGame)
    {
        CreatePlainInputController();
    }
    void OnEnter() override {}
    void OnExit() override {}
    bool IsGameState() const override { return m_inGame; }
    // Answers whatever the fixture stored. SetUp gives a controller to the game state only, so the
    // menu state keeps answering null and the delegate finds no day flow there.
    DravonGameFlowController* GetFlowController() const override { return controller; }
    DravonUIScreenWithPanels* GetPanelScreen() const override { return panels.Get(); }
    // The flag is checked before the pointer, so a state made with inGame false answers null even
    // if a screen was stored in it.
    DravonUIScreenInGame* GetInGameScreen() const override { return m_inGame ? inGameScreen.Get() : nullptr; }

    // Not owned. TearDown nulls it before the controller it points to is destroyed, because the
    // state lives on in the delegate for longer.
    DravonGameFlowController* controller = nullptr;
    SafePointer<DravonUIScreenWithPanels> panels;
    SafePointer<DravonUIScreenInGame> inGameScreen;

private:
    bool m_inGame;
};

// An item whose story texts the info boxes show.
class InfoBoxItem : public DravonItemEntity
{
public:
    // Each text is a different key, so a text that lands in the wrong slot of a box shows up. The
    // two variants and the single replacement also differ from what a box opened by a plain key
    // carries.
    InfoBoxItem()
    {
        StringReplacementContainer replacements;
        replacements.AddUnicharPtr("Who", u"Orla");
        SetStoryString(NameString("Story/Letter"), 4, 7, &replacements);
        m_storyImage = NameString("Pictures/Letter");
        m_storyHeritageId = NameString("Heritage/Locket");
        m_storyHeritageTitle = NameString("Heritage/LocketTitle");
    }
};

// The speech window's panel: keeps what each opening was handed.
class SpeechWindowPanel : public DravonUIPanelController
{
public:
    // The list belongs to the fixture and is held by reference, so it has to outlive every call to
    // Open.
    SpeechWindowPanel(std::vector<DravonUIPanelNPCSpeechWindowParams>& seen) : m_seen(seen)
    {
        SetOpenSound("");
        SetCloseSound("");
    }
    // The params are copied after the base has opened the panel, so a test can read them once the
    // call is over. Null params or params of another type fail the cast and leave no record, while
    // the panel itself still opens.
    void Open(DravonUIPanelParams* params) override
    {
        DravonUIPanelController::Open(params);
        if (const auto* speech = dynamic_cast<const DravonUIPanelNPCSpeechWindowParams*>(params))
            m_seen.push_back(*speech);
    }

private:
    std::vector<DravonUIPanelNPCSpeechWindowParams>& m_seen;
};

// The engine's delegate while a test asks for a scene: notes the name and
// refuses.
class ServicesSceneSwitchProbe : public GameDelegate
{
public:
    // A null name is noted as an empty text, since a std::string can't be built from a null
    // pointer. Answering false makes the engine drop the switch, and the request stays visible in
    // the list.
    bool CanSwitchScene(const char* sceneName) override
    {
        asked.push_back(sceneName != nullptr ? sceneName : "");
        return false;
    }
    std::vector<std::string> asked;
};

// The game's camera on a real camera controller, over a running scene whose
// camera limiter gives it a box; all of it goes when the rig does.
class ServicesCameraRig
{
public:
    // The old client size is read in the initialiser list, before the body overwrites it, so the
    // destructor can put it back. The camera is set up last, when a controller of the new size
    // already exists.
    ServicesCameraRig() : m_width(GetGame().GetClientWidth()), m_height(GetGame().GetClientHeight())
    {
        GetGame().SetClientSize(1280, 720);
        GetGame().CreateCameraController(1280, 720, nullptr);
        GetDravonGameCamera().Setup();
    }
    // Undoes both the constructor and StartScene. The entity pointer is null when StartScene was
    // not called, and then there is no limiter to release. The scene is destroyed while the camera
    // controller still exists.
    ~ServicesCameraRig()
    {
        // The limiter goes before the template the rig holds, which it uses.
        if (Entity* limiter = m_limiterEntity.Get())
            limiter->Release();
        DravonScene::DestroyRunning();
        GetGame().DestroyCameraController();
        GetGame().SetClientSize(m_width, m_height);
        // The game camera is a global that outlives the rig. A hold left by a cutscene that failed
        // half way is lifted here, and the set-up runs again now that the rig's controller is
        // gone.
        GetDravonGameCamera().SetBlocked(false);
        GetDravonGameCamera().Setup();
    }
    // A copy would run the destructor twice, destroying the scene and the camera controller a
    // second time.
    ServicesCameraRig(const ServicesCameraRig&) = delete;
    ServicesCameraRig& operator=(const ServicesCameraRig&) = delete;

    // The box x -20..20, z -10..10.
    void StartScene()
    {
        // The limiter is made, parented under the root and placed before the scene starts, so it
        // is already among the entities when StartNew runs.
        Entity* limiter = m_limiter.CreateEntity();
        m_limiterEntity = limiter;
        limiter->InitFromTemplate(&m_limiter, 0);
        limiter->SetParent(GetEntityManager().GetRootEntity());
        Matrix placement;
        // The scale works as half sizes: 20 along x gives -20..20 and 10 along z gives -10..10.
        // The cutscene speaker at x 4, z -2 lies inside this box, so its position can serve as the
        // camera's exact target.
        placement.LoadScale(Vector(20.0f, 1.0f, 10.0f, 1.0f));
        limiter->SetGlobalLocationMatrix(placement);
        DravonScene::StartNew();
    }

private:
    u32 m_width;
    u32 m_height;
    DravonCameraLimiterTemplate m_limiter;
    SafePointer<Entity> m_limiterEntity;
};

// Puts a menu state and a game state into one delegate and leaves neither current; a test picks
// one with EnterMenu or EnterGame, or stays outside both. The controller, the panel screen and the
// in-game screen belong to the fixture, and the states only point to them.
class DelegateServices : public BuiltDataFixture
{
protected:
    void SetUp() override
    {
        BuildAndMount(testsupport::DataSourceDir());
        m_delegate.AppendGameState(m_menu);
        m_delegate.AppendGameState(m_game);
        m_controller = std::make_unique<DravonGameFlowController>(m_delegate);
        // Only the game state gets the controller. The menu tests depend on this: they run the
        // same controller and expect the delegate not to see it.
        m_game->controller = m_controller.get();
        // "Other" is a neutral panel for tests that just need something open. The speech window is
        // registered on its own below, because it needs a panel that records its params.
        m_panels.Create({DravonGameDelegate::kMessageBoxPanel, DravonGameDelegate::kInfoBoxPanel,
                         DravonGameDelegate::kHeritageInfoBoxPanel, "Other"});
        m_panels.Get()->RegisterPanel(new SpeechWindowPanel(m_speechWindows),
                                      DravonGameDelegate::kNPCSpeechWindowPanel, nullptr, nullptr);
        m_inGameScreen = new DravonUIScreenInGame();
        m_game->inGameScreen = m_inGameScreen;
        // The main parameters are global. The two that tests here overwrite are kept, and TearDown
        // writes them back.
        m_savedMainParams.traditionalPause = GetDravonMainParams().m_traditionalPause;
        m_savedMainParams.menuScene = GetDravonMainParams().m_menuSceneName;
        // Drops whatever the set-up logged, so a test's first CallsSince holds only its own calls.
        ClearGameSystemCalls();
    }
    void TearDown() override
    {
        // The state's raw pointer is cleared first, since the delegate and its states are still
        // alive when the controller goes.
        m_game->controller = nullptr;
        m_controller.reset();
        m_panels.Release();
        if (DravonUIScreenInGame* screen = m_inGameScreen.Get())
            screen->Release();
        RenderTaskStream::FlushTasks(true);
        DravonScene::DestroyRunning();
        Game& game = GetGame();
        // The clocks belong to the global game and count their pauses, so a test that stopped
        // between two toggles would leave them paused for the next one. The same holds for the
        // time multiplier, the gamepad block, the camera hold and the shelter clock below.
        game.GetGameplayTimer().Reset();
        game.GetSmoothGameTimer().Reset();
        game.GetSmoothGameplayTimer().Reset();
        game.GetGameTimer().Reset();
        game.SetTimeMultiplier(1.0f, 0.0f);
        game.SetGamepadInputBlocked(false);
        DravonGameCamera& camera = GetDravonGameCamera();
        camera.SetBlocked(false);
        camera.ResetZoom();
        GetDravonGlobalState().SetGameClockPaused(false);
        GetDravonMainParams().m_traditionalPause = m_savedMainParams.traditionalPause;
        GetDravonMainParams().m_menuSceneName = m_savedMainParams.menuScene;
        ClearGameSystemCalls();
        BuiltDataFixture::TearDown();
    }

    // The menu state's and the game state's stays hand out the one panel
    // screen the test made.
    void EnterMenu()
    {
        // The screen is handed over before the state becomes current, and the other state's
        // pointer is nulled, so only one state holds the screen at a time.
        m_menu->panels = m_panels.Get();
        m_game->panels = nullptr;
        m_delegate.SetCurrentState(m_menu);
    }
    void EnterGame()
    {
        m_menu->panels = nullptr;
        m_game->panels = m_panels.Get();
        m_delegate.SetCurrentState(m_game);
    }
    // The shelter: the scene has an entity named "Home".
    static void AddHome()
    {
        // The name and the place under the root are what make it a shelter: the entity can then be
        // found by name. Nothing here takes it away again, so a test that needs a location must do
        // that part before calling this.
        auto* home = new DravonGameEntity();
        home->SetName("Home");
        home->SetParent(GetEntityManager().GetRootEntity());
    }
    const DynarraySafe<DravonUIOpenedPanel>& Opened() const { return m_panels.GetOpenedPanels(); }

    // Declared before the controller, which is constructed with a reference to it. Members are
    // destroyed in reverse order, so the delegate is still there when the controller goes.
    delegatetest::TestDelegate m_delegate;
    // Owned by the delegate.
    ServicesState* m_menu = new ServicesState("ServicesMenu", false);
    ServicesState* m_game = new ServicesState("ServicesGame", true);
    std::unique_ptr<DravonGameFlowController> m_controller;
    RecordingPanelScreen m_panels;
    std::vector<DravonUIPanelNPCSpeechWindowParams> m_speechWindows;
    SafePointer<DravonUIScreenInGame> m_inGameScreen;
    struct
    {
        bool traditionalPause = false;
        NameString menuScene;
    } m_savedMainParams;
};

// Both states have been appended but neither is current. The getters must cope with that, and so
// must the calls that would otherwise reach a screen, a controller or the input.
TEST_F(DelegateServices, WithoutAStateEveryServiceAnswersNothingAndOpensNothing)
{
    EXPECT_EQ(m_delegate.GetGameOverlayScreen(), nullptr);
    EXPECT_EQ(m_delegate.GetInGameScreen(), nullptr);
    EXPECT_EQ(m_delegate.GetCinematicsScreen(), nullptr);
    EXPECT_EQ(m_delegate.GetInputController(), nullptr);
    EXPECT_TRUE(m_delegate.GetActivePanelName().IsEmpty());
    EXPECT_FALSE(m_delegate.IsScavenge());
    EXPECT_FALSE(m_delegate.IsDay());
    EXPECT_FALSE(m_delegate.IsCoreGameplayPhase());
    EXPECT_FALSE(m_delegate.IsDuringInteractivePrologue());
    // States are found by name whether or not one is current.
    EXPECT_EQ(m_delegate.FindState("ServicesGame"), m_game);
    EXPECT_EQ(m_delegate.FindState("Nowhere"), nullptr);
    EXPECT_EQ(m_delegate.FindState(nullptr), nullptr);

    // Three of these calls ask for a panel: this one, the message box and the info box. With no
    // screen to open it on, the direct call answers null.
    EXPECT_EQ(m_delegate.OpenUIPanel("Other", nullptr), nullptr);
    m_delegate.ShowSimpleMessageBox("Text", "Button");
    m_delegate.ShowInfoBox("Key");
    m_delegate.PopUIPanel(true);
    m_delegate.ShowHUD(false);
    m_delegate.OnExitLocation();
    m_delegate.BlockSceneTransition(true);
    m_delegate.VibrateGamepad(0.5f, 0.5f, 0.5f, 1.0f);
    EXPECT_EQ(Opened().Size(), 0);
    // The whole block may leave just this one entry in the log, and no panel may be open.
    EXPECT_EQ(CallsSince(), (std::vector<std::string>{"DravonGameDelegate::OpenUIPanel"}));
}

TEST_F(DelegateServices, AMenuStateHasPanelsButNoInGameScreenOrDayFlow)
{
    EnterMenu();
    // The flow is put into its day on purpose. A false IsDay below then comes from the menu state
    // having no controller, not from a flow that is idle.
    m_controller->ChangeState(DRAVONFLOWSTATE_DAY);
    EXPECT_EQ(m_delegate.GetGameOverlayScreen(), m_panels.Get());
    EXPECT_EQ(m_delegate.GetInputController(), m_menu->GetInputController());
    EXPECT_EQ(m_delegate.GetInGameScreen(), nullptr);
    EXPECT_EQ(m_delegate.GetCinematicsScreen(), nullptr);
    // The controller runs its day, but it is not the current state's.
    EXPECT_FALSE(m_delegate.IsDay());
    EXPECT_FALSE(m_delegate.IsScavenge());
    EXPECT_FALSE(m_delegate.IsCoreGameplayPhase());
    // The request has no controller to go to from a menu state, so the flag on the fixture's
    // controller must stay down.
    m_delegate.BlockSceneTransition(true);
    EXPECT_FALSE(m_controller->IsSceneTransitionBlocked());

    ASSERT_NE(m_delegate.OpenUIPanel("Other", nullptr), nullptr);
    EXPECT_EQ(m_delegate.GetActivePanelName(), NameString("Other"));
    // A second panel on top of "Other" gives the pop something to remove; the active name must
    // then fall back to the panel underneath.
    ASSERT_NE(m_delegate.OpenUIPanel(DravonGameDelegate::kInfoBoxPanel, nullptr), nullptr);
    m_delegate.PopUIPanel(true);
    EXPECT_EQ(m_delegate.GetActivePanelName(), NameString("Other"));
    // The log is emptied after the panels were opened, so the empty list below speaks for ShowHUD
    // alone.
    ClearGameSystemCalls();
    m_delegate.ShowHUD(true);
    EXPECT_TRUE(CallsSince().empty());
}

TEST_F(DelegateServices, TheInGameStateAnswersFromItsDayFlowAndItsScreens)
{
    AddHome();
    EnterGame();
    EXPECT_EQ(m_delegate.GetInGameScreen(), m_inGameScreen.Get());
    EXPECT_EQ(m_delegate.GetInputController(), m_game->GetInputController());

    // In the shelter, by flow state.
    const struct
    {
        DravonFlowStateId state;
        bool day;
    } cases[] = {
        {DRAVONFLOWSTATE_DAYBEGIN, false},
        {DRAVONFLOWSTATE_DAY, true},
        {DRAVONFLOWSTATE_ASKFORSCAVENGE, false},
    };
    // The core phase is compared with the controller's own answer instead of a fixed value,
    // because what matters here is that the delegate passes the question on.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(GetFlowStateName(c.state));
        m_controller->ChangeState(c.state);
        EXPECT_EQ(m_delegate.IsDay(), c.day);
        EXPECT_FALSE(m_delegate.IsScavenge());
        EXPECT_EQ(m_delegate.IsCoreGameplayPhase(), m_controller->IsCoreGameplayPhase());
    }
    // The loop ended in ASKFORSCAVENGE, so the day has to be set again. The overrides at the end
    // of the test rely on it too: IsDay can only come back as true if the flow underneath is in
    // its day.
    m_controller->ChangeState(DRAVONFLOWSTATE_DAY);
    m_delegate.BlockSceneTransition(true);
    EXPECT_TRUE(m_controller->IsSceneTransitionBlocked());
    m_delegate.BlockSceneTransition(false);
    EXPECT_FALSE(m_controller->IsSceneTransitionBlocked());

    // The HUD shows and hides at once.
    ClearGameSystemCalls();
    // Hide comes before show, so the two log entries differ and their order can be checked.
    m_delegate.ShowHUD(false);
    m_delegate.ShowHUD(true);
    EXPECT_EQ(CallsSince(),
              (std::vector<std::string>{"DravonUIScreenInGame::HideHud", "DravonUIScreenInGame::ShowHud"}));

    // Four different values, so that two swapped arguments can't go unnoticed.
    m_delegate.VibrateGamepad(0.25f, 0.5f, 0.75f, 1.5f);
    const DravonInputController::VibrationValues& vibration =
        m_game->GetInputController()->GetLastVibration();
    EXPECT_EQ(vibration.left, 0.25f);
    EXPECT_EQ(vibration.right, 0.5f);
    EXPECT_EQ(vibration.third, 0.75f);
    EXPECT_EQ(vibration.seconds, 1.5f);

    // The test seams still override the flow's answers, and let go.
    m_delegate.SetScavengeForTesting(true);
    // The scavenge override also hides the day, although the flow is still in DAY.
    EXPECT_TRUE(m_delegate.IsScavenge());
    EXPECT_FALSE(m_delegate.IsDay());
    // Setting an override to false still forces an answer: IsDay stays false while the flow says
    // otherwise. Only clearing the overrides lets the controller answer again.
    m_delegate.SetScavengeForTesting(false);
    m_delegate.SetDayForTesting(false);
    EXPECT_FALSE(m_delegate.IsDay());
    m_delegate.ClearFlowOverridesForTesting();
    EXPECT_TRUE(m_delegate.IsDay());
}

TEST_F(DelegateServices, AScavengeIsTheFlowAtALocationAndNeverTheShelter)
{
    EnterGame();
    // The order of the rows matters. "Home" is added at the first shelter row and stays, so a
    // location row placed after it would be judged as a shelter. The second and third rows share
    // the SCAVENGE state and differ only in "Home", which turns the answer from true to false.
    const struct
    {
        const char* label;
        bool shelter;
        DravonFlowStateId state;
        bool scavenge;
    } cases[] = {
        {"a location before the flow begins", false, DRAVONFLOWSTATE_NONE, true},
        {"the night at a location", false, DRAVONFLOWSTATE_SCAVENGE, true},
        // The step that holds a run starting in the shelter.
        {"the shelter's first step", true, DRAVONFLOWSTATE_SCAVENGE, false},
        {"the shelter's day", true, DRAVONFLOWSTATE_DAY, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        // The lookup keeps the fourth row from adding a second "Home" next to the one from the
        // third.
        if (c.shelter && GetEntityManager().FindEntityByName("Home") == nullptr)
            AddHome();
        // The state changes after "Home" is in place, so the answers below see both the place and
        // the flow state of this row.
        m_controller->ChangeState(c.state);
        EXPECT_EQ(m_delegate.IsScavenge(), c.scavenge);
        EXPECT_EQ(m_delegate.IsDay(), c.state == DRAVONFLOWSTATE_DAY);
    }
}

// Six requests are made and four panels must open: the last two pass no item and open nothing. The
// opened panels stay in the order of the calls, so each is compared with the table row of the same
// index.
TEST_F(DelegateServices, EachMessageBoxOpensItsPanelWithItsTexts)
{
    EnterGame();
    InfoBoxItem item;
    m_delegate.ShowSimpleMessageBox("Story/Warning", "UI/Buttons/Ok");
    m_delegate.ShowInfoBox("Story/Hint");
    m_delegate.ShowInfoBox(&item);
    m_delegate.ShowHeritageInfoBox(&item, true);
    // The cast picks the overload that takes an item; a bare nullptr would fit the one that takes
    // a text as well.
    m_delegate.ShowInfoBox(static_cast<DravonItemEntity*>(nullptr));
    m_delegate.ShowHeritageInfoBox(nullptr, true);

    const struct
    {
        const char* panel;
        const char* texts[4];
        const char* button;
        bool takable;
        bool fromItem;
    } expected[] = {
        {"MessageBox", {"Story/Warning", "", "", ""}, "UI/Buttons/Ok", false, false},
        {"InfoBox", {"Story/Hint", "", "", ""}, "UI/Buttons/Continue", false, false},
        {"InfoBox", {"Story/Letter", "Pictures/Letter", "", ""}, "UI/Buttons/Continue", false, true},
        {"InfoBox_Heritage",
         {"Story/Letter", "Pictures/Letter", "Heritage/Locket", "Heritage/LocketTitle"},
         "UI/Buttons/Continue",
         true,
         true},
    };
    // A fatal check, because the loop below uses the panel index to read the table and would run
    // past its end if a fifth panel had opened.
    ASSERT_EQ(Opened().Size(), static_cast<i32>(std::size(expected)));
    for (i32 i = 0; i < Opened().Size(); ++i)
    {
        const auto& want = expected[i];
        SCOPED_TRACE(i);
        const DravonUIOpenedPanel& opened = Opened()[i];
        EXPECT_EQ(opened.panelName, NameString(want.panel));
        ASSERT_TRUE(opened.hasMessageBoxParams);
        const DravonUIMessageBoxParams& params = opened.messageBoxParams;
        EXPECT_EQ(params.m_mode, 0u);
        EXPECT_EQ(params.m_mainText, NameString(want.texts[0]));
        EXPECT_EQ(params.m_secondText, NameString(want.texts[1]));
        EXPECT_EQ(params.m_thirdText, NameString(want.texts[2]));
        EXPECT_EQ(params.m_fourthText, NameString(want.texts[3]));
        EXPECT_EQ(params.m_firstButtonText, NameString(want.button));
        EXPECT_TRUE(params.m_secondButtonText.IsEmpty());
        EXPECT_EQ(params.m_heritageTakable, want.takable);
        EXPECT_FALSE(params.m_darken);
        // A box opened by a plain key carries variant 2 twice and no replacements. One opened from
        // the item carries the item's 4 and 7 and its single "Who" replacement.
        EXPECT_EQ(params.m_textVariantFirst, want.fromItem ? 4 : 2);
        EXPECT_EQ(params.m_textVariantSecond, want.fromItem ? 7 : 2);
        EXPECT_EQ(params.m_textReplacements.GetCount(), want.fromItem ? 1 : 0);
    }
}

TEST_F(DelegateServices, TheSpeechWindowIsFilledByTheSpeakerAndHidesThePanelBelow)
{
    EnterGame();
    // Opened first so that the speech window has a panel beneath it to hide.
    UIElement* below = m_delegate.OpenUIPanel("Other", nullptr);
    ASSERT_NE(below, nullptr);
    DravonGameEntity user;
    DravonGameEntity npc;
    DravonNPCSpeechWindowData window;
    std::vector<std::string> heard;
    auto* listener = new RecordingComponent(heard, "npc", {DRAVON_EVENT_GETNPC_SPEECHWINDOW_INFO});
    // The speaker receives the window's params as the event payload and writes into them before
    // the panel is opened. It does so only for quest 3 and this very user, so a wrong id or user
    // would leave the data null and fail the check on the recorded window.
    listener->m_onEvent = [&](DravonComponentHost&, i32, void* payload)
    {
        auto* params = static_cast<DravonUIPanelNPCSpeechWindowParams*>(payload);
        // The quest whose id is asked fills the window.
        if (params->m_questId == 3 && params->m_user == &user)
            params->m_windowData = &window;
    };
    npc.AddComponent(listener);

    m_delegate.OnNPCSpeechWindowAction(3, &user, &npc);
    // One entry means that the speaker was asked exactly once.
    EXPECT_EQ(heard, (std::vector<std::string>{"npc:293"}));
    ASSERT_EQ(m_speechWindows.size(), 1u);
    EXPECT_EQ(m_speechWindows[0].m_npc, &npc);
    EXPECT_EQ(m_speechWindows[0].m_user, &user);
    EXPECT_EQ(m_speechWindows[0].m_windowData, &window);
    EXPECT_EQ(m_delegate.GetActivePanelName(), NameString(DravonGameDelegate::kNPCSpeechWindowPanel));
    EXPECT_FALSE(below->IsVisibleFlag());

    // Without a speaker the window still opens, empty.
    m_delegate.OnNPCSpeechWindowAction(3, &user, nullptr);
    // The count rises to 2 because the recording list isn't cleared. With nobody to ask, the
    // window data stays null.
    ASSERT_EQ(m_speechWindows.size(), 2u);
    EXPECT_EQ(m_speechWindows[1].m_windowData, nullptr);

    ClearGameSystemCalls();
    m_delegate.StartDilemmaUI();
    EXPECT_EQ(CallsSince(), (std::vector<std::string>{"DravonDilemmasConfig::StartDilemma"}));
}

TEST_F(DelegateServices, ACutsceneTakesTheCameraClockAndControlsAndGivesThemBack)
{
    // Declared first so that it is destroyed after the other locals, and its destructor runs
    // before the fixture's TearDown.
    ServicesCameraRig rig;
    AddHome();
    auto* speaker = new DravonGameEntity();
    speaker->SetName("CutsceneSpeaker");
    speaker->SetParent(GetEntityManager().GetRootEntity());
    // The position differs from the origin on both x and z, so the drive target checked below
    // can't match by chance.
    speaker->SetGlobalPosition(Vector(4.0f, 0.0f, -2.0f, 1.0f));
    rig.StartScene();
    EnterGame();
    m_controller->ChangeState(DRAVONFLOWSTATE_DAY);
    DravonGameCamera& camera = GetDravonGameCamera();
    VCRTSCameraSubcontroller* subcontroller = camera.GetSubcontroller();
    ASSERT_NE(subcontroller, nullptr);
    // The gamepad is blocked only while it is the input.
    for (const i32 inputMode : {kInputModeGamepad, kInputModeMouse})
    {
        // Each input mode goes through a full entry and exit. The mouse round runs on what the
        // gamepad round left behind, so a block, pause or zoom that was not given back shows there
        // as well.
        SCOPED_TRACE(inputMode);
        const bool gamepad = inputMode == kInputModeGamepad;
        m_delegate.input.inputMode = static_cast<u32>(inputMode);
        // A known zoom to come back to. The assertion makes sure it was taken as it is, since the
        // saved and the restored zoom are both compared with 0.5.
        camera.SetZoom(0.5f, true);
        ASSERT_EQ(camera.GetZoom(), 0.5f);
        ClearGameSystemCalls();

        // The zoom must be saved before the cutscene's own zoom replaces it: 0.5 is what
        // GetSavedCameraZoom answers while the camera already stands at kCutsceneZoom.
        m_delegate.EnterCutsceneMode("CutsceneSpeaker");
        EXPECT_TRUE(m_delegate.IsInCutsceneMode());
        EXPECT_EQ(m_delegate.GetSavedCameraZoom(), 0.5f);
        EXPECT_EQ(camera.GetZoom(), DravonGameDelegate::kCutsceneZoom);
        EXPECT_TRUE(camera.IsMoving());
        EXPECT_EQ(subcontroller->GetDriveTarget().x, 4.0f);
        EXPECT_EQ(subcontroller->GetDriveTarget().z, -2.0f);
        EXPECT_TRUE(camera.IsBlocked());
        // True in the gamepad round and false in the mouse round. The other effects of a cutscene
        // are expected in both.
        EXPECT_EQ(GetGame().IsGamepadInputBlocked(), gamepad);
        EXPECT_TRUE(m_controller->IsSceneTransitionBlocked());
        EXPECT_TRUE(GetDravonGlobalState().IsGameClockPaused());
        EXPECT_EQ(CallsSince(), (std::vector<std::string>{"DravonUIScreenInGame::HideHud"}));
        // Held, the camera takes no zoom from anyone else.
        camera.SetZoom(0.2f, false);
        EXPECT_EQ(camera.GetZoom(), DravonGameDelegate::kCutsceneZoom);
        // The camera arrives.
        camera.MoveTo(speaker->GetGlobalPosition(), 0.0f, 0);

        ClearGameSystemCalls();
        m_delegate.ExitCutsceneMode();
        EXPECT_FALSE(m_delegate.IsInCutsceneMode());
        EXPECT_FALSE(camera.IsBlocked());
        // Back to the 0.5 saved on entry, and not to the 0.2 that was asked for while the camera
        // was held.
        EXPECT_EQ(camera.GetZoom(), 0.5f);
        EXPECT_FALSE(GetGame().IsGamepadInputBlocked());
        EXPECT_FALSE(m_controller->IsSceneTransitionBlocked());
        EXPECT_FALSE(GetDravonGlobalState().IsGameClockPaused());
        EXPECT_EQ(CallsSince(), (std::vector<std::string>{"DravonUIScreenInGame::ShowHud"}));
    }
}

TEST_F(DelegateServices, ACutsceneOutsideTheRunLeavesTheDayFlowAloneAndAnUnknownNameMovesNothing)
{
    ServicesCameraRig rig;
    rig.StartScene();
    EnterMenu();
    m_controller->ChangeState(DRAVONFLOWSTATE_DAY);
    DravonGameCamera& camera = GetDravonGameCamera();
    // No entity has this name, so there is nowhere to drive to. The camera hold and the paused
    // shelter clock don't depend on the speaker and still take effect.
    m_delegate.EnterCutsceneMode("NoSuchEntity");
    EXPECT_TRUE(m_delegate.IsInCutsceneMode());
    EXPECT_FALSE(camera.IsMoving());
    EXPECT_TRUE(camera.IsBlocked());
    EXPECT_FALSE(m_controller->IsSceneTransitionBlocked());
    EXPECT_TRUE(GetDravonGlobalState().IsGameClockPaused());
    // Raised by the test itself after the entry. If leaving the cutscene lowered the flag from a
    // menu state, it would undo a block that the cutscene did not set.
    m_controller->SetSceneTransitionBlocked(true);
    m_delegate.ExitCutsceneMode();
    EXPECT_TRUE(m_controller->IsSceneTransitionBlocked());
    EXPECT_FALSE(camera.IsBlocked());
    EXPECT_FALSE(m_delegate.IsInCutsceneMode());
}

TEST_F(DelegateServices, ThePauseToggleCountsOnThreeClocksAndShowsThePauseOnlyWhenTraditional)
{
    ASSERT_NE(m_inGameScreen->GetPauseElement(), nullptr);
    // The pause element and the flag need both conditions, as only the middle row has them. The
    // clocks stop in all three rows.
    const struct
    {
        bool traditional;
        bool inGame;
        bool shows;
    } cases[] = {
        {false, true, false},
        {true, true, true},
        {true, false, false},
    };
    Game& game = GetGame();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.traditional) + " " + std::to_string(c.inGame));
        GetDravonMainParams().m_traditionalPause = c.traditional;
        if (c.inGame)
            EnterGame();
        else
            EnterMenu();
        // Taken from the fixture's screen, since the delegate has no in-game screen in the menu
        // row. It is hidden first, so that a visible element is the work of the toggle.
        UIElement* pause = m_inGameScreen->GetPauseElement();
        pause->Hide();

        m_delegate.TogglePause();
        EXPECT_TRUE(game.IsGameplayPaused());
        EXPECT_TRUE(game.GetSmoothGameTimer().IsPaused());
        EXPECT_TRUE(game.GetSmoothGameplayTimer().IsPaused());
        // The game's own clock keeps running; the toggle stops the other three only.
        EXPECT_FALSE(game.IsPaused());
        EXPECT_EQ(pause->IsVisibleFlag(), c.shows);
        EXPECT_EQ(m_delegate.IsPauseFlagSet(), c.shows);

        // The second toggle brings each count back to zero, so the next row starts with running
        // clocks.
        m_delegate.TogglePause();
        EXPECT_FALSE(game.IsGameplayPaused());
        EXPECT_FALSE(game.GetSmoothGameTimer().IsPaused());
        EXPECT_FALSE(game.GetSmoothGameplayTimer().IsPaused());
        EXPECT_FALSE(pause->IsVisibleFlag());
        EXPECT_FALSE(m_delegate.IsPauseFlagSet());
    }
}

TEST_F(DelegateServices, ThePauseToggleTakesBackAPauseSomeoneElseMade)
{
    // An open panel paused the gameplay clock: the toggle resumes it by one.
    GetDravonMainParams().m_traditionalPause = true;
    EnterGame();
    Game& game = GetGame();
    // One pause on each of the three clocks, made without the toggle. The gameplay clock is then
    // paused when TogglePause looks, so it takes the resuming side and each count goes from 1 to
    // 0. A further Pause(false) must still answer 0 and not wrap round, the count being unsigned.
    game.GetGameplayTimer().Pause(true);
    game.GetSmoothGameTimer().Pause(true);
    game.GetSmoothGameplayTimer().Pause(true);
    m_delegate.SetPauseFlag(true);
    m_delegate.TogglePause();
    EXPECT_FALSE(game.IsGameplayPaused());
    EXPECT_FALSE(m_delegate.IsPauseFlagSet());
    // Never below none.
    EXPECT_EQ(game.GetSmoothGameTimer().Pause(false), 0u);
}

TEST_F(DelegateServices, FastForwardIsACheatersAndTogglesAroundNormalSpeed)
{
    const float speedUp = GetDravonMainParams().m_onSpeedUpTimeMult;
    // The last row starts from the configured speed and expects 1.0 afterwards. That needs a speed
    // clearly away from normal: one within the tolerance would count as normal and be sped up
    // again.
    ASSERT_GT(speedUp, 1.01f);
    // A speed close to 1 counts as normal: 1.005 and 0.995 are sped up, while 1.02 goes back to 1.
    // Slow motion goes back as well, 0.5 becoming 1 and not the fast speed. Without the cheat flag
    // the speed stays as it was, even at 3.
    const struct
    {
        bool cheater;
        float before;
        float after;
    } cases[] = {
        {false, 1.0f, 1.0f},     {false, 3.0f, 3.0f}, {true, 1.0f, speedUp}, {true, 1.005f, speedUp},
        {true, 0.995f, speedUp}, {true, 1.02f, 1.0f}, {true, 0.5f, 1.0f},    {true, speedUp, 1.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.cheater) + " " + std::to_string(c.before));
        // The flag is changed by flipping it, so it is flipped only when it differs from what the
        // row needs.
        if (m_delegate.IsCheater() != c.cheater)
            m_delegate.ToggleCheater();
        m_delegate.SetTimeMultiplier(c.before);
        EXPECT_FLOAT_EQ(GetGame().GetTimeMultiplier(), c.before);
        m_delegate.ToggleFastForward();
        EXPECT_FLOAT_EQ(GetGame().GetTimeMultiplier(), c.after);
    }
    // The cheat flag flips and answers the new value.
    const bool was = m_delegate.IsCheater();
    // Two flips, so the flag ends as it began.
    EXPECT_EQ(m_delegate.ToggleCheater(), !was);
    EXPECT_EQ(m_delegate.ToggleCheater(), was);
}

TEST_F(DelegateServices, BlackboardTextsAreKeptByNameAndAnotherKindIsReportedAndLeftAlone)
{
    // No running scene: nothing to read or keep.
    EXPECT_STREQ(m_delegate.GetAIBlackboardValue("Weather"), "");
    // Dropped, as there is no scene to keep it. The first read after the scene starts confirms
    // this by finding "Weather" empty and not "Rain".
    m_delegate.SetAIBlackboardValue("Weather", "Rain");

    DravonScene::StartNew();
    AIBlackboard& blackboard = GetRunningDravonScene()->GetBlackboard();
    // Counted before the first read, so the check holds however many variables a new scene brings
    // with it.
    const i32 before = blackboard.GetCount();

    // A name never set reads empty and leaves an empty text behind.
    EXPECT_STREQ(m_delegate.GetAIBlackboardValue("Weather"), "");
    ASSERT_EQ(blackboard.GetCount(), before + 1);
    AIBlackboardVariable* weather = blackboard.FindVariable("Weather");
    ASSERT_NE(weather, nullptr);
    EXPECT_EQ(weather->type, kAIBlackboardObject);

    m_delegate.SetAIBlackboardValue("Weather", "Rain");
    m_delegate.SetAIBlackboardValue("Mood", "Calm");
    EXPECT_STREQ(m_delegate.GetAIBlackboardValue("Weather"), "Rain");
    EXPECT_STREQ(m_delegate.GetAIBlackboardValue("Mood"), "Calm");
    // The same variable the game's tasks read.
    const DravonBlackboardText* text = GetTextVariable(blackboard, "Weather");
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text->Get(), "Rain");
    // The text is the blackboard's own copy.
    std::string value = "Snow";
    m_delegate.SetAIBlackboardValue("Weather", value.c_str());
    // Had the blackboard kept the pointer instead of the text, this change could show through in
    // the next read.
    value = "Hail";
    EXPECT_STREQ(m_delegate.GetAIBlackboardValue("Weather"), "Snow");

    // An integer of the same name: reported on channel 4, left unchanged.
    blackboard.SetInt("Alarm", 5);
    // Capturing starts just before the two mismatched calls, so the count covers them and not the
    // reads and writes above.
    LogCapture log;
    EXPECT_STREQ(m_delegate.GetAIBlackboardValue("Alarm"), "");
    m_delegate.SetAIBlackboardValue("Alarm", "Loud");
    EXPECT_EQ(blackboard.GetInt("Alarm"), 5);
    int reported = 0;
    for (const LogCapture::Line& line : log.Snapshot())
    {
        if (line.text == "AI blackboard type inconsistency for variable Alarm")
        {
            ++reported;
            EXPECT_EQ(line.channel, 4);
        }
    }
    // One report from the read and one from the write. The read answers an empty text, and the
    // write leaves the 5 in place.
    EXPECT_EQ(reported, 2);
}

TEST_F(DelegateServices, ReturningToTheMenuStopsTheFlowResetsTheZoomAndAsksForTheMenuScene)
{
    ServicesCameraRig rig;
    AddHome();
    rig.StartScene();
    EnterGame();
    // Initialised and in its day, so that both the NONE state and the cleared flag at the end are
    // changes made by the return to the menu.
    m_controller->Init();
    m_controller->ChangeState(DRAVONFLOWSTATE_DAY);
    GetDravonMainParams().m_menuSceneName = NameString("Scenes/MenuRoom");
    DravonGameCamera& camera = GetDravonGameCamera();
    // The zoom to expect is read from the camera after a reset. Half of it is then set, so the
    // final check can only pass if the zoom was reset again.
    camera.ResetZoom();
    const float resetZoom = camera.GetZoom();
    camera.SetZoom(resetZoom * 0.5f, true);
    ASSERT_EQ(camera.GetZoom(), resetZoom * 0.5f);
    // The engine asks its delegate; this one refuses, so no switch is left
    // pending for other tests.
    ServicesSceneSwitchProbe probe;
    GameDelegate* previous = GetGame().GetDelegate();
    GetGame().SetDelegate(&probe);
    m_delegate.ReturnToMainMenu();
    // Put back at once, because the probe is a local and the game would otherwise be left pointing
    // to it after the test.
    GetGame().SetDelegate(previous);
    EXPECT_EQ(m_controller->GetCurrentStateId(), DRAVONFLOWSTATE_NONE);
    EXPECT_FALSE(m_controller->IsInitialised());
    EXPECT_EQ(camera.GetZoom(), resetZoom);
    EXPECT_EQ(probe.asked, (std::vector<std::string>{"Scenes/MenuRoom"}));
}
TEST_F(DelegateServices, HealAllClearsEveryDwellersNeedsAndRestoresHealthAndMorale)
{
    // No scene is running yet, so there is nobody to heal and the call must simply return.
    m_delegate.HealAll();
    DravonScene& scene = DravonScene::StartNew();
    std::vector<std::string> heard;
    std::vector<float> healthShares;
    std::vector<bool> solveFlags;
    DravonItemEntity first;
    DravonItemEntity second;
    for (DravonItemEntity* dweller : {&first, &second})
    {
        const std::string label = dweller == &first ? "first" : "second";
        auto* listener = new RecordingComponent(
            heard, label,
            {DRAVON_EVENT_SETHPPERCENTAGE, DRAVON_EVENT_UPDATEMORALE, DRAVON_EVENT_SOLVEPARAMETERDEPENDENCY});
        // The payload's type depends on the event: a float for the health share, a bool for the
        // solve. The morale event's payload is not read.
        listener->m_onEvent = [&](DravonComponentHost&, i32 eventId, void* payload)
        {
            if (eventId == DRAVON_EVENT_SETHPPERCENTAGE)
                healthShares.push_back(*static_cast<const float*>(payload));
            if (eventId == DRAVON_EVENT_SOLVEPARAMETERDEPENDENCY)
                solveFlags.push_back(*static_cast<const bool*>(payload));
        };
        dweller->AddComponent(listener);
        // Both dwellers start with the same two needs, each with a value and a level that aren't
        // zero, so the checks can tell a cleared value from a cleared level.
        dweller->SetParameterValue(NameString("Hungry"), 0.8f, 2);
        dweller->SetParameterValue(NameString("Sick"), 0.4f, 1);
        scene.AddDweller(dweller);
    }

    m_delegate.HealAll();
    // One dweller gets all three of its events before the next gets any, and each event comes
    // once.
    EXPECT_EQ(heard, (std::vector<std::string>{"first:27", "first:82", "first:96", "second:27", "second:82",
                                               "second:96"}));
    EXPECT_EQ(healthShares, (std::vector<float>{1.0f, 1.0f}));
    EXPECT_EQ(solveFlags, (std::vector<bool>{false, false}));
    // The values only: each level is left for the solve to settle.
    const struct
    {
        const char* need;
        i32 level;
    } needs[] = {{"Wounded", 0}, {"Hungry", 2},    {"Sick", 1},
                 {"Tired", 0},   {"Exhausted", 0}, {"Depressed", 0}};
    for (DravonItemEntity* dweller : {&first, &second})
    {
        for (const auto& n : needs)
        {
            SCOPED_TRACE(n.need);
            // Starts at -1, which no row expects, so a level that was not written would fail.
            // "Hungry" went in as 0.8 at level 2 and must read 0.0 at level 2; the four needs not
            // set here read zero for both.
            i32 level = -1;
            EXPECT_EQ(dweller->GetParameterValue(NameString(n.need), &level), 0.0f);
            EXPECT_EQ(level, n.level);
        }
    }
    // The dwellers are locals and the scene runs on until TearDown, so they leave it before they
    // are destroyed.
    scene.RemoveDweller(&first);
    scene.RemoveDweller(&second);
}

} // namespace delegateservicestest
