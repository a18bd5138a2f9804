#include "game/flow/DravonGameStateEnding.h"

DravonGameStateEnding::~DravonGameStateEnding()
{
    DravonGameStateEnding::OnExit();
}

void DravonGameStateEnding::OnExit()
{
    DravonGameStateBase::OnExit();
    SetInputController(nullptr);
}
