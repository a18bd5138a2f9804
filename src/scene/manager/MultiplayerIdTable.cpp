/*
 * Tracks two separate things: which entity sits in each id's slot, and which ids are handed out.
 * Allocating an id fills no slot, and clearing a slot with Move or Forget frees no id, so a caller
 * handles both sides. The slots do not own their entities.
 */
#include "scene/manager/MultiplayerIdTable.h"

#include "core/log/GameConsole.h"
#include "scene/entities/Entity.h"

#include <cstring>

namespace
{
const char* NameOrEmpty(const Entity* entity)
{
    return entity ? entity->GetName().c_str() : "";
}
} // namespace

MultiplayerIdTable::MultiplayerIdTable()
{
    std::memset(m_slots, 0, sizeof(m_slots));
    std::memset(m_dynamicBits, 0, sizeof(m_dynamicBits));
}

void MultiplayerIdTable::Move(Entity* entity, u16 currentId, u16 newId)
{
    if (currentId < NULL_ENTITY_MULTIPLAYER_ID)
    {
        Entity* old = m_slots[currentId];
        // The old slot is emptied before the new one is read, so a move to the same id finds it
        // empty, logs nothing and puts the entity back. It is emptied even when it held another
        // entity.
        m_slots[currentId] = nullptr;
        if (old && old != entity)
            GameConsole::PrintErrorMessage(
                kChannelNetwork, "Removing wrong entity from lookup mid:%d newEntName:%s oldEntName:%s",
                currentId, NameOrEmpty(entity), NameOrEmpty(old));
    }
    if (newId >= NULL_ENTITY_MULTIPLAYER_ID)
        return;
    Entity* old = m_slots[newId];
    if (old)
        GameConsole::PrintErrorMessage(kChannelNetwork,
                                       "Entity already in lookup mid:%d newEntName:%s oldEntName:%s", newId,
                                       NameOrEmpty(entity), NameOrEmpty(old));
    m_slots[newId] = entity;
}

void MultiplayerIdTable::Forget(const Entity* entity, u16 id)
{
    // The slot may already belong to a later entity, which must stay registered.
    if (id < kTableSize && m_slots[id] == entity)
        m_slots[id] = nullptr;
}

Entity* MultiplayerIdTable::Get(u32 id) const
{
    return id < kTableSize ? m_slots[id] : nullptr;
}

u16 MultiplayerIdTable::AllocateDynamic()
{
    for (u32 word = 0; word < kBitmapWords; ++word)
    {
        // A full word is passed over at once, without testing its 32 bits.
        if (m_dynamicBits[word] == 0xFFFFFFFFu)
            continue;
        for (u32 bit = 0; bit < 32; ++bit)
        {
            const u32 mask = 1u << bit;
            if (!(m_dynamicBits[word] & mask))
            {
                m_dynamicBits[word] |= mask;
                ++m_dynamicCount;
                // Word 2, bit 5 gives id 69; FreeDynamic splits 69 back into the same word and
                // bit.
                return static_cast<u16>(word * 32 + bit);
            }
        }
    }
    return NULL_ENTITY_MULTIPLAYER_ID;
}

void MultiplayerIdTable::FreeDynamic(u16 id)
{
    if (id >= kMaxDynamicMultiplayerIds)
        return;
    const u32 mask = 1u << (id % 32);
    // Testing the bit first keeps the count right when an id is freed twice.
    if (m_dynamicBits[id / 32] & mask)
    {
        m_dynamicBits[id / 32] &= ~mask;
        --m_dynamicCount;
    }
}

u16 MultiplayerIdTable::AllocateStatic()
{
    if (m_staticCount >= kMaxStaticMultiplayerIds)
        return NULL_ENTITY_MULTIPLAYER_ID;
    // Only Reset takes this counter back, so no static id is given out twice before then.
    return static_cast<u16>(kMaxDynamicMultiplayerIds + m_staticCount++);
}

void MultiplayerIdTable::Reset()
{
    for (Entity*& slot : m_slots)
    {
        Entity* entity = slot;
        // Emptied before the entity is told, so a call back into this table from the setter would
        // find the slot already clear.
        slot = nullptr;
        if (entity)
            entity->SetMultiplayerId(NULL_ENTITY_MULTIPLAYER_ID);
    }
    std::memset(m_dynamicBits, 0, sizeof(m_dynamicBits));
    m_dynamicCount = 0;
    m_staticCount = 0;
}
