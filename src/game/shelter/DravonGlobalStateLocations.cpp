#include "game/flow/GameSystemCallLog.h"
#include "game/shelter/DravonGlobalState.h"

void DravonGlobalState::CreateLocationStates()
{
    RecordGameSystemCall("DravonGlobalState::CreateLocationStates");
}

void DravonGlobalState::EnsureLocationState(const NameString& sceneName)
{
    (void)sceneName;
    RecordGameSystemCall("DravonGlobalState::EnsureLocationState");
}

void DravonGlobalState::ReturnFromLocation()
{
    RecordGameSystemCall("DravonGlobalState::ReturnFromLocation");
}

void DravonGlobalState::EndStoryTwo()
{
    RecordGameSystemCall("DravonGlobalState::EndStoryTwo");
}
