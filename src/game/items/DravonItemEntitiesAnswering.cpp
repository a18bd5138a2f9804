/*
 * Walks the live entities once and gathers weak pointers to the item entities below the scene's
 * root that listen to one host event.
 */
#include "game/items/DravonItemEntitiesAnswering.h"

#include "game/entities/DravonTemplateTypes.h"
#include "game/items/DravonItemEntity.h"
#include "scene/EntityManager.h"
#include "scene/entities/Entity.h"

void CollectItemEntitiesAnswering(i32 eventId, DynarraySafe<SafePointer<DravonItemEntity>>& out)
{
    const Entity* root = GetEntityManager().GetRootEntity();
    // Without a root there is nothing to search, and `out` keeps what it held.
    if (root == nullptr)
        return;
    for (Entity* entity : GetLiveEntities())
    {
        if (entity == nullptr || !entity->IsKindOf(DRAVON_TEMPLATE_ITEMENTITY) ||
            !entity->IsDescendantOf(root))
            continue;
        DravonItemEntity* item = DravonItemEntity::From(entity);
        if (item != nullptr && item->HasListeners(eventId, true))
            out.Add(SafePointer<DravonItemEntity>(item));
    }
}
