#pragma once
#include "platform/Types.h"

// The resource system as the engine core starts and closes it: the resource
// manager's worker and pools, the template manager and the texture
// descriptors. The resource library sits above the application shell, so
// the program hands the engine its implementation (ResourceEngineHost);
// without one the engine runs with no resource system. Main thread only.
class EngineResourceHost
{
public:
    virtual ~EngineResourceHost() = default;

    // Creates the typed pools and starts the resource worker. False when the
    // worker cannot start.
    virtual bool Init(bool standalone) = 0;
    virtual bool IsRunning() const = 0;
    // The template directory. False when it cannot be read.
    virtual bool InitTemplates() = 0;
    // Sets the serving flag of the pools selected by `poolMask` (-1: all).
    virtual void EnablePools(i32 poolMask, bool enable) = 0;
    // Applies the project's global scene-parameters template when it exists.
    virtual void ApplyGlobalSceneParameters() = 0;

    // Close, in the engine's order: unload the unused templates and close the
    // template manager; evict every resource type in `typeMask` and wait for
    // the worker; stop the worker; empty the texture descriptors.
    virtual void ShutdownTemplates() = 0;
    virtual void EvictAndWait(i32 typeMask) = 0;
    virtual void Stop() = 0;
    virtual void ClearTextureDescriptors() = 0;
};
