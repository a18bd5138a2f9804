#pragma once
#include "core/containers/Dynarray.h"

// Hands out small non-negative integers densely, reusing freed ones: the most
// recently freed index first, and the top of the range shrinks back whenever
// the highest indices are free. One global instance numbers the live entities.
// No lock: one thread at a time.
class IndexAllocator
{
public:
    i32 Allocate();
    // `index` must come from Allocate and be freed once.
    void Free(i32 index);

    // Number of indices handed out and not trimmed back.
    i32 GetNextIndex() const { return m_nextIndex; }
    i32 GetFreeCount() const { return m_freed.CurrentSize; }

private:
    void TrimTop();

    Dynarray<i32> m_freed;
    i32 m_nextIndex = 0;
};
