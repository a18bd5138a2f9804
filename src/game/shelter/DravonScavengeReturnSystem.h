#pragma once
#include "core/containers/Dynarray.h"
#include "game/flow/DravonSimpleItemListEntry.h"
#include "game/shelter/DravonScavengerData.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"
#include "reflection/SimpleGUID.h"

class DravonGameEntity;
class DravonGameStateEntityState;
class Entity;

// The scavengers out for the night and on their way home. Each dweller who
// sets out is recorded with what he carries; when the night ends each gets
// his return time (the next morning, or later the following day when the
// night's time ran out with him outside a safe-return area); mornings and
// the running day bring the due ones back: the dweller is rebuilt from the
// state the campaign saved when he left, placed at the shelter's entrance,
// and what he carries goes into the shelter stock, the part he did not
// take with him being his loot. The diary records returns, deaths and late
// scavengers; the other dwellers are told; the returnee gets speech tags
// that describe his haul and his condition.
//
// One global object, saved with the game as its scavenge-return part:
// "ScavengeReturnTable", kept sorted by "ReturnTime", earliest first,
// whenever return times are set. Days are the campaign's current day
// (DravonGlobalState::GetCurrentDay). Random decisions draw from the
// program-wide LCG generator.
//
// Main thread only.
class DravonScavengeReturnSystem : public RTTIReflected<DravonScavengeReturnSystem, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonScavengeReturnSystem";
    static void RegisterRTTI(RTTIClassBuilder<DravonScavengeReturnSystem>& builder);

    // GetTimeToNextReturn of an empty table: the largest f32.
    static constexpr float kNoReturn = 3.4028235e38f;

    // ---- The table (DravonScavengeReturnSystem.cpp) ----

    // `dweller` sets out: a record with his GUID, the name his personal
    // information gives, and a copy by name and count of the stacks he
    // carries; return time and flags at their defaults. A dweller already
    // recorded keeps his first record (the night's scene change brings him
    // through again, with what he found meanwhile). Nothing for null.
    void AddScavenger(DravonGameEntity* dweller);
    // Restores the first record without moving any equipment and removes
    // it: a child at home needs a protector and nobody is there. The
    // dweller, or null (also for an empty table).
    DravonGameEntity* ReturnFirstNow();
    // The smallest "ReturnTime" minus the current day; kNoReturn for an
    // empty table.
    float GetTimeToNextReturn() const;
    // Whether a record has `guid` (never for the null GUID).
    bool IsScavenger(const SimpleGUID& guid) const;
    // The record of `dweller`'s GUID goes. Nothing for null or a dweller
    // without one.
    void RemoveScavenger(const DravonGameEntity* dweller);
    // Empties the table; a game's start and its close call it. Records
    // "DravonScavengeReturnSystem::Clear".
    void Clear();

    i32 GetScavengerCount() const { return m_table.Size(); }
    bool IsEmpty() const { return m_table.IsEmpty(); }
    DynarraySafe<DravonScavengerData>& GetTable() { return m_table; }
    const DynarraySafe<DravonScavengerData>& GetTable() const { return m_table; }

    // ---- The night's end (DravonScavengeReturnTimes.cpp) ----

    // Once, while the location scene is loaded: every dweller of the scene
    // gets his return time, today plus a delay drawn once for the night
    // when `timeRanOut` (none when he stands inside a "SafeReturnTrigger"
    // box), with the delayed mark and whether an enemy has him in range.
    // The table is sorted again. Whether some dweller of the scene (recorded
    // or not) ended up delayed. Records
    // "DravonScavengeReturnSystem::SetReturnTimes".
    bool SetReturnTimes(bool timeRanOut);

    // ---- Returns (DravonScavengeReturnProcess.cpp) ----

    // Brings back every record due at today plus `dayFraction`, earliest
    // first: the diary's return or (mornings only) death entries, tags or
    // the delayed day-begin processing, the other dwellers told. With
    // `late`, the returnees are late from scavenging (the running day).
    // Mornings then record the scavengers still away. After a shelter
    // change only the carried equipment comes back, to the shelter stock,
    // and the table empties. The last dweller brought back, or null.
    DravonGameEntity* ProcessReturns(float dayFraction, bool morning, bool late);
    // Everybody away comes back at once (the rest of the day is skipped):
    // wounded by the night, their haul in the shelter stock, the diary told
    // (or the death entry), the dwellers told; no tags. The table empties.
    // Records "DravonScavengeReturnSystem::ForceReturnAll".
    void ForceReturnAll();

    // ---- One return (DravonScavengeReturnRestore.cpp) ----

    // Rebuilds `record`'s dweller from his saved home state and places him
    // at the shelter's spawn point for returns (the late one with `late`,
    // the protector's when his child at home was raided); unless
    // `keepEquipment`, his day-begin ticks run, his loot is counted into
    // `record` and everything he carries goes into the shelter stock. The
    // away mark of the state is cleared. Null when the state is missing or
    // not away, or the dweller cannot be built.
    DravonGameEntity* RestoreScavenger(DravonScavengerData& record, bool late, bool keepEquipment);

    // ---- Speech tags (DravonScavengeReturnTags.cpp) ----

    // The scavenge-return configuration's tags that describe `dweller`'s
    // haul (`loot`) and how he came back, against the shelter's needs.
    void AddReturnTags(DravonGameEntity* dweller, const DynarraySafe<DravonSimpleItemListEntry>& loot);

private:
    // Sorts the table by "ReturnTime", earliest first.
    void SortByReturnTime();
    // The record's dweller's death: mornings and forced returns.
    static void LogKilledOnScavenge(const DravonScavengerData& record);
    // Every dweller of the scene is told `returnee` came back (null: one did
    // not).
    static void TellDwellersBack(DravonGameEntity* returnee);
    // Steps 8a to 8c of a restore: day-begin ticks, loot, the shelter stock.
    static void TakeInHaul(DravonGameEntity& dweller, DravonScavengerData& record);
    // A new entity of `state`'s template that has read its saved form and
    // carries `guid`; null when the template makes none.
    static Entity* RebuildFromState(const DravonGameStateEntityState& state, const SimpleGUID& guid);

    DynarraySafe<DravonScavengerData> m_table;
};

// The game's one scavenge-return system, built before main and destroyed at
// exit.
DravonScavengeReturnSystem& GetDravonScavengeReturnSystem();
