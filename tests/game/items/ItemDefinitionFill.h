/*
 * Gives tests a fixed, fully filled definition or configuration, so that a value lost in writing
 * or reading stands out from a default. FillItemConfig builds on FillDefinition and then changes
 * what has to differ between its two entries. Plain values are assigned but lists are added to, so
 * both expect an object that has not been filled before. Some numbers depend on each other, above
 * all the cooldowns and the configuration's largest cooldown.
 */
#pragma once
#include "game/config/GameplayConfigFills.h"
#include "game/items/DravonItemConfig.h"

// An item definition and an item configuration filled away from their
// defaults in every key, each list with at least one element.
namespace itemtest
{
using configtest::Interned;

// Call it once on a new definition. A second call would leave two Gun tags, and the rename of the
// first level influence would hit the element from the first call.
inline void FillDefinition(DravonItemElementConfig& d, const char* name)
{
    d.m_barColor = 5;
    d.m_name = Interned(name);
    d.m_class = Interned("Weapon");
    d.m_value = 12.5f;
    d.m_iconTextureName = Interned("Icons");
    d.m_iconIndex = 7;
    d.m_stringName = Interned("Item/Name");
    d.m_stringDescription = Interned("Item/Description");
    d.m_oneUsePerDay = true;
    d.m_hp = 40.0f;
    d.m_brokenItemName = Interned("Scrap");
    d.m_damageOnUsage = true;
    d.m_speakOnBrokenItem = Interned("Speech/Broke");
    d.m_tags.Add(Interned("Gun"));
    d.m_destroyOnUse = true;
    d.m_speakPackageId = 3;
    d.m_takeSound = Interned("UI_Take");
    d.m_minLootLocationGroup = 25;
    d.m_isHeritageItem = false; // a marked definition would be dropped by a load
    // Differs from the 4 a new definition starts with.
    d.m_stackSize = 1;
    d.m_preserveCountFractureAfterEnemyDeath = 0.5f;
    d.m_primaryCategory = Interned("Weapons");
    d.m_secondaryCategory = Interned("Guns");
    d.m_canBeConsumedOnScavenge = true;
    d.m_template = Interned("Items/Carbine");
    d.m_mount = Interned("Hand_R");
    d.m_animationTag = Interned("HoldsCarbine");
    d.m_mountPosition = Vector(0.1f, 0.2f, 0.3f, 1.0f);
    d.m_mountRotation = Vector(0.0f, 90.0f, 0.0f, 0.0f);
    d.m_soundId = Interned("Carbine");
    d.m_sfxTemplate = Interned("SFX/Muzzle");
    d.m_slot = DravonItemElementConfig::kSlotBag;
    DravonEquipmentPassiveMultiplierEntry multiplier;
    multiplier.m_parameterName = Interned("Stealth");
    multiplier.m_multiplierValue = 0.8f;
    d.m_passiveMultipliers.Add(multiplier);
    DravonEquipmentPassiveAddModifierEntry addition;
    addition.m_parameterName = Interned("Armour");
    addition.m_modifierValue = 2.0f;
    d.m_passiveAddModifiers.Add(addition);
    // Only the name changes, so the tool multiplier carries the same 0.8 as Stealth.
    multiplier.m_parameterName = Interned("Chopping");
    d.m_passiveToolMultipliers.Add(multiplier);
    d.m_bulletsPerShot = 3;
    d.m_bulletTimeInterval = 0.15f;
    d.m_combatSinA = 0.6f;
    d.m_combatSinB = 0.25f;
    d.m_combatSinC = 0.1f;
    d.m_combatSinMax = 0.9f;
    // FillItemConfig repeats this 2.5 as its largest cooldown, so the two have to change together.
    d.m_cooldownTime = 2.5f;
    d.m_hitReactionTime = 0.4f;
    d.m_damageBoostMultiplier = 1.5f;
    d.m_damageBoostMaxDistance = 3.0f;
    d.m_consumeTime = 2.0f;
    d.m_collectTime = 1.0f;
    d.m_weaponIconIndex = 1;
    d.m_weaponAlternativeIconIndex = 2;
    d.m_criticalWeaponIconIndex = 3;
    d.m_criticalWeaponAlternativeIconIndex = 4;
    d.m_weaponImageIndex = 5;
    d.m_weaponAlternativeImageIndex = 6;
    d.m_weaponDwellerCloseCombatRange = 2.5f;
    d.m_addSlotsToContainer = 2;
    d.m_disableTradeWhenEquiped = true;
    d.m_shellName = Interned("Shell");
    d.m_weaponRange = 18.0f;
    configtest::FillInfluence(configtest::Append(d.m_influences));
    configtest::FillInfluence(configtest::Append(d.m_levelInfluences));
    // Renamed after the shared fill, so the level influence does not merely repeat the plain
    // influence above it.
    d.m_levelInfluences[0].m_name = Interned("Addiction");
    d.m_excludedItems.Add(Interned("Cigarettes"));
    d.m_craftingGroup = Interned("Weapons");
    d.m_deploymentMode = DravonItemElementConfig::kDeployBuildStation;
    d.m_deploymentTag = Interned("Rack");
    d.m_buildstationItemName = Interned("GunRack");
    d.m_takeCraftedIconTextureName = Interned("TakeIcons");
    d.m_takeCraftedIconIndex = 4;
    d.m_craftingWaitSpeech = Interned("Speech/Waiting");
    configtest::FillRecipe(configtest::Append(d.m_craftingRecipes));
    d.m_useCrafterIconTextureName = Interned("CrafterIcons");
    d.m_useCrafterIconIndex = 5;
    d.m_craftingAnimation = Interned("Filing");
    d.m_childCanBeTaught = true;
    d.m_teachingTimeMult = 1.5f;
    d.m_childCraftingTimeMult = 2.0f;
    d.m_shelterItemName = Interned("Shelter/Rack");
    d.m_incompleteShelterItemName = Interned("Shelter/RackFrame");
    configtest::FillModifier(configtest::Append(d.m_paramModifiers));
    d.m_useItemAnimationId = Interned("Cleaning");
    d.m_useItemSpecialAnimations.Add(Interned("Polishing"));
    d.m_fuelResourceItem = Interned("Wood");
    d.m_fuelResourceCount = 2;
    d.m_fuelTimeAmount = 6.0f;
    d.m_looseFuelOnBreak = true;
    d.m_unFocusDwellerOnOrder = true;
    d.m_fuelResourceIconTextureName = Interned("FuelIcons");
    d.m_fuelResourceIconIndex = 9;
    d.m_comfortClass = Interned("Work");
    d.m_defenseBoost = 4;
    d.m_itemToDeactivate = Interned("OldRack");
    d.m_comfortModifier = 1.25f;
    d.m_maxCountInShelter = 2;
}

// Two filled definitions ("Carbine" and "Rack"), one inventory class and
// both category lists; the largest cooldown is what a load computes.
inline void FillItemConfig(DravonItemConfig& c)
{
    // Carbine is entry 0 and Rack entry 1. Tests rely on that order, and one appends a third
    // definition and reaches it as index 2.
    FillDefinition(configtest::Append(c.m_entries), "Carbine");
    FillDefinition(configtest::Append(c.m_entries), "Rack");
    // Both entries come filled with 2.5. With Rack lowered to 0.5, the largest is no longer the
    // last one, so a load that merely kept the last cooldown would end with 0.5 and be noticed.
    c.m_entries[1].m_cooldownTime = 0.5f;
    DravonInventoryClassConfig inventoryClass;
    inventoryClass.m_name = Interned("Food");
    inventoryClass.m_multipleUseSameDay = true;
    c.m_classes.Add(inventoryClass);
    // Set by hand because no load runs here. It must equal the larger of the two cooldowns, 2.5
    // against 0.5, for this object to match what a load of its file gives.
    c.m_maxCooldownTime = 2.5f;
    c.m_primaryCategories.Add(Interned("Weapons"));
    c.m_secondaryCategories.Add(Interned("Guns"));
    // A test that loads this into the shared configuration has to restore the value afterwards,
    // which the ItemConfigFiles fixture does with a separate assignment after its Reset.
    c.m_minPowerLevelToRunForCrafting = 4;
}
} // namespace itemtest
