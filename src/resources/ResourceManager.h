#pragma once
#include "core/thread/BaseThread.h"

// The resource system's worker thread ("ResourceManager"). It runs deferred
// calls (the call command) strictly one at a time in the order posted, with
// profile saves, which the engine points at this worker, as their users, and
// the eviction and memory-report commands. No pool holds resources yet, so an
// eviction releases nothing and the report counts nothing; the typed pools
// join it later.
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

    // Any thread. Posts the eviction of the resource types selected by
    // `typeMask` (a bit per type, -1 every type) and returns at once; `flags`,
    // `first` and `second` are handed to the pools' eviction rules. Nothing
    // is posted while the worker is stopped.
    void RequestEviction(i32 typeMask, u32 flags, u32 first, u32 second);
    // Any thread but the worker's. Has the worker log the texture memory in
    // use and returns once the line is written. Nothing while stopped.
    void LogTextureMemory();

protected:
    void ProcessCommand(CommandBuffer& ring, u32 id) override;
};
