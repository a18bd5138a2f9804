// The main parameters' keys of the ranged, skull-mode and close combat groups, in file order.

#include "game/config/DravonMainParamsKeys.h"

// Builds the largest run of combat entries in a key list by calling Group once per section and
// then Key for each member of that section. Each Key call joins a text to a pointer to a
// DravonMainParams member, which names the field without needing an object, so no combat value is
// read, checked or changed here. The shared state is the caller's list, and the sections depend on
// call order because a key does not say which group it is in. None of the calls passes a third
// argument, so all of these keys get the default treatment of Key.
void AddMainParamsCombatKeys(MainParamsKeyList& keys)
{
    keys.Group("Combat");
    keys.Key("HitProbMod Covered Target", &DravonMainParams::m_hitProbModCoveredTarget);
    keys.Key("HitProbMod Covered But Leaned Target", &DravonMainParams::m_hitProbModCoveredButLeanedTarget);
    // Dwellers and enemies have separate fields for the same three target movements. Text and
    // pointer are linked only by standing in the same call, so if two members of one type were
    // swapped the code would still compile, and a dweller setting would end up in the enemy field.
    keys.Key("Dwellers HitProbMod Running Target", &DravonMainParams::m_dwellersHitProbModRunningTarget);
    keys.Key("Dwellers HitProbMod Walking Target", &DravonMainParams::m_dwellersHitProbModWalkingTarget);
    keys.Key("Dwellers HitProbMod Slowly Moving Target",
             &DravonMainParams::m_dwellersHitProbModSlowlyMovingTarget);
    keys.Key("Enemies HitProbMod Running Target", &DravonMainParams::m_enemiesHitProbModRunningTarget);
    keys.Key("Enemies HitProbMod Walking Target", &DravonMainParams::m_enemiesHitProbModWalkingTarget);
    keys.Key("Enemies HitProbMod Slowly Moving Target",
             &DravonMainParams::m_enemiesHitProbModSlowlyMovingTarget);
    // Back attacks are again split by side, whereas the side, top and cover modifiers that follow
    // have one field each, with no dweller or enemy version.
    keys.Key("Dwellers HitProbMod Back Attack", &DravonMainParams::m_dwellersHitProbModBackAttack);
    keys.Key("Enemies HitProbMod Back Attack", &DravonMainParams::m_enemiesHitProbModBackAttack);
    keys.Key("HitProbMod Side Attack", &DravonMainParams::m_hitProbModSideAttack);
    keys.Key("HitProbMod Top Attack", &DravonMainParams::m_hitProbModTopAttack);
    keys.Key("HitProbMod Attack From Cover", &DravonMainParams::m_hitProbModAttackFromCover);
    keys.Key("HitProbMod Target Not In Combat", &DravonMainParams::m_hitProbModTargetNotInCombat);
    keys.Key("Display Enemy Hit Probability", &DravonMainParams::m_displayEnemyHitProbability);
    // The lower and upper limits are registered as plain, separate entries. No clamping happens
    // here; that is up to the code that reads the two members.
    keys.Key("Min HitProb", &DravonMainParams::m_minHitProb);
    keys.Key("Max HitProb", &DravonMainParams::m_maxHitProb);
    keys.Key("Base Distance Damage", &DravonMainParams::m_baseDistanceDamage);
    // Each animation is described by a name key and a time key, here for the critical hit and then
    // for the hit reaction. They are not linked in the list, so changing one leaves the other as
    // it was.
    keys.Key("CriticalHitAnimationName", &DravonMainParams::m_criticalHitAnimationName);
    keys.Key("CriticalHitAnimationTime", &DravonMainParams::m_criticalHitAnimationTime);
    keys.Key("HitReactionAnimationName", &DravonMainParams::m_hitReactionAnimationName);
    keys.Key("HitReactionAnimationTime", &DravonMainParams::m_hitReactionAnimationTime);
    // The slowdown settings are eight keys in a row: a switch, a speed multiplier, fade and
    // duration times, then a template with its own two fade times. The switch does not affect
    // registration; the other seven are added whatever its value.
    keys.Key("EnableSlowdownOnDwellerHit", &DravonMainParams::m_enableSlowdownOnDwellerHit);
    keys.Key("SlowdownOnDwellerHitSpeedMult", &DravonMainParams::m_slowdownOnDwellerHitSpeedMult);
    keys.Key("SlowdownOnDwellerHitFadeInTime", &DravonMainParams::m_slowdownOnDwellerHitFadeInTime);
    keys.Key("SlowdownOnDwellerHitFadeOutTime", &DravonMainParams::m_slowdownOnDwellerHitFadeOutTime);
    keys.Key("SlowdownOnDwellerHitDurationTime", &DravonMainParams::m_slowdownOnDwellerHitDurationTime);
    // The FSE fade times below are different members from the slowdown fade times above, and their
    // texts differ only by the letters FSE, so check both the text and the pointer when editing.
    keys.Key("SlowdownOnDwellerHitFSETemplate", &DravonMainParams::m_slowdownOnDwellerHitFSETemplate);
    keys.Key("SlowdownOnDwellerHitFSEFadeInTime", &DravonMainParams::m_slowdownOnDwellerHitFSEFadeInTime);
    keys.Key("SlowdownOnDwellerHitFSEFadeOutTime", &DravonMainParams::m_slowdownOnDwellerHitFSEFadeOutTime);
    keys.Key("DamageMultOnBackAttack", &DravonMainParams::m_damageMultOnBackAttack);
    keys.Key("EnableToggleWeaponButton", &DravonMainParams::m_enableToggleWeaponButton);
    keys.Key("DwellerWeapons", &DravonMainParams::m_dwellerWeapons);
    keys.Key("DwellerLeanAnimationSpeedMultiplier", &DravonMainParams::m_dwellerLeanAnimationSpeedMultiplier);
    keys.Key("MinimalTimeToAutoCombatMode", &DravonMainParams::m_minimalTimeToAutoCombatMode);
    keys.Key("ProbabilityOfShellCollecting", &DravonMainParams::m_probabilityOfShellCollecting);
    // Ends the Combat group after 36 keys. The next 16 keys belong to this one, up to the
    // CloseCombat call.
    keys.Group("SkullCombatMode");
    keys.Key("SkullCombatModeEnabled", &DravonMainParams::m_skullCombatModeEnabled);
    keys.Key("SkullCombatMode Penalty On Move", &DravonMainParams::m_skullCombatModePenaltyOnMove);
    keys.Key("SkullCombatMode Penalty On Move Distance Threshold",
             &DravonMainParams::m_skullCombatModePenaltyOnMoveDistanceThreshold);
    keys.Key("SkullCombatMode Penalty On Shoot", &DravonMainParams::m_skullCombatModePenaltyOnShoot);
    keys.Key("SkullCombatMode Penalty Cooldown Time",
             &DravonMainParams::m_skullCombatModePenaltyCooldownTime);
    keys.Key("SkullCombatMode Gray Skull Threshold", &DravonMainParams::m_skullCombatModeGraySkullThreshold);
    keys.Key("SkullCombatMode Hit Animation Threshold",
             &DravonMainParams::m_skullCombatModeHitAnimationThreshold);
    // Covered, covered but leaned, and crouching targets each have their own penalty entry. How
    // they combine, or which one wins, is not decided by this list.
    keys.Key("SkullCombatMode Penalty On Covered Target",
             &DravonMainParams::m_skullCombatModePenaltyOnCoveredTarget);
    keys.Key("SkullCombatMode Penalty On Covered But Leaned Target",
             &DravonMainParams::m_skullCombatModePenaltyOnCoveredButLeanedTarget);
    keys.Key("SkullCombatMode Penalty On Crouch Target",
             &DravonMainParams::m_skullCombatModePenaltyOnCrouchTarget);
    // These two are named as bonuses and the three before them as penalties, yet they are
    // registered in the same way; no sign is applied here, so the stored number is taken as
    // configured.
    keys.Key("SkullCombatMode Bonus On Crouch", &DravonMainParams::m_skullCombatModeBonusOnCrouch);
    keys.Key("SkullCombatMode Bonus On Covered But Leaned",
             &DravonMainParams::m_skullCombatModeBonusOnCoveredButLeaned);
    // Membership comes from position, not from the text: this key, Orange Shock Mode and Mixed
    // Combat Mode lack the SkullCombatMode prefix but are still in that group.
    keys.Key("Skull Fracture From Max Weapon Damage", &DravonMainParams::m_skullFractureFromMaxWeaponDamage);
    keys.Key("Orange Shock Mode", &DravonMainParams::m_orangeShockMode);
    keys.Key("SkullCombatMode Minimal Damage Percent For Critic",
             &DravonMainParams::m_skullCombatModeMinimalDamagePercentForCritic);
    keys.Key("Mixed Combat Mode", &DravonMainParams::m_mixedCombatMode);
    keys.Group("CloseCombat");
    keys.Key("CloseCombat Duration", &DravonMainParams::m_closeCombatDuration);
    keys.Key("CloseCombat Draw Probability", &DravonMainParams::m_closeCombatDrawProbability);
    keys.Key("CloseCombat Draw Probability FightersDiff Multiplier",
             &DravonMainParams::m_closeCombatDrawProbabilityFightersDiffMultiplier);
    keys.Key("CloseCombat Cooldown On Draw", &DravonMainParams::m_closeCombatCooldownOnDraw);
    // The cooldowns form a two by two set, dweller or enemy by win or loss, while a draw has a
    // single key for both sides. Adding another outcome would therefore need a pair of members and
    // a pair of keys.
    keys.Key("CloseCombat Dweller Cooldown On Win", &DravonMainParams::m_closeCombatDwellerCooldownOnWin);
    keys.Key("CloseCombat Dweller Cooldown On Loose", &DravonMainParams::m_closeCombatDwellerCooldownOnLoose);
    keys.Key("CloseCombat Enemy Cooldown On Win", &DravonMainParams::m_closeCombatEnemyCooldownOnWin);
    keys.Key("CloseCombat Enemy Cooldown On Loose", &DravonMainParams::m_closeCombatEnemyCooldownOnLoose);
    keys.Key("CloseCombat Base Damage", &DravonMainParams::m_closeCombatBaseDamage);
    keys.Key("CloseCombat Range", &DravonMainParams::m_closeCombatRange);
    keys.Key("CloseCombat Animation Range", &DravonMainParams::m_closeCombatAnimationRange);
    keys.Key("CloseCombat Back Attack Animation Range",
             &DravonMainParams::m_closeCombatBackAttackAnimationRange);
    keys.Key("CloseCombat Initial Push Animation Range",
             &DravonMainParams::m_closeCombatInitialPushAnimationRange);
    keys.Key("CloseCombat Probability Add From Dominance",
             &DravonMainParams::m_closeCombatProbabilityAddFromDominance);
    keys.Key("CloseCombat Probability Multiplier From Damage",
             &DravonMainParams::m_closeCombatProbabilityMultiplierFromDamage);
    // The dweller ranges sit beside the general CloseCombat Range as extra entries with their own
    // members, so setting one does not fill in the others.
    keys.Key("Dweller Close Combat Range", &DravonMainParams::m_dwellerCloseCombatRange);
    keys.Key("Dweller Close Combat Range In Cover", &DravonMainParams::m_dwellerCloseCombatRangeInCover);
    keys.Key("CloseCombat Stamina Cost On Win", &DravonMainParams::m_closeCombatStaminaCostOnWin);
    keys.Key("CloseCombat Stamina Cost On Loose", &DravonMainParams::m_closeCombatStaminaCostOnLoose);
    keys.Key("CloseCombat Push Down Range", &DravonMainParams::m_closeCombatPushDownRange);
    keys.Key("CloseCombat Pull Up Range", &DravonMainParams::m_closeCombatPullUpRange);
    keys.Key("CloseCombat Probability Power For Damage",
             &DravonMainParams::m_closeCombatProbabilityPowerForDamage);
    // The shadow attack has a range, a probability multiplier and a duration, kept apart from the
    // back attack keys that follow, although both kinds include a range.
    keys.Key("CloseCombat Attack From Shadow Range", &DravonMainParams::m_closeCombatAttackFromShadowRange);
    keys.Key("CloseCombat Attack From Shadow Prob Multiplier",
             &DravonMainParams::m_closeCombatAttackFromShadowProbMultiplier);
    keys.Key("CloseCombat Attack From Shadow Duration",
             &DravonMainParams::m_closeCombatAttackFromShadowDuration);
    keys.Key("CloseCombat Back Attack Max Range", &DravonMainParams::m_closeCombatBackAttackMaxRange);
    // The text and the member share the same spelling, letter for letter. The text is a string
    // literal that the compiler cannot check, so changing it alone would silently register a
    // different key.
    keys.Key("CloseCombat Back Attack Miminal Time Since Dweller In Sight",
             &DravonMainParams::m_closeCombatBackAttackMiminalTimeSinceDwellerInSight);
    keys.Key("CloseCombat Back Attack Damage Multiplier",
             &DravonMainParams::m_closeCombatBackAttackDamageMultiplier);
    keys.Key("CloseCombat Back Attack Instant Kill Probability Threshold",
             &DravonMainParams::m_closeCombatBackAttackInstantKillProbabilityThreshold);
    keys.Key("Weak Close Combat Threshold", &DravonMainParams::m_weakCloseCombatThreshold);
}
