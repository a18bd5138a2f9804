#pragma once
#include "core/names/NameString.h"
#include "game/story/visits/DravonVisitTypeInfo.h"
#include "game/story/visits/DravonVisitsSystem.h"

// Adds to the visits system's pool a record owning a fresh entry of kind `T`
// named `name`; with `active` the record is used and the entry active
// today. Clear deletes the entry.
template <class T> T& AddPoolVisit(const char* name, bool active = false)
{
    T* entry = new T();
    entry->m_name = NameString(name);
    DravonVisitsSystem& visits = GetDravonVisitsSystem();
    const i32 index = visits.m_visits.Grow(1, true);
    visits.m_visits[index].m_visit = entry;
    visits.m_visits[index].m_isUsed = active;
    if (active)
        visits.m_activeVisits.Add(entry);
    return *entry;
}

// The visits system as the program starts it. Clear keeps the run's visit
// types and the scalars, which an earlier test may have changed; with
// `keepSpawnHour` the spawn hour and the day's flags stay too.
inline void ResetVisitsSystem(bool keepSpawnHour = false)
{
    DravonVisitsSystem& system = GetDravonVisitsSystem();
    system.Clear();
    for (DravonVisitTypeInfo* type : system.m_visitTypes)
        delete type;
    system.m_visitTypes.Free();
    system.m_daysSinceLastVisit = 0;
    system.m_lastHelperDay = DravonVisitsSystem::kNoHelperDay;
    system.m_wasNewVisit = false;
    if (keepSpawnHour)
        return;
    system.m_todaySpawnHour = 0.0f;
    system.m_notificationShown = false;
    system.m_visitsBlockedToday = false;
}
