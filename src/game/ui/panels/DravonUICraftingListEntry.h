#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"

class DravonItemElementCraftingRecipe;

// One recipe the crafting panel lists, in the order of the grid's cells.
struct DravonUICraftingListEntry
{
    // The item the recipe makes, and its definition's index in the item
    // configuration.
    NameString ItemName;
    i32 ItemIndex = -1;
    // How many the ingredients at hand, the shelter's room and the recipe's
    // at-once limit allow, after the crafter's multipliers (0xFFFFFFFF for
    // a recipe without ingredients or limits); 0 greys the cell.
    u32 CraftableAmount = 0;
    const DravonItemElementCraftingRecipe* Recipe = nullptr;
    // The crafter has the recipe's CrafterOperator tag, or none is needed.
    bool OperatorPresent = false;
};
