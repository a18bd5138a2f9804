#pragma once
#include "rendercore/thread/RenderThread.h"

// Who may do what with the render thread, asked by the job and queue code.
namespace RenderThreadAccess
{
// Any thread: whether the caller writes render tasks, so it may post
// task-stream work and hand the open block over.
inline bool IsTaskWriterThread(const RenderThread& thread)
{
    return thread.IsProducerThread() && thread.IsStarted();
}

// Any thread: whether a render thread runs that will carry out posted work.
// Before the renderer starts and once it has stopped nothing else would run
// a posted job, so the poster runs it itself. A thread just started may not
// have its id yet, but the stream is marked started by then; once the stream
// is stopped the thread keeps its id until it has ended.
inline bool HasRunningThread(const RenderThread& thread)
{
    return thread.IsStarted() || thread.ThreadId() != 0;
}
} // namespace RenderThreadAccess
