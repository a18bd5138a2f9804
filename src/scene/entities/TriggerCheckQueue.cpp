#include "scene/entities/TriggerCheckQueue.h"

#include <utility>

TriggerCheckQueue& GetTriggerCheckQueue()
{
    static TriggerCheckQueue queue;
    return queue;
}

void TriggerCheckQueue::Disarm()
{
    for (SafePointer<Entity>& entry : m_entities)
    {
        if (Entity* entity = entry.Get())
            entity->TriggerCheckMark = false;
    }
    m_entities.Free();
    m_armed = false;
}

void TriggerCheckQueue::Enqueue(Entity* entity)
{
    if (!entity || !m_armed || entity->TriggerCheckMark)
        return;
    if (m_entities.Add(SafePointer<Entity>(entity)) >= 0)
        entity->TriggerCheckMark = true;
}

void TriggerCheckQueue::ProcessQueued()
{
    // A check may queue entities or destroy them: run over a detached batch.
    DynarraySafe<SafePointer<Entity>> batch(std::move(m_entities));
    for (SafePointer<Entity>& entry : batch)
    {
        if (Entity* entity = entry.Get())
        {
            entity->TriggerCheckMark = false;
            entity->RunTriggerCheck();
        }
    }
}
