/*
 * Describes an item definition to the reflection system and gives it its tag test and its full
 * copy. RegisterRTTI registers the current layout through RegisterKeys, which can also build the
 * layouts of earlier class versions; the reading of item definitions then follows those keys. The
 * copy assignment walks the same fields in the same order as the keys, group by group. A new field
 * therefore needs an entry in both places: without the key it is not stored, and without the
 * assignment it is lost when an extra item file's definition is copied into the configuration.
 */
#include "game/items/DravonItemElementConfig.h"

#include "game/config/EnumeratedValueProperty.h"
#include "reflection/SerializationMode.h"

// Nothing refers to this object by name; it is here for what its construction does, so it must
// stay even though it looks unused.
static const RTTIRegistration<DravonItemElementConfig> s_itemElementConfigRegistration;

namespace
{
// Flags of the keys as the editor and the saved games know them; only
// kPropertyNoSolid and kPropertyEnumerated change the stored forms.
constexpr u32 kItemSavedGameFlag = 0x2;
constexpr u32 kItemVectorHint = 0x40;
constexpr u32 kItemTemplateNameHint = 0x1000;
// The editor colour: an enumeration whose values the editor lists itself,
// kept in the text form only.
constexpr u32 kItemBarColorFlags = kPropertyNoSolid | kPropertyEnumerated;

// Holds the terminator alone: the key is flagged as enumerated and so gets a list, but this one
// offers no names.
const char* const kItemBarColorValueNames[] = {nullptr};
// The null pointer marks the end, since no count is passed along with the list. That holds for the
// other name lists here too, so new names go before it.
const char* const kItemSlotNames[] = {"None", "Gun", "Meelee", "Torso", "Head", "Bag", nullptr};
const char* const kItemDeploymentModeNames[] = {"Inventory",      "Collect",       "Consume", "Shelter", "Upgrade",
                                            "ShelterDefence", "Build station", "Other",   nullptr};
// The 26 letters in alphabetical order, A at position 0 and Z at position 25.
const char* const kItemLootLocationGroupNames[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I",
                                               "J", "K", "L", "M", "N", "O", "P", "Q", "R",
                                               "S", "T", "U", "V", "W", "X", "Y", "Z", nullptr};
} // namespace

// The version announced and the set of keys both come from kClassVersion, so the two cannot drift
// apart. Raising the constant without adding a version block to RegisterKeys announces a new
// version with the old keys.
void DravonItemElementConfig::RegisterRTTI(RTTIClassBuilder<DravonItemElementConfig>& builder)
{
    builder.SetVersion(kClassVersion);
    RegisterKeys(builder, kClassVersion);
}

// The order of the calls is the order of the keys, so moving a line changes the layout. The
// versions differ in three groups: version 1 has 17 keys in "Item", 9 in "Crafting" and 16 in
// "ShelterItem"; version 2 has 17, 13 and 16; version 3 has 17, 13 and 17; version 4 has 18, 14
// and 17.
void DravonItemElementConfig::RegisterKeys(RTTIClassBuilder<DravonItemElementConfig>& builder, u32 classVersion)
{
    using E = DravonItemElementConfig;
    // Each flag means "this version or later", so the additions pile up: for version 3, v2 and v3
    // are true and v4 is false.
    const bool v2 = classVersion >= 2;
    const bool v3 = classVersion >= 3;
    const bool v4 = classVersion >= 4;
    // Stands before the first AddGroup and so is counted in none of the groups.
    builder.Add("Bar color", &E::m_barColor, kItemBarColorFlags, nullptr, kItemBarColorValueNames);

    // The number is how many keys follow in the group, and it has to match the calls up to the
    // next AddGroup. Adding or removing a key means changing it as well, here and in each group
    // below.
    builder.AddGroup("Item", v4 ? 18 : 17);
    builder.Add("Name", &E::m_name);
    builder.Add("Class", &E::m_class);
    builder.Add("Value", &E::m_value);
    builder.Add("IconTextureName", &E::m_iconTextureName);
    builder.Add("IconIndex", &E::m_iconIndex);
    builder.Add("StringName", &E::m_stringName);
    builder.Add("StringDescription", &E::m_stringDescription);
    builder.Add("OneUsePerDay", &E::m_oneUsePerDay);
    builder.Add("HP", &E::m_hp);
    builder.Add("BrokenItemName", &E::m_brokenItemName);
    builder.Add("DamageOnUsage", &E::m_damageOnUsage);
    builder.Add("SpeakOnBrokenItem", &E::m_speakOnBrokenItem);
    // The list that HasTag searches, and through it the configuration's look-ups by tags.
    builder.Add("Tags", &E::m_tags);
    builder.Add("Destroy On Use", &E::m_destroyOnUse);
    builder.Add("Speak package Id", &E::m_speakPackageId);
    builder.Add("TakeSound", &E::m_takeSound);
    // Registered through plain Add with the enumerated flag, unlike "Slot" and "DeploymentMode"
    // below, which go through AddEnumeratedValue.
    builder.Add("MinLootLocationGroup", &E::m_minLootLocationGroup, kPropertyEnumerated, nullptr,
                kItemLootLocationGroupNames);
    // The condition is the same one that picks 18 over 17 in the group's count; the two have to
    // change together.
    if (v4)
    {
        builder.Add("IsZK3HeritageItem", &E::m_isHeritageItem, kItemSavedGameFlag).SinceVersion(4);
    }

    builder.AddGroup("InventoryItem", 4);
    builder.Add("StackSize", &E::m_stackSize);
    builder.Add("PreserveCountFractureAfterEnemyDeath", &E::m_preserveCountFractureAfterEnemyDeath);
    builder.Add("PrimaryCategory", &E::m_primaryCategory);
    builder.Add("SecondaryCategory", &E::m_secondaryCategory);

    // None of these 35 keys depends on the version, so the count is a plain number.
    builder.AddGroup("EquipmentItem", 35);
    builder.Add("CanBeConsumedOnScavenge", &E::m_canBeConsumedOnScavenge);
    // One of the four names that DravonItemConfig::ReleaseResources asks the template manager for,
    // with "SFX template" below and the two shelter item names.
    builder.Add("Template", &E::m_template);
    builder.Add("Mount", &E::m_mount);
    builder.Add("Animation Tag", &E::m_animationTag);
    builder.Add("Mount position", &E::m_mountPosition, kItemVectorHint);
    builder.Add("Mount rotation", &E::m_mountRotation, kItemVectorHint);
    builder.Add("Sound id", &E::m_soundId);
    builder.Add("SFX template", &E::m_sfxTemplate, kItemTemplateNameHint);
    // Counts as one key of the group, just like a plain Add.
    AddEnumeratedValue(builder, "Slot", &E::m_slot, kItemSlotNames);
    builder.Add("PassiveMultipliers", &E::m_passiveMultipliers);
    builder.Add("PassiveAddModifiers", &E::m_passiveAddModifiers);
    builder.Add("PassiveToolMultipliers", &E::m_passiveToolMultipliers);
    builder.Add("BulletsPerShot", &E::m_bulletsPerShot);
    builder.Add("BulletTimeInterval", &E::m_bulletTimeInterval);
    builder.Add("CombatSinA", &E::m_combatSinA);
    builder.Add("CombatSinB", &E::m_combatSinB);
    builder.Add("CombatSinC", &E::m_combatSinC);
    builder.Add("CombatSinMax", &E::m_combatSinMax);
    // DravonItemConfig::RunPostLoad takes the largest of these values over the definitions as
    // m_maxCooldownTime.
    builder.Add("CooldownTime", &E::m_cooldownTime);
    builder.Add("HitReactionTime", &E::m_hitReactionTime);
    builder.Add("DamageBoostMultiplier", &E::m_damageBoostMultiplier);
    builder.Add("DamageBoostMaxDistance", &E::m_damageBoostMaxDistance);
    builder.Add("ConsumeTime", &E::m_consumeTime);
    builder.Add("CollectTime", &E::m_collectTime);
    builder.Add("WeaponIconIndex", &E::m_weaponIconIndex);
    builder.Add("WeaponAlternativeIconIndex", &E::m_weaponAlternativeIconIndex);
    builder.Add("CriticalWeaponIconIndex", &E::m_criticalWeaponIconIndex);
    builder.Add("CriticalWeaponAlternativeIconIndex", &E::m_criticalWeaponAlternativeIconIndex);
    builder.Add("WeaponImageIndex", &E::m_weaponImageIndex);
    builder.Add("WeaponAlternativeImageIndex", &E::m_weaponAlternativeImageIndex);
    builder.Add("WeaponDwellerCloseCombatRange", &E::m_weaponDwellerCloseCombatRange);
    builder.Add("AddSlotsToContainer", &E::m_addSlotsToContainer);
    builder.Add("DisableTradeWhenEquiped", &E::m_disableTradeWhenEquiped);
    builder.Add("ShellName", &E::m_shellName);
    builder.Add("WeaponRange", &E::m_weaponRange);

    builder.AddGroup("ItemInfluences", 3);
    builder.Add("Influences", &E::m_influences);
    builder.Add("LevelInfluences", &E::m_levelInfluences);
    builder.Add("Excluded items", &E::m_excludedItems);

    // Two versions added keys here, so the count is a sum: 9 for version 1, 9 + 4 = 13 for
    // versions 2 and 3, and 9 + 4 + 1 = 14 from version 4.
    builder.AddGroup("Crafting", 9 + (v2 ? 4 : 0) + (v4 ? 1 : 0));
    builder.Add("CraftingGroup", &E::m_craftingGroup, kItemSavedGameFlag);
    AddEnumeratedValue(builder, "DeploymentMode", &E::m_deploymentMode, kItemDeploymentModeNames);
    builder.Add("DeploymentTag", &E::m_deploymentTag);
    // Sits in the middle of the group, not at its end: in version 4 "TakeCraftedIconTextureName"
    // is the fifth key, in older versions the fourth. Moving this block to the end would give
    // version 4 another key order.
    if (v4)
    {
        builder.Add("BuildstationItemName", &E::m_buildstationItemName).SinceVersion(4);
    }
    builder.Add("TakeCraftedIconTextureName", &E::m_takeCraftedIconTextureName);
    builder.Add("TakeCraftedIconIndex", &E::m_takeCraftedIconIndex);
    builder.Add("CraftingWaitSpeech", &E::m_craftingWaitSpeech);
    // The stored recipes need not carry their result's name: RunPostLoad names each one after the
    // definition that holds it.
    builder.Add("CraftingRecipes", &E::m_craftingRecipes, kPropertyHintList);
    builder.Add("UseCrafterIconTextureName", &E::m_useCrafterIconTextureName);
    builder.Add("UseCrafterIconIndex", &E::m_useCrafterIconIndex);
    // All four keys came together, which is the 4 in the group's count above.
    if (v2)
    {
        builder.Add("CraftingAnimation", &E::m_craftingAnimation).SinceVersion(2);
        builder.Add("ChildCanBeTaught", &E::m_childCanBeTaught).SinceVersion(2);
        builder.Add("TeachingTimeMult", &E::m_teachingTimeMult).SinceVersion(2);
        builder.Add("ChildCraftingTimeMult", &E::m_childCraftingTimeMult).SinceVersion(2);
    }

    builder.AddGroup("ShelterItem", v3 ? 17 : 16);
    // Compared by GetShelterItemConfigWithName; left empty, it keeps the definition out of that
    // look-up.
    builder.Add("ShelterItemName", &E::m_shelterItemName);
    builder.Add("IncompleteShelterItemName", &E::m_incompleteShelterItemName);
    builder.Add("ParamModifiers", &E::m_paramModifiers);
    builder.Add("UseItemAnimationId", &E::m_useItemAnimationId);
    builder.Add("UseItemSpecialAnimations", &E::m_useItemSpecialAnimations);
    builder.Add("FuelResourceItem", &E::m_fuelResourceItem);
    builder.Add("FuelResourceCount", &E::m_fuelResourceCount);
    builder.Add("FuelTimeAmount", &E::m_fuelTimeAmount);
    builder.Add("LooseFuelOnBreak", &E::m_looseFuelOnBreak);
    builder.Add("UnFocusDwellerOnOrder", &E::m_unFocusDwellerOnOrder);
    builder.Add("FuelResourceIconTextureName", &E::m_fuelResourceIconTextureName);
    builder.Add("FuelResourceIconIndex", &E::m_fuelResourceIconIndex);
    builder.Add("ComfortClass", &E::m_comfortClass);
    builder.Add("DefenseBoost", &E::m_defenseBoost);
    // Placed before the last two keys of the group, which in version 3 and later come one position
    // further on than in versions 1 and 2.
    if (v3)
    {
        builder.Add("ItemToDeactivate", &E::m_itemToDeactivate).SinceVersion(3);
    }
    builder.Add("ComfortModifier", &E::m_comfortModifier);
    builder.Add("MaxCountInShelter", &E::m_maxCountInShelter);
}

// A linear search by interned comparison that stops at the first match, so a tag listed twice
// makes no difference. A definition without tags answers false whatever is asked.
bool DravonItemElementConfig::HasTag(const NameString& tag) const
{
    for (i32 i = 0; i < m_tags.Size(); ++i)
    {
        if (m_tags[i] == tag)
            return true;
    }
    return false;
}

// Written out field by field, with Assign for the lists, so the compiler does not report a field
// left out: the target would silently keep its old value. ApplyExtraItemDefinition relies on the
// copy being complete when it replaces a definition in place.
DravonItemElementConfig& DravonItemElementConfig::operator=(const DravonItemElementConfig& other)
{
    // Keeps the Assign calls below from being handed the same list as both source and target.
    if (this == &other)
        return *this;
    m_barColor = other.m_barColor;

    // The name is copied too, so assigning over an entry of the configuration can change which
    // name finds it. ApplyExtraItemDefinition picks the entry by this very name, so there it stays
    // the same.
    m_name = other.m_name;
    m_class = other.m_class;
    m_value = other.m_value;
    m_iconTextureName = other.m_iconTextureName;
    m_iconIndex = other.m_iconIndex;
    m_stringName = other.m_stringName;
    m_stringDescription = other.m_stringDescription;
    m_oneUsePerDay = other.m_oneUsePerDay;
    m_hp = other.m_hp;
    m_brokenItemName = other.m_brokenItemName;
    m_damageOnUsage = other.m_damageOnUsage;
    m_speakOnBrokenItem = other.m_speakOnBrokenItem;
    // The target's tags are replaced, not added to: {A, B} overwritten from {C} leaves {C}.
    m_tags.Assign(other.m_tags);
    m_destroyOnUse = other.m_destroyOnUse;
    m_speakPackageId = other.m_speakPackageId;
    m_takeSound = other.m_takeSound;
    m_minLootLocationGroup = other.m_minLootLocationGroup;
    // Copied whatever version the definition was read from; it matters to the heritage step of
    // RunPostLoad, which drops marked definitions.
    m_isHeritageItem = other.m_isHeritageItem;

    m_stackSize = other.m_stackSize;
    m_preserveCountFractureAfterEnemyDeath = other.m_preserveCountFractureAfterEnemyDeath;
    m_primaryCategory = other.m_primaryCategory;
    m_secondaryCategory = other.m_secondaryCategory;

    m_canBeConsumedOnScavenge = other.m_canBeConsumedOnScavenge;
    m_template = other.m_template;
    m_mount = other.m_mount;
    m_animationTag = other.m_animationTag;
    m_mountPosition = other.m_mountPosition;
    m_mountRotation = other.m_mountRotation;
    m_soundId = other.m_soundId;
    m_sfxTemplate = other.m_sfxTemplate;
    m_slot = other.m_slot;
    m_passiveMultipliers.Assign(other.m_passiveMultipliers);
    m_passiveAddModifiers.Assign(other.m_passiveAddModifiers);
    m_passiveToolMultipliers.Assign(other.m_passiveToolMultipliers);
    m_bulletsPerShot = other.m_bulletsPerShot;
    m_bulletTimeInterval = other.m_bulletTimeInterval;
    m_combatSinA = other.m_combatSinA;
    m_combatSinB = other.m_combatSinB;
    m_combatSinC = other.m_combatSinC;
    m_combatSinMax = other.m_combatSinMax;
    // Copying a cooldown does not touch the configuration's m_maxCooldownTime. If this was the
    // largest, or now is, the maximum is out of date until RunPostLoad runs again.
    m_cooldownTime = other.m_cooldownTime;
    m_hitReactionTime = other.m_hitReactionTime;
    m_damageBoostMultiplier = other.m_damageBoostMultiplier;
    m_damageBoostMaxDistance = other.m_damageBoostMaxDistance;
    m_consumeTime = other.m_consumeTime;
    m_collectTime = other.m_collectTime;
    m_weaponIconIndex = other.m_weaponIconIndex;
    m_weaponAlternativeIconIndex = other.m_weaponAlternativeIconIndex;
    m_criticalWeaponIconIndex = other.m_criticalWeaponIconIndex;
    m_criticalWeaponAlternativeIconIndex = other.m_criticalWeaponAlternativeIconIndex;
    m_weaponImageIndex = other.m_weaponImageIndex;
    m_weaponAlternativeImageIndex = other.m_weaponAlternativeImageIndex;
    m_weaponDwellerCloseCombatRange = other.m_weaponDwellerCloseCombatRange;
    m_addSlotsToContainer = other.m_addSlotsToContainer;
    m_disableTradeWhenEquiped = other.m_disableTradeWhenEquiped;
    m_shellName = other.m_shellName;
    m_weaponRange = other.m_weaponRange;

    m_influences.Assign(other.m_influences);
    m_levelInfluences.Assign(other.m_levelInfluences);
    m_excludedItems.Assign(other.m_excludedItems);

    m_craftingGroup = other.m_craftingGroup;
    m_deploymentMode = other.m_deploymentMode;
    m_deploymentTag = other.m_deploymentTag;
    m_buildstationItemName = other.m_buildstationItemName;
    m_takeCraftedIconTextureName = other.m_takeCraftedIconTextureName;
    m_takeCraftedIconIndex = other.m_takeCraftedIconIndex;
    m_craftingWaitSpeech = other.m_craftingWaitSpeech;
    // The recipes arrive with the result names they hold in `other`; after a merge it is
    // RunPostLoad that names them after their new holder.
    m_craftingRecipes.Assign(other.m_craftingRecipes);
    m_useCrafterIconTextureName = other.m_useCrafterIconTextureName;
    m_useCrafterIconIndex = other.m_useCrafterIconIndex;
    m_craftingAnimation = other.m_craftingAnimation;
    m_childCanBeTaught = other.m_childCanBeTaught;
    m_teachingTimeMult = other.m_teachingTimeMult;
    m_childCraftingTimeMult = other.m_childCraftingTimeMult;

    // From here to the end come the fields of the "ShelterItem" group, again in key order, which
    // makes the two lists easy to compare when a field is added.
    m_shelterItemName = other.m_shelterItemName;
    m_incompleteShelterItemName = other.m_incompleteShelterItemName;
    m_paramModifiers.Assign(other.m_paramModifiers);
    m_useItemAnimationId = other.m_useItemAnimationId;
    m_useItemSpecialAnimations.Assign(other.m_useItemSpecialAnimations);
    m_fuelResourceItem = other.m_fuelResourceItem;
    m_fuelResourceCount = other.m_fuelResourceCount;
    m_fuelTimeAmount = other.m_fuelTimeAmount;
    m_looseFuelOnBreak = other.m_looseFuelOnBreak;
    m_unFocusDwellerOnOrder = other.m_unFocusDwellerOnOrder;
    m_fuelResourceIconTextureName = other.m_fuelResourceIconTextureName;
    m_fuelResourceIconIndex = other.m_fuelResourceIconIndex;
    m_comfortClass = other.m_comfortClass;
    m_defenseBoost = other.m_defenseBoost;
    m_itemToDeactivate = other.m_itemToDeactivate;
    m_comfortModifier = other.m_comfortModifier;
    m_maxCountInShelter = other.m_maxCountInShelter;
    return *this;
}
