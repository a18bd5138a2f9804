#include "game/story/visits/DravonVisitsSystem.h"

#include "game/flow/GameSystemCallLog.h"

void DravonVisitsSystem::OnDayBegin()
{
    RecordGameSystemCall("DravonVisitsSystem::OnDayBegin");
}

DravonVisitEntry* DravonVisitsSystem::PickVisitOfType(u32 type)
{
    (void)type;
    return nullptr;
}
