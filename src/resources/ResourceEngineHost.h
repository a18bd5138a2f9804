#pragma once
#include "platform/Types.h"

class BaseThread;

// The resource system as the engine core starts and closes it: the resource
// manager's worker and pools, the template manager and the texture
// descriptors. The engine runs without one when it is handed none. Main
// thread only.
class ResourceEngineHost
{
public:
    // Creates the typed pools and starts the resource worker. False when the
    // worker cannot start.
    bool Init(bool standalone);
    bool IsRunning() const;
    // The resource worker, which also runs other subsystems' deferred calls
    // (profile saves).
    BaseThread& GetWorker();
    // The template directory. False when it cannot be read.
    bool InitTemplates();
    // Sets the serving flag of the pools selected by `poolMask` (-1: all).
    void EnablePools(i32 poolMask, bool enable);
    // Applies the project's global scene-parameters template when it exists.
    void ApplyGlobalSceneParameters();
    // Posts an eviction to the resource worker without waiting (see
    // ResourceManager::RequestEviction).
    void RequestEviction(i32 typeMask, u32 flags, u32 first, u32 second);
    // Logs the texture memory in use and waits for the line.
    void LogTextureMemory();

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
};
