#pragma once
#include "core/containers/Dynarray.h"
#include "game/ui/panels/DravonUIPanelParams.h"

class DravonGameEntity;
class DravonInventoryContainer;
class DravonItemElementCraftingRecipe;

// The "Crafting" panel's parameters: where the ingredients come from (the
// shelter's global inventory), the crafter the player's choice is sent to
// (DRAVON_EVENT_CRAFT, or DRAVON_EVENT_CANCELCRAFTING when the panel closes
// without one), the dweller who will work and the crafter's recipes. All of
// them are the crafter's; they must outlive the panel's showing of them.
//
// Least form until the crafting panel exists: the fields the crafter fills.
class DravonUIPanelCraftingParams : public DravonUIPanelParams
{
public:
    const char* GetClassName() const override { return "DravonUIPanelCraftingParams"; }

    DravonInventoryContainer* m_source = nullptr;
    DravonGameEntity* m_crafter = nullptr;
    DravonGameEntity* m_operator = nullptr;
    const Dynarray<const DravonItemElementCraftingRecipe*>* m_recipes = nullptr;
};
