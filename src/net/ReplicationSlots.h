#pragma once
#include "net/NetConstants.h"
#include "platform/Types.h"

class Entity;

// One slot per multiplayer id, and the list of slots with a pending update.
// A slot is in the list at most once; the list is taken oldest first. Main
// thread only.
class ReplicationSlots
{
public:
    struct Slot
    {
        u8 Flags = 0;
        Entity* Target = nullptr;
    };

    ReplicationSlots() { Clear(); }

    // Sets the slot and appends it unless it is already listed.
    void Queue(u16 id, u8 flags, Entity* entity);
    bool IsQueued(u16 id) const { return id < kReplicationSlotCount && m_linked[id]; }
    // Clears the slot and unlinks it; answers the flags it held.
    u8 Remove(u16 id);
    // The oldest listed slot's id, or -1 when the list is empty.
    i32 First() const { return m_next[kSentinel] == kSentinel ? -1 : m_next[kSentinel]; }
    const Slot& Get(u16 id) const { return m_slots[id]; }
    bool IsEmpty() const { return First() < 0; }
    // Zeroes every slot and empties the list.
    void Clear();

private:
    static constexpr u16 kSentinel = kReplicationSlotCount;

    Slot m_slots[kReplicationSlotCount];
    u16 m_next[kReplicationSlotCount + 1];
    u16 m_prev[kReplicationSlotCount + 1];
    bool m_linked[kReplicationSlotCount];
};
