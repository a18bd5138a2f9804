#pragma once
#include "core/names/NameString.h"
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
