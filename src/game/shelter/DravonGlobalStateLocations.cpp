// The campaign's scavenge locations: their states for a new game and for a
// location added later, and the small queries of entering and leaving.
#include "game/flow/GameSystemCallLog.h"
#include "game/shelter/DravonGlobalState.h"

void DravonGlobalState::CreateLocationStates()
{
    RecordGameSystemCall("DravonGlobalState::CreateLocationStates");
}

void DravonGlobalState::AddLocationState(const DravonScavengeLocationEntry& entry)
{
    (void)entry;
    RecordGameSystemCall("DravonGlobalState::AddLocationState");
}

void DravonGlobalState::RemoveDwellersFromScene()
{
}

u32 DravonGlobalState::CountLocationItems() const
{
    return 0;
}

DravonScavengeLocationState* DravonGlobalState::FindScavengeSceneState(const NameString& locationName)
{
    return const_cast<DravonScavengeLocationState*>(
        static_cast<const DravonGlobalState*>(this)->FindScavengeSceneState(locationName));
}
