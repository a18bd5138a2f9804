#pragma once
#include "ai/blackboard/AIBlackboard.h"
#include "core/containers/Dynarray.h"
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "core/time/Time.h"
#include "core/weak/SafePointer.h"
#include "game/entities/components/DravonDamageEvent.h"
#include "platform/Types.h"

class DravonGameEntity;
class DravonItemElementConfig;
struct DravonHearingTargets;
struct DravonSightTargets;

// The structured values a game entity keeps on its AI blackboard, and one
// typed accessor per value. Every accessor creates its variable empty on
// first use; when the variable exists with another kind or type it logs
// "AI blackboard type inconsistency for variable %s" and answers null, and
// the caller's operation ends there. The values are owned by the blackboard
// and live until the variable is destroyed (StopAI empties the blackboard).

// "CarriedItem": the definition of what the character holds (null: nothing)
// and the gameplay time until which it is busy with it (0 when created).
struct DravonCarriedItem
{
    const DravonItemElementConfig* item = nullptr;
    Time busyUntil;
};

// One entry of "Shooters": who shot at the entity and for how many updates
// the entry has been listed.
struct DravonShooterEntry
{
    SafePointer<DravonGameEntity> shooter;
    i32 age = 0;
};

struct DravonShooters
{
    DynarraySafe<DravonShooterEntry> entries;
};

// One entry of "RememberedEnemies": an entity, where it was last known to
// stop, the walking-link index that was asked for, and the name it is
// remembered under (empty: any).
struct DravonRememberedEntity
{
    SafePointer<DravonGameEntity> entity;
    Vector position = Vector(0.0f, 0.0f, 0.0f, 0.0f);
    i32 linkIndex = -1;
    NameString rememberedAs;
};

struct DravonRememberedEntities
{
    DynarraySafe<DravonRememberedEntity> entries;
};

// "ItemTree": the tree an item asks the character to run, the template it
// comes from and the item (null allowed).
struct DravonItemTree
{
    NameString treeName;
    NameString templateName;
    SafePointer<DravonGameEntity> item;
};

// "LastNPCRequestState": the state of the last request an NPC made.
struct DravonNPCRequestState
{
    u8 inProgress = 0;
    u8 finished = 0;
};

// One entry of "HPReducers": a hit the entity took, as the health component
// received it (its answer included), and for how many updates it has been
// listed. A new entry holds damage 1.0 and otherwise nothing.
struct DravonHPReducerEntry
{
    DravonHPReducerEntry() { hit.Damage = 1.0f; }

    DravonDamageEvent hit;
    i32 age = 0;
};

// The last hits, oldest first; each leaves during the tenth update after it
// (DravonHPComponent).
struct DravonHPReducers
{
    DynarraySafe<DravonHPReducerEntry> entries;
};

// A text variable: one interned name (the empty name is the empty text).
// Two texts are equal exactly when they hold the same pool entry, so
// comparing them is exact and case-sensitive.
struct DravonBlackboardText
{
    // The empty text when none is held.
    const char* Get() const { return m_name.c_str(); }
    // Interns `text` (null or empty: the empty text).
    void Set(const char* text) { m_name.Set(text); }
    const NameString& GetName() const { return m_name; }
    void SetName(const NameString& name) { m_name = name; }

private:
    NameString m_name;
};

// An entity variable ("AttackTarget" and the like): a weak pointer, null
// when unset or gone.
struct DravonBlackboardEntity
{
    SafePointer<DravonGameEntity> entity;
};

// Fixed variable names.
inline constexpr const char* kBlackboardCarriedItem = "CarriedItem";
inline constexpr const char* kBlackboardShooters = "Shooters";
inline constexpr const char* kBlackboardRememberedEnemies = "RememberedEnemies";
inline constexpr const char* kBlackboardSightTargets = "SightTargets";
inline constexpr const char* kBlackboardHearingTargets = "HearingTargets";
inline constexpr const char* kBlackboardAttackTarget = "AttackTarget";
inline constexpr const char* kBlackboardItemTree = "ItemTree";
inline constexpr const char* kBlackboardLastNPCRequestState = "LastNPCRequestState";
inline constexpr const char* kBlackboardWasNPCRequest = "WasNPCRequest";
inline constexpr const char* kBlackboardLastNPCRequestResult = "LastNPCRequestResult";
inline constexpr const char* kBlackboardHPReducers = "HPReducers";

// The typed accessors (null on a type mismatch, logged).
DravonCarriedItem* GetCarriedItemVariable(AIBlackboard& blackboard);
DravonShooters* GetShootersVariable(AIBlackboard& blackboard);
DravonRememberedEntities* GetRememberedEnemiesVariable(AIBlackboard& blackboard);
DravonSightTargets* GetSightTargetsVariable(AIBlackboard& blackboard);
DravonHearingTargets* GetHearingTargetsVariable(AIBlackboard& blackboard);
DravonItemTree* GetItemTreeVariable(AIBlackboard& blackboard);
DravonNPCRequestState* GetNPCRequestStateVariable(AIBlackboard& blackboard);
// "LastNPCRequestResult": the result code of the last trade or request (0
// refused, 1 accepted, 4 accepted with an important item), an object holding
// one i32, created 0. The trader writes it and the trees read it here.
i32* GetNPCRequestResultVariable(AIBlackboard& blackboard);
DravonHPReducers* GetHPReducersVariable(AIBlackboard& blackboard);
// The entity variable `name`.
DravonBlackboardEntity* GetEntityVariable(AIBlackboard& blackboard, const char* name);
// The text variable `name`, for any name the scripts and tasks choose.
DravonBlackboardText* GetTextVariable(AIBlackboard& blackboard, const char* name);
