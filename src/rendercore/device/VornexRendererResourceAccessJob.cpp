#include "rendercore/device/VornexRendererResourceAccessJob.h"

#include "core/log/GameConsole.h"
#include "rendercore/RenderCore.h"
#include "rendercore/RenderTaskStream.h"
#include "rendercore/device/RenderThreadAccess.h"
#include "rendercore/device/ResourceQueue.h"
#include "rendercore/thread/RenderTaskTable.h"
#include "rendercore/thread/RenderThread.h"

namespace
{
std::atomic<u32> g_accessJobWaitReportSlices{VornexRendererResourceAccessJob::kDefaultWaitReportSlices};
} // namespace

VornexRendererResourceAccessJob::VornexRendererResourceAccessJob(bool taskStreamJob,
                                                                 bool wantsCompletionEvent,
                                                                 bool deleteWhenDone)
    : m_wantsCompletionEvent(wantsCompletionEvent && !deleteWhenDone), m_deleteWhenDone(deleteWhenDone),
      m_taskStreamJob(taskStreamJob)
{
}

VornexRendererResourceAccessJob::~VornexRendererResourceAccessJob()
{
    if (!m_deleteWhenDone)
        Wait();
}

void VornexRendererResourceAccessJob::Post(bool wait)
{
    // A delete-when-done job may be gone as soon as it is handed over: what
    // is needed afterwards is read first.
    const bool taskStream = m_taskStreamJob;
    const bool waitable = !m_deleteWhenDone;
    if (m_idle.load(std::memory_order_acquire))
    {
        m_idle.store(false, std::memory_order_relaxed);
        m_hasEvent = m_wantsCompletionEvent;
        if (m_hasEvent)
            m_completion.Clear();
        m_attempts = 0;
        m_givenUp = false;
        // What the poster set up reaches the render thread with the job: the
        // queue and the task ring publish their records with release stores.
        RenderThread& thread = GetRenderThread();
        m_inTaskStream = taskStream && RenderThreadAccess::IsTaskWriterThread(thread);
        if (m_inTaskStream)
        {
            RenderTaskWriter(thread.BeginTask(kRenderTaskJob, RenderTaskWriter::kPointerBytes))
                .WritePointer(this);
            // The job need not wait for the end of the frame.
            thread.FlushTasks(false);
        }
        else if ((taskStream || wait) && thread.IsRenderThread())
        {
            // On the render thread "here" is a task-stream job's place in the
            // stream, and a job it waits for could never run otherwise.
            RunHere();
        }
        else if (taskStream && !RenderThreadAccess::HasRunningThread(thread))
        {
            // Without a render thread nothing else would run it.
            RunHere();
        }
        else
        {
            // Queue jobs, and task-stream jobs from threads that do not write
            // tasks (the stream would drop them): the queue orders them after
            // every task written so far.
            thread.GetResourceQueue().PostJob(this);
        }
    }
    if (wait && waitable)
        Wait();
}

void VornexRendererResourceAccessJob::Wait()
{
    if (IsIdle() || !m_hasEvent)
        return;
    if (m_inTaskStream)
    {
        // Its block was handed over when it was posted.
        m_completion.Wait(platform::Event::kInfinite);
    }
    else
    {
        RenderThread& thread = GetRenderThread();
        // The job's stamp counts the tasks of the open block: unless they are
        // handed over the render thread can never reach it.
        if (RenderThreadAccess::IsTaskWriterThread(thread))
            thread.FlushTasks(false);
        // A job that waits for streamed data must not deadlock its waiter, so
        // the streaming readers keep being serviced; and when no other thread
        // will work the queue off (the render thread has gone, or is the
        // waiter), whatever is still queued runs here.
        u32 slices = 0;
        while (!m_completion.Wait(kQueueWaitSliceMilliseconds))
        {
            RenderCore::ServiceStreamingReaders();
            if (!RenderThreadAccess::HasRunningThread(thread) || thread.IsRenderThread())
                thread.GetResourceQueue().RunPendingHere();
            ++slices;
            const u32 every = GetWaitReportSlices();
            if (every != 0 && slices % every == 0)
                ReportLongWait(slices);
        }
    }
    m_hasEvent = false;
    m_idle.store(true, std::memory_order_release);
}

void VornexRendererResourceAccessJob::SetWaitReportSlices(u32 slices)
{
    g_accessJobWaitReportSlices.store(slices, std::memory_order_relaxed);
}

u32 VornexRendererResourceAccessJob::GetWaitReportSlices()
{
    return g_accessJobWaitReportSlices.load(std::memory_order_relaxed);
}

void VornexRendererResourceAccessJob::ReportLongWait(u32 slices) const
{
    RenderThread& thread = GetRenderThread();
    ResourceQueue& queue = thread.GetResourceQueue();
    GameConsole::PrintWarningMessage(
        kChannelEngine,
        "Render job (cost %u) has waited %u slices of %d ms: stamped at task %u, render tasks begun %u, "
        "executed %u; queue records posted %u, done %u",
        GetCost(), slices, kQueueWaitSliceMilliseconds, m_stamp, thread.TasksBegun(), thread.TasksExecuted(),
        queue.PostedCount(), queue.DoneCount());
}

bool VornexRendererResourceAccessJob::RunAttempt()
{
    if (_DoJob())
        return true;
    if (++m_attempts < kMaxAttempts)
        return false;
    m_givenUp = true;
    _OnGivenUp();
    GameConsole::PrintErrorMessage(kChannelEngine,
                                   "Render job (cost %u) did not finish after %u attempts: given up",
                                   GetCost(), kMaxAttempts);
    return true;
}

void VornexRendererResourceAccessJob::Complete()
{
    if (m_deleteWhenDone)
    {
        delete this;
        return;
    }
    // The waiter may destroy or repost the job once it sees completion, so
    // signalling is the last thing done with it.
    if (m_hasEvent)
        m_completion.Set();
    else
        m_idle.store(true, std::memory_order_release);
}

void VornexRendererResourceAccessJob::RunHere()
{
    while (!RunAttempt())
    {
    }
    Complete();
}

void VornexRendererResourceAccessJob::RunFromTaskStream(VornexRendererResourceAccessJob* job)
{
    if (job)
        job->RunHere();
}
