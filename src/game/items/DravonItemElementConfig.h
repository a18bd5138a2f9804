#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "game/config/DravonItemElementConfigParameterInfluence.h"
#include "game/config/DravonItemElementCraftingRecipe.h"
#include "game/config/DravonShelterItemParameterModifier.h"
#include "game/items/DravonEquipmentPassiveEntries.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// One item definition of the item configuration: what an item kind is
// called and worth, how it stacks, wears, is equipped, consumed, crafted and
// placed in the shelter. A plain record held by value in the item
// configuration's "Entries", in load order.
//
// The members are declared in the order of the stored keys (RegisterKeys);
// the binary form follows that order, so a key is never moved.
class DravonItemElementConfig : public RTTIReflected<DravonItemElementConfig, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonItemElementConfig";
    // Version 2 added the child-crafting keys and CraftingAnimation, version
    // 3 ItemToDeactivate, version 4 IsZK3HeritageItem and
    // BuildstationItemName; older files keep their defaults.
    static constexpr u32 kClassVersion = 4;
    static void RegisterRTTI(RTTIClassBuilder<DravonItemElementConfig>& builder);
    // Adds the keys a file of class version `classVersion` holds, in file
    // order. Tools and tests build records of older versions with it.
    static void RegisterKeys(RTTIClassBuilder<DravonItemElementConfig>& builder, u32 classVersion);

    // Values of m_slot, stored by index, named in the text form.
    static constexpr u32 kSlotNone = 0;   // "None"
    static constexpr u32 kSlotGun = 1;    // "Gun"
    static constexpr u32 kSlotMeelee = 2; // "Meelee"
    static constexpr u32 kSlotTorso = 3;  // "Torso"
    static constexpr u32 kSlotHead = 4;   // "Head"
    static constexpr u32 kSlotBag = 5;    // "Bag"

    // Values of m_deploymentMode: what becomes of a crafted piece.
    static constexpr u32 kDeployInventory = 0;      // "Inventory"
    static constexpr u32 kDeployCollect = 1;        // "Collect"
    static constexpr u32 kDeployConsume = 2;        // "Consume"
    static constexpr u32 kDeployShelter = 3;        // "Shelter"
    static constexpr u32 kDeployUpgrade = 4;        // "Upgrade"
    static constexpr u32 kDeployShelterDefence = 5; // "ShelterDefence"
    static constexpr u32 kDeployBuildStation = 6;   // "Build station"
    static constexpr u32 kDeployOther = 7;          // "Other"

    // m_minLootLocationGroup runs over the letters A (0) to Z (25).
    static constexpr u8 kLootLocationGroupCount = 26;

    DravonItemElementConfig() = default;
    // Copies every field, the lists element by element.
    DravonItemElementConfig(const DravonItemElementConfig& other) { *this = other; }
    DravonItemElementConfig& operator=(const DravonItemElementConfig& other);
    DravonItemElementConfig(DravonItemElementConfig&&) = default;
    DravonItemElementConfig& operator=(DravonItemElementConfig&&) = default;

    // Whether `tag` is one of the definition's tags (interned comparison).
    bool HasTag(const NameString& tag) const;

    // Editor colour; an editor hint, never in the binary form.
    u32 m_barColor = 27;

    // "Item"
    NameString m_name;
    NameString m_class;
    float m_value = 1.0f;
    NameString m_iconTextureName;
    u32 m_iconIndex = 0;
    NameString m_stringName;
    NameString m_stringDescription;
    bool m_oneUsePerDay = false;
    // Durability of a new piece and the item's full durability; below 0 the
    // item does not wear.
    float m_hp = -1.0f;
    NameString m_brokenItemName;
    bool m_damageOnUsage = false;
    NameString m_speakOnBrokenItem;
    DynarraySafe<NameString> m_tags;
    bool m_destroyOnUse = false;
    i32 m_speakPackageId = -1;
    NameString m_takeSound{"UI_ButtonTake"};
    u8 m_minLootLocationGroup = 0;
    // Set on the definitions that the heritage configuration generates from
    // its heritage items, so that a later registration can drop them.
    bool m_isHeritageItem = false;

    // "InventoryItem"
    u32 m_stackSize = 4;
    float m_preserveCountFractureAfterEnemyDeath = 1.0f;
    NameString m_primaryCategory;
    NameString m_secondaryCategory;

    // "EquipmentItem"
    bool m_canBeConsumedOnScavenge = false;
    NameString m_template;
    NameString m_mount;
    NameString m_animationTag;
    Vector m_mountPosition;
    Vector m_mountRotation;
    NameString m_soundId;
    NameString m_sfxTemplate;
    u32 m_slot = kSlotNone;
    DynarraySafe<DravonEquipmentPassiveMultiplierEntry> m_passiveMultipliers;
    DynarraySafe<DravonEquipmentPassiveAddModifierEntry> m_passiveAddModifiers;
    DynarraySafe<DravonEquipmentPassiveMultiplierEntry> m_passiveToolMultipliers;
    u32 m_bulletsPerShot = 0;
    float m_bulletTimeInterval = 0.3f;
    float m_combatSinA = 0.0f;
    float m_combatSinB = 0.0f;
    float m_combatSinC = 0.0f;
    float m_combatSinMax = 0.0f;
    float m_cooldownTime = 1.0f;
    float m_hitReactionTime = 0.0f;
    float m_damageBoostMultiplier = 1.0f;
    // Below 0: no damage boost.
    float m_damageBoostMaxDistance = -1.0f;
    float m_consumeTime = 0.0f;
    float m_collectTime = 0.0f;
    u32 m_weaponIconIndex = 0;
    u32 m_weaponAlternativeIconIndex = 0;
    u32 m_criticalWeaponIconIndex = 0;
    u32 m_criticalWeaponAlternativeIconIndex = 0;
    u32 m_weaponImageIndex = 0;
    u32 m_weaponAlternativeImageIndex = 0;
    float m_weaponDwellerCloseCombatRange = 2.0f;
    i32 m_addSlotsToContainer = 0;
    bool m_disableTradeWhenEquiped = false;
    NameString m_shellName;
    // Below 0: unlimited.
    float m_weaponRange = -1.0f;

    // "ItemInfluences"
    DynarraySafe<DravonItemElementConfigParameterInfluence> m_influences;
    DynarraySafe<DravonItemElementConfigParameterInfluence> m_levelInfluences;
    DynarraySafe<NameString> m_excludedItems;

    // "Crafting"
    NameString m_craftingGroup;
    u32 m_deploymentMode = kDeployInventory;
    NameString m_deploymentTag;
    NameString m_buildstationItemName;
    NameString m_takeCraftedIconTextureName;
    i32 m_takeCraftedIconIndex = -1;
    NameString m_craftingWaitSpeech;
    // Each recipe's result name (DravonItemElementCraftingRecipe::m_name) is
    // this definition's m_name once the configuration has been read.
    DynarraySafe<DravonItemElementCraftingRecipe> m_craftingRecipes;
    NameString m_useCrafterIconTextureName;
    i32 m_useCrafterIconIndex = -1;
    NameString m_craftingAnimation;
    bool m_childCanBeTaught = false;
    float m_teachingTimeMult = 1.0f;
    float m_childCraftingTimeMult = 1.0f;

    // "ShelterItem"
    NameString m_shelterItemName;
    NameString m_incompleteShelterItemName;
    DynarraySafe<DravonShelterItemParameterModifier> m_paramModifiers;
    NameString m_useItemAnimationId;
    DynarraySafe<NameString> m_useItemSpecialAnimations;
    NameString m_fuelResourceItem;
    i32 m_fuelResourceCount = 0;
    // Game hours one refill lasts; below 0 the device needs no fuel.
    float m_fuelTimeAmount = -1.0f;
    bool m_looseFuelOnBreak = false;
    bool m_unFocusDwellerOnOrder = false;
    NameString m_fuelResourceIconTextureName;
    i32 m_fuelResourceIconIndex = 0;
    NameString m_comfortClass;
    i32 m_defenseBoost = 0;
    NameString m_itemToDeactivate;
    float m_comfortModifier = 0.0f;
    // Below 0: unlimited.
    i32 m_maxCountInShelter = -1;
};
