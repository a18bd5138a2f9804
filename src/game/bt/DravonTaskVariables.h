#pragma once
#include "ai/blackboard/AIBlackboard.h"
#include "core/math/Matrix.h"
#include "core/names/NameString.h"
#include "core/time/Time.h"
#include "core/weak/SafePointer.h"
#include "game/characters/DravonDwellerOrderVariables.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/items/VCDravonItemAction.h"
#include "platform/Types.h"

class DravonGameEntity;

// The typed AI-blackboard variables that the game's tasks hand each other,
// beside those their owners keep (DravonGameEntityBlackboard.h: entity
// references such as "AttackTarget", the carried item, shooters, remembered
// enemies, sight and hearing targets, hit-point reducers and text values;
// DravonDwellerOrderVariables.h: the player's orders; bt/ also holds the
// conversation request and the dweller controller's target lists).
//
// Every accessor takes the blackboard and the variable name, creates the
// variable with its empty or zero value when it is absent and answers the
// value; when the name holds a variable of another kind, or an object of
// another type, it logs "AI blackboard type inconsistency for variable %s"
// (channel 4) once for that access and answers null, leaving the variable
// as it was. A task that gets null fails (1) and reads nothing.
//
// Plain variables hold their value in the variable itself:
// AIBlackboard::GetBool and SetBool (kind 3), GetInt and SetInt (kind 5).

// Where a go-to task takes its agent: a place and, optionally, an item
// action to run there and the animation to play instead of the action's own.
// The action and its item are weak references: one that is destroyed while
// the destination waits in the blackboard reads as none, and the go-to then
// fails instead of sending the walker to a dead object (HoldsLink tells a
// reference that was set from one never set).
struct DravonGoToDestination
{
    SafePointer<VCDravonItemAction> action;
    SafePointer<DravonGameEntity> item;
    // Its translation row is the destination point.
    Matrix transform = Matrix::ZERO;
    NameString overrideAnimation;

    // Makes the destination the point `position` (a pure translation) with
    // no item action. The run-time destination also drops its override
    // animation (`clearAnimation`); the condition-time one keeps it.
    void PointAt(const Vector& position, bool clearAnimation);
};

// The items a search found: the first `count` entries, at most 16, each an
// item entity and the key it was sorted by.
struct DravonFoundItem
{
    DravonGameEntity* entity = nullptr;
    float sortKey = 0.0f;
};

struct DravonFoundItems
{
    static constexpr i32 kCapacity = 16;
    DravonFoundItem entries[kCapacity];
    i32 count = 0;
};

// An entity with an 8-byte payload ("AnimationRequest", "NextPatrolNode"):
// the same type as the player's attack orders, so one variable name may be
// written as either.
using DravonEntityRequest = DravonTargetOrder;

// The room-by-room search state of an agent ("LevelData"), all zero when
// created.
struct DravonLevelData
{
    i32 level = 0;
    i32 room = 0;
    i32 direction = 0;
    i32 groupId = 0;
    i32 startRoom = 0;
    i32 startLevel = 0;
};

// A named deadline of an agent, on the gameplay clock. It runs while enabled
// and now is before the expiry, and has run out while enabled and now is at
// or past it; a disabled stopper is neither. A new stopper never runs out.
struct DravonStopper
{
    Time expiry = Time(0x7fffffffffffffffLL);
    // Kept for the record's users; no task sets it.
    NameString name;
    bool enabled = true;
};

// A 4-byte object value that reads as an integer or a float: both accessors
// make and release it alike, so they accept each other's variables (a
// variable written as one and read as the other gives the same four bytes).
union DravonFourByteValue
{
    i32 asInt;
    float asFloat;
};

// Variable names the frame knows.
inline constexpr const char* kBlackboardGoToDestination = "GoToDestination";
inline constexpr const char* kBlackboardFoundItems = "FoundItems";
inline constexpr const char* kBlackboardLevelData = "LevelData";

DravonGoToDestination* GetGoToDestinationVariable(AIBlackboard& blackboard, const char* name);
// PointAt on the destination variable `name`; nothing when the variable
// holds another type (the accessor logged it).
void PointGoToDestinationAt(AIBlackboard& blackboard, const char* name, const Vector& position,
                            bool clearAnimation);
DravonFoundItems* GetFoundItemsVariable(AIBlackboard& blackboard, const char* name);
DravonEntityRequest* GetEntityRequestVariable(AIBlackboard& blackboard, const char* name);
DravonLevelData* GetLevelDataVariable(AIBlackboard& blackboard, const char* name = kBlackboardLevelData);
DravonStopper* GetStopperVariable(AIBlackboard& blackboard, const char* name);
// The object integer and float (0 when created): sound handles, saved
// distances. Not the plain kind-5 integer of AIBlackboard::GetInt.
i32* GetIntObjectVariable(AIBlackboard& blackboard, const char* name);
float* GetFloatObjectVariable(AIBlackboard& blackboard, const char* name);
