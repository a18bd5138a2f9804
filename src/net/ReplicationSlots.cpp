/*
 * Keeps pending updates in a circular doubly linked list threaded through arrays indexed by id.
 * The extra index kSentinel is both head and tail, so linking and unlinking need no empty-list
 * case.
 */
#include "net/ReplicationSlots.h"

void ReplicationSlots::Clear()
{
    for (u32 i = 0; i < kReplicationSlotCount; ++i)
    {
        m_slots[i] = Slot();
        m_linked[i] = false;
    }
    m_next[kSentinel] = kSentinel;
    m_prev[kSentinel] = kSentinel;
}

void ReplicationSlots::Queue(u16 id, u8 flags, Entity* entity)
{
    if (id >= kReplicationSlotCount)
        return;
    m_slots[id].Flags = flags;
    m_slots[id].Target = entity;
    // A repeated Queue refreshes flags and target but keeps the slot's place in the order.
    if (m_linked[id])
        return;
    const u16 last = m_prev[kSentinel];
    m_next[last] = id;
    m_prev[id] = last;
    m_next[id] = kSentinel;
    m_prev[kSentinel] = id;
    m_linked[id] = true;
}

u8 ReplicationSlots::Remove(u16 id)
{
    if (id >= kReplicationSlotCount)
        return 0;
    const u8 flags = m_slots[id].Flags;
    m_slots[id] = Slot();
    if (m_linked[id])
    {
        m_next[m_prev[id]] = m_next[id];
        m_prev[m_next[id]] = m_prev[id];
        m_linked[id] = false;
    }
    return flags;
}
