#include "rendercore/RenderTaskStream.h"

#include "rendercore/thread/RenderTaskTable.h"
#include "rendercore/thread/RenderThread.h"

namespace
{
// Main thread only.
u32 g_lastPayloadBytes = 0;
} // namespace

namespace RenderTaskStream
{
u8* BeginTask(u32 taskId, u32 payloadBytes)
{
    g_lastPayloadBytes = payloadBytes;
    return GetRenderThread().BeginTask(taskId, payloadBytes);
}

RenderTaskWriter BeginDeferredCall(RenderDeferredHandler handler, u32 subCommand, u32 dataBytes)
{
    RenderTaskWriter writer(BeginTask(kRenderTaskDeferred, kDeferredCallHeaderBytes + dataBytes));
    u64 bits = 0;
    std::memcpy(&bits, &handler, sizeof(handler));
    writer.Write(bits);
    writer.Write(subCommand);
    return writer;
}

void FlushTasks(bool wait)
{
    GetRenderThread().FlushTasks(wait);
}

void StartThread()
{
    GetRenderThread().Begin();
}

void StopThread()
{
    GetRenderThread().Stop();
}

bool HasThread()
{
    return GetRenderThread().IsStarted();
}

bool IsRenderThread()
{
    return GetRenderThread().IsRenderThread();
}

u64 GetExecutedTaskCount()
{
    const RenderThread& thread = GetRenderThread();
    // Read in this order, a closing task counted in between only makes the
    // answer one larger for a moment, never smaller than what ran before.
    const u64 closing = thread.ClosingTaskCount();
    return thread.TasksExecuted() - closing;
}

u64 GetMisreadTaskCount()
{
    return GetRenderThread().MisreadTaskCount();
}

u32 GetLastTaskPayloadBytes()
{
    return g_lastPayloadBytes;
}
} // namespace RenderTaskStream
