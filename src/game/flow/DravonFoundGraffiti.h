#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"

// The charity add-on's graffiti found in play: the names found in this
// session, in the order they were found, and, with a logged-in profile, the
// profile's own record (DravonAchievementList::AddUnlockedGraffiti into
// UnlockedArdenhallGraffiti), which the gallery reads. A find new to the
// profile marks the gallery as having unseen pictures. Main thread only.
class DravonFoundGraffiti
{
public:
    // Adds `name` unless present; answers whether it was new to the
    // logged-in profile, or without one to the session. Records
    // "DravonFoundGraffiti::Add".
    bool Add(const NameString& name);
    // Stores the logged-in profile's achievements (nothing without one).
    // Records "DravonFoundGraffiti::Store".
    void Store();

    const DynarraySafe<NameString>& GetNames() const { return m_names; }
    i32 GetStoreCount() const { return m_storeCount; }
    void Clear()
    {
        m_names.Clear();
        m_storeCount = 0;
    }

private:
    DynarraySafe<NameString> m_names;
    i32 m_storeCount = 0;
};

// The game's collection, built before main and destroyed at exit.
DravonFoundGraffiti& GetDravonFoundGraffiti();
