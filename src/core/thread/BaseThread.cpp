#include "core/thread/BaseThread.h"

#include "core/log/GameConsole.h"

#include <cstring>

namespace
{
// How long a producer sleeps between attempts while the ring is full.
constexpr u32 kFullRingRetryMilliseconds = 20;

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

BaseThread::~BaseThread() = default;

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
    if (m_producerLock)
        m_producerLock->Enter(true);
    bool wokeWorker = false;
    while (!m_ring.BeginWrite(id, payloadSize))
    {
        // Wake the worker once so a full ring drains even if the producer
        // that filled it did not signal.
        if (!wokeWorker)
        {
            m_wakeEvent.Set();
            wokeWorker = true;
        }
        platform::SleepMilliseconds(kFullRingRetryMilliseconds);
    }
    return true;
}

void BaseThread::EndCommand()
{
    m_ring.EndWrite();
    if (m_signalOnCommit)
        m_wakeEvent.Set();
    if (m_producerLock)
        m_producerLock->Leave();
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
    if (m_ring.IsEmpty())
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
    }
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
            self->m_wakeEvent.Wait(wait);
        self->Tick();
    }
    self->m_exitEvent->Set();
}
