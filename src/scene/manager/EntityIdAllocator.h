#pragma once
#include "core/containers/Dynarray.h"
#include "platform/Types.h"

// Hands out entities' reusable ids so that they stay small: returned ids are
// handed out again before new ones, and returning the newest id shrinks the
// range instead of growing the stack. The grid walkers index their visited
// masks with these ids, which is why they must stay below the live limit.
// Main thread only.
class EntityIdAllocator
{
public:
    // The most recently returned id, else the next never-used one.
    u32 Allocate();
    // Gives `id` back; ids never handed out are the caller's mistake.
    void Return(u32 id);

    u32 GetNextNewId() const { return m_nextNew; }
    i32 GetReturnedCount() const { return m_returned.Size(); }

private:
    // Drops returned ids lying just below the next-new id, lowering it past
    // them, so the stack never holds ids the range no longer covers.
    void LowerPastReturnedTop();

    u32 m_nextNew = 0;
    Dynarray<u32> m_returned;
};

// The program's allocator, shared by every entity.
EntityIdAllocator& GetEntityIdAllocator();
