#include "rendercore/thread/RenderTaskTable.h"

#include "core/log/GameConsole.h"

#include <atomic>

namespace
{
constexpr u32 V = RenderTaskTable::kVariablePayload;
constexpr u32 U = RenderTaskTable::kUnlisted;

// Payload bytes per id: pointers 8, matrices 64, vectors and colours 16,
// boxes 32, flag bytes 1, fields back to back.
constexpr u32 kPayloadBytes[kRenderTaskIdCount] = {
    0,   0,  9,   0,  0,  0,  116, 36,  // 0-7
    8,   0,  8,   0,  0,  10, U,   1,   // 8-15
    0,   36, 9,   0,  4,  U,  40,  4,   // 16-23
    5,   4,  288, 16, 4,  4,  U,   8,   // 24-31
    U,   40, U,   U,  U,  U,  8,   V,   // 32-39
    0,   20, 8,   8,  U,  U,  U,   112, // 40-47
    114, 80, U,   88, 92, 92, 80,  65,  // 48-55
    U,   81, 193, V,  88, V,  120, 12,  // 56-63
};

// Ids the render thread runs itself; nothing registers for them.
bool IsRunByThread(u32 id)
{
    switch (id)
    {
    case kRenderTaskEndBlock:
    case kRenderTaskEndBlockAndDrain:
    case kRenderTaskPresent:
    case kRenderTaskFrameTiming:
    case kRenderTaskDeferred:
    case kRenderTaskObjectHook:
    case kRenderTaskJob:
        return true;
    default:
        return false;
    }
}

struct Registration
{
    std::atomic<RenderTaskHandler> handler{nullptr};
    std::atomic<void*> owner{nullptr};
};

struct TimingListener
{
    RenderFrameTimingListener listener = nullptr;
    void* owner = nullptr;
    bool hearsPausedUpdates = false;
};

struct Table
{
    Registration handlers[kRenderTaskIdCount];
    TimingListener listeners[RenderTaskTable::kMaxTimingListeners];
    std::atomic<u32> listenerCount{0};
};

Table& TheTable()
{
    static Table table;
    return table;
}

void Store(u32 id, RenderTaskHandler handler, void* owner)
{
    Registration& slot = TheTable().handlers[id];
    // The owner first: the render thread reads the handler, then its owner.
    slot.owner.store(owner, std::memory_order_relaxed);
    slot.handler.store(handler, std::memory_order_release);
}
} // namespace

namespace RenderTaskTable
{
u32 PayloadBytes(u32 id)
{
    return id < kRenderTaskIdCount ? kPayloadBytes[id] : kUnlisted;
}

bool Register(u32 id, RenderTaskHandler handler, void* owner)
{
    const u32 bytes = PayloadBytes(id);
    if (bytes == kUnlisted || bytes == kVariablePayload || IsRunByThread(id))
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "Render task %u takes no registered handler", id);
        return false;
    }
    Store(id, handler, owner);
    return true;
}

bool RegisterSelfFramed(u32 id, RenderTaskHandler handler, void* owner)
{
    if (PayloadBytes(id) != kVariablePayload || IsRunByThread(id))
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "Render task %u takes no self-framed handler", id);
        return false;
    }
    Store(id, handler, owner);
    return true;
}

bool Run(u32 id, RenderTaskReader& payload)
{
    if (id >= kRenderTaskIdCount)
        return false;
    const Registration& slot = TheTable().handlers[id];
    const RenderTaskHandler handler = slot.handler.load(std::memory_order_acquire);
    if (!handler)
        return false;
    handler(slot.owner.load(std::memory_order_relaxed), payload);
    return true;
}

bool AddTimingListener(RenderFrameTimingListener listener, void* owner, bool hearsPausedUpdates)
{
    Table& table = TheTable();
    const u32 count = table.listenerCount.load(std::memory_order_relaxed);
    for (u32 i = 0; i < count; ++i)
    {
        if (table.listeners[i].listener == listener && table.listeners[i].owner == owner)
            return true;
    }
    if (count == kMaxTimingListeners)
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "Render clock listeners are full (%u)", count);
        return false;
    }
    table.listeners[count] = TimingListener{listener, owner, hearsPausedUpdates};
    table.listenerCount.store(count + 1, std::memory_order_release);
    return true;
}

void RemoveTimingListener(RenderFrameTimingListener listener, void* owner)
{
    Table& table = TheTable();
    const u32 count = table.listenerCount.load(std::memory_order_relaxed);
    for (u32 i = 0; i < count; ++i)
    {
        if (table.listeners[i].listener != listener || table.listeners[i].owner != owner)
            continue;
        for (u32 j = i + 1; j < count; ++j)
            table.listeners[j - 1] = table.listeners[j];
        table.listenerCount.store(count - 1, std::memory_order_release);
        return;
    }
}

void NotifyTimingListeners(const RenderFrameTiming& timing)
{
    Table& table = TheTable();
    const u32 count = table.listenerCount.load(std::memory_order_acquire);
    for (u32 i = 0; i < count; ++i)
    {
        const TimingListener& entry = table.listeners[i];
        if (entry.hearsPausedUpdates || !timing.IsPaused())
            entry.listener(entry.owner, timing);
    }
}
} // namespace RenderTaskTable
