#include "scene/entities/TriggerCheckQueue.h"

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
    // A check may append to the queue (so it is indexed afresh each time and
    // may grow while it runs) or destroy entities (so each is read through
    // its weak pointer).
    for (i32 i = 0; i < m_entities.Size(); ++i)
    {
        Entity* entity = m_entities[i].Get();
        if (entity == nullptr)
            continue;
        entity->TriggerCheckMark = false;
        entity->RunTriggerCheck();
    }
    m_entities.Clear();
}
