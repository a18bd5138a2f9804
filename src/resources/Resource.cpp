#include "resources/Resource.h"

#include "core/log/GameConsole.h"
#include "core/memory/Memory.h"
#include "platform/Thread.h"
#include "rendercore/RenderCore.h"
#include "resources/ResourceManager.h"
#include "resources/ResourcePool.h"

namespace
{
constexpr u32 kDefaultPollMilliseconds = 10;
std::atomic<u32> g_pollMilliseconds{kDefaultPollMilliseconds};
// A waiting caller warns on the first poll and then once a second.
constexpr u32 kPollsPerDelayWarning = 100;
} // namespace

Resource::Resource(const char* name) : m_name(MemCopyText(name)) {}

void Resource::SetResourceName(const char* name)
{
    MemFree(m_name);
    m_name = MemCopyText(name);
}

void Resource::SetMadeLoaded(i32 references)
{
    ScopedLock lock(&ResourceManager::Get().GetLock());
    m_referenceCount = references;
    m_loadState.store(kResourceLoaded, std::memory_order_release);
}

Resource::~Resource()
{
    GameConsole::PrintMessage(kLogDefault, kChannelResources, "Removing unused resource: %s",
                              m_name != nullptr ? m_name : "");
    if (m_pool != nullptr)
    {
        ScopedLock lock(&ResourceManager::Get().GetLock());
        m_pool->RemoveResource(this);
    }
    MemFree(m_name);
}

void Resource::AddRef()
{
    ScopedLock lock(&ResourceManager::Get().GetLock());
    ++m_referenceCount;
}

void Resource::Release()
{
    ScopedLock lock(&ResourceManager::Get().GetLock());
    --m_referenceCount;
}

void Resource::ReleaseMany(Resource* const* resources, i32 count)
{
    if (resources == nullptr || count <= 0)
        return;
    ScopedLock lock(&ResourceManager::Get().GetLock());
    for (i32 i = 0; i < count; ++i)
    {
        if (resources[i] != nullptr)
            --resources[i]->m_referenceCount;
    }
}

void Resource::Load(bool onManagerThread)
{
    ResourceManager& manager = ResourceManager::Get();
    // The worker itself would wait for a command queued behind the one it
    // is running: there the load runs at once.
    if (onManagerThread && manager.ThreadId() != platform::CurrentThreadId())
    {
        // The worker's texture loads wait for render jobs: hand them over
        // before and after queueing, never waiting for them here.
        RenderCore::FlushTasks(false);
        manager.LoadResourceNow(this);
        RenderCore::FlushTasks(false);
        WaitUntilLoaded(false);
        return;
    }
    if (GetLoadState() == kResourceLoaded)
        return;
    {
        ScopedLock lock(&manager.GetLock());
        if (GetLoadState() == kResourceNotLoaded)
            m_loadState.store(kResourceLoading, std::memory_order_release);
    }
    // A load command queued earlier for this resource finds state 2 later
    // and only drops its reference.
    manager._LoadResource(this);
}

void Resource::WaitUntilLoaded(bool flushRenderTasks)
{
    if (flushRenderTasks)
        RenderCore::FlushTasks(false);
    ResourceLoadSignal& signal = ResourceManager::Get().GetLoadSignal();
    for (u32 poll = 0; GetLoadState() == kResourceLoading; ++poll)
    {
        signal.CountPoll();
        if (poll % kPollsPerDelayWarning == 0)
            GameConsole::PrintWarningMessage(kChannelResources, "Loading of %s is causing delay!",
                                             m_name != nullptr ? m_name : "");
        signal.WaitWhile(m_loadState, kResourceLoading, GetPollMilliseconds());
    }
}

void Resource::SetPollMilliseconds(u32 milliseconds)
{
    g_pollMilliseconds.store(milliseconds, std::memory_order_relaxed);
}

u32 Resource::GetPollMilliseconds()
{
    return g_pollMilliseconds.load(std::memory_order_relaxed);
}
