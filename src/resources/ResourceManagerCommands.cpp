// The resource manager's worker: its commands and the load routine.
//
// Payloads, in order (pointers travel as u64):
//   10 load              resource
//   11 load list         u32 count, count resources (null allowed)
//   12 evict             u32 type mask, u32 flag mask, u32 flag value, u8 unused
//   13 read whole file   destination (u8**), u32 path length, path with its zero
//   14 preload list      u32 path length, path with its zero
//   15 reload types      u32 type mask
//   16 reload            resource
//   17 dump              u32 type mask
//   18 unload data       u32 type mask, u8 keep flagged (0x20)
//   19 restore data      u32 type mask
//   20 remove resource   resource (may be null)
//   21 shut down         none
//   22 dump sound pool   none
//   23 loadable types    u32 mask
//   24 variant suffix    u32 text length, text with its zero
#include "resources/ResourceManager.h"

#include "core/log/GameConsole.h"
#include "core/memory/Memory.h"
#include "core/profiler/Profiler.h"
#include "core/time/Time.h"
#include "filesystem/path/LogicalPath.h"
#include "filesystem/stream/FileReader.h"
#include "rendercore/RenderCore.h"
#include "resources/pools/ResourceTypedPools.h"
#include "resources/preload/ResourceList.h"
#include "resources/preload/ResourcePreload.h"

#include <atomic>
#include <cstdint>

namespace
{
constexpr const char* kTypeNames[kResourceTypeCount] = {"texture", "shader",   "animation",
                                                        "font",    "template", "sound"};

const char* TypeName(u32 type)
{
    return type < kResourceTypeCount ? kTypeNames[type] : "unknown";
}

const char* NameOf(const Resource* resource)
{
    return resource->GetName() != nullptr ? resource->GetName() : "";
}

Resource* ReadResource(CommandBuffer& ring)
{
    u64 bits = 0;
    ring.ReadValue(bits);
    return reinterpret_cast<Resource*>(static_cast<uintptr_t>(bits));
}

u32 ReadU32(CommandBuffer& ring)
{
    u32 value = 0;
    ring.ReadValue(value);
    return value;
}

// A text of `length` bytes with its zero; false for one that does not fit.
bool ReadText(CommandBuffer& ring, char* buffer, u32 size)
{
    const u32 length = ReadU32(ring);
    if (length == 0 || length > size || !ring.Read(buffer, length))
        return false;
    buffer[length - 1] = '\0';
    return true;
}

void LogSkippedLoad(const Resource* resource)
{
    GameConsole::PrintMessage(kLogSuccess, kChannelResources,
                              "Resource load request skipped. The resource have already been loaded in "
                              "between (%s)",
                              NameOf(resource));
}

// Makes everything a load wrote visible before its finished state is.
// GCC's ThreadSanitizer does not model fences and refuses to build one; there
// the release store of the state, made under the lock, is what it checks.
void FullFence()
{
#if !defined(__SANITIZE_THREAD__)
    std::atomic_thread_fence(std::memory_order_seq_cst);
#endif
}

bool ReadLE32(FileReader& stream, u32& value)
{
    u8 bytes[4];
    if (!stream.Read(bytes, sizeof(bytes)))
        return false;
    value = static_cast<u32>(bytes[0]) | static_cast<u32>(bytes[1]) << 8 | static_cast<u32>(bytes[2]) << 16 |
            static_cast<u32>(bytes[3]) << 24;
    return true;
}
} // namespace

void ResourceManager::_LoadResource(Resource* resource)
{
    Profiler& profiler = GetProfiler();
    profiler.BeginCounter(kCounterResourceLoading, kProfilerModeOtherThread);
    const Time start = Time::Now();
    const u32 type = resource->GetResourceType();
    GameConsole::PrintMessage(kLogSuccess, kChannelResources, "Loading %s: %s", TypeName(type),
                              NameOf(resource));
    u32 loadableTypes = 0;
    {
        ScopedLock lock(&m_lock);
        loadableTypes = m_loadableTypes;
    }
    if (type >= 32 || (loadableTypes & (1u << type)) == 0)
    {
        GameConsole::PrintMessage(kLogDefault, kChannelResources, "Resource loading skipped (%s)",
                                  NameOf(resource));
    }
    else if (resource->_Load())
    {
        GameConsole::PrintMessage(kLogDefault, kChannelResources,
                                  "Resource loaded successfully (%s) in %f seconds", NameOf(resource),
                                  static_cast<double>(Time::ToSeconds(Time::Now() - start)));
    }
    else
    {
        GameConsole::PrintErrorMessage(kChannelResources, "Resource loading failed (%s)", NameOf(resource));
    }
    // Pollers read the state without the lock: everything the load wrote
    // must be visible before they see it finished.
    FullFence();
    {
        ScopedLock lock(&m_lock);
        resource->m_loadState.store(kResourceLoaded, std::memory_order_release);
    }
    m_loadSignal.NotifyLoaded();
    profiler.EndCounter(kCounterResourceLoading, kProfilerModeOtherThread);
}

void ResourceManager::FinishWithoutLoading(Resource* resource)
{
    GameConsole::PrintErrorMessage(kChannelResources, "Resource loading failed (%s)", NameOf(resource));
    FullFence();
    {
        ScopedLock lock(&m_lock);
        resource->m_loadState.store(kResourceLoaded, std::memory_order_release);
    }
    m_loadSignal.NotifyLoaded();
}

void ResourceManager::ProcessCommand(CommandBuffer& ring, u32 id)
{
    switch (id)
    {
    case kCommandLoad:
    {
        Resource* resource = ReadResource(ring);
        if (resource == nullptr)
            break;
        if (resource->GetLoadState() == kResourceLoaded)
            LogSkippedLoad(resource);
        else
            _LoadResource(resource);
        resource->Release();
        break;
    }
    case kCommandLoadList:
    {
        const u32 count = ReadU32(ring);
        Dynarray<Resource*> resources;
        if (!resources.SetSize(static_cast<i32>(count)))
            break;
        for (u32 i = 0; i < count; ++i)
            resources[static_cast<i32>(i)] = ReadResource(ring);
        LoadList(resources.Data, count);
        break;
    }
    case kCommandEvict:
    {
        const u32 typeMask = ReadU32(ring);
        const u32 flagMask = ReadU32(ring);
        const u32 flagValue = ReadU32(ring);
        Evict(typeMask, flagMask, flagValue);
        break;
    }
    case kCommandReadWholeFile:
    {
        u64 destination = 0;
        char path[kMaxPathLength];
        if (ring.ReadValue(destination) && ReadText(ring, path, sizeof(path)))
            ReadWholeFile(reinterpret_cast<u8**>(static_cast<uintptr_t>(destination)), path);
        break;
    }
    case kCommandPreloadList:
    {
        char path[kMaxPathLength];
        if (ReadText(ring, path, sizeof(path)))
            PreloadList(path);
        SetNextToPreheat(nullptr);
        break;
    }
    case kCommandReloadTypes:
        ForEachSelectedPool(
            ReadU32(ring), [](ResourcePool& pool, u32) { pool.ReloadAll(); }, 0);
        break;
    case kCommandReload:
        if (Resource* resource = ReadResource(ring))
        {
            resource->Reload();
            resource->Release();
        }
        break;
    case kCommandDumpResources:
        ForEachSelectedPool(
            ReadU32(ring), [](ResourcePool& pool, u32) { pool.LogContents(); }, 0);
        break;
    case kCommandUnloadData:
    {
        const u32 typeMask = ReadU32(ring);
        u8 keepFlagged = 0;
        ring.ReadValue(keepFlagged);
        ForEachSelectedPool(
            typeMask, [](ResourcePool& pool, u32 keep) { pool.UnloadAllData(keep != 0); }, keepFlagged);
        break;
    }
    case kCommandRestoreData:
        ForEachSelectedPool(
            ReadU32(ring), [](ResourcePool& pool, u32) { pool.RestoreAllData(); }, 0);
        break;
    case kCommandRemoveResource:
        if (Resource* resource = ReadResource(ring))
        {
            ScopedLock lock(&m_lock);
            if (ResourcePool* pool = GetPool(resource->GetResourceType()))
                pool->DetachResource(resource);
        }
        break;
    case kCommandShutdown:
        Shutdown();
        break;
    case kCommandDumpSoundPool:
        ResourceSoundPool::DumpMemoryPool();
        break;
    case kCommandSetLoadableTypes:
    {
        const u32 mask = ReadU32(ring);
        ScopedLock lock(&m_lock);
        m_loadableTypes = mask;
        break;
    }
    case kCommandAddVariantSuffix:
    {
        char suffix[kMaxPathLength];
        if (ReadText(ring, suffix, sizeof(suffix)))
            m_variantSuffixes.Add(MemCopyText(suffix));
        break;
    }
    default:
        return;
    }
    RenderCore::ServiceStreamingReaders();
}

// Each record of the optimised-template stream is a u32 length and the
// record; an entry that is null or already loaded skips its record, so the
// next entry reads its own. A length that runs past the stream's bytes ends
// the stream: that entry and the rest finish without loading, also those of
// the commands that carry the rest of a long list (the stream, not the
// command, remembers that it is out of step).
void ResourceManager::LoadList(Resource* const* resources, u32 count)
{
    FileReader* stream = m_optimizedTemplateStream;
    bool streamOk = stream != nullptr && m_optimizedStreamInStep;
    for (u32 i = 0; i < count; ++i)
    {
        // The record's index in the stream, counted across commands.
        const u32 record = m_optimizedRecordIndex++;
        u32 length = 0;
        if (streamOk && (m_optimizedBytesLeft < 4 || !ReadLE32(*stream, length)))
        {
            GameConsole::PrintErrorMessage(kChannelResources,
                                           "Optimized template stream ends before record %u", record);
            streamOk = false;
        }
        if (streamOk)
        {
            m_optimizedBytesLeft -= 4;
            if (length > m_optimizedBytesLeft)
            {
                GameConsole::PrintErrorMessage(kChannelResources,
                                               "Optimized template record %u of %u bytes runs past the "
                                               "%u bytes left",
                                               record, length, m_optimizedBytesLeft);
                streamOk = false;
            }
        }
        if (!LoadListEntry(resources[i], streamOk, length))
            streamOk = false;
        RenderCore::ServiceStreamingReaders();
    }
    m_optimizedStreamInStep = streamOk;
}

bool ResourceManager::GetOptimizedRecord(const u8*& data, u32& size) const
{
    if (!m_haveOptimizedRecord)
        return false;
    data = m_optimizedRecord.Data;
    size = static_cast<u32>(m_optimizedRecord.Size());
    return true;
}

bool ResourceManager::LoadListEntry(Resource* resource, bool haveRecord, u32 recordLength)
{
    bool streamOk = haveRecord;
    bool skipRecord = true;
    if (resource != nullptr)
    {
        if (resource->GetLoadState() == kResourceLoaded)
        {
            LogSkippedLoad(resource);
        }
        else if (haveRecord && m_optimizedRecord.SetSize(static_cast<i32>(recordLength)) &&
                 (recordLength == 0 || m_optimizedTemplateStream->Read(m_optimizedRecord.Data, recordLength)))
        {
            m_optimizedBytesLeft -= recordLength;
            skipRecord = false;
            m_haveOptimizedRecord = true;
            _LoadResource(resource);
            m_haveOptimizedRecord = false;
            m_optimizedRecord.SetSize(0);
        }
        else
        {
            // A record that cannot be read leaves the stream at an unknown
            // place: nothing after it can be trusted.
            streamOk = false;
            FinishWithoutLoading(resource);
        }
        resource->Release();
    }
    if (streamOk && skipRecord && recordLength != 0)
    {
        m_optimizedBytesLeft -= recordLength;
        streamOk = m_optimizedTemplateStream->Read(nullptr, recordLength);
    }
    return streamOk;
}

i32 ResourceManager::Evict(u32 typeMask, u32 flagMask, u32 flagValue)
{
    GameConsole::PrintMessage(kLogSuccess, kChannelEngine, "Evicting resources");
    Dynarray<Resource*> collected;
    i32 total = 0;
    for (;;)
    {
        {
            ScopedLock lock(&m_lock);
            for (i32 type = kResourceTypeCount - 1; type >= 0; --type)
            {
                if ((typeMask & (1u << type)) != 0 && m_pools[type] != nullptr)
                    m_pools[type]->CollectUnused(collected, flagMask, flagValue);
            }
        }
        if (collected.IsEmpty())
            break;
        // Deleting a resource may drop the last reference to others (a
        // template's textures): the next pass collects those.
        for (Resource* resource : collected)
            delete resource;
        total += collected.Size();
        collected.Clear();
    }
    GameConsole::PrintMessage(kLogSuccess, kChannelEngine, "Evicted %d resources", total);
    return total;
}

void ResourceManager::Shutdown()
{
    {
        ScopedLock lock(&m_lock);
        for (ResourcePool* pool : m_pools)
        {
            if (pool != nullptr)
                pool->NotifyShutdown();
        }
    }
    Evict(kAllTypes, 0, 0);
    ScopedLock lock(&m_lock);
    if (!m_initialised)
        return;
    m_initialised = false;
    // Whatever is still referenced goes with its pool.
    for (i32 type = kResourceTypeCount - 1; type >= 0; --type)
    {
        delete m_pools[type];
        m_pools[type] = nullptr;
    }
}

void ResourceManager::ReadWholeFile(u8** destination, const char* path)
{
    FileReader file;
    if (destination == nullptr || !file.OpenData(path, nullptr, nullptr, kFileFlagNone))
        return;
    const u32 size = file.GetSize();
    if (size == 0)
        return;
    auto* buffer = static_cast<u8*>(MemAlloc(size));
    if (buffer == nullptr)
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "Out of memory reading %s (%u bytes)", path, size);
        return;
    }
    if (!file.Read(buffer, size))
    {
        MemFree(buffer);
        return;
    }
    *destination = buffer;
}

void ResourceManager::PreloadList(const char* path)
{
    FileReader file;
    if (!file.OpenData(path, nullptr, nullptr, kFileFlagNone))
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "Cannot preload resource list from %s", path);
        return;
    }
    // A list that does not read whole is not preloaded at all: the solid
    // reader has logged why.
    ResourceList list;
    if (list.SolidDeserializeFromReader(file, ResourceList::kSolidMode))
        PreloadResources(list);
}
