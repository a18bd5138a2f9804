#include "core/names/NameString.h"
#include "game/entities/DravonGameEntity.h"
#include "game/items/DravonItemEntity.h"
#include "game/script/items/ItemEntityScriptRows.h"
#include "script/binding/LuaBinder.h"

namespace ItemEntityInventoryRows
{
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
} // namespace ItemEntityInventoryRows

void RegisterItemEntityInventoryRows(LuaClassBinding<DravonItemEntity>& item)
{
    using namespace ItemEntityInventoryRows;
    item.Method<&EquipItemRow>("EquipItem");
    item.Method<&CarryItemRow>("CarryItem", luabind::Defaults<i32>{{0}});
}
