/*
 * Waits in phase 0, then leaves that phase before requesting the ending, so it is requested once.
 */
#include "game/flow/DravonFlowStateDefeat.h"

#include "game/flow/DravonFlowStateVictory.h"

void DravonFlowStateDefeat::Update()
{
    BaseUpdate();
    if (GetPhase() == 0 && GetTimeInPhase() > kRunOverWaitSeconds)
    {
        NextPhase();
        FinishRunAndRequestEnding(*GetOwner(), false);
    }
}
