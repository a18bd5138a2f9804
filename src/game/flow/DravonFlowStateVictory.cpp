#include "game/flow/DravonFlowStateVictory.h"

void DravonFlowStateVictory::Update()
{
    BaseUpdate();
}
