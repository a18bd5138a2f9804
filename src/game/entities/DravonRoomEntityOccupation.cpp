// The room's grid searches: who stands in its construction place, and which
// construction-enabled rooms continue it to either side.
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonRoomEntity.h"
#include "game/entities/DravonTemplateTypes.h"
#include "reflection/TemplateTypeTable.h"
#include "resources/templates/EntityTemplate.h"
#include "scene/EntityManager.h"
#include "scene/spatial/NearEntitiesGatherer.h"

namespace
{
// The room's world position: the translation row of its world matrix.
const Vector& RoomWorldPosition(const Entity& entity)
{
    return entity.GetGlobalLocationMatrix()[3];
}

bool RoomHasItemTemplate(const Entity& entity)
{
    const EntityTemplate* entityTemplate = entity.GetTemplate();
    return entityTemplate != nullptr &&
           IsTemplateTypeDerivedFrom(GetTemplateTypeTable(), entityTemplate->GetTypeId(), DRAVON_TEMPLATE_ITEMENTITY);
}

// Whether `item` can take the construction place of a room: an item, no
// dweller, colliding with construction.
bool RoomCanBeOccupiedBy(const DravonItemEntity& item)
{
    return RoomHasItemTemplate(item) && item.IsInGroups(DRAVON_GROUP_ITEM) && !item.IsInGroups(DRAVON_GROUP_DWELLER) &&
           item.IsCollidingWithConstruction();
}
} // namespace

void DravonRoomEntity::UpdateOccupation()
{
    m_occupant = nullptr;
    EntityManager& manager = GetEntityManager();
    if (!manager.IsInitialised())
        return;
    const BoundingBox4& roomBox = GetLocalBounds();
    Vector size;
    roomBox.GetSize(size);
    // The query box is twice the room's size on every axis: an item merely
    // touching the room from outside is still a candidate of the box test.
    NearEntitiesGatherer gatherer(manager.GetEntityGrid());
    gatherer._InitWithinExtents(DRAVON_GROUP_ITEM, RoomWorldPosition(*this), size.x, size.y, size.z);
    for (i32 i = 0; i < gatherer.GetEntitiesNumber(); ++i)
    {
        DravonItemEntity* item = DravonItemEntity::From(gatherer.GetEntity(i));
        if (item == nullptr || item == this || !RoomCanBeOccupiedBy(*item))
            continue;
        const Entity* collider = item->GetChildByName("~OccupationCollider");
        if (collider == nullptr)
            collider = item;
        if (collider->GetLocalBounds().CollidesWithOtherBox3D(collider->GetGlobalLocationMatrix(), roomBox,
                                                              GetGlobalLocationMatrix()))
        {
            m_occupant = item;
            return;
        }
    }
}

DravonRoomEntity* DravonRoomEntity::FindConstructionNeighbourLeft(const NameString& tag) const
{
    return FindConstructionNeighbour(tag, true);
}

DravonRoomEntity* DravonRoomEntity::FindConstructionNeighbourRight(const NameString& tag) const
{
    return FindConstructionNeighbour(tag, false);
}

DravonRoomEntity* DravonRoomEntity::FindConstructionNeighbour(const NameString& tag, bool toTheLeft) const
{
    EntityManager& manager = GetEntityManager();
    if (!manager.IsInitialised())
        return nullptr;
    Vector size;
    GetLocalBounds().GetSize(size);
    const float width = size.x;
    const Vector& here = RoomWorldPosition(*this);
    NearEntitiesGatherer gatherer(manager.GetEntityGrid());
    gatherer._InitWithinExtents(DRAVON_GROUP_ROOM, here, width, 0.1f, 0.1f);
    // The bound is the width cubed, not squared: rooms of the usual widths
    // (more than one metre) thus reach further than one room away in x/z.
    float best = width * width * width;
    DravonRoomEntity* result = nullptr;
    for (i32 i = 0; i < gatherer.GetEntitiesNumber(); ++i)
    {
        DravonRoomEntity* room = From(gatherer.GetEntity(i));
        if (room == nullptr || room == this || !room->IsConstructionEnabled())
            continue;
        const Vector& there = RoomWorldPosition(*room);
        if (toTheLeft ? there.x > here.x : there.x < here.x)
            continue;
        if (!tag.IsEmpty() && !room->HasConstructionTag(tag))
            continue;
        const float dx = there.x - here.x;
        const float dz = there.z - here.z;
        const float distance = dx * dx + dz * dz;
        if (distance < best)
        {
            best = distance;
            result = room;
        }
    }
    return result;
}
