#include "game/items/DravonItemEntity.h"
#include "game/script/items/ItemEntityScriptRows.h"
#include "script/binding/LuaBinder.h"

namespace ItemEntityStoryRows
{
} // namespace ItemEntityStoryRows

void RegisterItemEntityStoryRows(LuaClassBinding<DravonItemEntity>& item)
{
    using namespace ItemEntityStoryRows;
    (void)item;
}
