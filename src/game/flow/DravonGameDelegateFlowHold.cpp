// The delegate's view of the day flow's hold counter.
#include "game/flow/DravonGameDelegate.h"

#include "game/flow/DravonGameFlowController.h"
#include "game/flow/DravonGameStateBase.h"

i32 DravonGameDelegate::GetFlowHoldCounter() const
{
    if (m_currentState == nullptr || !m_currentState->IsGameState())
        return 0;
    const DravonGameFlowController* controller = m_currentState->GetFlowController();
    return controller != nullptr ? controller->GetHoldCounter() : 0;
}
