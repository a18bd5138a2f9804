#pragma once
#include "core/sync/CriticalSection.h"
#include "core/sync/Semaphore.h"
#include "core/thread/CommandBuffer.h"
#include "core/thread/WorkerTable.h"
#include "core/time/Time.h"
#include "platform/Event.h"
#include "platform/Thread.h"

#include <atomic>
#include <memory>

// Ids of the commands every worker understands; a worker's own ids start
// above kCommandCallFunction. Payloads:
//   stop       the completion event (platform::Event*) to set once stopped
//   wait mode  one byte: non-zero waits without time-out
//   flush      the completion event (platform::Event*) of the one caller of
//              Flush that posted it, set when the worker reaches the record.
//              Only BaseThread::Flush posts it: each flush waits on its own
//              event, so concurrent flushers never take each other's wake-up.
//   call       the function's address (u64) and a u32 value, then whatever
//              payload the function reads itself
enum BaseThreadCommand : u32
{
    kCommandNone = 0, // also the filler record at the wrap
    kCommandThreadStart = 1,
    kCommandStop = 2,
    kCommandWaitMode = 3,
    kCommandFlush = 4,
    kCommandCallFunction = 5,
    kFirstWorkerCommand = 6,
};

class BaseThread;

// A function run on the worker by a call command. It reads its own payload
// (if any) from `ring`, whose read cursor stands just after the command's
// fixed part; whatever it leaves unread is skipped.
using WorkerFunction = void (*)(BaseThread* thread, u32 value, CommandBuffer& ring);

// A named worker thread fed through its own command ring.
//
// Producers post commands; the worker alone reads them, in commit order:
//
//     if (worker.BeginCommand(kMyCommand, sizeof(request)))   // any producer thread
//     {
//         worker.Ring().WriteValue(request);
//         worker.EndCommand();
//     }
//     worker.Flush();   // returns after the worker handled everything before it
//
// With a producer lock any number of threads may post; without one exactly
// one producer thread may. The worker must not post to itself while its ring
// could be full, and no thread may Flush a worker from that worker's own
// handlers (it would wait for itself).
class BaseThread
{
public:
    // How long a destructor waits for its worker to stop (see StopWithin).
    static constexpr i32 kDestructorStopMilliseconds = 1'000;

    BaseThread(const char* name, u32 ringCapacity, bool producerLock, i32 waitMilliseconds, u32 reserved);
    explicit BaseThread(const WorkerSpec& spec);
    // Stops a thread that still runs, as StopWithin with
    // kDestructorStopMilliseconds: workers are often static objects that the
    // exit handlers destroy without anyone having called Stop. A class that
    // overrides a worker-side operation must stop in its own destructor as
    // well, before its members go: by the time this one runs, the worker
    // would be running the overrides of a destroyed object.
    virtual ~BaseThread();
    BaseThread(const BaseThread&) = delete;
    BaseThread& operator=(const BaseThread&) = delete;

    // Owner thread. Starts the thread and posts the start command, so that
    // OnThreadStart is the first thing the worker does. Answers whether the
    // thread was created; on failure the start command stays queued.
    virtual bool Start();
    // Owner thread. Posts the stop command and waits until the worker has run
    // every earlier command and OnThreadExit. Does nothing without a thread.
    virtual void Stop();
    // Owner thread. Stop with a bound, for destructors and exit handlers:
    // posts the stop command and waits for the worker, altogether at most
    // `milliseconds`, and answers whether the thread ended (true also when
    // none ran). A worker that does not answer in time (it is wedged, or this
    // is the worker itself ending its own owner) is left running: it keeps
    // its ring storage and its completion event until the process ends, and
    // IsRunning answers false. The caller must then leave alone whatever
    // else the worker uses, and never free the object; this path exists for
    // static workers, whose storage outlives them. Logs nothing through
    // GameConsole, which may already be gone: a worker left running is
    // reported on standard error.
    bool StopWithin(i32 milliseconds);

    // Producer side. Takes the producer lock (when there is one) and reserves
    // a record of `payloadSize` bytes, waiting in 20 ms steps while the ring is
    // full. Answers false, logged, without holding the lock, only for a
    // payload the ring can never hold. On true the caller writes the payload
    // through Ring() and must call EndCommand.
    bool BeginCommand(u32 id, u32 payloadSize);
    // Commits the record, wakes the worker, leaves the producer lock.
    void EndCommand();
    // Posts a command with no payload.
    bool PostCommand(u32 id);
    // Reserves a call command for `function` with `value` and `payloadSize`
    // bytes of the function's own payload, which the caller then writes
    // before EndCommand.
    bool BeginCall(WorkerFunction function, u32 value, u32 payloadSize);
    // Posts a call command without payload of its own.
    bool PostCall(WorkerFunction function, u32 value);
    // Waits until the worker has handled every command committed before this
    // call. Returns at once when the thread was never started.
    void Flush();
    // Non-zero: the worker sleeps until woken; zero: back to the configured
    // wait.
    void SetWaitMode(u8 waitWithoutTimeout);

    CommandBuffer& Ring() { return m_ring; }
    const char* Name() const { return m_name.get(); }
    bool IsRunning() const { return m_thread.IsStarted(); }
    // The worker's kernel thread id; 0 when not running.
    u32 ThreadId() const { return m_thread.Id(); }
    platform::Event& WakeEvent() { return m_wakeEvent; }

    // Statistics, written by the worker and readable from any thread.
    u32 TickCount() const { return m_tickCount.load(std::memory_order_relaxed); }
    // Hardware ticks the worker spent with an empty ring, up to its last
    // non-empty drain.
    Time IdleTotal() const { return Time(m_idleTotal.load(std::memory_order_relaxed)); }
    i32 CurrentWait() const { return m_currentWait.load(std::memory_order_relaxed); }
    i32 ConfiguredWait() const { return m_configuredWait; }
    // The fifth construction value: kept for the worker, unused by the base.
    u32 ReservedValue() const { return m_reserved; }

protected:
    // Worker thread. Run by the start and stop commands; empty here.
    virtual void OnThreadStart() {}
    virtual void OnThreadExit() {}
    // Worker thread. Handles one command of the worker's own ids; the read
    // cursor stands at the payload.
    virtual void ProcessCommand(CommandBuffer& ring, u32 id);
    // Worker thread. Called after each wait; counts the tick and drains the
    // ring. Subclasses that add work call this first.
    virtual void Tick();
    // Worker thread. Drains every committed command, oldest first.
    void ProcessCommands();
    void CountTick() { m_tickCount.fetch_add(1, std::memory_order_relaxed); }

    // Construction-time options of particular workers.
    void SetSignalOnCommit(bool signal) { m_signalOnCommit = signal; }
    // Makes the worker wait once per handled command for the commit that
    // produced it. Call before Start.
    bool CreateStepSemaphore();
    CriticalSection* ProducerLock() { return m_producerLock.get(); }
    // Worker thread: the step semaphore (null without one), and how many
    // polls in a row found the ring empty.
    Semaphore* StepSemaphore() { return m_stepSemaphore.get(); }
    u32 EmptyPollCount() const { return m_idleCounter; }

private:
    static void ThreadMain(void* context);
    // Worker thread: waits up to `milliseconds` for the wake event, unless a
    // record is (or, within a short spin, becomes) ready.
    void WaitForWork(i32 milliseconds);
    // Producer side: keeps trying to reserve the record while the ring is
    // full, sleeping on the space event in steps of at most 20 ms.
    void WaitForRoom(u32 id, u32 payloadSize);
    // Worker thread: releases a producer that announced it waits for room.
    void WakeWaitingProducer();
    void RunCommand(u32 id);
    struct Deadline;
    // Posts the stop command carrying `done`, giving up at `deadline`.
    bool PostStopBefore(platform::Event* done, const Deadline& deadline);
    // Lets the worker run on unowned (see StopWithin).
    void Abandon(const char* why);

    CommandBuffer m_ring;
    std::unique_ptr<char[]> m_name;
    std::unique_ptr<Semaphore> m_stepSemaphore;
    bool m_signalOnCommit = true;
    platform::Event m_wakeEvent{platform::Event::ResetMode::Auto};
    // Delivered by the stop command; the worker's loop ends once it is set.
    platform::Event* m_exitEvent = nullptr;
    platform::NativeThread m_thread;
    std::atomic<i32> m_currentWait;
    i32 m_configuredWait;
    u32 m_reserved;
    std::unique_ptr<CriticalSection> m_producerLock;
    // Set when the worker was left running: its parts then outlive the object.
    bool m_abandoned = false;

    // Wake-up handshakes. The worker raises m_workerSleeping before it waits
    // and then looks at the ring once more; a producer looks at the flag after
    // publishing its record and sets the wake event only when it is raised.
    // A producer facing a full ring raises m_producerWaiting and tries once
    // more before it waits on m_spaceEvent; the worker looks at the flag after
    // freeing space. Both orders are sequentially consistent on exactly these
    // accesses, so neither side can miss the other and no commit pays for a
    // lock while the worker is awake.
    alignas(128) std::atomic<bool> m_workerSleeping{false};
    std::atomic<bool> m_producerWaiting{false};
    platform::Event m_spaceEvent{platform::Event::ResetMode::Auto};

    alignas(128) std::atomic<u32> m_tickCount{0};
    // Worker only: whether the last drain handled anything, i.e. more work is
    // likely close behind and worth a short spin before sleeping.
    bool m_recentlyBusy = false;
    u32 m_idleCounter = 0;
    Time m_idleStart;
    std::atomic<i64> m_idleTotal{0};
};
