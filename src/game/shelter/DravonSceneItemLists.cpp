// The scene's lists of item entities: every item its Init registered, and
// the items that give the shelter comfort, with their comfort classes.
#include "game/flow/GameSystemCallLog.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonScene.h"

namespace
{
i32 IndexOfItem(const DynarraySafe<SafePointer<DravonItemEntity>>& list, const DravonItemEntity* item)
{
    for (i32 i = 0; i < list.Size(); ++i)
    {
        if (list[i].Get() == item)
            return i;
    }
    return -1;
}

// Removes `item` and the slots whose entity is gone, keeping the order of
// the rest.
void RemoveItemAndGone(DynarraySafe<SafePointer<DravonItemEntity>>& list, const DravonItemEntity* item)
{
    for (i32 i = list.Size() - 1; i >= 0; --i)
    {
        if (list[i].IsNull() || list[i].Get() == item)
            list.RemoveAt(i);
    }
}
} // namespace

void DravonScene::AddItemEntity(DravonItemEntity* item)
{
    if (item != nullptr && IndexOfItem(m_items, item) < 0)
        m_items.Add(SafePointer<DravonItemEntity>(item));
}

void DravonScene::RemoveItemEntity(const DravonItemEntity* item)
{
    RemoveItemAndGone(m_items, item);
}

void DravonScene::AddItemComfort(DravonItemEntity* item)
{
    const DravonItemElementConfig* definition = item != nullptr ? item->GetShelterItemDefinition() : nullptr;
    if (definition == nullptr || definition->m_comfortModifier == 0.0f)
        return;
    for (const ComfortEntry& source : m_comfortEntries)
    {
        if (source.item.Get() == item)
            return;
    }
    ComfortEntry source;
    source.comfortClass = definition->m_comfortClass;
    source.item = item;
    m_comfortEntries.Add(source);
}

void DravonScene::RemoveItemComfort(const DravonItemEntity* item)
{
    for (i32 i = m_comfortEntries.Size() - 1; i >= 0; --i)
    {
        if (m_comfortEntries[i].item.IsNull() || m_comfortEntries[i].item.Get() == item)
            m_comfortEntries.RemoveAt(i);
    }
}

void DravonScene::RecalculateComfortFromInventory()
{
    RecordGameSystemCall("DravonScene::RecalculateComfortFromInventory");
}
