#pragma once
#include "core/containers/Dynarray.h"
#include "core/weak/SafePointer.h"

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

    // ---- The night's return ----
    // A dweller of the location is on its way back (with its name and the
    // items it carries). Least form until the return is run: records
    // "DravonScavengerData::AddDwellerOnTheWay" (the list is the night
    // set-up's).
    void AddDwellerOnTheWay(DravonGameEntity* dweller);
    // The night is over: the return is recorded, `timeRanOut` telling
    // whether the scavenging time ran out; whether the return is late.
    // Least form: late exactly when the time ran out; records
    // "DravonScavengerData::RecordReturn".
    bool RecordReturn(bool timeRanOut);
    // ---- End of the night's return ----

private:
    DynarraySafe<SafePointer<DravonGameEntity>> m_scavengers;
};

// The game's one list of returning scavengers, built before main and destroyed at exit.
DravonScavengerData& GetDravonScavengerData();
