// What the location's containers hold at its set-up: the loot markers'
// items on the first set-up, and the pieces its pool no longer has taken out
// on later visits.
#include "game/shelter/DravonScene.h"

#include "core/log/GameConsole.h"
#include "core/random/RandomMWC.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonScavengableItemTemplate.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "scene/EntityManager.h"
#include "scene/entities/Entity.h"

namespace DravonSceneLocationContents
{
// An item entity whose own container the reconciliation may take pieces
// from: no character, and something in it.
bool IsReconcilable(DravonItemEntity* item)
{
    return item != nullptr && !item->IsInGroups(DRAVON_GROUP_DWELLER | DRAVON_GROUP_ENEMY) &&
           item->GetInventoryContainer().GetElements().Size() > 0;
}
} // namespace DravonSceneLocationContents

void DravonScene::CollectScavengableItemMarkers(DynarraySafe<SafePointer<Entity>>& markers)
{
    const Entity* root = GetEntityManager().GetRootEntity();
    if (root == nullptr)
        return;
    for (Entity* entity : GetLiveEntities())
    {
        if (entity->IsKindOf(DRAVON_TEMPLATE_SCAVENGABLEITEM) && entity->IsDescendantOf(root))
            markers.Add(SafePointer<Entity>(entity));
    }
}

void DravonScene::DistributeScavengableItems()
{
    // Taken first: filling containers may create or destroy entities.
    DynarraySafe<SafePointer<Entity>> markers;
    CollectScavengableItemMarkers(markers);
    for (const SafePointer<Entity>& marker : markers)
    {
        if (Entity* live = marker.Get())
            ConvertScavengableItem(*live);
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
        const float distance = (from - item->GetGlobalPosition()).LengthSquared3();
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

void DravonScene::ReconcileLocationContainers(const DynarraySafe<DravonSimpleItemListEntry>& pool)
{
    DynarraySafe<SafePointer<DravonItemEntity>> candidates;
    for (const SafePointer<DravonItemEntity>& listed : m_items)
    {
        if (DravonSceneLocationContents::IsReconcilable(listed.Get()))
            candidates.Add(listed);
    }
    for (const DravonSimpleItemListEntry& entry : pool)
    {
        DynarraySafe<SafePointer<DravonItemEntity>> holders;
        i64 held = 0;
        for (const SafePointer<DravonItemEntity>& candidate : candidates)
        {
            DravonItemEntity* item = candidate.Get();
            const i32 count = item != nullptr ? item->GetInventoryContainer().GetItemCount(entry.m_name) : 0;
            if (count <= 0)
                continue;
            holders.Add(candidate);
            held += count;
        }
        i64 surplus = held - static_cast<i64>(entry.m_count);
        while (surplus > 0 && holders.Size() > 0)
        {
            const i32 pick = static_cast<i32>(RandomMWC() % static_cast<u32>(holders.Size()));
            DravonItemEntity* holder = holders[pick].Get();
            // A holder that is gone, or that gives nothing up, leaves the
            // holders too: the loop always ends.
            const i32 removed =
                holder != nullptr ? holder->GetInventoryContainer().RemoveItems(entry.m_name, 1, false) : 0;
            if (removed <= 0 || holder->GetInventoryContainer().GetItemCount(entry.m_name) <= 0)
            {
                holders.RemoveAtSwappingLast(pick);
            }
            if (removed > 0)
                --surplus;
        }
    }
}
