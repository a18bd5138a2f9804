#include "game/items/DravonItemEntity.h"
#include "game/script/items/ItemEntityScriptRows.h"
#include "script/binding/LuaBinder.h"

namespace ItemEntityUseRows
{
i32 GetUseCountRow(DravonItemEntity& self)
{
    return self.GetUseCount();
}
} // namespace ItemEntityUseRows

void RegisterItemEntityUseRows(LuaClassBinding<DravonItemEntity>& item)
{
    using namespace ItemEntityUseRows;
    item.Method<&GetUseCountRow>("GetUseCount");
}
