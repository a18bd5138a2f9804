#include "game/shelter/DravonScene.h"

#include "core/log/GameConsole.h"
#include "game/entities/DravonScavengableItemTemplate.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "scene/EntityManager.h"
#include "scene/entities/Entity.h"

namespace
{
float ScavengeSquaredDistance(const Vector& a, const Vector& b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}
} // namespace

void DravonScene::TakeCameraLimits(const Entity* entity)
{
    if (entity == nullptr || !entity->IsKindOf(DRAVON_TEMPLATE_CAMERALIMITER))
        return;
    BoundingBox4 box = BoundingBox4::INVALID;
    box.Expand(entity->GetLocalBounds());
    box.Transform3D(box, entity->GetGlobalLocationMatrix());
    m_cameraLimits = box;
    m_hasCameraLimits = true;
}

void DravonScene::SetUpScavengableItems(bool firstSetUp)
{
    const Entity* root = GetEntityManager().GetRootEntity();
    if (root == nullptr)
        return;
    // Taken first: converting and deleting change the live list.
    DynarraySafe<SafePointer<Entity>> markers;
    for (Entity* entity : GetLiveEntities())
    {
        if (entity->IsKindOf(DRAVON_TEMPLATE_SCAVENGABLEITEM) && entity->IsDescendantOf(root))
            markers.Add(SafePointer<Entity>(entity));
    }
    if (firstSetUp)
    {
        for (i32 i = 0; i < markers.Size(); ++i)
        {
            if (Entity* marker = markers[i].Get())
                ConvertScavengableItem(*marker);
        }
    }
    for (i32 i = 0; i < markers.Size(); ++i)
    {
        if (Entity* marker = markers[i].Get())
            marker->DeleteMe();
    }
}

DravonItemEntity* DravonScene::FindScavengeTarget(const Entity& marker) const
{
    Entity* parent = marker.GetParent();
    if (parent != nullptr && parent->IsKindOf(DRAVON_TEMPLATE_ITEMENTITY))
    {
        if (DravonItemEntity* item = DravonItemEntity::From(parent))
            return item;
    }
    static const NameString kScavengeTag("Scavenge");
    const Vector& from = marker.GetGlobalPosition();
    DravonItemEntity* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (const SafePointer<DravonItemEntity>& listed : m_items)
    {
        DravonItemEntity* item = listed.Get();
        if (item == nullptr || item->GetActionWithTag(kScavengeTag) == nullptr)
            continue;
        const float distance = ScavengeSquaredDistance(from, item->GetGlobalPosition());
        // Strictly nearer only: a tie keeps the earlier of the list.
        if (nearest == nullptr || distance < nearestDistance)
        {
            nearest = item;
            nearestDistance = distance;
        }
    }
    return nearest;
}

void DravonScene::ConvertScavengableItem(Entity& marker) const
{
    const DravonScavengableItemTemplate* loot = DravonScavengableItemTemplate::Of(marker.GetTemplate());
    if (loot == nullptr)
        return;
    DravonItemEntity* target = FindScavengeTarget(marker);
    if (target == nullptr)
        return;
    DravonInventoryContainer& inventory = target->GetInventoryContainer();
    for (const DravonItemEntityEquipmentEntry& entry : loot->GetEquipment())
    {
        NameString name = entry.m_name;
        if (!entry.m_class.IsEmpty())
        {
            // One draw for the whole entry: every piece is of one kind.
            name = GetDravonItemConfig().GetRandomEntryNameOfClass(entry.m_class);
            if (name.IsEmpty())
            {
                GameConsole::PrintWarningMessage(0, "Scavengable item %s: no item definition of class %s",
                                                 marker.GetName().c_str(), entry.m_class.c_str());
                continue;
            }
        }
        inventory.AddItems(name, entry.m_count);
    }
}
