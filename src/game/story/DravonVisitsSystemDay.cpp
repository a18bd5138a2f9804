/*
 * Logs the visits system's tick and end-of-day calls and changes nothing else.
 */
#include "game/story/DravonVisitsSystem.h"

#include "game/flow/GameSystemCallLog.h"

void DravonVisitsSystem::Update()
{
    RecordGameSystemCall("DravonVisitsSystem::Update");
}

void DravonVisitsSystem::OnEndDay()
{
    RecordGameSystemCall("DravonVisitsSystem::OnEndDay");
}
