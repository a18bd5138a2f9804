#include "game/story/visits/DravonVisitsSystem.h"

#include "game/flow/GameSystemCallLog.h"

void DravonVisitsSystem::StartNewGame(const DravonGameSetup* setup)
{
    RecordGameSystemCall("DravonVisitsSystem::StartNewGame");
    (void)setup;
    Clear();
}

void DravonVisitsSystem::RemoveObsoleteVisits()
{
    RecordGameSystemCall("DravonVisitsSystem::RemoveObsoleteVisits");
}
