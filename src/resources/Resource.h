#pragma once
#include "platform/Types.h"

#include <atomic>

class ResourcePool;

// Pool index of each resource type.
enum ResourceType : u32
{
    kResourceTexture = 0,
    kResourceShader = 1,
    kResourceAnimation = 2,
    kResourceFont = 3,
    kResourceTemplate = 4,
    kResourceSound = 5,
    kResourceTypeCount = 6,
};

enum ResourceLoadState : u32
{
    kResourceNotLoaded = 0,
    kResourceLoading = 1, // queued or loading
    kResourceLoaded = 2,  // after a load attempt, whether it succeeded or not
};

// Flag bits that the resource code and its users test; requesters OR in
// others that only they read. Flags are never cleared.
enum ResourceFlag : u32
{
    kResourceFlagStartup = 0x1,          // existed when engine start-up completed
    kResourceFlagNoCreationSwitch = 0x4, // texture: renderer creation switch off
    kResourceFlagKeepData = 0x20,        // kept by an unload with the keep switch
    kResourceFlagSceneTexture = 0x80,    // texture in the "scenes" mount (lightmaps)
    kResourceFlagLoadingScreen = 0x100,  // temporary loading-screen resource
    kResourceFlagUnloadWithLastEntity = 0x200,
    kResourceFlagRawJpeg = 0x400,    // texture: the name is the JPEG file's own path
    kResourceFlagJpegOption = 0x800, // texture: option switch of the JPEG decoder
};

// Longest resource name, in characters.
inline constexpr u32 kMaxResourceName = 259;

// A named, reference-counted asset owned by one pool. Releasing the last
// reference deletes nothing: the resource stays loaded and findable until an
// eviction finds it unreferenced (see ResourceManager).
//
// Threading: reference counts, flags, the 0->1 and 1->2 state changes and the
// pools' indexes change under the resource lock (ResourceManager::GetLock).
// The load state is read without the lock by pollers.
class Resource
{
public:
    // Keeps a copy of `name`; an empty name is stored as null.
    explicit Resource(const char* name);
    Resource(const Resource&) = delete;
    Resource& operator=(const Resource&) = delete;

    virtual u32 GetResourceType() const = 0;
    virtual u32 GetResourceSubtype() const { return 0; }
    // Called for every named resource of every pool when the manager shuts
    // down, with its position in its pool.
    virtual void OnManagerShutdown(i32 index) { (void)index; }
    // Asks the file system to start reading this resource's file ahead.
    virtual void Preheat() {}
    // Logs "Removing unused resource: %s" and leaves its pool's index.
    virtual ~Resource();
    // Reads the data on whichever thread performs the load; true on success.
    virtual bool _Load() = 0;
    virtual void Reload() {}
    // Drops the loaded data but keeps the object and its state.
    virtual void UnloadData() {}
    // Brings back what UnloadData dropped.
    virtual void RestoreData() {}

    void AddRef();
    // One reference less; nothing else happens at zero.
    void Release();
    // Releases each non-null entry under one acquisition of the lock.
    static void ReleaseMany(Resource* const* resources, i32 count);

    // Loads the resource. On the manager thread (true): has the manager queue
    // it, then polls until the state leaves 1, warning every 100 polls of
    // 10 ms. On the calling thread (false): runs the load routine here unless
    // the resource is already loaded.
    void Load(bool onManagerThread);
    // Optionally hands the render thread its tasks first, then polls as Load
    // does while the state is 1. Each poll waits up to the poll interval and
    // ends as soon as the load finishes; the delay warning comes on polls 0,
    // 100, 200 and so on.
    void WaitUntilLoaded(bool flushRenderTasks);
    // The longest wait of one poll: 10 ms. Tests lengthen it (to show that a
    // finished load, not the time, ends the wait) or shorten it (to reach the
    // later warnings quickly).
    static void SetPollMilliseconds(u32 milliseconds);
    static u32 GetPollMilliseconds();

    const char* GetName() const { return m_name; }
    u32 GetDataSize() const { return m_dataSize; }
    void SetDataSize(u32 bytes) { m_dataSize = bytes; }
    u32 GetLoadState() const { return m_loadState.load(std::memory_order_acquire); }
    i32 GetReferenceCount() const { return m_referenceCount; }
    u32 GetFlags() const { return m_flags.load(std::memory_order_relaxed); }
    bool HasFlag(u32 flag) const { return (m_flags.load(std::memory_order_relaxed) & flag) != 0; }
    ResourcePool* GetPool() const { return m_pool; }

protected:
    // For resources made by class name before their name is known (entity
    // templates): replaces the name. Only before the pool indexes it.
    void SetResourceName(const char* name);
    // For resources whose content is made outside the load routine (baked
    // fonts): loaded, with `references` references. Only before a pool holds
    // it.
    void SetMadeLoaded(i32 references);

private:
    friend class ResourcePool;
    friend class ResourceManager;

    char* m_name = nullptr;
    u32 m_dataSize = 0;
    std::atomic<u32> m_loadState{kResourceNotLoaded};
    i32 m_referenceCount = 0;
    ResourcePool* m_pool = nullptr;
    // The main thread adds flags to a resource (another use of a texture
    // asks for more) while its load reads them on the resource thread.
    std::atomic<u32> m_flags{0};
};
