#pragma once
#include "platform/Types.h"

class BaseThread;
class Resource;

// The resource system as the engine core starts and closes it: the resource
// manager's worker and pools, the template manager and the texture
// descriptors. The engine runs without one when it is handed none. Main
// thread only.
class ResourceEngineHost
{
public:
    ResourceEngineHost() = default;
    ResourceEngineHost(const ResourceEngineHost&) = delete;
    ResourceEngineHost& operator=(const ResourceEngineHost&) = delete;

    // Creates the typed pools and starts the resource worker; `packedData`
    // is the configuration's standalone-build answer. False when the worker
    // cannot start.
    bool Init(bool packedData);
    bool IsRunning() const;
    // The resource worker, which also runs other subsystems' deferred calls
    // (profile saves).
    BaseThread& GetWorker();
    // The template directory. False when it cannot be read.
    bool InitTemplates();
    // Start-up is complete: every resource of the types in `poolMask` (-1:
    // all) that exists now gets the start-up flag (0x1).
    void EnablePools(i32 poolMask, bool enable);
    // Applies the project's global scene-parameters template when it exists.
    void ApplyGlobalSceneParameters();
    // Posts an eviction to the resource worker without waiting (see
    // ResourceManager::RequestEviction); `flags` is the unused byte.
    void RequestEviction(i32 typeMask, u32 flags, u32 first, u32 second);
    // Logs the textures the texture pool holds and waits for the lines.
    void LogTextureMemory();

    // The one resource the engine may hold for itself, released in the
    // engine's close while the pools still exist (a resource outlives no
    // pool). Takes over the caller's reference.
    void HoldResource(Resource* resource);
    void ReleaseHeldResource();

    // Close, in the engine's order: unload the unused templates and close the
    // template manager; evict every resource type in `typeMask` and wait for
    // the worker; stop the worker; empty the texture descriptors.
    void ShutdownTemplates();
    void EvictAndWait(i32 typeMask);
    void Stop();
    void ClearTextureDescriptors();

    bool ArePoolsServing() const { return m_poolsServing; }

private:
    bool m_poolsServing = false;
    Resource* m_heldResource = nullptr;
};
