#include "game/items/DravonItemEntity.h"
#include "game/script/items/ItemEntityScriptRows.h"
#include "script/binding/LuaBinder.h"

namespace ItemEntityTradingRows
{
} // namespace ItemEntityTradingRows

void RegisterItemEntityTradingRows(LuaClassBinding<DravonItemEntity>& item)
{
    using namespace ItemEntityTradingRows;
    (void)item;
}
