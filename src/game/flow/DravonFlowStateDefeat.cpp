#include "game/flow/DravonFlowStateDefeat.h"

void DravonFlowStateDefeat::Update()
{
    BaseUpdate();
}
