#include "game/items/DravonItemEntity.h"
#include "game/script/GameScriptNameResult.h"
#include "game/script/items/ItemEntityScriptRows.h"
#include "script/binding/LuaBinder.h"

// A story item's texts are names: one that is not set reaches scripts as
// nil.
namespace ItemEntityStoryRows
{
ScriptNameText GetStoryStringRow(const DravonItemEntity& self)
{
    return {self.GetStoryString()};
}

ScriptNameText GetStoryImageRow(const DravonItemEntity& self)
{
    return {self.GetStoryImage()};
}

ScriptNameText GetStoryHeritageIdRow(const DravonItemEntity& self)
{
    return {self.GetStoryHeritageId()};
}

ScriptNameText GetStoryHeritageTitleRow(const DravonItemEntity& self)
{
    return {self.GetStoryHeritageTitle()};
}

ScriptNameText GetStoryHeritageTakableEventRow(const DravonItemEntity& self)
{
    return {self.GetStoryHeritageTakableEvent()};
}

bool UseAlternateStoryItemIconRow(const DravonItemEntity& self)
{
    return self.UseAlternateStoryItemIcon();
}

// The text key alone: both text variants 0 and no replacement values (the
// entity's earlier ones are dropped).
void SetStoryStringRow(DravonItemEntity& self, const char* key)
{
    self.SetStoryString(NameString(key), 0, 0, nullptr);
}

i32 GetStoryTreasureEntitiesCountRow(const DravonItemEntity& self)
{
    return self.GetStoryTreasureEntities().Size();
}

// The entry at `index` (from 0); nil outside the list. The index is read
// as a 64-bit integer, so a number beyond the 32-bit range (or a NaN) is
// outside the list rather than wrapped onto one of its entries.
ScriptNameText GetStoryTreasureEntityRow(const DravonItemEntity& self, i64 index)
{
    const DynarraySafe<NameString>& entries = self.GetStoryTreasureEntities();
    if (index < 0 || index >= entries.Size())
        return {};
    return {entries[static_cast<i32>(index)]};
}

// The questions to the item's components: -1 and nil when none answers.
i32 GetComponentStoryTreasureEntitiesCountRow(DravonItemEntity& self, i32 componentId)
{
    return self.GetComponentStoryTreasureEntitiesCount(componentId);
}

ScriptNameText GetComponentStoryTreasureEntityRow(DravonItemEntity& self, i32 componentId, i64 index)
{
    return {self.GetComponentStoryTreasureEntity(componentId, index)};
}
} // namespace ItemEntityStoryRows

void RegisterItemEntityStoryRows(LuaClassBinding<DravonItemEntity>& item)
{
    using namespace ItemEntityStoryRows;
    item.Method<&GetStoryStringRow>("GetStoryString");
    item.Method<&GetStoryImageRow>("GetStoryImage");
    item.Method<&GetStoryHeritageIdRow>("GetStoryHeritageId");
    item.Method<&GetStoryHeritageTitleRow>("GetStoryHeritageTitle");
    item.Method<&GetStoryHeritageTakableEventRow>("GetStoryHeritageTakableEvent");
    item.Method<&UseAlternateStoryItemIconRow>("UseAlternateStoryItemIcon");
    item.Method<&SetStoryStringRow>("SetStoryString");
    item.Method<&GetStoryTreasureEntitiesCountRow>("GetStoryTreasureEntitiesCount");
    item.Method<&GetStoryTreasureEntityRow>("GetStoryTreasureEntity");
    item.Method<&GetComponentStoryTreasureEntitiesCountRow>("GetComponentStoryTreasureEntitiesCount");
    item.Method<&GetComponentStoryTreasureEntityRow>("GetComponentStoryTreasureEntity");
}
