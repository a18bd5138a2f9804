#pragma once
#include "core/sync/Semaphore.h"
#include "core/thread/BaseThread.h"
#include "core/time/Time.h"
#include "rendercore/device/ResourceQueue.h"
#include "rendercore/thread/BlockLedger.h"
#include "rendercore/thread/RenderFrameTiming.h"

#include <atomic>

class RenderThreadClient;

// The "Renderer" thread: the one thread that touches the graphics device.
//
// The main thread describes each frame as render tasks, a u32 id and its
// payload, written back to back into a command block: one command of this
// thread's ring whose payload area is reserved with kBlockBytes. Every task
// id starts at a multiple of 4; a block always ends with task 0 (hand-over)
// or task 1 (hand-over with a full drain of the resource queue). A block is
// handed over when it fills up or at a flush; the thread then carries its
// tasks out in order. Tasks with fixed payloads are handled by whoever
// registered for their id (RenderTaskTable); the thread itself runs the hand
// overs, deferred calls (39), render-side object hooks (42), task-stream jobs
// (43), the end of a frame (31) and the frame clocks (33).
//
// Device work from any thread travels through the resource queue, which the
// thread works off in budgeted slices: after every present, on idle ticks, on
// every flush that waits and at close.
//
// Producers: the main thread alone writes tasks (the ring has no producer
// lock); other threads use the resource queue.
class RenderThread final : public BaseThread
{
public:
    static constexpr u32 kRingBytes = 1'048'576;
    static constexpr u32 kBlockBytes = 4'096;
    // What a task needs besides its payload: its own id and the task 0 that
    // must still fit behind it. A payload above the largest is refused.
    static constexpr u32 kTaskOverheadBytes = 8;
    static constexpr u32 kMaxTaskPayloadBytes = kBlockBytes - kTaskOverheadBytes;
    // The ring command that carries one block.
    static constexpr u32 kBlockCommand = 9;
    // The fifth construction value of the worker, kept only.
    static constexpr u32 kReservedValue = 4'194'304;
    // Consecutive empty polls after which an idle tick sleeps until woken.
    static constexpr u32 kEmptyPollsBeforeSleep = 16;
    // Resource-queue slices: after a present, and on an idle tick.
    static constexpr u32 kSliceBudget = 1'000;
    static constexpr float kPresentSliceSeconds = 0.005f;
    static constexpr float kIdleSliceSeconds = 0.010f;

    RenderThread();
    ~RenderThread() override;

    // Main thread. Starts the thread when it does not run, reserves the first
    // block and marks the stream started; from then on an open block always
    // exists. False when the thread could not be created.
    bool Begin();
    // Main thread. When started: writes a final task 0 into the open block
    // and hands it over without reserving another, then stops the thread
    // after it has run everything before.
    void Stop() override;
    // The time limit of the resource-queue slice on an idle tick
    // (kIdleSliceSeconds unless a test sets another); any thread.
    void SetIdleSliceSeconds(float seconds) { m_idleSliceSeconds.store(seconds, std::memory_order_relaxed); }
    // Any thread.
    bool IsStarted() const { return m_started.load(std::memory_order_acquire); }
    // True on the thread that called Begin: the one thread that writes tasks.
    // Tasks begun on any other thread are dropped (logged) and flushes from
    // it do nothing: they would write into the open block beside it.
    bool IsProducerThread() const;

    // Main thread. Starts a task of `payloadBytes` in the open block and
    // returns where the caller writes exactly that many bytes; the bytes are
    // already counted as written. Never null: before start (and for a payload
    // that can never fit a block, which is logged) the cursor points at
    // scratch memory the thread never reads.
    u8* BeginTask(u32 id, u32 payloadBytes);
    // Main thread. Hands the open block over; with `wait`, returns once the
    // thread has run it and drained the resource queue. Without `wait`, an
    // empty block is kept. Nothing before start.
    void FlushTasks(bool wait);
    // Main thread. Ends the frame (task 31 with the device's present argument)
    // and hands the block over. False when the thread asked for a device reset.
    bool Present(u64 argument);
    // Main thread. Hands the open block over, then blocks until no more than
    // `allowedFrames` of the frames posted so far are still to be presented.
    void WaitForRenderThread(u32 allowedFrames);

    // The render-side services above the core (the renderer object, its
    // device) plug in here; null for none. A client is replaced between two
    // blocks; one that goes away clears itself (ClearClient) only once the
    // thread has stopped or runs nothing of it any more.
    void SetClient(RenderThreadClient* client) { m_client.store(client, std::memory_order_release); }
    // Clears the client when it is `client`.
    void ClearClient(RenderThreadClient* client)
    {
        m_client.compare_exchange_strong(client, nullptr, std::memory_order_acq_rel);
    }

    // Any thread.
    bool IsRenderThread() const;
    // Task ids written so far (main thread's count), and tasks the thread
    // has carried out. Queue jobs are stamped with the first and wait until
    // the second has reached it.
    u32 TasksBegun() const { return m_tasksBegun.load(std::memory_order_acquire); }
    u32 TasksExecuted() const { return m_tasksExecuted.load(std::memory_order_acquire); }
    u32 FramesPosted() const { return m_framesPosted; }
    u32 FramesPresented() const { return m_framesPresented.load(std::memory_order_acquire); }
    bool IsDeviceResetRequested() const { return m_deviceResetRequested.load(std::memory_order_acquire); }
    // Tasks whose handler read other than exactly its payload, and blocks
    // abandoned at an unknown task id.
    u64 MisreadTaskCount() const { return m_misreadTasks.load(std::memory_order_relaxed); }
    u64 AbandonedBlockCount() const { return m_abandonedBlocks.load(std::memory_order_relaxed); }
    // Tasks 0 and 1 run: the ones that close blocks.
    u64 ClosingTaskCount() const { return m_closingTasks.load(std::memory_order_acquire); }
    ResourceQueue& GetResourceQueue() { return m_resourceQueue; }

    // Render thread. Device reset requests (task 9, a failed present); the
    // reset itself clears it.
    void SetDeviceResetRequested(bool requested)
    {
        m_deviceResetRequested.store(requested, std::memory_order_release);
    }
    // The clocks of the last task 33.
    const RenderFrameTiming& GetFrameTiming() const { return m_frameTiming; }
    Time GetLastEndOfFrameTime() const { return m_lastEndOfFrame; }

    // The step semaphore counts committed commands and queued jobs not yet
    // consumed; the resource queue releases it once per record it adds and
    // takes it once per record it consumes.
    void ReleaseStep();
    void TakeStep();

protected:
    void OnThreadExit() override;
    void ProcessCommand(CommandBuffer& ring, u32 id) override;
    void Tick() override;

private:
    // Runs the tasks of the block that is the ring's current record.
    void RunBlock(CommandBuffer& ring);
    // Runs one task whose id has been read; false when the block ends.
    bool RunTask(CommandBuffer& ring, u32 id, u16 serial);
    void RunDeferredCall(CommandBuffer& ring, u16 serial);
    // False, logged, when the task cannot be framed: an unknown id, a
    // variable one without a handler, a handler that read past the block.
    bool RunTableTask(CommandBuffer& ring, u32 id);
    void EndFrame(CommandBuffer& ring);
    void TakeFrameTiming(CommandBuffer& ring);
    // Gives up the rest of the block after a task that cannot be framed:
    // whatever follows cannot be trusted. The tasks it held count as
    // executed.
    void AbandonBlock(u32 id, u16 serial);

    // Main thread: block bookkeeping.
    void PadOpenBlock();
    void WriteTaskId(u32 id);
    // Pads, writes the closing task (counted as begun) and commits the block.
    void CloseOpenBlock(u32 closingId);
    void CommitOpenBlock();
    void ReserveBlock();
    u32 WrittenInOpenBlock();
    static u8* Scratch(u32 bytes);

    // Main thread.
    std::atomic<u32> m_producerThreadId{0};
    // Written by the main thread; other threads ask whether posted work
    // will find a render thread.
    std::atomic<bool> m_started{false};
    u8* m_blockStart = nullptr;
    u16 m_writeSerial = 0;
    u32 m_framesPosted = 0;
    u32 m_framesWaited = 0;
    bool m_loggedNotStarted = false;
    alignas(64) std::atomic<u32> m_tasksBegun{0};

    // Render thread.
    alignas(64) std::atomic<u32> m_tasksExecuted{0};
    // The worker's kernel thread id while it runs its loop, else 0.
    std::atomic<u32> m_renderThreadId{0};
    // Set once the stop command has run: the loop ends after this tick.
    bool m_exiting = false;
    std::atomic<u32> m_framesPresented{0};
    u16 m_readSerial = 0;
    u32 m_previousTaskId = 0;
    Time m_lastEndOfFrame;
    RenderFrameTiming m_frameTiming;
    std::atomic<u64> m_misreadTasks{0};
    std::atomic<u64> m_abandonedBlocks{0};
    std::atomic<u64> m_closingTasks{0};

    std::atomic<bool> m_deviceResetRequested{false};
    std::atomic<float> m_idleSliceSeconds{kIdleSliceSeconds};
    Semaphore m_frameSemaphore{0};
    BlockLedger m_ledger;
    ResourceQueue m_resourceQueue;
    std::atomic<RenderThreadClient*> m_client{nullptr};
};

// The program's render thread.
RenderThread& GetRenderThread();
