#include "game/items/DravonItemEntity.h"
#include "game/script/items/ItemEntityScriptRows.h"
#include "script/binding/LuaBinder.h"

namespace ItemEntityUseRows
{
} // namespace ItemEntityUseRows

void RegisterItemEntityUseRows(LuaClassBinding<DravonItemEntity>& item)
{
    using namespace ItemEntityUseRows;
    (void)item;
}
