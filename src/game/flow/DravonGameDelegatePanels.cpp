// The delegate's services on the current state's screens, panels and input
// controller.
#include "game/flow/DravonGameDelegate.h"

#include "game/flow/DravonGameFlowController.h"
#include "game/flow/DravonGameStateBase.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "game/ui/DravonUIScreenWithPanels.h"

DravonGameFlowController* DravonGameDelegate::GetInGameFlowController() const
{
    if (m_currentState == nullptr || !m_currentState->IsGameState())
        return nullptr;
    return m_currentState->GetFlowController();
}

DravonInputController* DravonGameDelegate::GetInputController() const
{
    return m_currentState != nullptr ? m_currentState->GetInputController() : nullptr;
}

NameString DravonGameDelegate::GetActivePanelName() const
{
    const DravonUIScreenWithPanels* screen = GetGameOverlayScreen();
    return screen != nullptr ? screen->GetActivePanelName() : NameString();
}

DravonGameStateBase* DravonGameDelegate::FindState(const char* name) const
{
    if (name == nullptr)
        return nullptr;
    const NameString wanted(name);
    for (DravonGameStateBase* state : m_gameStates)
    {
        if (state != nullptr && state->GetName() == wanted)
            return state;
    }
    return nullptr;
}

void DravonGameDelegate::PopUIPanel(bool activate)
{
    if (DravonUIScreenWithPanels* screen = GetGameOverlayScreen())
        screen->ClosePanel(activate);
}

void DravonGameDelegate::ShowHUD(bool show)
{
    if (m_currentState == nullptr || !m_currentState->IsGameState())
        return;
    DravonUIScreenInGame* screen = m_currentState->GetInGameScreen();
    if (screen == nullptr)
        return;
    if (show)
        screen->ShowHud(0.0f);
    else
        screen->HideHud(0.0f);
}
