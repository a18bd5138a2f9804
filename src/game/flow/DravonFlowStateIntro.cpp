#include "game/flow/DravonFlowStateIntro.h"

void DravonFlowStateIntro::Update()
{
    BaseUpdate();
}
