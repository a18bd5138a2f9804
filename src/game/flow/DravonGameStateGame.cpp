#include "game/flow/DravonGameStateGame.h"

#include "app/game/Game.h"
#include "core/containers/Dynarray.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/DravonGameFlowController.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonLocationPackConfig.h"
#include "game/shelter/DravonScene.h"
#include "game/ui/DravonUIScreenCinematicsSequences.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/input/DravonGamepadGameInputController.h"
#include "game/ui/input/DravonMouseGameInputController.h"
#include "game/ui/panels/DravonUIPanelController.h"
#include "resources/templates/TemplateManager.h"
#include "scene/EntityManager.h"
#include "script/LuaWrapper.h"
#include "ui/UIElement.h"
#include "ui/UIScreenStack.h"

#include <new>

namespace
{
// The input modes of the engine configuration.
constexpr u32 kGameStateInputGamepad = 0;
constexpr u32 kGameStateInputMouse = 1;
constexpr u32 kGameStateInputKeyboard = 2;
constexpr u32 kGameStateInputDirectionalPad = 3;
constexpr u32 kGameStateInputTouch = 4;

// The game controller of an input mode; null for a mode the engine does not
// have. The keyboard drives the pointer controller and the directional pad
// the pad controller, so that no mode leaves the state without one.
DravonInputController* GameStateNewInputController(u32 inputMode)
{
    switch (inputMode)
    {
    case kGameStateInputGamepad:
    case kGameStateInputDirectionalPad:
        return new (std::nothrow) DravonGamepadGameInputController();
    case kGameStateInputMouse:
    case kGameStateInputKeyboard:
        return new (std::nothrow) DravonMouseGameInputController();
    case kGameStateInputTouch:
        return new (std::nothrow) DravonTouchGameInputController();
    default:
        return nullptr;
    }
}
} // namespace

DravonGameStateGame::DravonGameStateGame(const char* name) : DravonGameStateBase(name) {}

DravonGameStateGame::~DravonGameStateGame()
{
    DravonScene::DestroyRunning();
    ReleaseRun();
}

DravonUIScreenInGame* DravonGameStateGame::CreateInGameScreen()
{
    return new (std::nothrow) DravonUIScreenInGame(kHudRecipe);
}

DravonUIScreenCinematicsSequences* DravonGameStateGame::CreateCinematicsScreen()
{
    return new (std::nothrow) DravonUIScreenCinematicsSequences(kCinematicsRecipe);
}

void DravonGameStateGame::OnEnter()
{
    DravonGameStateBase::OnEnter();
    if (DravonUIScreenWithPanels* screen = GetPanelScreen())
    {
        // Each row's own kind, or the base controller; the screen owns it
        // from registration on.
        for (const DravonGamePanelRow& row : kPanelRows)
        {
            screen->RegisterPanel(CreateDravonUIPanelOrBase(row.create), row.panelName, row.recipeName,
                                  row.rootName);
        }
    }
    // A stay that was never left (a test's second OnEnter) lets its screens
    // go first: the new stay starts fresh.
    ReleaseInGameScreen();
    ReleaseCinematicsScreen();
    // The HUD's character display comes with the HUD object, which the
    // in-game screen does not hold yet.
    m_inGameScreen = CreateInGameScreen();
    m_cinematicsScreen = CreateCinematicsScreen();
    m_flowController.reset(new (std::nothrow) DravonGameFlowController());
    if (m_flowController)
        m_flowController->Init();
}

void DravonGameStateGame::OnExit()
{
    // The scene goes first: what its entities release still finds the
    // screens and the flow.
    DravonScene::DestroyRunning();
    ReleaseRun();
}

void DravonGameStateGame::ReleaseRun()
{
    m_flowController.reset();
    DravonGameStateBase::OnExit();
    ReleaseInGameScreen();
    ReleaseCinematicsScreen();
    SetInputController(nullptr);
}

void DravonGameStateGame::ReleaseInGameScreen()
{
    // The stack holds screens weakly: a released screen drops out of it.
    if (DravonUIScreenInGame* screen = m_inGameScreen.Get())
    {
        m_inGameScreen = nullptr;
        screen->ClearContextList();
        screen->Release();
    }
    m_inGameScreen = nullptr;
}

void DravonGameStateGame::ReleaseCinematicsScreen()
{
    if (DravonUIScreenCinematicsSequences* screen = m_cinematicsScreen.Get())
    {
        m_cinematicsScreen = nullptr;
        screen->Release();
    }
    m_cinematicsScreen = nullptr;
}

DravonUIScreenInGame* DravonGameStateGame::GetInGameScreen() const
{
    return m_inGameScreen.Get();
}

DravonUIScreenCinematicsSequences* DravonGameStateGame::GetCinematicsScreen() const
{
    return m_cinematicsScreen.Get();
}

bool DravonGameStateGame::IsScavenge() const
{
    return m_flowController && m_flowController->IsAtLocation();
}

void DravonGameStateGame::OnStart()
{
    OnInputModeChanged(GetDravonGameDelegate().GetInputMode());
    // The program starts before any scene file is loaded: the flow begins
    // once the first scene has loaded (OnAfterSwitchScene), where it can tell
    // the shelter from a location.
    m_flowBeginPending = GetEntityManager().GetSceneFileName() == nullptr;
    if (!m_flowBeginPending)
        BeginFlow();
    // Bottom to top: HUD, cinematics, panels. A screen a script showed
    // before the run's scene started (a mod's menu) stays, in its order,
    // between the cinematics and the panels: it draws over the HUD and an
    // open panel still draws over it.
    Game& game = GetGame();
    DynarraySafe<SafePointer<UIScreen>> scripted;
    const UIScreenStack& stack = game.GetUIScreenStack();
    for (i32 i = 0; i < stack.GetScreenCount(); ++i)
    {
        UIScreen* screen = stack.GetScreen(i);
        if (screen != nullptr && screen != m_inGameScreen.Get() && screen != m_cinematicsScreen.Get() &&
            screen != GetPanelScreen())
        {
            scripted.Add(SafePointer<UIScreen>(screen));
        }
    }
    game.SetActiveUIScreen(m_inGameScreen.Get());
    if (DravonUIScreenCinematicsSequences* cinematics = m_cinematicsScreen.Get())
        game.AppendUIScreen(cinematics);
    for (const SafePointer<UIScreen>& screen : scripted)
    {
        if (screen.Get() != nullptr)
            game.AppendUIScreen(screen.Get());
    }
    if (DravonUIScreenWithPanels* panels = GetPanelScreen())
        game.AppendUIScreen(panels);
    if (DravonInputController* controller = GetInputController())
        controller->ResetInputMode();
}

void DravonGameStateGame::BeginFlow()
{
    m_flowBeginPending = false;
    // A location scene has no "Home": the campaign keeps a state for it.
    EntityManager& entities = GetEntityManager();
    if (entities.FindEntityByName(kHomeEntityName) == nullptr)
    {
        const char* sceneName = entities.GetSceneFileName();
        DravonGlobalState& campaign = GetDravonGlobalState();
        const DravonScavengeLocationEntry* entry =
            campaign.GetGameSetup().FindLocationEntry(NameString(sceneName != nullptr ? sceneName : ""));
        if (entry != nullptr)
            campaign.AddLocationState(*entry);
    }
    if (m_flowController)
        m_flowController->Begin();
}

void DravonGameStateGame::OnStop()
{
    m_flowBeginPending = false;
    GetGame().SetActiveUIScreen(nullptr);
    if (m_flowController)
        m_flowController->Stop();
}

void DravonGameStateGame::Update()
{
    if (m_flowController)
    {
        if (GetGame().IsGameplayPaused())
            m_flowController->PausedUpdate();
        else
            m_flowController->Update();
    }
    DravonGameStateBase::Update();
    if (DravonUIScreenInGame* hud = m_inGameScreen.Get())
        hud->Tick(0.0f);
}

void DravonGameStateGame::OnBeforeSwitchScene()
{
    DravonScene* scene = GetRunningDravonScene();
    if (scene != nullptr &&
        g_luaWrapper.HasClassMethod(scene, scene->GetLuaClassName(), "OnBeforeSwitchScene"))
        g_luaWrapper.CallObjectMethod(scene, "OnBeforeSwitchScene", 0, 0);
}

void DravonGameStateGame::OnSwitchScene()
{
    if (DravonInputController* controller = GetInputController())
        controller->ResetInputMode();
}

void DravonGameStateGame::OnAfterSwitchScene()
{
    // The start-up's own scene start (no scene file yet) keeps the begin
    // waiting. The first scene's begin is followed by its scene-loaded step
    // like every later scene: that step moves the flow on (a game started
    // in the shelter leaves the night's state for the morning there).
    if (m_flowBeginPending)
    {
        if (GetEntityManager().GetSceneFileName() != nullptr)
            BeginFlow();
    }
    if (!m_flowBeginPending && m_flowController)
        m_flowController->OnSceneLoaded();
    if (DravonInputController* controller = GetInputController())
        controller->ResetInputMode();
}

void DravonGameStateGame::OnAppDeactivate()
{
    if (m_flowController)
        m_flowController->OnAppDeactivate();
}

void DravonGameStateGame::ProcessInput()
{
    DravonUIScreenWithPanels* panels = GetPanelScreen();
    if (panels != nullptr)
        panels->ProcessActivePanelInput();
    // The panel's input may have released the screen or changed the stack:
    // both are read as they are now.
    DravonInputController* controller = GetInputController();
    if (controller != nullptr && !GetGame().GetUIScreenStack().IsBlockingScreenVisible() &&
        !(m_flowController && m_flowController->IsInputBlocked()))
    {
        controller->ProcessPointer();
    }
    panels = GetPanelScreen();
    DravonUIScreenInGame* hud = m_inGameScreen.Get();
    if (hud != nullptr && (panels == nullptr || panels->GetActivePanel() == nullptr))
        hud->ProcessNavigationInput();
}

void DravonGameStateGame::OnInputModeChanged(u32 inputMode)
{
    SetInputController(nullptr);
    if (DravonInputController* controller = GameStateNewInputController(inputMode))
    {
        SetInputController(std::unique_ptr<DravonInputController>(controller));
        controller->Init();
    }
    if (DravonUIScreenInGame* hud = m_inGameScreen.Get())
    {
        if (UIElement* menuButton = hud->FindHUDElement(kMenuButtonName))
            menuButton->SetVisible(inputMode != kGameStateInputGamepad);
    }
}

void DravonGameStateGame::ReportResources(const char* packageName, DistributionFileList* resources)
{
    DravonGameStateBase::ReportResources(packageName, resources);
    TemplateManager& templates = GetTemplateManager();
    for (const char* templateName : kReportedTemplates)
        templates.RequestTemplate(templateName);
}
