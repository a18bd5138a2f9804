#pragma once
#include "platform/Types.h"

class SafePointerRoot;

// The block that every weak reference to one object shares: it names the
// object until the object dies or is reset, then reads null for good. One
// 16-byte block of the global link pool.
//
// References are the root's own (while the object lives and keeps the link)
// plus one per SafePointer holding the link. Counting is not atomic: weak
// pointers to one object are used from one thread (the game thread); only the
// pool's allocate and free take the link lock.
struct SafePointerLink
{
    SafePointerRoot* Target;
    i32 References;

    // A link to `target` with one reference, or null when the pool is exhausted.
    static SafePointerLink* Create(SafePointerRoot* target);

    void AddRef() { ++References; }
    // Drops one reference; the last returns the block to the pool.
    void Release();
};
static_assert(sizeof(SafePointerLink) == 16, "links are blocks of the 16-byte pool");

// Blocks handed out by the link pool and not yet returned (for tests and
// leak checks).
i32 GetLiveSafePointerLinkCount();
