#pragma once
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "platform/Types.h"

class DravonGameEntity;
class DravonInventoryContainer;
class DravonItemElementCraftingRecipe;

// The payload records of the crafting events. Each is owned by its sender,
// which presets every answer field with the value that stands when no
// component answers; the answering component writes into it during the call.

// DRAVON_EVENT_CRAFT (153): an order for a crafter, sent by the crafting
// panel and the placement mode.
struct DravonCraftRequest
{
    // The construction site or placed equipment the order is for; filled by
    // the crafter or by the placement mode.
    SafePointer<DravonGameEntity> Target;
    // The equipment that takes the order.
    SafePointer<DravonGameEntity> Crafter;
    // Index of the chosen item definition in the item configuration.
    i32 ItemIndex = -1;
    // Number of items ordered.
    u32 Count = 0;
    // Where the ingredients are taken from (the shelter's global
    // inventory); null means no order.
    DravonInventoryContainer* Source = nullptr;
    const DravonItemElementCraftingRecipe* Recipe = nullptr;
    // The dweller who will do the work.
    DravonGameEntity* Operator = nullptr;
    // Answer: set when the order started the placement of a shelter item.
    bool PlacementStarted = false;
    // The operator teaches a child while crafting.
    bool Teaching = false;
};

// DRAVON_EVENT_GETCOSTMULTFORCRAFTINGITEM (169), sent to the operator: the
// craftsman's multipliers for one item. Both stay 1 when nobody answers.
struct DravonCraftingCostQuery
{
    NameString ItemName;
    float CostMultiplier = 1.0f;
    float ResultMultiplier = 1.0f;
};

// DRAVON_EVENT_INITCONSTRUCTION (175): an order handed to a construction
// site. The site takes the ingredients over (moves them out of
// `Ingredients`).
struct DravonConstructionInit
{
    // The equipment that took the order; may be empty.
    SafePointer<DravonGameEntity> Crafter;
    i32 ItemIndex = -1;
    // The blocked ingredients; may be null (nothing to hand over).
    DravonInventoryContainer* Ingredients = nullptr;
    // Seconds of user work.
    float CraftTime = 0.0f;
    // Seconds of the device phase; 0 = none.
    float WaitTime = 0.0f;
};

// DRAVON_EVENT_REMOTECRAFTINGCOMPLETED (158), sent by a construction site to
// the crafter that started it: the site, and whether it was completed (true)
// or cancelled (false).
struct DravonRemoteCraftingReport
{
    SafePointer<DravonGameEntity> Site;
    bool Success = false;
};

// DRAVON_EVENT_ISTAUGHTTOCRAFTCRAFTING (279), sent to a child: whether it
// was taught to make the item named `ItemName`. Sent with Taught false; the
// child's component answers.
struct DravonTaughtToCraftQuery
{
    NameString ItemName;
    bool Taught = false;
};
