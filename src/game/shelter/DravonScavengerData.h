#pragma once
#include "core/containers/Dynarray.h"
#include "core/weak/SafePointer.h"
#include "reflection/SimpleGUID.h"

class DravonGameEntity;

// The scavengers on their way back.
//
// Least stand-in until the game runs this system: each operation only
// records its call in the game-system call log (GameSystemCallLog.h).
//
// Main thread only.
class DravonScavengerData
{
public:
    // Empties the list of scavengers coming back.
    void Clear();

    // The scavengers away from the shelter, in the order they left. Least
    // form until the night sends them out: the list holds who was added.
    void AddScavenger(DravonGameEntity* scavenger);
    i32 GetScavengerCount() const { return m_scavengers.Size(); }
    // The first scavenger still alive comes home at once and leaves the
    // list (the emptied slots before it go too); null when nobody is away.
    // Least form until the night sends them out: the entity is answered, the
    // shelter's entrance is not involved.
    DravonGameEntity* BringBackFirstScavenger();
    // `scavenger` (its first entry) leaves the list; the others keep their
    // order. Nothing for null or one not listed.
    void RemoveScavenger(const DravonGameEntity* scavenger);
    // Everybody away comes home at once and the list is emptied (the late
    // list stays): what ends a day early, before the night set-up. Least
    // form until the night sends them out: the call is recorded
    // ("DravonScavengerData::ReturnScavengers") and the list emptied; the
    // returns are not re-created in the scene or logged in the diary.
    void ReturnScavengers();

    // The dwellers late from scavenging, by GUID. Least form until the
    // night sends scavengers out: the list holds who was marked late (the
    // null GUID is never listed); Clear empties it too.
    void AddLateScavenger(const SimpleGUID& guid);
    bool IsLateFromScavenge(const SimpleGUID& guid) const;

private:
    DynarraySafe<SafePointer<DravonGameEntity>> m_scavengers;
    DynarraySafe<SimpleGUID> m_lateScavengers;
};

// The game's one list of returning scavengers, built before main and destroyed at exit.
DravonScavengerData& GetDravonScavengerData();
