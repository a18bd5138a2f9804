#pragma once
#include "core/containers/Dynarray.h"
#include "core/weak/SafePointer.h"
#include "platform/Types.h"

class Entity;
class TriggerEntity;

// What an entity whose template "Activates triggers" carries: its radius for
// mode "Position with radius" and the triggers it is inside (unordered; a
// removal moves the last element into the freed place). Created by the
// entity's in-game initialisation, freed by its release.
struct EntityTriggerRecord
{
    Entity* Owner = nullptr;
    float Radius = 0.0f;
    DynarraySafe<SafePointer<TriggerEntity>> Triggers;
};

// Creates the entity's record (nothing when it has one) and queues its first
// check.
void CreateTriggerRecord(Entity& entity);
// Puts the entity in the engine's trigger check queue; nothing while checks
// are off or when it waits already.
void QueueTriggerCheck(Entity& entity);
// The recheck of one entity: first it leaves every active trigger it no longer
// is inside (all of them with ENTITYFLAG_DISABLE_UPDATE), dropping dead ones;
// then, unless that flag is set, it enters every active trigger of the grid
// cells its world box reaches that it is newly inside. Exits run before
// enters, and a trigger left in a pass is not entered again in it.
void RecheckTriggersForEntity(EntityTriggerRecord& record);
// Leaves every live active trigger the entity is inside (inactive ones forget
// it without an event) and frees its record; nothing without one.
void ReleaseTriggerRecord(Entity& entity);
// Removes every weak pointer to `trigger` from the record.
void RemoveTriggerFromRecord(EntityTriggerRecord& record, const TriggerEntity* trigger);
