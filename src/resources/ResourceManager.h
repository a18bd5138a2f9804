#pragma once
#include "core/containers/Dynarray.h"
#include "core/sync/CriticalSection.h"
#include "core/thread/BaseThread.h"
#include "resources/Resource.h"
#include "resources/ResourceLoadSignal.h"
#include "resources/ResourcePool.h"

class FileReader;
class LanguageFontConfig;

// The owner of the six resource pools and of the "ResourceManager" worker, on
// which loads, evictions, reloads, preload lists and whole-file reads run, as
// well as other subsystems' deferred calls (the call command: profile saves,
// streaming reads). Any thread may ask for a resource; the answer comes at
// once with a reference, loaded later on the worker or, on request, on the
// caller's thread.
//
// The manager's lock is the one resource lock. The template manager's lock
// may be held when it is taken, never the other way round.
class ResourceManager final : public BaseThread
{
public:
    // The worker's commands (the payload of each is in ResourceManagerCommands.cpp).
    enum Command : u32
    {
        kCommandLoad = 10,
        kCommandLoadList = 11,
        kCommandEvict = 12,
        kCommandReadWholeFile = 13,
        kCommandPreloadList = 14,
        kCommandReloadTypes = 15,
        kCommandReload = 16,
        kCommandDumpResources = 17,
        kCommandUnloadData = 18,
        kCommandRestoreData = 19,
        kCommandRemoveResource = 20,
        kCommandShutdown = 21,
        kCommandDumpSoundPool = 22,
        kCommandSetLoadableTypes = 23,
        kCommandAddVariantSuffix = 24,
    };
    static constexpr u32 kAllTypes = 0xFFFFFFFF;
    static constexpr u32 kAllTypesButShaders = 0xFFFFFFFD;

    ResourceManager();
    ~ResourceManager() override;
    static ResourceManager& Get();

    // Creates the pools, reads "Font.ConfigBin" and starts the worker. False,
    // logged, when the worker cannot start.
    bool Init(bool packedData);
    // Writes "Font.ConfigBin", evicts all but shaders, shuts the pools down,
    // waits for the worker and stops it.
    void Close();
    bool IsInitialised() const { return m_initialised; }

    Resource* GetResource(u32 type, const char* name, u32 parameter, bool create, u32 flags);
    bool RegisterResource(Resource* resource);
    void AddResourceFlags(Resource* resource, u32 flags);
    void AddResourceFlagsByType(u32 typeMask, u32 flags);
    void LoadResourceNow(Resource* resource);
    void QueueLoadList(Resource* const* resources, u32 count);
    void RequestEviction(u32 typeMask, u8 unused, u32 flagMask, u32 flagValue);
    // Posts a read of the whole file into a new buffer stored through
    // `destination` (left unchanged when the file is missing or empty).
    void RequestReadWholeFile(u8** destination, const char* name, const char* extension, const char* folder);
    void RequestPreloadList(const char* name, const char* extension, const char* folder);
    void RequestReload(u32 typeMask, bool wait);
    void RequestDumpResources(u32 typeMask, bool wait);
    void RequestUnloadData(u32 typeMask, u8 keepFlagged);
    void RequestRestoreData(u32 typeMask);
    void RequestRemoveResource(Resource* resource, bool wait);
    void RequestSoundPoolDump();
    void SaveFontConfig();

    // Read-ahead while preloading: the next resource whose file the current
    // load should start opening.
    void SetNextToPreheat(Resource* resource);
    // Called by every file-based _Load once its own file is open.
    void PreheatNext();

    // The load routine: logs, honours the loadable-types mask, runs _Load and
    // sets state 2 after a full fence. Any thread.
    void _LoadResource(Resource* resource);

    CriticalSection& GetLock() { return m_lock; }
    // Wakes blocking loads (Resource::WaitUntilLoaded) when a load finishes.
    ResourceLoadSignal& GetLoadSignal() { return m_loadSignal; }
    ResourcePool* GetPool(u32 type) const { return type < kResourceTypeCount ? m_pools[type] : nullptr; }
    bool IsPackedData() const { return m_packedData; }
    const Dynarray<char*>& GetVariantSuffixes() const { return m_variantSuffixes; }
    LanguageFontConfig* GetFontConfig() const { return m_fontConfig; }
    u32 GetLoadableTypes() const { return m_loadableTypes; }

    // Creators of the pools whose resources live in later libraries; set
    // before Init by those libraries, null until then.
    static void SetShaderCreator(ResourceCreator creator);
    static void SetSoundCreator(ResourceCreator creator);
    // Entity templates: handed the name and the template type id.
    static void SetTemplateCreator(ResourceCreator creator);

    // Whether the worker has handled every command posted so far (its ring
    // is empty); a scene switch waits for this before it finishes. Any
    // thread.
    bool HasCaughtUp() { return Ring().IsEmpty(); }

    // The stream that command 11 reads template records from, set by the
    // optimised-template loader around its list, with the bytes it has left
    // (each record's length is checked against them). A new stream starts in
    // step; once a record cannot be read or runs past the end it stays out of
    // step until the next stream is set, however many commands its list was
    // posted in, so no later record is ever read from inside another.
    void SetOptimizedTemplateStream(FileReader* stream, u32 bytesLeft = 0)
    {
        m_optimizedTemplateStream = stream;
        m_optimizedBytesLeft = bytesLeft;
        m_optimizedStreamInStep = stream != nullptr;
        m_optimizedRecordIndex = 0;
    }
    // While command 11 loads a record: its bytes, read whole from the stream
    // before the load, so that however the load reads them the next record
    // starts where its length says. False outside such a load.
    bool GetOptimizedRecord(const u8*& data, u32& size) const;

protected:
    void ProcessCommand(CommandBuffer& ring, u32 id) override;

private:
    // The commands' work, on the worker (or, for loads, on the caller while
    // the worker is stopped). ResourceManagerCommands.cpp.
    void LoadList(Resource* const* resources, u32 count);
    // False once the stream can no longer be trusted (a short read).
    bool LoadListEntry(Resource* resource, bool haveRecord, u32 recordLength);
    i32 Evict(u32 typeMask, u32 flagMask, u32 flagValue);
    void Shutdown();
    void ReadWholeFile(u8** destination, const char* path);
    void PreloadList(const char* path);
    // Sets state 2 without loading (a record that cannot be read).
    void FinishWithoutLoading(Resource* resource);
    void ForEachSelectedPool(u32 typeMask, void (*action)(ResourcePool& pool, u32 argument), u32 argument);
    void ReadFontConfig();
    void WriteFontConfig();

    CriticalSection m_lock;
    ResourceLoadSignal m_loadSignal;
    ResourcePool* m_pools[kResourceTypeCount] = {};
    bool m_initialised = false;
    u32 m_loadableTypes = kAllTypes;
    bool m_packedData = false;
    Resource* m_nextToPreheat = nullptr;
    Dynarray<char*> m_variantSuffixes;
    LanguageFontConfig* m_fontConfig = nullptr;
    FileReader* m_optimizedTemplateStream = nullptr;
    u32 m_optimizedBytesLeft = 0;
    bool m_optimizedStreamInStep = false;
    u32 m_optimizedRecordIndex = 0;
    Dynarray<u8> m_optimizedRecord;
    bool m_haveOptimizedRecord = false;
};
