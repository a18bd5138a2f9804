/*
 * Binds crafting recipes and their ingredients to file keys and copies recipes field by field.
 * RegisterRTTI sets the class version and hands over to RegisterKeys, which can also lay out the
 * keys of an older version. A new recipe field needs a place in the copy assignment, and in
 * RegisterKeys too if files are to hold it.
 */
#include "game/config/DravonItemElementCraftingRecipe.h"

#include "game/config/EnumeratedValueProperty.h"

static const RTTIRegistration<DravonEquipmentItemEntryCraftingIngredient> s_craftingIngredientRegistration;
static const RTTIRegistration<DravonItemElementCraftingRecipe> s_craftingRecipeRegistration;

namespace
{
// Indexed by the kSeason values, "SUMMER" being 2, and ended by a null.
const char* const kRecipeSeasonNames[] = {"ALWAYS", "WINTER", "SUMMER", nullptr};
} // namespace

void DravonEquipmentItemEntryCraftingIngredient::RegisterRTTI(
    RTTIClassBuilder<DravonEquipmentItemEntryCraftingIngredient>& builder)
{
    using I = DravonEquipmentItemEntryCraftingIngredient;
    builder.Add("Item", &I::m_item);
    builder.Add("ItemUpgrade", &I::m_itemUpgrade);
    builder.Add("Count", &I::m_count);
    builder.Add("RequiredToShow", &I::m_requiredToShow);
}

void DravonItemElementCraftingRecipe::RegisterRTTI(RTTIClassBuilder<DravonItemElementCraftingRecipe>& builder)
{
    builder.SetVersion(kClassVersion);
    RegisterKeys(builder, kClassVersion);
}

// Version 1 yields ten keys and version 2 thirteen. m_name is left out because it is no part of
// the file.
void DravonItemElementCraftingRecipe::RegisterKeys(RTTIClassBuilder<DravonItemElementCraftingRecipe>& builder,
                                                   u32 classVersion)
{
    // The file order, not the members' order.
    using R = DravonItemElementCraftingRecipe;
    builder.Add("CrafterDevice", &R::m_crafterDevice);
    builder.Add("CrafterOperator", &R::m_crafterOperator);
    builder.Add("CraftTimeInHours", &R::m_craftTimeInHours);
    builder.Add("CraftWaitInHours", &R::m_craftWaitInHours);
    builder.Add("CraftTimeRandom", &R::m_craftTimeRandom, 0,
                "Random value is between <0,CraftWaitInHours)*24h");
    builder.Add("CraftingAtOnceLimit", &R::m_craftingAtOnceLimit);
    builder.Add("CraftingResultItemsCount", &R::m_craftingResultItemsCount);
    builder.Add("CrafterAcceptNoIngredients", &R::m_crafterAcceptNoIngredients);
    // The stored key keeps its spelling.
    AddEnumeratedValue(builder, "Resipe Validity Season", &R::m_recipeValiditySeason, kRecipeSeasonNames);
    // The version is tested twice because the newer keys do not sit together: two come before
    // "Ingredients" and one after it. Merging the blocks would change the file order.
    if (classVersion >= 2)
    {
        builder.Add("OnlyWhenChildInShelter", &R::m_onlyWhenChildInShelter).SinceVersion(2);
        builder.Add("OnlyForChildren", &R::m_onlyForChildren).SinceVersion(2);
    }
    builder.Add("Ingredients", &R::m_ingredients);
    if (classVersion >= 2)
    {
        builder.Add("TeachingDialogueTag", &R::m_teachingDialogueTag).SinceVersion(2);
    }
}

// The copy constructor also runs through here, so a field forgotten in this list would keep its
// default in a new copy and its old value in an assigned one. The move operations are defaulted
// and need no such upkeep.
DravonItemElementCraftingRecipe& DravonItemElementCraftingRecipe::operator=(const DravonItemElementCraftingRecipe& other)
{
    // Keeps the ingredient list from being assigned from itself.
    if (this == &other)
        return *this;
    m_name = other.m_name;
    m_craftTimeInHours = other.m_craftTimeInHours;
    m_craftWaitInHours = other.m_craftWaitInHours;
    m_craftingAtOnceLimit = other.m_craftingAtOnceLimit;
    m_recipeValiditySeason = other.m_recipeValiditySeason;
    // Gives this recipe its own ingredient elements, so later edits to one recipe's list do not
    // reach the other.
    m_ingredients.Assign(other.m_ingredients);
    m_crafterDevice = other.m_crafterDevice;
    m_crafterOperator = other.m_crafterOperator;
    m_craftingResultItemsCount = other.m_craftingResultItemsCount;
    m_crafterAcceptNoIngredients = other.m_crafterAcceptNoIngredients;
    m_craftTimeRandom = other.m_craftTimeRandom;
    m_onlyWhenChildInShelter = other.m_onlyWhenChildInShelter;
    m_onlyForChildren = other.m_onlyForChildren;
    m_teachingDialogueTag = other.m_teachingDialogueTag;
    return *this;
}
