#include "game/flow/GameSystemCallLog.h"
#include "game/shelter/DravonGlobalState.h"

void DravonGlobalState::OnSaveScavengeState(const NameString& locationName)
{
    (void)locationName;
    RecordGameSystemCall("DravonGlobalState::OnSaveScavengeState");
}

u32 DravonGlobalState::CountVisitedLocations() const
{
    u32 visited = 0;
    for (const DravonScavengeLocationState& state : m_scavengeLocationStates)
    {
        const DravonScavengeLocationEntry* entry = m_gameSetup.FindLocationEntry(state.m_locationId);
        if (entry != nullptr && entry->m_countVisits)
            ++visited;
    }
    return visited;
}
