#include "resources/ResourceNameTable.h"

#include "core/memory/Memory.h"
#include "resources/Resource.h"
#include "resources/ResourceName.h"

#include <cstring>

namespace
{
constexpr u32 kFirstCapacity = 64;
constexpr u64 kMultiplier = 0xBF58476D1CE4E5B9ull;

// Eight ASCII letters lower-cased at once: a byte gets 0x20 where its value
// lies in "A".."Z" (bytes with the high bit set are left alone).
u64 LowerEight(u64 bytes)
{
    constexpr u64 kOnes = 0x0101010101010101ull;
    constexpr u64 kHigh = 0x8080808080808080ull;
    const u64 low = bytes & ~kHigh;
    const u64 atLeastA = low + (0x80 - 'A') * kOnes;
    const u64 beyondZ = low + (0x80 - 'Z' - 1) * kOnes;
    const u64 upper = atLeastA & ~beyondZ & ~bytes & kHigh;
    return bytes | (upper >> 2);
}

u64 Mix(u64 hash, u64 bytes)
{
    hash = (hash ^ LowerEight(bytes)) * kMultiplier;
    return hash ^ (hash >> 31);
}
} // namespace

ResourceNameTable::~ResourceNameTable()
{
    MemFree(m_slots);
}

u32 ResourceNameTable::Hash(const char* name)
{
    return name != nullptr ? Hash(name, static_cast<u32>(std::strlen(name))) : Hash("", 0);
}

// Eight bytes a step, so that the step count, not the byte count, makes the
// chain of multiplications; the last step takes what remains.
u32 ResourceNameTable::Hash(const char* name, u32 length)
{
    u64 hash = 0x9E3779B97F4A7C15ull ^ length;
    for (; length >= 8; name += 8, length -= 8)
    {
        u64 bytes = 0;
        std::memcpy(&bytes, name, 8);
        hash = Mix(hash, bytes);
    }
    if (length != 0)
    {
        u64 bytes = 0;
        std::memcpy(&bytes, name, length);
        hash = Mix(hash, bytes);
    }
    hash *= kMultiplier;
    return static_cast<u32>(hash ^ (hash >> 32));
}

Resource* ResourceNameTable::Find(const char* name, u32 hash) const
{
    if (m_capacity == 0)
        return nullptr;
    for (u32 at = Home(hash);; at = (at + 1) & (m_capacity - 1))
    {
        const Slot& slot = m_slots[at];
        if (slot.resource == nullptr)
            return nullptr;
        // Requesters mostly spell a name as it was first asked for.
        if (slot.hash == hash && (std::strcmp(slot.name != nullptr ? slot.name : "", name) == 0 ||
                                  CompareResourceNames(slot.name, name) == 0))
            return slot.resource;
    }
}

void ResourceNameTable::Insert(Resource* resource)
{
    if (!m_complete)
        return;
    if ((m_count + 1) * 2 > m_capacity && !Grow())
    {
        m_complete = false;
        return;
    }
    Place(Slot{resource->GetName(), resource, Hash(resource->GetName())});
    ++m_count;
}

void ResourceNameTable::Remove(const Resource* resource)
{
    if (m_capacity == 0)
        return;
    const u32 mask = m_capacity - 1;
    u32 at = Home(Hash(resource->GetName()));
    for (; m_slots[at].resource != resource; at = (at + 1) & mask)
    {
        if (m_slots[at].resource == nullptr)
            return;
    }
    // Backward shift: each later entry of the run moves into the gap unless
    // its home lies cyclically within (gap, entry].
    u32 gap = at;
    for (u32 next = (gap + 1) & mask; m_slots[next].resource != nullptr; next = (next + 1) & mask)
    {
        const u32 home = Home(m_slots[next].hash);
        const bool stays = gap <= next ? (gap < home && home <= next) : (gap < home || home <= next);
        if (!stays)
        {
            m_slots[gap] = m_slots[next];
            gap = next;
        }
    }
    m_slots[gap] = Slot{nullptr, nullptr, 0};
    --m_count;
}

bool ResourceNameTable::Grow()
{
    const u32 capacity = m_capacity == 0 ? kFirstCapacity : m_capacity * 2;
    if (capacity < m_capacity)
        return false;
    auto* slots = static_cast<Slot*>(MemAlloc(sizeof(Slot) * capacity));
    if (slots == nullptr)
        return false;
    std::memset(static_cast<void*>(slots), 0, sizeof(Slot) * capacity);
    Slot* old = m_slots;
    const u32 oldCapacity = m_capacity;
    m_slots = slots;
    m_capacity = capacity;
    for (u32 i = 0; i < oldCapacity; ++i)
    {
        if (old[i].resource != nullptr)
            Place(old[i]);
    }
    MemFree(old);
    return true;
}

void ResourceNameTable::Place(const Slot& slot)
{
    u32 at = Home(slot.hash);
    while (m_slots[at].resource != nullptr)
        at = (at + 1) & (m_capacity - 1);
    m_slots[at] = slot;
}
