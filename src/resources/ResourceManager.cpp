/*
 * Sets up and tears down the resource pools, the worker thread and the font cache index, and
 * answers requests for resources. Init builds the pools and starts the worker; Close saves the
 * index, has the worker evict and shut down, then stops it. Between the two, callers reach a pool
 * through m_pools under m_lock, which also guards the flags, the font config and the next resource
 * to preheat. Work that waits for the worker or enters the file system's preheating is done with
 * that lock released.
 */
#include "resources/ResourceManager.h"

#include "core/log/GameConsole.h"
#include "core/memory/Memory.h"
#include "filesystem/FileSystem.h"
#include "filesystem/stream/FileReader.h"
#include "filesystem/stream/FileWriter.h"
#include "reflection/SerializationMode.h"
#include "rendercore/files/StreamingFileReader.h"
#include "resources/fonts/LanguageFontConfig.h"
#include "resources/pools/ResourceTypedPools.h"

namespace
{
// The font cache index, beside the cache files it describes.
constexpr const char* kFontConfigName = "Font";
constexpr const char* kFontConfigExtension = "ConfigBin";
constexpr const char* kFontConfigFolder = "locals/LocalizationBinFonts";
// Mount and folder joined by a slash spell kFontConfigFolder; DirectoryExists takes them apart.
// Change the three together, or the check looks at another folder than the one written to.
constexpr const char* kFontCacheMount = "locals";
constexpr const char* kFontCacheFolder = "LocalizationBinFonts";
} // namespace

ResourceManager::ResourceManager() : BaseThread(kResourceManagerWorker) {}

ResourceManager::~ResourceManager()
{
    // Stops here, before the derived part goes: the exit handlers destroy
    // the process-wide manager without anyone having closed it. A worker
    // left running keeps reading the suffixes, so they stay.
    if (!StopWithin(kDestructorStopMilliseconds))
        return;
    // Reached only once the worker has stopped, so nothing on it can still be reading the suffixes
    // freed below.
    StreamingFileReader::ClearServiceThread(this);
    for (char* suffix : m_variantSuffixes)
        MemFree(suffix);
    m_variantSuffixes.Free();
}

ResourceManager& ResourceManager::Get()
{
    // Built on the first call, which the language makes safe between threads, and destroyed by the
    // exit handlers.
    static ResourceManager s_manager;
    return s_manager;
}

bool ResourceManager::Init(bool packedData)
{
    GameConsole::PrintMessage(kLogSuccess, kChannelEngine, "ResourceManager::Init");
    {
        ScopedLock lock(&m_lock);
        // A repeated Init keeps the existing pools and ignores its packedData, but still goes on
        // to start a worker that is not running. So a call that failed at the thread can simply be
        // made again.
        if (!m_initialised)
        {
            m_packedData = packedData;
            m_pools[kResourceTexture] = new ResourceTexturePool();
            m_pools[kResourceShader] = new ResourceShaderPool();
            m_pools[kResourceTemplate] = new ResourceTemplatePool();
            m_pools[kResourceFont] = new ResourceFontPool();
            m_pools[kResourceSound] = new ResourceSoundPool();
            m_pools[kResourceAnimation] = new ResourceAnimationPool();
            // Close deletes the config and nulls the pointer, so an Init after a Close reads the
            // index from disk again.
            if (m_fontConfig == nullptr)
                ReadFontConfig();
            m_initialised = true;
        }
    }
    if (!IsRunning() && !Start())
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "ResourceManager thread could not be started");
        return false;
    }
    // The worker already serialises the engine's file access: it fills the
    // streaming readers too.
    StreamingFileReader::SetServiceThread(this);
    return true;
}

void ResourceManager::Close()
{
    GameConsole::PrintMessage(kLogSuccess, kChannelEngine, "ResourceManager closing...");
    bool initialised = false;
    {
        ScopedLock lock(&m_lock);
        initialised = m_initialised;
    }
    // Without a completed set-up there is nothing to save or evict; a second Close only clears the
    // service thread and stops the worker.
    if (initialised)
    {
        // Must come before the delete below, since WriteFontConfig does nothing once m_fontConfig
        // is null. It takes the lock itself.
        WriteFontConfig();
        {
            ScopedLock lock(&m_lock);
            delete m_fontConfig;
            m_fontConfig = nullptr;
        }
        if (IsRunning())
        {
            // The worker takes commands in the order posted: first everything but type 1, the
            // shaders (the mask has only bit 1 clear), then the shutdown, which evicts all types
            // and deletes the pools.
            RequestEviction(kAllTypesButShaders, 0, 0, 0);
            PostCommand(kCommandShutdown);
            // m_lock must not be held here: the worker needs it for both commands, and waiting
            // with it held would never end.
            Flush();
        }
        else
        {
            // Nobody would ever drain the commands: shut down here.
            Evict(kAllTypesButShaders, 0, 0);
            Shutdown();
        }
        ScopedLock lock(&m_lock);
        m_initialised = false;
        // The next Init decides the data mode afresh.
        m_packedData = false;
    }
    StreamingFileReader::ClearServiceThread(this);
    Stop();
    GameConsole::PrintMessage(kLogSuccess, kChannelEngine, "ResourceManager closed");
}

Resource* ResourceManager::GetResource(u32 type, const char* name, u32 parameter, bool create, u32 flags)
{
    // The range check comes before type indexes m_pools. A null pool, as before Init or after the
    // shutdown, also answers null.
    if (name == nullptr || name[0] == '\0' || type >= kResourceTypeCount)
        return nullptr;
    ScopedLock lock(&m_lock);
    ResourcePool* pool = m_pools[type];
    return pool != nullptr ? pool->GetOrCreate(name, parameter, create, flags) : nullptr;
}

bool ResourceManager::RegisterResource(Resource* resource)
{
    if (resource == nullptr)
        return false;
    ScopedLock lock(&m_lock);
    ResourcePool* pool = GetPool(resource->GetResourceType());
    return pool != nullptr && pool->AddResource(resource);
}

void ResourceManager::AddResourceFlags(Resource* resource, u32 flags)
{
    if (resource == nullptr)
        return;
    ScopedLock lock(&m_lock);
    resource->m_flags |= flags;
}

// The lambda captures nothing, so that it converts to the plain function pointer
// ForEachSelectedPool takes; the flags travel as its argument instead.
void ResourceManager::AddResourceFlagsByType(u32 typeMask, u32 flags)
{
    ForEachSelectedPool(
        typeMask, [](ResourcePool& pool, u32 argument) { pool.AddFlagsToAll(argument); }, flags);
}

void ResourceManager::ForEachSelectedPool(u32 typeMask, void (*action)(ResourcePool& pool, u32 argument),
                                          u32 argument)
{
    // Held across all the pools, so every action runs under the lock and must not wait for the
    // worker. A mask of 5 visits pools 0 and 2; a selected type without a pool is passed over.
    ScopedLock lock(&m_lock);
    for (u32 type = 0; type < kResourceTypeCount; ++type)
    {
        if ((typeMask & (1u << type)) != 0 && m_pools[type] != nullptr)
            action(*m_pools[type], argument);
    }
}

// Keeps a reference of its own to the resource, so it cannot be evicted before PreheatNext gets to
// it. Null drops the one that is waiting, as the worker does at the end of a preload list.
void ResourceManager::SetNextToPreheat(Resource* resource)
{
    ScopedLock lock(&m_lock);
    if (m_nextToPreheat != nullptr)
        m_nextToPreheat->Release();
    m_nextToPreheat = resource;
    if (resource != nullptr)
        resource->AddRef();
}

void ResourceManager::PreheatNext()
{
    Resource* next = nullptr;
    {
        ScopedLock lock(&m_lock);
        // The field's reference moves to this local along with the pointer, so there is no AddRef
        // here, and a second caller finds null and does not preheat the same resource again.
        next = m_nextToPreheat;
        m_nextToPreheat = nullptr;
    }
    if (next == nullptr)
        return;
    // The file system's own lock is taken in Preheat: not under this one.
    if (next->GetLoadState() != kResourceLoaded)
        next->Preheat();
    // Released last, because this reference keeps the resource alive during Preheat, which runs
    // without the lock.
    next->Release();
}

// The creators are kept by the pool classes, not by the manager, so they can be set before any
// pool exists.
void ResourceManager::SetShaderCreator(ResourceCreator creator)
{
    ResourceShaderPool::SetCreator(creator);
}

void ResourceManager::SetSoundCreator(ResourceCreator creator)
{
    ResourceSoundPool::SetCreator(creator);
}

void ResourceManager::SetTemplateCreator(ResourceCreator creator)
{
    ResourceTemplatePool::SetCreator(creator);
}

void ResourceManager::SaveFontConfig()
{
    WriteFontConfig();
}

// A missing index leaves it empty; a damaged one is logged and dropped, so
// every font counts as not cached and is baked again.
void ResourceManager::ReadFontConfig()
{
    // Runs inside Init with m_lock held. The object stays in place even when no index is found, so
    // a later WriteFontConfig has something to save.
    m_fontConfig = new LanguageFontConfig();
    if (m_fontConfig == nullptr)
        return;
    FileReader reader(kFontConfigName, kFontConfigExtension, kFontConfigFolder, kFileFlagNone);
    if (!reader.IsOpen())
        return;
    Dynarray<u8> scratch;
    const RTTIClass* record = LanguageFontConfig::GetStaticRTTIClass();
    if (!record->SolidDeserializeFromReader(reader, scratch, RTTIObjectAddress(m_fontConfig),
                                            kModeNoReferenceBatch))
    {
        GameConsole::PrintErrorMessage(kChannelEngine,
                                       "%s.%s in %s cannot be read; the font cache starts empty",
                                       kFontConfigName, kFontConfigExtension, kFontConfigFolder);
        // A read that fails part way may already have filled in some fonts. Only the list is
        // freed; the config itself remains usable.
        m_fontConfig->m_fonts.Free();
    }
}

// The file writer replaces the old index only once the new one is whole. No
// cache folder, no cache files to describe: nothing is written.
void ResourceManager::WriteFontConfig()
{
    // Held for the whole write, so that Close, which deletes the config under the same lock,
    // cannot take it away during a SaveFontConfig on another thread.
    ScopedLock lock(&m_lock);
    if (m_fontConfig == nullptr || !FileSystem::Get().DirectoryExists(kFontCacheFolder, kFontCacheMount))
        return;
    FileWriter writer(kFontConfigName, kFontConfigExtension, kFontConfigFolder, kFileFlagNone);
    if (!writer.IsOpen())
        return;
    Dynarray<u8> scratch;
    const RTTIClass* record = LanguageFontConfig::GetStaticRTTIClass();
    // Commit is tried only after the whole record has been serialized; a failure of either one
    // ends in Discard and a logged error.
    if (!record->SolidSerializeToWriter(writer, scratch, RTTIObjectAddress(m_fontConfig), 0) ||
        !writer.Commit())
    {
        writer.Discard();
        GameConsole::PrintErrorMessage(kChannelEngine, "%s.%s in %s could not be written", kFontConfigName,
                                       kFontConfigExtension, kFontConfigFolder);
    }
}
