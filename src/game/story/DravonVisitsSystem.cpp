#include "game/story/DravonVisitsSystem.h"

#include "game/flow/GameSystemCallLog.h"

namespace
{
DravonVisitsSystem g_visitsSystem;
} // namespace

DravonVisitsSystem& GetDravonVisitsSystem()
{
    return g_visitsSystem;
}

void DravonVisitsSystem::Clear()
{
    RecordGameSystemCall("DravonVisitsSystem::Clear");
}
