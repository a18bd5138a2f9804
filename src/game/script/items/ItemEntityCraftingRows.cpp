#include "game/entities/DravonGameEntity.h"
#include "game/items/DravonItemEntity.h"
#include "game/script/GameScriptNameResult.h"
#include "game/script/items/ItemEntityScriptRows.h"
#include "script/binding/LuaBinder.h"

namespace ItemEntityCraftingRows
{
// Characters reach the rows as entities of their own script classes: any
// entity converts, and one that is no game entity works as nobody.
bool ContinueCraftingRow(DravonItemEntity& self, Entity* worker)
{
    return self.ContinueCrafting(DravonGameEntity::From(worker));
}

void TickCraftingRow(DravonItemEntity& self)
{
    self.TickCrafting();
}

float GetCraftingProgressRow(DravonItemEntity& self)
{
    return self.GetCraftingProgress();
}

void CancelCraftingRow(DravonItemEntity& self)
{
    self.CancelCrafting();
}

void OnCraftingInterruptedRow(DravonItemEntity& self)
{
    self.OnCraftingInterrupted();
}

i32 GetComponentIconIndexRow(DravonItemEntity& self, i32 id)
{
    return self.GetComponentIconIndex(id);
}

ScriptNameText GetComponentIconTextureNameRow(DravonItemEntity& self, i32 id)
{
    return {self.GetComponentIconTextureName(id)};
}
} // namespace ItemEntityCraftingRows

void RegisterItemEntityCraftingRows(LuaClassBinding<DravonItemEntity>& item)
{
    using namespace ItemEntityCraftingRows;
    item.Method<&ContinueCraftingRow>("ContinueCrafting");
    item.Method<&TickCraftingRow>("TickCrafting");
    item.Method<&GetCraftingProgressRow>("GetCraftingProgress");
    item.Method<&CancelCraftingRow>("CancelCrafting");
    item.Method<&OnCraftingInterruptedRow>("OnCraftingInterrupted");
    item.Method<&GetComponentIconIndexRow>("GetComponentIconIndex");
    item.Method<&GetComponentIconTextureNameRow>("GetComponentIconTextureName");
}
