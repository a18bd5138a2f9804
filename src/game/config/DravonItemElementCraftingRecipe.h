#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// One thing a crafting recipe consumes.
class DravonEquipmentItemEntryCraftingIngredient
    : public RTTIReflected<DravonEquipmentItemEntryCraftingIngredient, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonEquipmentItemEntryCraftingIngredient";
    static void RegisterRTTI(RTTIClassBuilder<DravonEquipmentItemEntryCraftingIngredient>& builder);

    NameString m_item;
    // The ingredient is an item upgrade rather than an item.
    bool m_itemUpgrade = false;
    float m_count = 1.0f;
    // The recipe is shown only while this ingredient is at hand.
    bool m_requiredToShow = false;
};

// How an item is crafted: on which device, by whom, how long it takes, in
// which season and from what. A plain record held by value in an item
// definition's "CraftingRecipes".
class DravonItemElementCraftingRecipe
    : public RTTIReflected<DravonItemElementCraftingRecipe, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonItemElementCraftingRecipe";
    // Version 2 added OnlyWhenChildInShelter, OnlyForChildren and
    // TeachingDialogueTag; older files keep their defaults.
    static constexpr u32 kClassVersion = 2;
    static void RegisterRTTI(RTTIClassBuilder<DravonItemElementCraftingRecipe>& builder);
    // Adds the keys a file of class version `classVersion` holds, in file
    // order. Tools and tests build records of older versions with it.
    static void RegisterKeys(RTTIClassBuilder<DravonItemElementCraftingRecipe>& builder, u32 classVersion);

    DravonItemElementCraftingRecipe() = default;
    // Copies every field, the ingredients element by element (item
    // definitions are copied whole).
    DravonItemElementCraftingRecipe(const DravonItemElementCraftingRecipe& other) { *this = other; }
    DravonItemElementCraftingRecipe& operator=(const DravonItemElementCraftingRecipe& other);
    DravonItemElementCraftingRecipe(DravonItemElementCraftingRecipe&&) = default;
    DravonItemElementCraftingRecipe& operator=(DravonItemElementCraftingRecipe&&) = default;

    // Values of m_recipeValiditySeason, stored in files by these names.
    static constexpr u32 kSeasonAlways = 0; // "ALWAYS"
    static constexpr u32 kSeasonWinter = 1; // "WINTER"
    static constexpr u32 kSeasonSummer = 2; // "SUMMER"

    // Not a key: the crafting code names the recipe at run time.
    NameString m_name;
    float m_craftTimeInHours = 1.0f;
    float m_craftWaitInHours = 0.0f;
    u32 m_craftingAtOnceLimit = 0;
    u32 m_recipeValiditySeason = kSeasonAlways;
    DynarraySafe<DravonEquipmentItemEntryCraftingIngredient> m_ingredients;
    NameString m_crafterDevice;
    NameString m_crafterOperator;
    i32 m_craftingResultItemsCount = 1;
    bool m_crafterAcceptNoIngredients = false;
    bool m_craftTimeRandom = false;
    bool m_onlyWhenChildInShelter = false;
    bool m_onlyForChildren = false;
    NameString m_teachingDialogueTag;
};
