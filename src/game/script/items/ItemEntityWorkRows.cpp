#include "game/entities/DravonGameEntity.h"
#include "game/items/DravonItemEntity.h"
#include "game/script/items/ItemEntityScriptRows.h"
#include "script/binding/LuaBinder.h"

namespace ItemEntityWorkRows
{
// A worker is any entity to scripts; one that is no game entity does not
// work the device.
void BeginWorkRow(DravonItemEntity& self, Entity* worker)
{
    self.BeginWork(DravonGameEntity::From(worker));
}

void EndWorkRow(DravonItemEntity& self, Entity* worker, bool interrupted)
{
    self.EndWork(DravonGameEntity::From(worker), interrupted);
}
} // namespace ItemEntityWorkRows

void RegisterItemEntityWorkRows(LuaClassBinding<DravonItemEntity>& item)
{
    using namespace ItemEntityWorkRows;
    item.Method<&BeginWorkRow>("BeginWork");
    item.Method<&EndWorkRow>("EndWork");
}
