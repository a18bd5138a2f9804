#pragma once
#include "core/sync/CriticalSection.h"
#include "core/thread/CommandBuffer.h"
#include "platform/Types.h"

#include <atomic>

class RenderThread;
class VornexRendererResourceAccessJob;

// A function run on the render thread by a queued call. It reads its own
// payload (the data pointer its poster gave, then any further bytes) from
// `queue`, whose read cursor stands just after the call's fixed part; what it
// leaves unread is skipped, and it cannot read past its record.
using ResourceQueueCall = void (*)(RenderThread* thread, u32 value, CommandBuffer& queue);

// The render thread's resource queue: device work from any thread (jobs, and
// calls that must run after the jobs posted before them), worked off by the
// render thread in slices under a budget of job costs and time, so loading
// never stalls a frame.
//
// Records, in a ring of kBytes:
//   1 job          the job's address (8 bytes)
//   2 queued call  the function's address (8), a u32 value, the data pointer
//                  (8), then the caller's further bytes
// Producers hold the queue's lock while they write; the render thread alone
// reads. Each record added releases the render thread's step semaphore once
// and each record read takes it once, so an idle render thread wakes for
// queued work.
//
// Ordering: records run in posting order. A job is stamped with the number
// of render tasks written when it was queued and runs only once the render
// thread has executed that many, so a queue job never overtakes a render task
// written before it; calls carry no stamp but wait behind the jobs before
// them.
class ResourceQueue
{
public:
    static constexpr u32 kBytes = 8'192;
    enum RecordId : u32
    {
        kRecordFiller = 0,
        kRecordJob = 1,
        kRecordQueuedCall = 2,
    };
    // Bytes of a queued call before the function's own payload (its data
    // pointer and further bytes).
    static constexpr u32 kQueuedCallHeaderBytes = 12;
    static constexpr u32 kPointerBytes = 8;
    // A producer facing a full queue retries in these steps, warning on the
    // 1st, 11th, 21st ... attempt.
    static constexpr u32 kFullRetryMilliseconds = 10;
    static constexpr u32 kFullWarningEvery = 10;
    // The whole-queue drain: no cost budget, no time limit.
    static constexpr u32 kUnlimitedBudget = 0xFFFFFFFFu;

    explicit ResourceQueue(RenderThread& thread);
    ~ResourceQueue();
    ResourceQueue(const ResourceQueue&) = delete;
    ResourceQueue& operator=(const ResourceQueue&) = delete;

    // Producers, any thread. Stamps and queues the job (waiting in steps
    // while the queue is full); without a running render thread, runs the
    // queue here at once. The render thread itself, finding the queue full,
    // runs the job at once instead: nothing else would make room.
    void PostJob(VornexRendererResourceAccessJob* job);
    // Reserves a queued call of `function` with `value`, the data pointer and
    // `extraBytes` more bytes, which the caller writes through the returned
    // ring before EndQueuedCall; the queue's lock is held in between. Null
    // (logged, lock not held, EndQueuedCall must not follow) for a payload
    // the queue can never hold, and on the render thread when the queue is
    // full.
    CommandBuffer* BeginQueuedCall(ResourceQueueCall function, const void* data, u32 value, u32 extraBytes);
    // Commits the call and leaves the lock; without a running render thread
    // runs the queue here.
    void EndQueuedCall();

    // Any thread: whether posted jobs or calls have not run yet.
    bool HasPendingWork() const
    {
        return m_done.load(std::memory_order_acquire) != m_posted.load(std::memory_order_acquire);
    }
    u32 PostedCount() const { return m_posted.load(std::memory_order_acquire); }
    u32 DoneCount() const { return m_done.load(std::memory_order_acquire); }

    // Render thread: one slice. Runs records until the summed job costs reach
    // `budget` or more than `seconds` have passed since the first piece of
    // work. True when it stopped for the budget, the time or a job whose stamp
    // lies ahead (more may remain); false when the queue is empty and no job
    // is current.
    bool Drain(u32 budget, float seconds);
    // Render thread: drains with no budget and no time limit until the queue
    // is empty, or until a pass makes no progress (a job waits for a stamp
    // that the tasks run so far do not reach).
    void DrainUntilEmpty();
    // Any thread while no render thread runs: runs everything queued here,
    // stamps aside (no render thread executes tasks meanwhile). Does nothing
    // when this thread is already draining.
    void RunPendingHere();

private:
    // How one slice ended.
    struct SliceResult
    {
        bool moreMayRemain = false;
        // Records read plus job attempts made.
        u32 steps = 0;
    };
    SliceResult DrainSlice(u32 budget, float seconds, bool honourStamps);
    // Reads one record; a job becomes current, a call runs. False when none
    // was readable.
    bool ReadRecord();
    // Takes the lock and reserves a record, waiting while the queue is full.
    // False (logged, lock not held) for a payload that can never fit, and on
    // the render thread when the queue is full.
    bool EnterAndReserve(u32 id, u32 payloadBytes, bool serviceReaders);
    // Consumer side: the current job takes (gives back) the step that keeps
    // an idle render thread coming back for it.
    void HoldStepForCurrent();
    void ReturnHeldStep();
    void CommitAndLeave();
    // While waiting for room: lets whatever holds the queue's head go on.
    void UnblockFullQueue(bool firstFailure, bool serviceReaders);
    void RunHereWithoutThread();

    RenderThread& m_thread;
    CommandBuffer m_ring;
    CriticalSection m_producerLock;
    // Held by whoever works the queue off: the render thread, or a poster
    // while no render thread runs.
    CriticalSection m_consumerLock;
    alignas(64) std::atomic<u32> m_posted{0};
    alignas(64) std::atomic<u32> m_done{0};
    // Consumer side (under m_consumerLock).
    VornexRendererResourceAccessJob* m_current = nullptr;
    // The current job holds one step count, so that an idle render thread
    // comes back for it: once it returned false (it is retried), or when a
    // slice ran out of time just after reading it (it is still to run).
    // Given back when the job finishes, and while it waits for render tasks,
    // whose commands wake the thread themselves.
    bool m_currentHoldsStep = false;
    bool m_draining = false;
};
