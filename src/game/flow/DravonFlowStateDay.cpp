#include "game/flow/DravonFlowStateDay.h"

void DravonFlowStateDay::Update()
{
    BaseUpdate();
}

bool DravonFlowStateDay::IsCoreGameplayPhase() const
{
    return GetPhase() == 2 && !IsCinematicSequenceRunning();
}
