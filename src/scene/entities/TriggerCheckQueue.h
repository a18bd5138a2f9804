#pragma once
#include "core/containers/Dynarray.h"
#include "core/weak/SafePointer.h"
#include "scene/entities/Entity.h"

// Entities whose triggers must be checked again: an entity with a trigger
// record after its in-game initialisation and whenever it moved, and the
// entities near a trigger that moved or was activated. The game arms the
// queue at its initialisation and disarms it at close; each simulation step
// runs the queued checks. An entity waits at most once (its
// TriggerCheckMark). Main thread.
class TriggerCheckQueue
{
public:
    void Arm() { m_armed = true; }
    bool IsArmed() const { return m_armed; }
    // Clears every mark, drops the queue without running it and disarms.
    void Disarm();
    // Called when `entity` finished its in-game initialisation.
    void Enqueue(Entity* entity);
    // Runs each queued entity's check (Entity::RunTriggerCheck) in queue
    // order, clearing its mark first, then empties the queue. Entities queued
    // by the checks (event handlers that move entities) run in the same pass;
    // entities destroyed meanwhile are skipped.
    void ProcessQueued();
    i32 GetCount() const { return m_entities.Size(); }

private:
    DynarraySafe<SafePointer<Entity>> m_entities;
    bool m_armed = false;
};

// The engine's one queue.
TriggerCheckQueue& GetTriggerCheckQueue();
