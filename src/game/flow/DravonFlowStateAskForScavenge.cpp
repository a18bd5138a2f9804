#include "game/flow/DravonFlowStateAskForScavenge.h"
#include "game/flow/DravonGameFlowController.h"

void DravonFlowStateAskForScavenge::Update()
{
    BaseUpdate();
}

bool DravonFlowStateAskForScavenge::IsAtLocation() const
{
    return GetOwner() != nullptr && GetOwner()->IsBegunAtLocation();
}
