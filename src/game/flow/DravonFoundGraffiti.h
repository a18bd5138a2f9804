#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"

// The player profile's collection of the charity add-on's graffiti found.
//
// Least stand-in until the profile's data records exist: the names in the
// order they were found; storing only records "DravonFoundGraffiti::Store"
// in the game-system call log (GameSystemCallLog.h). Main thread only.
class DravonFoundGraffiti
{
public:
    // Adds `name` unless present; answers whether it was new. Records
    // "DravonFoundGraffiti::Add".
    bool Add(const NameString& name);
    // Marks the profile changed and stores it.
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

// The logged-in profile's collection, built before main and destroyed at exit.
DravonFoundGraffiti& GetDravonFoundGraffiti();
