#include "game/flow/DravonFlowStateScavenge.h"

void DravonFlowStateScavenge::Update()
{
    BaseUpdate();
}

bool DravonFlowStateScavenge::IsCoreGameplayPhase() const
{
    return GetPhase() == 0 && !IsCinematicSequenceRunning();
}
