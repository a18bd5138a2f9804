#include "rendercore/RenderTaskStream.h"

#include "core/log/GameConsole.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace
{
constexpr u32 kTaskHeaderBytes = 8; // id, payload size

using Block = std::vector<u8>;

struct StreamState
{
    // Main thread only.
    Block open;
    u32 lastPayloadBytes = 0;
    std::atomic<bool> hasThread{false};

    // Shared with the render thread, under `mutex`.
    std::mutex mutex;
    std::condition_variable handedOver;
    std::condition_variable blockDone;
    std::deque<Block> handed;
    u64 handedBlocks = 0;
    u64 doneBlocks = 0;
    bool stopping = false;
    std::thread thread;
    std::thread::id renderThreadId;

    std::atomic<u64> executed{0};
    std::atomic<u64> misread{0};
};

StreamState& State()
{
    static StreamState state;
    return state;
}

u32 ReadU32(const u8* at)
{
    u32 value = 0;
    std::memcpy(&value, at, sizeof(value));
    return value;
}

void RunDeferredCall(const u8* payload, u32 size)
{
    StreamState& state = State();
    RenderTaskReader reader(payload, size);
    RenderDeferredHandler handler = nullptr;
    u64 bits = reader.Read<u64>();
    std::memcpy(&handler, &bits, sizeof(handler));
    const u32 subCommand = reader.Read<u32>();
    if (handler == nullptr || reader.IsOverrun())
    {
        state.misread.fetch_add(1, std::memory_order_relaxed);
        GameConsole::PrintMessage(kLogError, kChannelEngine, "Render task %u has no handler (%u bytes)",
                                  kRenderTaskDeferredCall, size);
        return;
    }
    handler(subCommand, reader);
    if (reader.IsOverrun() || reader.GetRemaining() != 0)
    {
        state.misread.fetch_add(1, std::memory_order_relaxed);
        GameConsole::PrintMessage(kLogError, kChannelEngine,
                                  "Render task %u sub-command %u read %u of its %u bytes",
                                  kRenderTaskDeferredCall, subCommand, reader.GetOffset(), size);
    }
}

void RunBlock(const Block& block)
{
    StreamState& state = State();
    size_t at = 0;
    while (at + kTaskHeaderBytes <= block.size())
    {
        const u32 taskId = ReadU32(block.data() + at);
        const u32 size = ReadU32(block.data() + at + 4);
        const u8* payload = block.data() + at + kTaskHeaderBytes;
        if (taskId == kRenderTaskDeferredCall)
            RunDeferredCall(payload, size);
        state.executed.fetch_add(1, std::memory_order_relaxed);
        at += kTaskHeaderBytes + size;
        at = (at + 3) & ~static_cast<size_t>(3);
    }
}

// Without a thread the open block is run where it stands. Handlers may post,
// so the block is taken out first.
void RunOpenBlockHere()
{
    StreamState& state = State();
    if (state.open.empty())
        return;
    Block block;
    block.swap(state.open);
    RunBlock(block);
}

void RenderThreadLoop()
{
    StreamState& state = State();
    std::unique_lock<std::mutex> lock(state.mutex);
    for (;;)
    {
        state.handedOver.wait(lock, [&state] { return state.stopping || !state.handed.empty(); });
        if (state.handed.empty())
            return;
        Block block = std::move(state.handed.front());
        state.handed.pop_front();
        lock.unlock();
        RunBlock(block);
        lock.lock();
        ++state.doneBlocks;
        state.blockDone.notify_all();
    }
}
} // namespace

namespace RenderTaskStream
{
u8* BeginTask(u32 taskId, u32 payloadBytes)
{
    StreamState& state = State();
    if (!state.hasThread)
        RunOpenBlockHere();
    size_t at = (state.open.size() + 3) & ~static_cast<size_t>(3);
    state.open.resize(at + kTaskHeaderBytes + payloadBytes);
    state.lastPayloadBytes = payloadBytes;
    std::memcpy(state.open.data() + at, &taskId, sizeof(taskId));
    std::memcpy(state.open.data() + at + 4, &payloadBytes, sizeof(payloadBytes));
    return state.open.data() + at + kTaskHeaderBytes;
}

RenderTaskWriter BeginDeferredCall(RenderDeferredHandler handler, u32 subCommand, u32 dataBytes)
{
    RenderTaskWriter writer(BeginTask(kRenderTaskDeferredCall, kDeferredCallHeaderBytes + dataBytes));
    u64 bits = 0;
    std::memcpy(&bits, &handler, sizeof(handler));
    writer.Write(bits);
    writer.Write(subCommand);
    return writer;
}

void FlushTasks(bool wait)
{
    StreamState& state = State();
    if (!state.hasThread)
    {
        RunOpenBlockHere();
        return;
    }
    std::unique_lock<std::mutex> lock(state.mutex);
    if (!state.open.empty())
    {
        state.handed.push_back(std::move(state.open));
        state.open = Block();
        ++state.handedBlocks;
        state.handedOver.notify_one();
    }
    if (wait)
        state.blockDone.wait(lock, [&state] { return state.doneBlocks == state.handedBlocks; });
}

void StartThread()
{
    StreamState& state = State();
    if (state.hasThread)
        return;
    RunOpenBlockHere();
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        state.stopping = false;
    }
    state.thread = std::thread(RenderThreadLoop);
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        state.renderThreadId = state.thread.get_id();
    }
    state.hasThread = true;
}

void StopThread()
{
    StreamState& state = State();
    if (!state.hasThread)
        return;
    FlushTasks(true);
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        state.stopping = true;
        state.handedOver.notify_one();
    }
    state.thread.join();
    state.hasThread = false;
    std::lock_guard<std::mutex> lock(state.mutex);
    state.renderThreadId = std::thread::id();
}

bool HasThread()
{
    return State().hasThread;
}

bool IsRenderThread()
{
    StreamState& state = State();
    if (!state.hasThread)
        return true;
    std::lock_guard<std::mutex> lock(state.mutex);
    return std::this_thread::get_id() == state.renderThreadId;
}

u64 GetExecutedTaskCount()
{
    return State().executed.load(std::memory_order_relaxed);
}

u64 GetMisreadTaskCount()
{
    return State().misread.load(std::memory_order_relaxed);
}

u32 GetLastTaskPayloadBytes()
{
    return State().lastPayloadBytes;
}
} // namespace RenderTaskStream
