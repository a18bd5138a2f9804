#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "platform/Types.h"

class DravonGameEntity;

// The scavenge flow's count of the living enemies of the location it runs
// in, by kind: what the night's report and the location's danger read.
//
// One program-wide tally: the scene's start-up at a scavenging location
// fills it (DravonScene::TallyScavengeEnemies) before the night's flow state
// is entered, and it keeps that count until the next location's start-up;
// the kind of an enemy is the name of its template. Each Count records
// "ScavengeEnemyTally::Count" in the game-system call log
// (GameSystemCallLog.h), so that the start-up's order can be checked.
//
// Main thread only.
class ScavengeEnemyTally
{
public:
    // Enemies carrying one of these tags are not counted: windows and rats
    // are no danger worth a report.
    static constexpr const char* kIgnoredTags[] = {"Window", "Rat"};

    struct Entry
    {
        NameString kind;
        i32 count = 0;
    };

    // Forgets the previous count and counts the live enemies of `enemies`
    // that are not dead and carry no ignored tag, each under its kind, the
    // kinds in the order they were first met. An enemy without a template
    // counts under the empty kind.
    void Count(const DynarraySafe<SafePointer<DravonGameEntity>>& enemies);
    void Clear() { m_entries.Clear(); }

    // The enemies counted under `kind`; 0 for a kind not met.
    i32 GetCount(const NameString& kind) const;
    // Every enemy counted.
    i32 GetTotal() const;
    const DynarraySafe<Entry>& GetEntries() const { return m_entries; }

private:
    DynarraySafe<Entry> m_entries;
};

// The program's one tally, built before main and destroyed at exit.
ScavengeEnemyTally& GetScavengeEnemyTally();
