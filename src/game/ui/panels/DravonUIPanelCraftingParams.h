#pragma once
#include "core/containers/Dynarray.h"
#include "game/ui/panels/DravonUIPanelParams.h"

class DravonGameEntity;
class DravonInventoryContainer;
class DravonItemElementCraftingRecipe;

// The "Crafting" panel's parameters: where the ingredients come from (the
// shelter's global inventory), the build station the player's choice is
// sent to (DRAVON_EVENT_CRAFT, or DRAVON_EVENT_CANCELCRAFTING when the panel
// closes without one; it also answers DRAVON_EVENT_GETCRAFTERPROPERTIES),
// the dweller who will work (asked for the multipliers) and the station's
// recipes, each naming the item it makes. The container and the recipe
// list must outlive the panel's showing of them; the entities are held
// weakly once the panel opens.
class DravonUIPanelCraftingParams : public DravonUIPanelParams
{
public:
    const char* GetClassName() const override { return "DravonUIPanelCraftingParams"; }

    DravonInventoryContainer* m_source = nullptr;
    // The build station.
    DravonGameEntity* m_crafter = nullptr;
    // The dweller who works at it.
    DravonGameEntity* m_operator = nullptr;
    const Dynarray<const DravonItemElementCraftingRecipe*>* m_recipes = nullptr;
};
