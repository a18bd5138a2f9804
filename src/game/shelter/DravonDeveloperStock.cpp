/*
 * Keeps the developer stock switch and fills an inventory from the item configuration.
 * AddDeveloperStock does not look at the switch, so its caller has to ask
 * IsDeveloperStartingStockOn first.
 */
#include "game/shelter/DravonDeveloperStock.h"

#include "game/items/DravonInventoryContainer.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"

namespace DeveloperStock
{
bool s_startingStockOn = false;
// Definitions up to this deployment mode end up in an inventory.
constexpr u32 kLastInventoryDeployment = 2;
constexpr u32 kPieceCap = 200;
} // namespace DeveloperStock

void SetDeveloperStartingStock(bool on)
{
    DeveloperStock::s_startingStockOn = on;
}

bool IsDeveloperStartingStockOn()
{
    return DeveloperStock::s_startingStockOn;
}

u32 DeveloperStockPieces(u32 stackSize)
{
    // Stack size 1 gives 20 pieces, 3 gives 180, and 4 gives 320, cut to 200; 0 gives none.
    const u32 pieces = 20u * stackSize * stackSize;
    return pieces < DeveloperStock::kPieceCap ? pieces : DeveloperStock::kPieceCap;
}

void AddDeveloperStock(DravonInventoryContainer& inventory)
{
    for (const DravonItemElementConfig& definition : GetDravonItemConfig().GetEntries())
    {
        if (definition.m_deploymentMode > DeveloperStock::kLastInventoryDeployment)
            continue;
        // The cap of 200 keeps the cast to i32 within range.
        inventory.AddItems(definition.m_name, static_cast<i32>(DeveloperStockPieces(definition.m_stackSize)));
    }
}
