// The background refresh of the action icons: every item entity that ever
// added an action is looked at again, a few per scene update, so that an
// action that marked its icon dirty gets it redrawn without anyone asking.
#include "game/items/DravonItemEntity.h"

namespace
{
// Shared by all scenes; dead entries leave as the walk meets them.
DynarraySafe<SafePointer<DravonItemEntity>> g_queuedContextMenus;
i32 g_queuedContextMenuCursor = 0;
} // namespace

void DravonItemEntity::AddToQueuedContextMenus(DravonItemEntity* entity)
{
    g_queuedContextMenus.Add(SafePointer<DravonItemEntity>(entity));
}

void DravonItemEntity::RefreshQueuedContextMenus()
{
    if (g_queuedContextMenuCursor >= g_queuedContextMenus.Size())
        g_queuedContextMenuCursor = 0;
    i32 refreshed = 0;
    while (g_queuedContextMenuCursor < g_queuedContextMenus.Size() && refreshed < kQueuedContextMenusPerCall)
    {
        DravonItemEntity* entity = g_queuedContextMenus[g_queuedContextMenuCursor].Get();
        if (entity == nullptr)
        {
            // The last entry takes the dead one's place and is looked at
            // next; the cursor stays.
            const i32 last = g_queuedContextMenus.Size() - 1;
            g_queuedContextMenus[g_queuedContextMenuCursor] = g_queuedContextMenus[last];
            g_queuedContextMenus.RemoveAt(last);
            continue;
        }
        ++g_queuedContextMenuCursor;
        ++refreshed;
        entity->RefreshContextMenu(false, false);
    }
}

i32 DravonItemEntity::GetQueuedContextMenuCount()
{
    return g_queuedContextMenus.Size();
}

void DravonItemEntity::ClearQueuedContextMenus()
{
    g_queuedContextMenus.Free();
    g_queuedContextMenuCursor = 0;
}
