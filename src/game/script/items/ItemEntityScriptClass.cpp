/*
 * Opens two script classes in a chain: the item entity's class over the game entity's, and the
 * enemy's over the item entity's. The item class gets its creation forms and then nine groups of
 * rows, all added to the same binding object.
 */
#include "game/entities/DravonEnemyEntity.h"
#include "game/entities/DravonGameEntity.h"
#include "game/items/DravonItemEntity.h"
#include "game/script/GameScriptCreation.h"
#include "game/script/items/ItemEntityScriptRows.h"
#include "game/script/items/ItemScriptClasses.h"
#include "script/binding/LuaBinder.h"

void RegisterItemEntityClass(LuaModuleScope& module)
{
    module.DeclareType<Vector>("Vector");
    LuaClassBinding<DravonItemEntity> item(module, DravonItemEntity::kRTTIClassName,
                                           DravonGameEntity::kRTTIClassName, nullptr);
    RegisterItemEntityCreation(item);
    RegisterItemEntityActionRows(item);
    RegisterItemEntityInventoryRows(item);
    RegisterItemEntityStoryRows(item);
    RegisterItemEntityCraftingRows(item);
    RegisterItemEntityFuelRows(item);
    RegisterItemEntityTradingRows(item);
    RegisterItemEntityParameterRows(item);
    RegisterItemEntityWorkRows(item);
    RegisterItemEntityUseRows(item);
}

void RegisterEnemyEntityClass(LuaModuleScope& module)
{
    // Opened without rows of its own. The base is the same constant the item class is registered
    // under, so the two cannot drift apart.
    LuaClassBinding<DravonEnemyEntity> enemy(module, DravonEnemyEntity::kRTTIClassName,
                                             DravonItemEntity::kRTTIClassName, nullptr);
}
