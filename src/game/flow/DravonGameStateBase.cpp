#include "game/flow/DravonGameStateBase.h"

#include "app/game/Game.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/input/DravonInputController.h"
#include "resources/templates/TemplateManager.h"
#include "ui/UIScreenStack.h"

#include <new>
#include <utility>

DravonGameStateBase::DravonGameStateBase(const char* name) : m_name(name) {}

DravonGameStateBase::~DravonGameStateBase()
{
    DravonGameStateBase::OnExit();
    m_inputController.reset();
}

DravonUIScreenWithPanels* DravonGameStateBase::GetPanelScreen() const
{
    return m_panelScreen.Get();
}

DravonUIScreenWithPanels* DravonGameStateBase::CreatePanelScreen()
{
    return new (std::nothrow) DravonUIScreenWithPanels();
}

void DravonGameStateBase::OnEnter()
{
    DravonUIScreenWithPanels* screen = CreatePanelScreen();
    // An older screen is only forgotten: whoever holds it (the screen
    // stack) decides what becomes of it.
    m_panelScreen.Release();
    if (screen == nullptr)
        return;
    m_panelScreen = screen;
    // While a panel shows, key events stop at the screen, the game's
    // pointer input waits and the gameplay clock stands still.
    screen->SetBlocksLowerScreens(true);
    screen->SetPausesGameplay(true);
    screen->RefreshModalState();
    GetGame().AppendUIScreen(screen);
}

void DravonGameStateBase::OnExit()
{
    if (DravonUIScreenWithPanels* screen = m_panelScreen.Get())
    {
        // Release may run completion callbacks that reach this state: the
        // pointer is dropped first so that they see no screen.
        m_panelScreen.Release();
        screen->Release();
    }
    m_panelScreen.Release();
}

void DravonGameStateBase::Update()
{
    if (m_inputController)
        m_inputController->UpdateInput();
    if (DravonUIScreenWithPanels* screen = m_panelScreen.Get())
        screen->UpdateActivePanel();
}

bool DravonGameStateBase::ProcessKeyPressEvent(u32 keyCode)
{
    DravonUIScreenWithPanels* screen = m_panelScreen.Get();
    return screen != nullptr && screen->ProcessKeyPressEvent(keyCode);
}

bool DravonGameStateBase::ProcessKeyCharEvent(u32 characterCode)
{
    DravonUIScreenWithPanels* screen = m_panelScreen.Get();
    return screen != nullptr && screen->ProcessKeyCharEvent(characterCode);
}

void DravonGameStateBase::ProcessInput()
{
    if (DravonUIScreenWithPanels* screen = m_panelScreen.Get())
        screen->ProcessActivePanelInput();
    // The panel's input may have released the screen or changed the stack:
    // the test reads the stack as it is now.
    if (m_inputController && !GetGame().GetUIScreenStack().IsBlockingScreenVisible())
        m_inputController->ProcessPointer();
}

void DravonGameStateBase::OnInputModeChanged(u32 inputMode)
{
    (void)inputMode;
    if (m_inputController)
        m_inputController->ResetInputMode();
    else
        CreatePlainInputController();
}

void DravonGameStateBase::ReportResources(const char* packageName, DistributionFileList* resources)
{
    (void)packageName;
    (void)resources;
    // An unknown template is not an error here: the report goes on.
    GetTemplateManager().RequestTemplate(kMessageBoxTemplate);
}

void DravonGameStateBase::SetInputController(std::unique_ptr<DravonInputController> controller)
{
    // The controller that goes lets its modes go first.
    if (m_inputController)
        m_inputController->Shutdown();
    m_inputController = std::move(controller);
}

void DravonGameStateBase::CreatePlainInputController()
{
    m_inputController.reset(new (std::nothrow) DravonInputController());
    if (m_inputController)
        m_inputController->Init();
}
