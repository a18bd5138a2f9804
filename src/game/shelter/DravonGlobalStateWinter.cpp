// Winter and the daily changes of the scavenge locations: chopped furniture
// and vanishing loot.
#include "game/flow/GameSystemCallLog.h"
#include "game/shelter/DravonGlobalState.h"

void DravonGlobalState::SetWinter(bool winter, bool effects)
{
    m_isWinterEffects = effects;
    m_isWinter = winter;
}

void DravonGlobalState::ApplyDailyLocationChanges()
{
    RecordGameSystemCall("DravonGlobalState::ApplyDailyLocationChanges");
}

void DravonGlobalState::DistributeChoppingRemovals()
{
}

void DravonGlobalState::ApplyItemVanishing()
{
}

DravonWinterLocationData* DravonGlobalState::FindWinterLocation(const NameString& location, bool create)
{
    for (DravonWinterLocationData& data : m_winterLocationsData)
    {
        if (data.m_location == location)
            return &data;
    }
    if (!create)
        return nullptr;
    const i32 index = m_winterLocationsData.Grow(1, true);
    if (index < 0)
        return nullptr;
    DravonWinterLocationData& added = m_winterLocationsData[index];
    added.m_location = location;
    added.m_removedChoppingComponents = 0;
    return &added;
}
