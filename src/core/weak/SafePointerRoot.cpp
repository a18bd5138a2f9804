#include "core/weak/SafePointerRoot.h"

#include "core/memory/PoolAllocator.h"
#include "core/sync/CriticalSection.h"

namespace
{
// The link pool and its lock, created on first use (weak pointers may be
// taken by other static initialisers) and torn down at exit. The lock guards
// only the pool's allocate and free: links of different objects may come and
// go on different threads.
struct LinkPool
{
    CriticalSection lock;
    PoolAllocator pool{16};
    i32 live = 0;

    ~LinkPool();
};

// Set when the pool has been destroyed at exit; links released after that
// (by other exit-time destructors) are not touched.
constinit bool g_linkPoolClosed = false;

LinkPool& GetLinkPool()
{
    static LinkPool s_links;
    return s_links;
}

LinkPool::~LinkPool()
{
    g_linkPoolClosed = true;
}
} // namespace

SafePointerLink* SafePointerLink::Create(SafePointerRoot* target)
{
    if (g_linkPoolClosed)
        return nullptr;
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
    if (--References > 0 || g_linkPoolClosed)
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
