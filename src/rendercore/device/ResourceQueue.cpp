#include "rendercore/device/ResourceQueue.h"

#include "core/log/GameConsole.h"
#include "core/time/Time.h"
#include "platform/Thread.h"
#include "rendercore/RenderCore.h"
#include "rendercore/device/RenderThreadAccess.h"
#include "rendercore/device/VornexRendererResourceAccessJob.h"
#include "rendercore/thread/RenderThread.h"

#include <cfloat>
#include <cstring>

namespace
{
// Whether a job stamped `stamp` must still wait for render tasks: counts wrap,
// so they compare by their signed difference.
bool IsStampAhead(u32 stamp, u32 executed)
{
    return static_cast<i32>(stamp - executed) > 0;
}

// Holds a flag for the lifetime of the guard.
class DrainingFlag
{
public:
    explicit DrainingFlag(bool& flag) : m_flag(flag) { m_flag = true; }
    ~DrainingFlag() { m_flag = false; }
    DrainingFlag(const DrainingFlag&) = delete;
    DrainingFlag& operator=(const DrainingFlag&) = delete;

private:
    bool& m_flag;
};
} // namespace

ResourceQueue::ResourceQueue(RenderThread& thread) : m_thread(thread), m_ring(kBytes, kRecordFiller) {}

ResourceQueue::~ResourceQueue() = default;

bool ResourceQueue::EnterAndReserve(u32 id, u32 payloadBytes, bool serviceReaders)
{
    if (!m_ring.CanEverHold(payloadBytes))
    {
        GameConsole::PrintErrorMessage(
            kChannelEngine, "Resource queue record of %u bytes can never fit the %u-byte queue: dropped",
            payloadBytes, kBytes);
        return false;
    }
    for (u32 failures = 0;; ++failures)
    {
        m_producerLock.Enter(true);
        if (m_ring.BeginWrite(id, payloadBytes))
            return true;
        // The lock is not held while waiting: others may still post, and the
        // waits below may hand over tasks or run queue work.
        m_producerLock.Leave();
        if (m_thread.IsRenderThread())
        {
            // Only this thread makes room, and it is busy posting.
            GameConsole::PrintWarningMessage(kChannelEngine,
                                             "Resource queue full on the render thread: record not queued");
            return false;
        }
        if (failures % kFullWarningEvery == 0)
            GameConsole::PrintWarningMessage(kChannelEngine, "Resource creation queue is causing delay!!!");
        UnblockFullQueue(failures == 0, serviceReaders);
        platform::SleepMilliseconds(kFullRetryMilliseconds);
    }
}

void ResourceQueue::UnblockFullQueue(bool firstFailure, bool serviceReaders)
{
    // The job at the head may wait for tasks still in the writer's open
    // block; once those are handed over the render thread can make room.
    if (firstFailure && RenderThreadAccess::IsTaskWriterThread(m_thread))
        m_thread.FlushTasks(false);
    if (!RenderThreadAccess::HasRunningThread(m_thread) && m_consumerLock.Enter(false))
    {
        RunPendingHere();
        m_consumerLock.Leave();
    }
    if (serviceReaders)
        RenderCore::ServiceStreamingReaders();
}

void ResourceQueue::CommitAndLeave()
{
    // Counted before the commit, so the render thread never sees more done
    // than posted.
    m_posted.fetch_add(1, std::memory_order_acq_rel);
    m_ring.EndWrite();
    m_thread.ReleaseStep();
    m_producerLock.Leave();
}

void ResourceQueue::RunHereWithoutThread()
{
    if (!RenderThreadAccess::HasRunningThread(m_thread))
        RunPendingHere();
}

void ResourceQueue::PostJob(VornexRendererResourceAccessJob* job)
{
    if (!job)
        return;
    if (!EnterAndReserve(kRecordJob, kPointerBytes, true))
    {
        // A job record always fits an empty queue: this is the render thread
        // posting into a full one, which it alone could empty. The job runs
        // here instead, at the render thread's current place.
        job->RunHere();
        return;
    }
    // Stamped once the record is reserved: every task written before the job
    // entered the queue counts.
    job->m_stamp = m_thread.TasksBegun();
    const u64 address = static_cast<u64>(reinterpret_cast<uintptr_t>(job));
    m_ring.WriteValue(address);
    CommitAndLeave();
    RunHereWithoutThread();
}

CommandBuffer* ResourceQueue::BeginQueuedCall(ResourceQueueCall function, const void* data, u32 value,
                                              u32 extraBytes)
{
    const u64 payload = u64(kQueuedCallHeaderBytes) + kPointerBytes + extraBytes;
    if (payload > 0xFFFFFFFFu || !EnterAndReserve(kRecordQueuedCall, static_cast<u32>(payload), false))
        return nullptr;
    u64 address = 0;
    static_assert(sizeof(function) == sizeof(address));
    std::memcpy(&address, &function, sizeof(address));
    m_ring.WriteValue(address);
    m_ring.WriteValue(value);
    m_ring.WriteValue(static_cast<u64>(reinterpret_cast<uintptr_t>(data)));
    return &m_ring;
}

void ResourceQueue::EndQueuedCall()
{
    CommitAndLeave();
    RunHereWithoutThread();
}

bool ResourceQueue::ReadRecord()
{
    if (!m_ring.BeginRead())
        return false;
    const u32 id = m_ring.ReadId();
    if (id == kRecordJob)
    {
        m_thread.TakeStep();
        u64 address = 0;
        m_ring.ReadValue(address);
        m_current = reinterpret_cast<VornexRendererResourceAccessJob*>(static_cast<uintptr_t>(address));
        m_ring.EndRead();
        if (!m_current)
            m_done.fetch_add(1, std::memory_order_acq_rel);
        return true;
    }
    if (id == kRecordQueuedCall)
    {
        m_thread.TakeStep();
        u64 address = 0;
        u32 value = 0;
        ResourceQueueCall function = nullptr;
        if (m_ring.ReadValue(address) && m_ring.ReadValue(value))
            std::memcpy(&function, &address, sizeof(function));
        if (function)
            function(&m_thread, value, m_ring);
        // Whatever the function left unread is skipped with the record.
        m_ring.EndRead();
        m_done.fetch_add(1, std::memory_order_acq_rel);
        return true;
    }
    // Fillers at the wrap (and anything unknown) carry no work.
    m_ring.EndRead();
    return true;
}

ResourceQueue::SliceResult ResourceQueue::DrainSlice(u32 budget, float seconds, bool honourStamps)
{
    SliceResult result;
    u32 spent = 0;
    const Time start = Time::Now();
    const auto timeIsUp = [&] { return Time::ToSeconds(Time::Now() - start) > seconds; };
    for (;;)
    {
        bool readOne = false;
        if (!m_current)
        {
            readOne = ReadRecord();
            if (readOne)
            {
                ++result.steps;
                if (timeIsUp())
                {
                    // A job just read has given up its record's step: it
                    // holds one until it is done, or an idle render thread,
                    // with nothing else to come (its poster waits for it),
                    // would sleep with it pending for good.
                    HoldStepForCurrent();
                    result.moreMayRemain = true;
                    return result;
                }
            }
        }
        if (!m_current)
        {
            if (!readOne)
                return result;
            continue;
        }
        // A queue job never overtakes a render task written before it.
        if (honourStamps && IsStampAhead(m_current->m_stamp, m_thread.TasksExecuted()))
        {
            // The tasks it waits for arrive as commands, which wake the
            // thread: it needs no step of its own meanwhile.
            ReturnHeldStep();
            result.moreMayRemain = true;
            return result;
        }
        VornexRendererResourceAccessJob* job = m_current;
        spent += job->GetCost();
        ++result.steps;
        if (job->RunAttempt())
        {
            m_current = nullptr;
            m_done.fetch_add(1, std::memory_order_acq_rel);
            ReturnHeldStep();
            job->Complete();
        }
        else
        {
            HoldStepForCurrent();
        }
        if (spent >= budget || timeIsUp())
        {
            result.moreMayRemain = true;
            return result;
        }
    }
}

void ResourceQueue::HoldStepForCurrent()
{
    if (m_current == nullptr || m_currentHoldsStep)
        return;
    m_currentHoldsStep = true;
    m_thread.ReleaseStep();
}

void ResourceQueue::ReturnHeldStep()
{
    if (!m_currentHoldsStep)
        return;
    // The count still covers this step (at most a producer's release under
    // way is missing from it): taking it does not wait for new work.
    m_currentHoldsStep = false;
    m_thread.TakeStep();
}

bool ResourceQueue::Drain(u32 budget, float seconds)
{
    ScopedLock consumer(&m_consumerLock);
    if (m_draining)
        return true;
    DrainingFlag draining(m_draining);
    return DrainSlice(budget, seconds, true).moreMayRemain;
}

void ResourceQueue::DrainUntilEmpty()
{
    ScopedLock consumer(&m_consumerLock);
    if (m_draining)
        return;
    DrainingFlag draining(m_draining);
    for (;;)
    {
        const SliceResult slice = DrainSlice(kUnlimitedBudget, FLT_MAX, true);
        if (!slice.moreMayRemain || slice.steps == 0)
            return;
    }
}

void ResourceQueue::RunPendingHere()
{
    ScopedLock consumer(&m_consumerLock);
    if (m_draining)
        return;
    DrainingFlag draining(m_draining);
    while (DrainSlice(kUnlimitedBudget, FLT_MAX, false).moreMayRemain)
    {
    }
}
