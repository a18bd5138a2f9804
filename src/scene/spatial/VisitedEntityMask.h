#pragma once
#include "platform/Types.h"

#include <cstring>

// One bit per reusable entity id, so that a walk over several cells tests an
// entity listed in many of them once. Lives on the walker's stack (4,096
// bytes) and is cleared with one fill; it never allocates.
class VisitedEntityMask
{
public:
    static constexpr u32 kIdCount = 32768;

    VisitedEntityMask() { Clear(); }
    void Clear() { std::memset(m_words, 0, sizeof(m_words)); }

    // True when `id` was already marked; otherwise marks it. Ids come from
    // the entity id allocator, which stays below kIdCount; an id beyond it is
    // never marked, so its entity is tested wherever it is met.
    bool TestAndMark(u32 id)
    {
        if (id >= kIdCount)
            return false;
        u32& word = m_words[id >> 5];
        const u32 bit = 1u << (id & 31);
        if ((word & bit) != 0)
            return true;
        word |= bit;
        return false;
    }

    // Whether `id` is marked; never for an id beyond kIdCount.
    bool IsMarked(u32 id) const { return id < kIdCount && (m_words[id >> 5] & (1u << (id & 31))) != 0; }

private:
    u32 m_words[kIdCount / 32];
};
