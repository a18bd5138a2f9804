/*
 * Lets a won run linger briefly, then records the result and hands control to the delegate.
 */
#include "game/flow/DravonFlowStateVictory.h"

#include "game/flow/DravonGameDelegate.h"
#include "game/flow/DravonGameFlowController.h"
#include "game/shelter/DravonGlobalState.h"

void FinishRunAndRequestEnding(DravonGameFlowController& owner, bool victory)
{
    GetDravonGlobalState().SetVictory(victory);
    DravonGameDelegate& delegate = owner.GetDelegate();
    delegate.OnGameFinished();
    delegate.RequestState("Ending");
}

void DravonFlowStateVictory::Update()
{
    BaseUpdate();
    if (GetPhase() == 0 && GetTimeInPhase() > kRunOverWaitSeconds)
    {
        // Leaving phase 0 first makes the check above fail on later updates, so the ending is
        // requested once.
        NextPhase();
        FinishRunAndRequestEnding(*GetOwner(), true);
    }
}
