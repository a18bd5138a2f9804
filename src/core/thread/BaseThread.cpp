#include "core/thread/BaseThread.h"

#include "core/log/GameConsole.h"

#include <chrono>
#include <cstdio>
#include <cstring>

namespace
{
// How long a producer sleeps between attempts while the ring is full.
constexpr u32 kFullRingRetryMilliseconds = 20;
// The same for a bounded stop, which has little time to lose.
constexpr u32 kBoundedRetryMilliseconds = 2;
// How long a side spins on the ring before it sleeps: enough to catch the
// other side's next step when both run, no more. On a machine with more
// runnable threads than cores a spinning side holds a core the other side
// may be waiting for, and neither a longer spin (measured 20 us, and 500 us
// after waking the other side) nor yielding (which hands the core away for a
// whole round of the other threads' slices) beat sleeping on the event.
constexpr auto kSpinBeforeSleep = std::chrono::microseconds(2);
// Looks at the ring between two looks at the clock.
constexpr u32 kLooksPerClockCheck = 16;
// Pauses between the worker's looks at an empty ring while it spins: a
// consumer that looks less often lets the producer commit several records
// to a cache line it is not reading meanwhile.
constexpr u32 kConsumerSpinPauses = 16;

// Spins until `ready` answers true (true) or the spin time is over (false),
// with `pauses` pause instructions between looks.
template <typename Ready> bool SpinUntil(Ready&& ready, u32 pauses = 1)
{
    const auto end = std::chrono::steady_clock::now() + kSpinBeforeSleep;
    for (;;)
    {
        for (u32 i = 0; i < kLooksPerClockCheck; ++i)
        {
            if (ready())
                return true;
            for (u32 p = 0; p < pauses; ++p)
                platform::CpuRelax();
        }
        if (std::chrono::steady_clock::now() >= end)
            return false;
    }
}

std::unique_ptr<char[]> CopyName(const char* name)
{
    if (!name || !name[0])
        return nullptr;
    const size_t length = std::strlen(name);
    std::unique_ptr<char[]> copy(new char[length + 1]);
    if (copy)
        std::memcpy(copy.get(), name, length + 1);
    return copy;
}
} // namespace

BaseThread::BaseThread(const char* name, u32 ringCapacity, bool producerLock, i32 waitMilliseconds,
                       u32 reserved)
    : m_ring(ringCapacity, kCommandNone), m_name(CopyName(name)), m_currentWait(waitMilliseconds),
      m_configuredWait(waitMilliseconds), m_reserved(reserved)
{
    if (producerLock)
        m_producerLock.reset(new CriticalSection());
}

BaseThread::BaseThread(const WorkerSpec& spec)
    : BaseThread(spec.name, spec.ringCapacity, spec.producerLock, spec.waitMilliseconds, kWorkerReservedValue)
{
    m_signalOnCommit = spec.signalOnCommit;
    if (spec.stepSemaphore)
        CreateStepSemaphore();
}

struct BaseThread::Deadline
{
    explicit Deadline(i32 milliseconds)
        : end(std::chrono::steady_clock::now() +
              std::chrono::milliseconds(milliseconds > 0 ? milliseconds : 0))
    {
    }
    bool Passed() const { return std::chrono::steady_clock::now() >= end; }
    i32 RemainingMilliseconds() const
    {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now())
                .count();
        return left > 0 ? static_cast<i32>(left) : 0;
    }

    std::chrono::steady_clock::time_point end;
};

BaseThread::~BaseThread()
{
    StopWithin(kDestructorStopMilliseconds);
    if (m_abandoned)
    {
        // The worker may be waiting on it still.
        (void)m_stepSemaphore.release();
    }
}

bool BaseThread::CreateStepSemaphore()
{
    if (!m_stepSemaphore)
        m_stepSemaphore.reset(new Semaphore(0));
    return m_stepSemaphore != nullptr;
}

bool BaseThread::Start()
{
    const bool started = !m_thread.IsStarted() && m_thread.Start(&BaseThread::ThreadMain, this, m_name.get());
    PostCommand(kCommandThreadStart);
    return started;
}

void BaseThread::Stop()
{
    if (!m_thread.IsStarted())
        return;
    if (m_thread.IsCurrentThread())
    {
        GameConsole::PrintWarningMessage(kChannelEngine, "BaseThread::Stop - [%s] cannot stop itself",
                                         m_name ? m_name.get() : "");
        return;
    }
    platform::Event done(platform::Event::ResetMode::Auto);
    platform::Event* donePointer = &done;
    if (BeginCommand(kCommandStop, sizeof(donePointer)))
    {
        m_ring.WriteValue(donePointer);
        EndCommand();
        done.Wait(platform::Event::kInfinite);
    }
    m_thread.Join();
    m_exitEvent = nullptr;
}

bool BaseThread::StopWithin(i32 milliseconds)
{
    if (!m_thread.IsStarted())
        return true;
    if (m_thread.IsCurrentThread())
    {
        // exit() called from one of this worker's own handlers: the exit
        // handlers run on the worker, which cannot wait for itself. It never
        // returns to its loop, so nothing of it needs to outlive the object.
        m_thread.Detach();
        return false;
    }
    const Deadline deadline(milliseconds);
    // On the heap, not the stack: a worker that answers too late still sets it.
    platform::Event* done = new platform::Event(platform::Event::ResetMode::Auto);
    if (!done)
    {
        Abandon("had no memory to be stopped");
        return false;
    }
    if (!PostStopBefore(done, deadline))
    {
        delete done;
        Abandon("could not be sent its stop command in time");
        return false;
    }
    if (!done->Wait(deadline.RemainingMilliseconds()))
    {
        Abandon("did not stop in time");
        return false;
    }
    m_thread.Join();
    m_exitEvent = nullptr;
    delete done;
    return true;
}

bool BaseThread::PostStopBefore(platform::Event* done, const Deadline& deadline)
{
    // Another producer may hold the lock while it waits on a full ring.
    if (m_producerLock)
    {
        while (!m_producerLock->Enter(false))
        {
            if (deadline.Passed())
                return false;
            platform::SleepMilliseconds(kBoundedRetryMilliseconds);
        }
    }
    while (!m_ring.BeginWrite(kCommandStop, sizeof(done)))
    {
        m_wakeEvent.Set();
        if (deadline.Passed())
        {
            if (m_producerLock)
                m_producerLock->Leave();
            return false;
        }
        platform::SleepMilliseconds(kBoundedRetryMilliseconds);
    }
    m_ring.WriteValue(done);
    EndCommand();
    return true;
}

void BaseThread::Abandon(const char* why)
{
    // Standard error still works in exit handlers; the logger may not.
    std::fprintf(stderr, "BaseThread - [%s] %s and is left running\n", m_name ? m_name.get() : "", why);
    m_abandoned = true;
    m_ring.KeepStorageAfterDestruction();
    m_thread.Detach();
}

bool BaseThread::BeginCommand(u32 id, u32 payloadSize)
{
    if (!m_ring.CanEverHold(payloadSize))
    {
        GameConsole::PrintErrorMessage(
            kChannelEngine,
            "BaseThread::BeginCommand - payload of %u bytes never fits the %u-byte "
            "ring of [%s]",
            payloadSize, m_ring.Capacity(), m_name ? m_name.get() : "");
        return false;
    }
    // The lock spins briefly before it sleeps: producers hold it only for a
    // copy, unless the ring is full.
    if (m_producerLock)
        m_producerLock->Enter(true);
    if (!m_ring.BeginWrite(id, payloadSize))
        WaitForRoom(id, payloadSize);
    return true;
}

void BaseThread::WaitForRoom(u32 id, u32 payloadSize)
{
    // Wake the worker once so a full ring drains even if the producer that
    // filled it did not signal.
    m_wakeEvent.Set();
    for (;;)
    {
        if (SpinUntil([&] { return m_ring.BeginWrite(id, payloadSize); }))
            return;
        m_producerWaiting.store(true, std::memory_order_seq_cst);
        // The reservation re-reads the read offset (seq_cst): space freed
        // before the worker could see the flag is found here.
        if (m_ring.BeginWrite(id, payloadSize))
        {
            m_producerWaiting.store(false, std::memory_order_relaxed);
            return;
        }
        // Bounded: the worker is not the only one that frees space (a stop
        // drains the ring as well), and a wake-up that comes late costs one
        // step at most.
        m_spaceEvent.Wait(kFullRingRetryMilliseconds);
    }
}

void BaseThread::WakeWaitingProducer()
{
    if (m_producerWaiting.exchange(false, std::memory_order_seq_cst))
        m_spaceEvent.Set();
}

void BaseThread::EndCommand()
{
    m_ring.EndWrite();
    // EndWrite's store is sequentially consistent: either this load sees the
    // worker's flag, or the worker's look at the ring sees the record.
    const bool wake = m_signalOnCommit && m_workerSleeping.load(std::memory_order_seq_cst) &&
                      m_workerSleeping.exchange(false, std::memory_order_relaxed);
    // Other producers need not wait for the wake-up's system call.
    if (m_producerLock)
        m_producerLock->Leave();
    if (wake)
        m_wakeEvent.Set();
    if (m_stepSemaphore)
        m_stepSemaphore->Release();
}

bool BaseThread::PostCommand(u32 id)
{
    if (!BeginCommand(id, 0))
        return false;
    EndCommand();
    return true;
}

bool BaseThread::BeginCall(WorkerFunction function, u32 value, u32 payloadSize)
{
    const u64 address = reinterpret_cast<u64>(function);
    const u64 total = u64{sizeof(address)} + sizeof(value) + payloadSize;
    if (total > 0xFFFFFFFFu || !BeginCommand(kCommandCallFunction, static_cast<u32>(total)))
        return false;
    m_ring.WriteValue(address);
    m_ring.WriteValue(value);
    return true;
}

bool BaseThread::PostCall(WorkerFunction function, u32 value)
{
    if (!BeginCall(function, value, 0))
        return false;
    EndCommand();
    return true;
}

void BaseThread::Flush()
{
    // Without a thread nobody would ever answer the flush.
    if (!m_thread.IsStarted())
        return;
    // Each flush carries its own completion event: with one shared
    // auto-reset event, two flushers could wake each other early, or lose a
    // wake-up for good when the worker signalled twice before either waited.
    platform::Event done(platform::Event::ResetMode::Auto);
    platform::Event* donePointer = &done;
    if (BeginCommand(kCommandFlush, sizeof(donePointer)))
    {
        m_ring.WriteValue(donePointer);
        EndCommand();
        // A worker that is awake often gets there within the spin.
        if (!SpinUntil([&done] { return done.Wait(0); }))
            done.Wait(platform::Event::kInfinite);
    }
}

void BaseThread::SetWaitMode(u8 waitWithoutTimeout)
{
    if (BeginCommand(kCommandWaitMode, 1))
    {
        m_ring.WriteValue(waitWithoutTimeout);
        EndCommand();
    }
}

void BaseThread::ProcessCommand(CommandBuffer&, u32) {}

void BaseThread::Tick()
{
    CountTick();
    ProcessCommands();
}

void BaseThread::ProcessCommands()
{
    m_recentlyBusy = m_ring.HasRecord();
    if (!m_recentlyBusy)
    {
        if (m_idleCounter == 0)
            m_idleStart.LoadHardwareTime();
        ++m_idleCounter;
        return;
    }
    if (m_idleCounter != 0)
    {
        const Time idle = Time::Now() - m_idleStart;
        m_idleTotal.fetch_add(idle.Ticks(), std::memory_order_relaxed);
        m_idleCounter = 0;
    }
    while (m_ring.BeginRead())
    {
        RunCommand(m_ring.ReadId());
        m_ring.EndRead();
        // A cheap early look, once a quarter of the ring is free: a producer
        // woken for every freed record would sleep again at once. The
        // ordered look follows the drain.
        if (m_producerWaiting.load(std::memory_order_relaxed) && m_ring.FreeBytes() >= m_ring.Capacity() / 4)
            WakeWaitingProducer();
    }
    m_ring.PublishReadOffset();
    if (m_producerWaiting.load(std::memory_order_seq_cst))
        WakeWaitingProducer();
}

void BaseThread::RunCommand(u32 id)
{
    switch (id)
    {
    case kCommandNone:
        return;
    case kCommandThreadStart:
        OnThreadStart();
        break;
    case kCommandStop:
    {
        OnThreadExit();
        platform::Event* done = nullptr;
        if (m_ring.ReadValue(done))
            m_exitEvent = done;
        return;
    }
    case kCommandWaitMode:
    {
        u8 mode = 0;
        if (m_ring.ReadValue(mode))
            m_currentWait.store(mode ? platform::Event::kInfinite : m_configuredWait,
                                std::memory_order_relaxed);
        return;
    }
    case kCommandFlush:
    {
        platform::Event* done = nullptr;
        if (m_ring.ReadValue(done) && done)
            done->Set();
        break;
    }
    case kCommandCallFunction:
    {
        u64 address = 0;
        u32 value = 0;
        if (m_ring.ReadValue(address) && m_ring.ReadValue(value) && address)
            reinterpret_cast<WorkerFunction>(address)(this, value, m_ring);
        break;
    }
    default:
        ProcessCommand(m_ring, id);
        break;
    }
    if (m_stepSemaphore)
        m_stepSemaphore->Wait();
}

void BaseThread::ThreadMain(void* context)
{
    BaseThread* self = static_cast<BaseThread*>(context);
    while (!self->m_exitEvent)
    {
        const i32 wait = self->m_currentWait.load(std::memory_order_relaxed);
        if (wait != 0)
            self->WaitForWork(wait);
        self->Tick();
    }
    self->m_exitEvent->Set();
}

void BaseThread::WaitForWork(i32 milliseconds)
{
    // Without the signal flag producers never set the event: the worker
    // keeps to its own rhythm.
    if (!m_signalOnCommit)
    {
        m_wakeEvent.Wait(milliseconds);
        return;
    }
    if (m_recentlyBusy && SpinUntil([this] { return m_ring.HasRecord(); }, kConsumerSpinPauses))
        return;
    m_workerSleeping.store(true, std::memory_order_seq_cst);
    // HasRecord re-reads the write offset (seq_cst) when it has seen no record
    // yet: a record committed before a producer could see the flag is found.
    if (!m_ring.HasRecord())
        m_wakeEvent.Wait(milliseconds);
    m_workerSleeping.store(false, std::memory_order_relaxed);
}
