// The requests any thread makes of the resource manager's worker: each posts
// one command (payloads as ResourceManagerCommands.cpp reads them).
//
// Commands are posted after the resource lock is left: a producer may wait
// for room in the ring, and the worker it waits for may need that lock.
#include "resources/ResourceManager.h"

#include "core/log/GameConsole.h"
#include "filesystem/FileSystem.h"
#include "rendercore/RenderCore.h"

#include <cstdint>
#include <cstring>

namespace
{
// Entries per load-list command: a list of any length travels as several
// commands, which read their records from the stream one after another.
constexpr u32 kLoadListChunk = 4096;

u64 PointerBits(const void* pointer)
{
    return static_cast<u64>(reinterpret_cast<uintptr_t>(pointer));
}

void PostPointer(BaseThread& worker, u32 id, const void* pointer)
{
    if (worker.BeginCommand(id, sizeof(u64)))
    {
        worker.Ring().WriteValue(PointerBits(pointer));
        worker.EndCommand();
    }
}

void PostMask(BaseThread& worker, u32 id, u32 mask)
{
    if (worker.BeginCommand(id, sizeof(u32)))
    {
        worker.Ring().WriteValue(mask);
        worker.EndCommand();
    }
}

// The length and text of a path, with its terminating zero.
void WritePath(CommandBuffer& ring, const char* path, u32 length)
{
    ring.WriteValue(length);
    ring.Write(path, length);
}
} // namespace

void ResourceManager::LoadResourceNow(Resource* resource)
{
    if (resource == nullptr)
        return;
    const bool queued = IsRunning();
    {
        ScopedLock lock(&m_lock);
        if (resource->GetLoadState() != kResourceNotLoaded)
            return;
        resource->m_loadState.store(kResourceLoading, std::memory_order_release);
        if (queued)
            ++resource->m_referenceCount;
    }
    if (queued)
        PostPointer(*this, kCommandLoad, resource);
    else
        _LoadResource(resource); // a stopped worker would leave its waiters polling for ever
}

void ResourceManager::QueueLoadList(Resource* const* resources, u32 count)
{
    if (resources == nullptr || count == 0)
        return;
    {
        ScopedLock lock(&m_lock);
        for (u32 i = 0; i < count; ++i)
        {
            if (resources[i] != nullptr)
            {
                ++resources[i]->m_referenceCount;
                resources[i]->m_loadState.store(kResourceLoading, std::memory_order_release);
            }
        }
    }
    if (!IsRunning())
    {
        LoadList(resources, count);
        return;
    }
    for (u32 first = 0; first < count; first += kLoadListChunk)
    {
        const u32 chunk = count - first < kLoadListChunk ? count - first : kLoadListChunk;
        if (!BeginCommand(kCommandLoadList, sizeof(u32) + chunk * sizeof(u64)))
            continue;
        Ring().WriteValue(chunk);
        for (u32 i = 0; i < chunk; ++i)
            Ring().WriteValue(PointerBits(resources[first + i]));
        EndCommand();
    }
}

void ResourceManager::RequestEviction(u32 typeMask, u8 unused, u32 flagMask, u32 flagValue)
{
    // A stopped worker never drains its ring: posting would only fill it.
    if (!IsRunning())
        return;
    if (BeginCommand(kCommandEvict, 3 * sizeof(u32) + sizeof(u8)))
    {
        Ring().WriteValue(typeMask);
        Ring().WriteValue(flagMask);
        Ring().WriteValue(flagValue);
        Ring().WriteValue(unused);
        EndCommand();
    }
}

void ResourceManager::RequestReadWholeFile(u8** destination, const char* name, const char* extension,
                                           const char* folder)
{
    char path[kMaxPathLength];
    FileSystem::BuildLogicalPath(path, sizeof(path), name, extension, folder);
    const u32 length = static_cast<u32>(std::strlen(path)) + 1;
    if (length == 1 || !IsRunning())
        return;
    if (BeginCommand(kCommandReadWholeFile, sizeof(u64) + sizeof(u32) + length))
    {
        Ring().WriteValue(PointerBits(destination));
        WritePath(Ring(), path, length);
        EndCommand();
    }
}

void ResourceManager::RequestPreloadList(const char* name, const char* extension, const char* folder)
{
    char path[kMaxPathLength];
    FileSystem::BuildLogicalPath(path, sizeof(path), name, extension, folder);
    const u32 length = static_cast<u32>(std::strlen(path)) + 1;
    if (length == 1 || !IsRunning())
        return;
    if (BeginCommand(kCommandPreloadList, sizeof(u32) + length))
    {
        WritePath(Ring(), path, length);
        EndCommand();
    }
}

void ResourceManager::RequestReload(u32 typeMask, bool wait)
{
    RenderCore::FlushTasks(true);
    if (!IsRunning())
        return;
    PostMask(*this, kCommandReloadTypes, typeMask);
    if (wait)
        Flush();
}

void ResourceManager::RequestDumpResources(u32 typeMask, bool wait)
{
    RenderCore::FlushTasks(true);
    if (!IsRunning())
        return;
    PostMask(*this, kCommandDumpResources, typeMask);
    if (wait)
        Flush();
}

void ResourceManager::RequestUnloadData(u32 typeMask, u8 keepFlagged)
{
    RenderCore::FlushTasks(true);
    if (!IsRunning())
        return;
    if (BeginCommand(kCommandUnloadData, sizeof(u32) + sizeof(u8)))
    {
        Ring().WriteValue(typeMask);
        Ring().WriteValue(keepFlagged);
        EndCommand();
    }
}

void ResourceManager::RequestRestoreData(u32 typeMask)
{
    RenderCore::FlushTasks(true);
    if (!IsRunning())
        return;
    PostMask(*this, kCommandRestoreData, typeMask);
    Flush();
    RenderCore::FlushTasks(true);
}

void ResourceManager::RequestRemoveResource(Resource* resource, bool wait)
{
    if (!IsRunning())
        return;
    PostPointer(*this, kCommandRemoveResource, resource);
    if (wait)
        Flush();
}

void ResourceManager::RequestSoundPoolDump()
{
    if (IsRunning())
        PostCommand(kCommandDumpSoundPool);
}
