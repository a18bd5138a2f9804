/*
 * Records that the end-of-day step was called and changes no state itself.
 */
#include "game/flow/GameSystemCallLog.h"
#include "game/shelter/DravonGlobalState.h"

void DravonGlobalState::OnEndOfDay()
{
    RecordGameSystemCall("DravonGlobalState::OnEndOfDay");
}
