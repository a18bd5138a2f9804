#pragma once
#include "core/containers/Dynarray.h"
#include "core/weak/SafePointer.h"

class DravonGameEntity;

// One scavenger on the way back: who, and the point of the day (the
// calendar's progress, 0 at dawn) at which it comes home.
struct DravonScavengeReturnRecord
{
    SafePointer<DravonGameEntity> dweller;
    float returnProgress = 0.0f;
};

// The scavengers on their way back to the shelter (one global).
//
// Least form until the scavenge return is built: the records are kept as
// they are added, in that order, and answer the morning's questions; no
// return is settled or saved yet.
//
// Main thread only.
class DravonScavengeReturnSystem
{
public:
    // A dweller of the location is on its way back (with its name and the
    // items it carries). Least form until the return is run: records
    // "DravonScavengeReturnSystem::AddDwellerOnTheWay" and keeps no record,
    // since a game loaded in the shelter starts in the night state and
    // would mark every dweller at home as away.
    void AddDwellerOnTheWay(DravonGameEntity* dweller);
    // Keeps a record of `dweller` coming home at `returnProgress`: the
    // least form's way to hold a return for the morning's questions.
    void AddDwellerOnTheWay(DravonGameEntity* dweller, float returnProgress);
    // The night is over: the return is recorded, `timeRanOut` telling
    // whether the scavenging time ran out; whether the return is late.
    // Least form: late exactly when the time ran out; records
    // "DravonScavengeReturnSystem::RecordReturn".
    bool RecordReturn(bool timeRanOut);
    void Clear() { m_records.Clear(); }
    bool HasRecords() const { return m_records.Size() > 0; }
    const DynarraySafe<DravonScavengeReturnRecord>& GetRecords() const { return m_records; }

    // The first live dweller whose return falls at `progress` or before it;
    // null when none.
    DravonGameEntity* GetReturningDweller(float progress) const;
    // The smallest return progress of the records; 0 without records.
    float GetFirstReturnProgress() const;
    // The returns that fall into time the day skipped are settled. Least
    // form until the return is run: records
    // "DravonScavengeReturnSystem::SettleReturns"; the records stay.
    void SettleReturns();
    // The day's question: the first live dweller whose return falls at
    // `progress` or before it, now home, so its record goes; null when none.
    DravonGameEntity* TakeReturningDweller(float progress);

private:
    DynarraySafe<DravonScavengeReturnRecord> m_records;
};

// The game's one scavenge return, built before main and destroyed at exit.
DravonScavengeReturnSystem& GetDravonScavengeReturnSystem();
