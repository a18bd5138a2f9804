#pragma once
#include "core/thread/BaseThread.h"

// The resource system's worker thread ("ResourceManager"). For now it only
// runs deferred calls (the call command), strictly one at a time in the order
// posted; profile saves, which the engine points at this worker, are its only
// users. The typed pools and resource commands join it later.
class ResourceManager final : public BaseThread
{
public:
    ResourceManager();
    ~ResourceManager() override;

    // The process-wide worker, built on first use.
    static ResourceManager& Get();

    // Main thread. Starts the worker. False, logged, when the thread cannot be
    // created.
    bool Init();
    // Main thread. Runs every queued call and stops the worker.
    void Close();
};
