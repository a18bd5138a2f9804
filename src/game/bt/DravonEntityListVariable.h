#pragma once
#include "ai/blackboard/AIBlackboard.h"
#include "game/characters/DravonTargetEntry.h"

// The dweller controller's target lists on a character's AI blackboard:
// "ShootTargets" holds the close-combat targets and "HitTargets" the ranged
// ones (the names are the blackboard keys, although "ShootTargets" is the
// list of those attacked in close combat).
inline constexpr const char* kBlackboardShootTargets = "ShootTargets";
inline constexpr const char* kBlackboardHitTargets = "HitTargets";

// The target list under `name`, created empty on first use. Null, with "AI
// blackboard type inconsistency for variable %s" logged, when the variable
// holds anything else; the variable is then left as it was.
DravonTargetEntryList* GetEntityList(AIBlackboard& blackboard, const char* name);
