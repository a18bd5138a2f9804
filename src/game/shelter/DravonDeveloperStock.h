#pragma once
#include "platform/Types.h"

class DravonInventoryContainer;

// The developer starting stock: on a first visit of the shelter in the
// developer console mode, with the switch on, the shelter's stock gets
// pieces of every item that goes into an inventory when made.
//
// The switch is off by default and nothing of the campaign turns it on:
// it is a developer's (or a test's). Main thread only.
void SetDeveloperStartingStock(bool on);
bool IsDeveloperStartingStockOn();

// The pieces of one item: min(20 × stackSize², 200), in u32 arithmetic (a
// stack size whose square overflows wraps as it does there).
u32 DeveloperStockPieces(u32 stackSize);

// Adds DeveloperStockPieces of every item definition of the item
// configuration whose DeploymentMode is at most 2 to `inventory`, in the
// configuration's order.
void AddDeveloperStock(DravonInventoryContainer& inventory);
