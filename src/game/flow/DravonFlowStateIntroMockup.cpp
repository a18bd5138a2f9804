#include "game/flow/DravonFlowStateIntroMockup.h"

void DravonFlowStateIntroMockup::Update()
{
    BaseUpdate();
}
