/*
 * Registers the loot marker class with the reflection and narrows entity pointers to it by
 * reflected class, not template kind.
 */
#include "game/entities/DravonScavengableItemEntity.h"

static const RTTIRegistration<DravonScavengableItemEntity> s_scavengableItemEntityRegistration;

DravonScavengableItemEntity* DravonScavengableItemEntity::From(Entity* entity)
{
    if (entity == nullptr || !entity->GetRTTIClass()->IsKindOf(GetStaticRTTIClass()))
        return nullptr;
    return static_cast<DravonScavengableItemEntity*>(entity);
}
