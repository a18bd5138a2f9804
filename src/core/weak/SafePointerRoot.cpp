#include "core/weak/SafePointerRoot.h"

#include "core/memory/PoolAllocator.h"
#include "core/sync/CriticalSection.h"

namespace
{
// The link pool and its lock. The lock guards only the pool's allocate and
// free: links of different objects may come and go on different threads.
struct LinkPool
{
    CriticalSection lock;
    PoolAllocator pool{16};
    i32 live = 0;
};

// Created on first use (weak pointers may be taken by other static
// initialisers) and never destroyed: objects that hold links are destroyed
// before it whatever their kind. A function-local static such as the game
// object, built before the first link exists, is destroyed after every
// static built later, so a pool torn down at exit would be gone while its
// screens' and elements' weak pointers still release their links. The
// chunks stay reachable through the pool, so they are no leak.
LinkPool& GetLinkPool()
{
    static LinkPool* const s_links = new LinkPool;
    return *s_links;
}
} // namespace

SafePointerLink* SafePointerLink::Create(SafePointerRoot* target)
{
    LinkPool& links = GetLinkPool();
    void* block;
    {
        ScopedLock lock(&links.lock);
        block = links.pool.Alloc(sizeof(SafePointerLink), alignof(SafePointerLink));
        if (block)
            ++links.live;
    }
    if (!block)
        return nullptr;
    SafePointerLink* link = static_cast<SafePointerLink*>(block);
    link->Target = target;
    link->References = 1;
    return link;
}

void SafePointerLink::Release()
{
    if (--References > 0)
        return;
    LinkPool& links = GetLinkPool();
    ScopedLock lock(&links.lock);
    links.pool.Free(this, sizeof(SafePointerLink), alignof(SafePointerLink));
    --links.live;
}

i32 GetLiveSafePointerLinkCount()
{
    LinkPool& links = GetLinkPool();
    ScopedLock lock(&links.lock);
    return links.live;
}

SafePointerRoot::~SafePointerRoot()
{
    Detach();
}

void SafePointerRoot::ResetSafePointers(bool /*recursive*/)
{
    Detach();
}

void SafePointerRoot::ForwardToOwnedObjects() {}

SafePointerLink* SafePointerRoot::GetLink()
{
    if (!m_link)
        m_link = SafePointerLink::Create(this);
    return m_link;
}

void SafePointerRoot::Detach()
{
    if (!m_link)
        return;
    m_link->Target = nullptr;
    SafePointerLink* link = m_link;
    m_link = nullptr;
    link->Release();
}
