#pragma once
#include "script/binding/LuaBinder.h"

class DravonItemEntity;

// The rows of the script class "DravonItemEntity", one group per file of
// this folder. RegisterItemEntityClass opens the class (its base
// "DravonGameEntity", its creation forms) and hands each group the open
// class. Every row takes the entity as its object (colon form); the static
// rows ignore their first argument. Names handed to the entity's
// operations are interned for the call; nil and absent texts are the empty
// name.
//
// The action rows: adding and removing actions, the action with a tag,
// running and reserved actions, the context menu and its icon mode, kept
// action times, the action tree's name and template.
void RegisterItemEntityActionRows(LuaClassBinding<DravonItemEntity>& item);
// The inventory, the shelter's global inventory and the equipment.
void RegisterItemEntityInventoryRows(LuaClassBinding<DravonItemEntity>& item);
// The story item's texts, its treasure entities and its components'.
void RegisterItemEntityStoryRows(LuaClassBinding<DravonItemEntity>& item);
// Trading with a partner, NPC requests and the speech about items.
void RegisterItemEntityTradingRows(LuaClassBinding<DravonItemEntity>& item);
// The use counts and the requirement and event fields of the item.
void RegisterItemEntityUseRows(LuaClassBinding<DravonItemEntity>& item);
// Crafting, upgrading and the devices' own components (host events with
// their default answers).
void RegisterItemEntityCraftingRows(LuaClassBinding<DravonItemEntity>& item);
// Fuel and switching the device on.
void RegisterItemEntityFuelRows(LuaClassBinding<DravonItemEntity>& item);
// Parameters and parameter modifiers.
void RegisterItemEntityParameterRows(LuaClassBinding<DravonItemEntity>& item);
// Work on devices, accessibility and state notes.
void RegisterItemEntityWorkRows(LuaClassBinding<DravonItemEntity>& item);
