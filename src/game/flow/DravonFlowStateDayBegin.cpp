#include "game/flow/DravonFlowStateDayBegin.h"

void DravonFlowStateDayBegin::Update()
{
    BaseUpdate();
}
