#pragma once
#include "ai/blackboard/AIBlackboard.h"
#include "core/weak/SafePointer.h"
#include "platform/Types.h"

class DravonGameEntity;
struct DravonMoveRequest;

// The player's orders as a commanded character's AI blackboard holds them
// for its behaviour trees and its movement component. Each accessor creates
// its variable on first use; a variable of another type logs "AI blackboard
// type inconsistency for variable %s" and answers null.

// "ForcedTarget" and "ForcedCloseCombatTarget": whom the player ordered the
// character to attack, whether to run there, and a counter that grows with
// every order so that a reader sees a new one.
struct DravonTargetOrder
{
    SafePointer<DravonGameEntity> entity;
    i32 run = 0;
    i32 orderCounter = 0;
};

inline constexpr const char* kBlackboardForcedDestination = "ForcedDestination";
inline constexpr const char* kBlackboardForcedTarget = "ForcedTarget";
inline constexpr const char* kBlackboardForcedCloseCombatTarget = "ForcedCloseCombatTarget";
inline constexpr const char* kBlackboardDaysSinceJoin = "DaysSinceJoin";

DravonMoveRequest* GetForcedDestinationVariable(AIBlackboard& blackboard);
DravonTargetOrder* GetForcedTargetVariable(AIBlackboard& blackboard);
DravonTargetOrder* GetForcedCloseCombatTargetVariable(AIBlackboard& blackboard);
