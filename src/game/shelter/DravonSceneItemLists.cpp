// The scene's list of item entities: every item its Init registered.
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
