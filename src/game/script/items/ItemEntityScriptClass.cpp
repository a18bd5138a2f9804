#include "game/entities/DravonEnemyEntity.h"
#include "game/entities/DravonGameEntity.h"
#include "game/items/DravonItemEntity.h"
#include "game/script/GameScriptCreation.h"
#include "game/script/items/ItemEntityScriptRows.h"
#include "game/script/items/ItemScriptClasses.h"
#include "script/binding/LuaBinder.h"

namespace ItemEntityScriptClass
{
// The entity's death of `cause` (null: none), the three further death
// values 0. An entity already dead is left as it is by Die itself.
void DieRow(DravonItemEntity& self, const char* cause)
{
    self.Die(NameString(cause), 0, false, 0.0f);
}
} // namespace ItemEntityScriptClass

void RegisterItemEntityClass(LuaModuleScope& module)
{
    using namespace ItemEntityScriptClass;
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
    item.Method<&DieRow>("Die");
}

void RegisterEnemyEntityClass(LuaModuleScope& module)
{
    LuaClassBinding<DravonEnemyEntity> enemy(module, DravonEnemyEntity::kRTTIClassName,
                                             DravonItemEntity::kRTTIClassName, nullptr);
}
