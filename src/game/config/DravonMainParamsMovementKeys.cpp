// The main parameters' keys of the movement, wounded-enemy, night-job and defence, instant-sleep and global
// cost groups, in file order.

#include "game/config/DravonMainParamsKeys.h"

// Lists the movement, wounded-enemy, night-job, instant-sleep and global cost keys, binding each
// to its DravonMainParams member through MainParamsKeyList. The order of the calls is the file
// order, so a key that is moved or inserted changes the layout for every class version that holds
// it. Keys without a version number are added to all versions; the two marked 4 are left out of
// older class records. Group calls are not filtered by version, and only place markers for the
// editor.
void AddMainParamsMovementKeys(MainParamsKeyList& keys)
{
    keys.Group("Movement");
    keys.Key("Simple Move Cost", &DravonMainParams::m_simpleMoveCost);
    keys.Key("SimpleNonStop Move Cost", &DravonMainParams::m_simpleNonStopMoveCost);
    keys.Key("Stairs Move Cost", &DravonMainParams::m_stairsMoveCost);
    keys.Key("Ladder Move Cost", &DravonMainParams::m_ladderMoveCost);
    // For class version 3, Key returns before adding this one, as 4 > 3, and "Edge Left Move Cost"
    // directly follows "Ladder Move Cost". From version 4 on it is added here and marked with
    // SinceVersion.
    keys.Key("Long Ladder Move Cost", &DravonMainParams::m_longLadderMoveCost, 4);
    keys.Key("Edge Left Move Cost", &DravonMainParams::m_edgeLeftMoveCost);
    keys.Key("Edge Right Move Cost", &DravonMainParams::m_edgeRightMoveCost);
    keys.Key("Hole Move Cost", &DravonMainParams::m_holeMoveCost);
    keys.Key("Door In Move Cost", &DravonMainParams::m_doorInMoveCost);
    keys.Key("Door Out Move Cost", &DravonMainParams::m_doorOutMoveCost);
    // The text in quotes is the key itself, with or without blanks, so its spelling is part of the
    // format; the member can be renamed freely as long as the pointer follows.
    keys.Key("RunWeightInterpolationTimeForDweller",
             &DravonMainParams::m_runWeightInterpolationTimeForDweller);
    keys.Key("RunWeightInterpolationTimeForOthers", &DravonMainParams::m_runWeightInterpolationTimeForOthers);
    keys.Key("DepthOfMovement", &DravonMainParams::m_depthOfMovement);
    keys.Key("DwellerRunningTagDuration", &DravonMainParams::m_dwellerRunningTagDuration);
    keys.Key("WalkClosedDoorCostMultiplier", &DravonMainParams::m_walkClosedDoorCostMultiplier);
    keys.Key("WalkLockedDoorCostMultiplier", &DravonMainParams::m_walkLockedDoorCostMultiplier);
    keys.Key("WalkBlockedDoorCostMultiplier", &DravonMainParams::m_walkBlockedDoorCostMultiplier);
    keys.Key("WalkOpenDoorCostMultiplier", &DravonMainParams::m_walkOpenDoorCostMultiplier);
    keys.Key("WalkBlockingRubbleCostMultiplier", &DravonMainParams::m_walkBlockingRubbleCostMultiplier);
    keys.Key("WalkCrateCostMultiplier", &DravonMainParams::m_walkCrateCostMultiplier);
    keys.Key("PreferKnownPath", &DravonMainParams::m_preferKnownPath);
    keys.Key("MaxDwellerPathMultiplier", &DravonMainParams::m_maxDwellerPathMultiplier);
    keys.Key("MinDwellerPathToUseMultiplier", &DravonMainParams::m_minDwellerPathToUseMultiplier);
    keys.Group("Enemy Wounded Params");
    keys.Key("EnemyWoundedMaxValue", &DravonMainParams::m_enemyWoundedMaxValue);
    // The keys inside an element of this list are registered apart, in
    // DravonEnemyWoundedLevelEntry::RegisterRTTI.
    keys.Key("EnemyWoundedLevels", &DravonMainParams::m_enemyWoundedLevels);
    keys.Group("Night Jobs & Guard");
    keys.Key("NightJobs", &DravonMainParams::m_nightJobs);
    keys.Key("BaseDwellerDefense", &DravonMainParams::m_baseDwellerDefense);
    keys.Key("SleepingDwellerDefenseMult", &DravonMainParams::m_sleepingDwellerDefenseMult);
    keys.Key("DefenseFromWeaponMult", &DravonMainParams::m_defenseFromWeaponMult);
    keys.Key("DefenseFromMeleeWeaponMult", &DravonMainParams::m_defenseFromMeleeWeaponMult);
    keys.Key("MinDefenseAmmunition", &DravonMainParams::m_minDefenseAmmunition);
    keys.Key("MaxDefenseAmmunition", &DravonMainParams::m_maxDefenseAmmunition);
    keys.Key("DefenseWeapons", &DravonMainParams::m_defenseWeapons);
    keys.Key("DefenseMeleeWeapons", &DravonMainParams::m_defenseMeleeWeapons);
    keys.Group("Instant Sleep");
    keys.Key("Instant Sleep Level (Tired)", &DravonMainParams::m_instantSleepLevelTired);
    keys.Key("Texts Container", &DravonMainParams::m_textsContainer);
    keys.Group("Global Entities Settings");
    // These multiplier keys follow the order of the move costs in the "Movement" group, except
    // that "SimpleNonStop Move Cost" has no counterpart here.
    keys.Key("Simple Move Cost Mult", &DravonMainParams::m_simpleMoveCostMult);
    keys.Key("Stairs Move Cost Mult", &DravonMainParams::m_stairsMoveCostMult);
    keys.Key("Ladder Move Cost Mult", &DravonMainParams::m_ladderMoveCostMult);
    // Carries the same version as "Long Ladder Move Cost", so a class record holds either both
    // long-ladder keys or neither.
    keys.Key("Long Ladder Move Cost Mult", &DravonMainParams::m_longLadderMoveCostMult, 4);
    keys.Key("Edge Left Move Cost Mult", &DravonMainParams::m_edgeLeftMoveCostMult);
    keys.Key("Edge Right Move Cost Mult", &DravonMainParams::m_edgeRightMoveCostMult);
    keys.Key("Hole Move Cost Mult", &DravonMainParams::m_holeMoveCostMult);
    keys.Key("Door In Move Cost Mult", &DravonMainParams::m_doorInMoveCostMult);
    keys.Key("Door Out Move Cost Mult", &DravonMainParams::m_doorOutMoveCostMult);
}
