#include "game/story/visits/DravonVisitsSystem.h"

#include "game/flow/GameSystemCallLog.h"

void DravonVisitsSystem::OnDayEnd()
{
    RecordGameSystemCall("DravonVisitsSystem::OnDayEnd");
}
