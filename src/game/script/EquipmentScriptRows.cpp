/*
 * Binds two calls on the item entity's script class, each turning the script's name into a
 * NameString and forwarding to the entity.
 */
#include "game/script/EquipmentScriptRows.h"

#include "core/names/NameString.h"
#include "game/entities/DravonGameEntity.h"
#include "game/items/DravonItemEntity.h"
#include "script/binding/LuaBinder.h"

namespace EquipmentScriptRowsImpl
{
// A null name becomes the empty string, so both rows hand NameString a real string.
NameString ItemNameOf(const char* name)
{
    return NameString(name != nullptr ? name : "");
}

bool EquipItemRow(DravonItemEntity& self, const char* name)
{
    return self.EquipItem(ItemNameOf(name));
}

void CarryItemRow(DravonItemEntity& self, const char* name, i32 value)
{
    self.CarryItem(ItemNameOf(name), value);
}
} // namespace EquipmentScriptRowsImpl

void RegisterEquipmentScriptRows(LuaModuleScope& module)
{
    using namespace EquipmentScriptRowsImpl;
    LuaClassBinding<DravonItemEntity> item(module, DravonItemEntity::kRTTIClassName,
                                           DravonGameEntity::kRTTIClassName, nullptr);
    item.Method<&EquipItemRow>("EquipItem");
    // A script that gives only a name reaches CarryItem with value 0.
    item.Method<&CarryItemRow>("CarryItem", luabind::Defaults<i32>{{0}});
}
