/*
 * Tracks triggers from the entity's side: a record on the entity lists the triggers it is in,
 * mirroring the inside lists the triggers keep. Creating the record queues a first check, and
 * RunTriggerCheck later compares the record with the trigger volumes, calling Exit and then Enter
 * for the differences. Both sides must change together, so the record is edited just before the
 * trigger is told. Handlers run inside these calls may free the record, which is why the recheck
 * tests for it after each event.
 */
#include "scene/triggers/TriggerRecord.h"

#include "resources/templates/EntityTemplate.h"
#include "scene/entities/Entity.h"
#include "scene/entities/EntityServices.h"
#include "scene/entities/TriggerCheckQueue.h"
#include "scene/spatial/EntityGrid.h"
#include "scene/spatial/VisitedEntityMask.h"
#include "scene/triggers/TriggerEntity.h"

#include <new>

namespace
{
// Removes element `index` by moving the last one into its place.
void RemoveSwapLast(DynarraySafe<SafePointer<TriggerEntity>>& triggers, i32 index)
{
    const i32 last = triggers.Size() - 1;
    // Order is not kept, so a loop that removes element i must look at i again instead of moving
    // on.
    if (index != last)
        triggers[index] = std::move(triggers[last]);
    triggers.RemoveAt(last);
}

bool IsTriggerKind(i32 kind)
{
    return IsTemplateTypeDerivedFrom(GetTemplateTypeTable(), static_cast<u32>(kind), ENTITY_TRIGGER);
}
} // namespace

void Entity::InitInGame()
{
    if (m_template != nullptr && m_template->ActivatesTriggers())
        CreateTriggerRecord(*this);
}

void Entity::RunTriggerCheck()
{
    if (TriggerRecord != nullptr)
        RecheckTriggersForEntity(*TriggerRecord);
}

float Entity::GetRadiusForTrigger() const
{
    // Without a record the radius is 0, which reduces the position-with-radius test to the bare
    // position.
    return TriggerRecord != nullptr ? TriggerRecord->Radius : 0.0f;
}

void Entity::SetRadiusForTrigger(float radius)
{
    if (TriggerRecord != nullptr)
        TriggerRecord->Radius = radius;
}

void CreateTriggerRecord(Entity& entity)
{
    if (entity.TriggerRecord != nullptr)
        return;
    // If the allocation fails the entity simply has no record, and both the trigger's grid walk
    // and RunTriggerCheck then pass over it.
    auto* record = new (std::nothrow) EntityTriggerRecord();
    if (record == nullptr)
        return;
    record->Owner = &entity;
    entity.TriggerRecord = record;
    // Queued at once, so an entity that starts inside a trigger enters it without having to move
    // first.
    QueueTriggerCheck(entity);
}

void QueueTriggerCheck(Entity& entity)
{
    GetTriggerCheckQueue().Enqueue(&entity);
}

void RemoveTriggerFromRecord(EntityTriggerRecord& record, const TriggerEntity* trigger)
{
    for (i32 i = 0; i < record.Triggers.Size();)
    {
        if (record.Triggers[i].Get() == trigger)
            RemoveSwapLast(record.Triggers, i);
        else
            ++i;
    }
}

void ReleaseTriggerRecord(Entity& entity)
{
    EntityTriggerRecord* record = entity.TriggerRecord;
    if (record == nullptr)
        return;
    // Detached first: the exit handlers must not reach a record being freed.
    entity.TriggerRecord = nullptr;
    // With the record detached, an ExitAll started by a handler cannot shorten this list during
    // the walk. Triggers destroyed along the way read as null and are skipped.
    for (i32 i = 0; i < record->Triggers.Size(); ++i)
    {
        TriggerEntity* trigger = record->Triggers[i].Get();
        if (trigger == nullptr)
            continue;
        // A trigger switched off by its property alone still lists the
        // entity: it must not keep a pointer to it.
        if (trigger->IsActive())
            trigger->Exit(entity);
        else
            trigger->Forget(entity);
    }
    delete record;
}

void RecheckTriggersForEntity(EntityTriggerRecord& record)
{
    Entity* entity = record.Owner;
    if (entity == nullptr)
        return;
    SafePointer<Entity> alive(entity);
    VisitedEntityMask met;
    BoundingBox4 worldBox = BoundingBox4::INVALID;
    worldBox.Expand3D(entity->GetLocalBounds(), entity->GetGlobalLocationMatrix());
    const bool disabled = entity->CheckFlag(ENTITYFLAG_DISABLE_UPDATE) != 0;

    // Exits first. An exit handler may destroy the entity (and its record).
    for (i32 i = 0; i < record.Triggers.Size();)
    {
        TriggerEntity* trigger = record.Triggers[i].Get();
        if (trigger == nullptr)
        {
            RemoveSwapLast(record.Triggers, i);
            continue;
        }
        // Marked whether or not the entity stays inside: a trigger still held must not be entered
        // twice, and one left below must not be entered again by the grid walk of this pass.
        met.TestAndMark(trigger->GetReusableId());
        // An inactive trigger stays in the record untouched, even when the entity is disabled or
        // outside it.
        if (trigger->IsActive() && (disabled || !trigger->IsInside(*entity)))
        {
            RemoveSwapLast(record.Triggers, i);
            trigger->Exit(*entity);
            // A handler may have destroyed the entity or released its record. The weak pointer is
            // tested first because the entity may be read only if it is still alive; after that, a
            // different record pointer means this one must not be touched.
            if (alive.Get() == nullptr || entity->TriggerRecord != &record)
                return;
            continue;
        }
        ++i;
    }
    if (disabled)
        return;

    EntityServices* services = EntityServices::GetInstalled();
    EntityGrid* grid = services != nullptr ? services->GetSceneGrid() : nullptr;
    // Exits need no grid, so they have already been done when there is none.
    if (grid == nullptr)
        return;
    const GridCellRange cells = grid->GetCellRange(worldBox);
    for (i32 x = cells.x0; x < cells.x1; ++x)
    {
        for (i32 z = cells.z0; z < cells.z1; ++z)
        {
            // An enter handler may change the cell's list: index it afresh.
            const EntityGridList& entries = grid->GetCell(x, z).QueryEntries;
            for (i32 k = 0; k < entries.Size(); ++k)
            {
                const EntityGridEntry& entry = entries[k];
                if (!IsTriggerKind(entry.Kind) || met.TestAndMark(entry.EntityId))
                    continue;
                TriggerEntity* trigger = TriggerEntity::From(entry.Object);
                if (trigger == nullptr || !trigger->IsActive() || !trigger->IsInside(*entity))
                    continue;
                // The record takes the trigger before Enter, so a handler that empties the trigger
                // finds it there to remove. If it cannot be added, Enter is skipped: the trigger
                // would otherwise list an entity whose record does not know it.
                if (record.Triggers.Add(SafePointer<TriggerEntity>(trigger)) < 0)
                    continue;
                trigger->Enter(*entity);
                if (alive.Get() == nullptr || entity->TriggerRecord != &record)
                    return;
            }
        }
    }
}
