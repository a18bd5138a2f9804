#pragma once
#include "platform/Types.h"
#include "scene/entities/EntityConstants.h"

class Entity;

inline constexpr u32 kMaxDynamicMultiplayerIds = 3072;
inline constexpr u32 kMaxStaticMultiplayerIds = 1023;

// The entities registered under each multiplayer id, and which ids are
// handed out: dynamic ids 0..3071 from a bitmap (lowest free first), static
// ids 3072..4094 in order and never returned. Main thread only.
class MultiplayerIdTable
{
public:
    MultiplayerIdTable();

    // Moves `entity` from the slot of `currentId` to that of `newId` (either
    // may be NULL_ENTITY_MULTIPLAYER_ID). A slot that held another entity is
    // logged and overwritten. The entity's own id field is the caller's.
    void Move(Entity* entity, u16 currentId, u16 newId);
    // Clears the slot of `id` when it holds `entity`, silently: a dying
    // entity leaves no dangling entry.
    void Forget(const Entity* entity, u16 id);
    // Null for an empty slot or an id outside the table.
    Entity* Get(u32 id) const;

    // NULL_ENTITY_MULTIPLAYER_ID when none is left.
    u16 AllocateDynamic();
    // Ids that are not dynamic, or not taken, change nothing.
    void FreeDynamic(u16 id);
    u16 AllocateStatic();
    u32 GetDynamicCount() const { return m_dynamicCount; }
    u32 GetStaticCount() const { return m_staticCount; }

    // Every registered entity gets the null id; slots, bitmap and counts are
    // emptied.
    void Reset();

private:
    static constexpr u32 kTableSize = 4096;
    static constexpr u32 kBitmapWords = kMaxDynamicMultiplayerIds / 32;

    Entity* m_slots[kTableSize];
    u32 m_dynamicBits[kBitmapWords];
    u32 m_dynamicCount = 0;
    u32 m_staticCount = 0;
};
