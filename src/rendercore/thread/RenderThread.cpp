#include "rendercore/thread/RenderThread.h"

#include "core/log/GameConsole.h"
#include "core/profiler/Profiler.h"
#include "core/profiler/ProfilerCounters.h"
#include "platform/Thread.h"
#include "rendercore/RenderTaskStream.h"
#include "rendercore/device/VornexRendererObject.h"
#include "rendercore/device/VornexRendererResourceAccessJob.h"
#include "rendercore/thread/RenderTaskTable.h"
#include "rendercore/thread/RenderThreadClient.h"

#include <cstring>
#include <vector>

namespace
{
// What running one task leaves the block with.
enum class TaskOutcome
{
    Continue,
    EndBlock,
    Abandon,
};

u32 PaddingTo4(u32 offset)
{
    return (4u - (offset & 3u)) & 3u;
}
} // namespace

RenderThread::RenderThread()
    : BaseThread("Renderer", kRingBytes, false, 0, kReservedValue), m_resourceQueue(*this)
{
    CreateStepSemaphore();
}

RenderThread::~RenderThread()
{
    // The worker runs this class's overrides: it must end before the members
    // go. The open block is closed first, so the stop command is not written
    // into the middle of it.
    if (m_started)
    {
        CloseOpenBlock(kRenderTaskEndBlock);
        m_started.store(false, std::memory_order_release);
    }
    StopWithin(kDestructorStopMilliseconds);
}

bool RenderThread::Begin()
{
    if (m_started)
        return true;
    // Before the thread exists: its first tick reads it.
    if (!IsRunning())
        m_exiting = false;
    if (!IsRunning() && !Start())
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "The render thread could not be started");
        return false;
    }
    m_producerThreadId.store(platform::CurrentThreadId(), std::memory_order_relaxed);
    ReserveBlock();
    m_started.store(true, std::memory_order_release);
    return true;
}

bool RenderThread::IsProducerThread() const
{
    return m_producerThreadId.load(std::memory_order_relaxed) == platform::CurrentThreadId();
}

void RenderThread::Stop()
{
    if (m_started)
    {
        CloseOpenBlock(kRenderTaskEndBlock);
        m_started.store(false, std::memory_order_release);
    }
    BaseThread::Stop();
}

bool RenderThread::IsRenderThread() const
{
    const u32 id = m_renderThreadId.load(std::memory_order_acquire);
    return id != 0 && id == platform::CurrentThreadId();
}

void RenderThread::OnThreadExit()
{
    // No job is left behind for a thread that is gone.
    m_resourceQueue.DrainUntilEmpty();
    m_exiting = true;
    m_renderThreadId.store(0, std::memory_order_release);
}

u8* RenderThread::Scratch(u32 bytes)
{
    // Per thread: a dropped task may be begun on any thread.
    thread_local std::vector<u8> scratch;
    if (scratch.size() < bytes)
        scratch.resize(bytes);
    return scratch.data();
}

u32 RenderThread::WrittenInOpenBlock()
{
    return static_cast<u32>(Ring().WriteCursor() - m_blockStart);
}

void RenderThread::PadOpenBlock()
{
    const u32 padding = PaddingTo4(WrittenInOpenBlock());
    if (padding == 0)
        return;
    std::memset(Ring().WriteCursor(), 0, padding);
    Ring().SkipWrite(padding);
}

void RenderThread::WriteTaskId(u32 id)
{
    Ring().WriteValue(id);
}

void RenderThread::CloseOpenBlock(u32 closingId)
{
    PadOpenBlock();
    m_tasksBegun.fetch_add(1, std::memory_order_release);
    WriteTaskId(closingId);
    CommitOpenBlock();
}

void RenderThread::CommitOpenBlock()
{
    // Noted before the commit, so the render thread finds it with the block.
    m_ledger.NoteBlockClosed(m_writeSerial, m_tasksBegun.load(std::memory_order_relaxed));
    EndCommand();
    m_blockStart = nullptr;
}

void RenderThread::ReserveBlock()
{
    // A block always fits an empty ring; a full one waits for room.
    BeginCommand(kBlockCommand, kBlockBytes);
    m_blockStart = Ring().WriteCursor();
    ++m_writeSerial;
}

u8* RenderThread::BeginTask(u32 id, u32 payloadBytes)
{
    if (m_started && !IsProducerThread())
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "Render task %u posted off the main thread: dropped",
                                       id);
        return Scratch(payloadBytes);
    }
    if (!m_started)
    {
        if (!m_loggedNotStarted)
        {
            m_loggedNotStarted = true;
            GameConsole::PrintWarningMessage(
                kChannelEngine, "Render task %u posted while the renderer is not running: dropped", id);
        }
        return Scratch(payloadBytes);
    }
    if (payloadBytes > kMaxTaskPayloadBytes)
    {
        GameConsole::PrintErrorMessage(kChannelEngine,
                                       "Render task %u of %u bytes can never fit a %u-byte block: dropped",
                                       id, payloadBytes, kBlockBytes);
        return Scratch(payloadBytes);
    }
    m_tasksBegun.fetch_add(1, std::memory_order_release);
    PadOpenBlock();
    if (Ring().WriteRemaining() < payloadBytes + kTaskOverheadBytes)
    {
        CloseOpenBlock(kRenderTaskEndBlock);
        ReserveBlock();
    }
    WriteTaskId(id);
    u8* cursor = Ring().WriteCursor();
    Ring().SkipWrite(payloadBytes);
    if (id == kRenderTaskDeferred)
        m_ledger.NoteDeferredCall(m_writeSerial, payloadBytes);
    return cursor;
}

void RenderThread::FlushTasks(bool wait)
{
    if (!m_started || !IsProducerThread() || (!wait && WrittenInOpenBlock() == 0))
        return;
    CloseOpenBlock(wait ? kRenderTaskEndBlockAndDrain : kRenderTaskEndBlock);
    if (wait)
        Flush();
    ReserveBlock();
}

bool RenderThread::Present(u64 argument)
{
    if (m_started && IsProducerThread())
    {
        ++m_framesPosted;
        RenderTaskWriter(BeginTask(kRenderTaskPresent, sizeof(argument))).Write(argument);
        FlushTasks(false);
    }
    return !IsDeviceResetRequested();
}

void RenderThread::WaitForRenderThread(u32 allowedFrames)
{
    if (!m_started || !IsProducerThread())
        return;
    FlushTasks(false);
    ProfilerScope idle(GetProfiler(), kCounterMainIdle);
    while (allowedFrames + m_framesWaited < m_framesPosted)
    {
        ++m_framesWaited;
        m_frameSemaphore.Wait();
    }
}

void RenderThread::ReleaseStep()
{
    if (Semaphore* step = StepSemaphore())
        step->Release();
}

void RenderThread::TakeStep()
{
    if (Semaphore* step = StepSemaphore())
        step->Wait();
}

void RenderThread::ProcessCommand(CommandBuffer& ring, u32 id)
{
    if (id == kBlockCommand)
        RunBlock(ring);
}

void RenderThread::RunBlock(CommandBuffer& ring)
{
    const u16 serial = ++m_readSerial;
    const u32 length = ring.ReadLength();
    RenderThreadClient* client = m_client.load(std::memory_order_acquire);
    for (;;)
    {
        if (client && client->IsLoadingScreenShown())
            client->LoadingScreenTick();
        u32 id = 0;
        const u32 consumed = length - ring.ReadRemaining();
        // A block always ends with its closing task; one that runs out
        // before it has nothing more to run.
        if (!ring.SkipRead(PaddingTo4(consumed)) || !ring.ReadValue(id))
            break;
        const TaskOutcome outcome = [&]
        {
            switch (id)
            {
            case kRenderTaskEndBlock:
                return TaskOutcome::EndBlock;
            case kRenderTaskEndBlockAndDrain:
                // Jobs stamped up to this task may run in the drain.
                m_tasksExecuted.fetch_add(1, std::memory_order_release);
                m_resourceQueue.DrainUntilEmpty();
                m_tasksExecuted.fetch_sub(1, std::memory_order_release);
                return TaskOutcome::EndBlock;
            case kRenderTaskPresent:
                EndFrame(ring);
                return TaskOutcome::Continue;
            case kRenderTaskFrameTiming:
                TakeFrameTiming(ring);
                return TaskOutcome::Continue;
            case kRenderTaskDeferred:
                RunDeferredCall(ring, serial);
                return TaskOutcome::Continue;
            case kRenderTaskObjectHook:
            {
                u64 bits = 0;
                ring.ReadValue(bits);
                if (auto* object = reinterpret_cast<VornexRendererObject*>(static_cast<uintptr_t>(bits)))
                    object->RenderThreadHook();
                return TaskOutcome::Continue;
            }
            case kRenderTaskJob:
            {
                u64 bits = 0;
                ring.ReadValue(bits);
                if (bits != 0)
                    VornexRendererResourceAccessJob::RunFromTaskStream(
                        reinterpret_cast<VornexRendererResourceAccessJob*>(static_cast<uintptr_t>(bits)));
                return TaskOutcome::Continue;
            }
            default:
                return RunTableTask(ring, id) ? TaskOutcome::Continue : TaskOutcome::Abandon;
            }
        }();
        if (outcome == TaskOutcome::Abandon)
        {
            AbandonBlock(id, serial);
            return;
        }
        m_previousTaskId = id;
        if (outcome == TaskOutcome::EndBlock)
            m_closingTasks.fetch_add(1, std::memory_order_relaxed);
        m_tasksExecuted.fetch_add(1, std::memory_order_release);
        if (outcome == TaskOutcome::EndBlock)
            break;
    }
    u32 closingCount = 0;
    m_ledger.FinishBlock(serial, closingCount);
}

void RenderThread::AbandonBlock(u32 id, u16 serial)
{
    m_previousTaskId = id;
    m_abandonedBlocks.fetch_add(1, std::memory_order_relaxed);
    // The tasks the rest of the block held count as executed, so that queue
    // jobs stamped behind them still run; the caller releases the block.
    u32 closingCount = 0;
    const u32 executed = m_tasksExecuted.fetch_add(1, std::memory_order_release) + 1;
    if (m_ledger.FinishBlock(serial, closingCount) && static_cast<i32>(closingCount - executed) > 0)
        m_tasksExecuted.store(closingCount, std::memory_order_release);
}

bool RenderThread::RunTableTask(CommandBuffer& ring, u32 id)
{
    const auto unknown = [&]
    {
        GameConsole::PrintErrorMessage(kChannelRenderer, "Unknown VR task: %u, previous: %u", id,
                                       m_previousTaskId);
        return false;
    };
    const u32 bytes = RenderTaskTable::PayloadBytes(id);
    if (bytes == RenderTaskTable::kUnlisted)
        return unknown();
    const bool variable = bytes == RenderTaskTable::kVariablePayload;
    const u32 span = variable ? ring.ReadRemaining() : bytes;
    if (span > ring.ReadRemaining())
        return unknown();
    RenderTaskReader reader(ring.ReadCursor(), span);
    if (!RenderTaskTable::Run(id, reader))
    {
        // Without a handler a fixed payload is skipped; a variable one
        // cannot be.
        return !variable && ring.SkipRead(bytes) ? true : unknown();
    }
    if (variable && reader.IsOverrun())
    {
        // A self-framed handler that ran out of block has lost its frame:
        // nothing behind it can be trusted.
        m_misreadTasks.fetch_add(1, std::memory_order_relaxed);
        GameConsole::PrintErrorMessage(kChannelEngine, "Render task %u read past the end of its block", id);
        return false;
    }
    if (!variable && (reader.IsOverrun() || reader.GetRemaining() != 0))
    {
        m_misreadTasks.fetch_add(1, std::memory_order_relaxed);
        GameConsole::PrintErrorMessage(kChannelEngine, "Render task %u read %u of its %u bytes", id,
                                       reader.GetOffset(), bytes);
    }
    ring.SkipRead(variable ? reader.GetOffset() : bytes);
    return true;
}

void RenderThread::RunDeferredCall(CommandBuffer& ring, u16 serial)
{
    u64 address = 0;
    u32 subCommand = 0;
    u32 payloadBytes = 0;
    const bool noted = m_ledger.TakeDeferredCall(serial, payloadBytes);
    if (!ring.ReadValue(address) || !ring.ReadValue(subCommand))
    {
        m_misreadTasks.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    // With the size its producer wrote, the call's own bytes are known
    // exactly, whatever its handler reads; without it (never in practice),
    // the handler is bounded by the block.
    const bool framed = noted && payloadBytes >= kDeferredCallHeaderBytes &&
                        payloadBytes - kDeferredCallHeaderBytes <= ring.ReadRemaining();
    const u32 span = framed ? payloadBytes - kDeferredCallHeaderBytes : ring.ReadRemaining();
    RenderTaskReader reader(ring.ReadCursor(), span);
    RenderDeferredHandler handler = nullptr;
    std::memcpy(&handler, &address, sizeof(handler));
    if (!handler)
    {
        m_misreadTasks.fetch_add(1, std::memory_order_relaxed);
        GameConsole::PrintErrorMessage(kChannelEngine, "Render task %u has no handler (%u bytes)",
                                       kRenderTaskDeferred, span);
    }
    else
    {
        handler(subCommand, reader);
        if (framed && (reader.IsOverrun() || reader.GetRemaining() != 0))
        {
            m_misreadTasks.fetch_add(1, std::memory_order_relaxed);
            GameConsole::PrintErrorMessage(kChannelEngine,
                                           "Render task %u sub-command %u read %u of its %u bytes",
                                           kRenderTaskDeferred, subCommand, reader.GetOffset(), span);
        }
    }
    ring.SkipRead(framed ? span : reader.GetOffset());
}

void RenderThread::EndFrame(CommandBuffer& ring)
{
    Profiler& profiler = GetProfiler();
    profiler.SetCounterValue(kCounterRenderRound, Time::ToMilliseconds(Time::Now() - m_lastEndOfFrame));
    u64 argument = 0;
    ring.ReadValue(argument);
    profiler.BeginCounter(kCounterD3DPresent);
    profiler.BeginCounter(kCounterGPUSync);
    RenderThreadClient* client = m_client.load(std::memory_order_acquire);
    const bool presented = client ? client->PresentFrame(argument) : true;
    profiler.EndCounter(kCounterGPUSync);
    if (!presented)
        SetDeviceResetRequested(true);
    profiler.EndCounter(kCounterD3DPresent);
    m_lastEndOfFrame = Time::Now();
    // Sequentially consistent: the frame's work is published before the main
    // thread may count it.
    m_framesPresented.fetch_add(1, std::memory_order_seq_cst);
    m_frameSemaphore.Release();
    m_resourceQueue.Drain(kSliceBudget, kPresentSliceSeconds);
}

void RenderThread::TakeFrameTiming(CommandBuffer& ring)
{
    i64 system = 0;
    i64 game = 0;
    i64 gameplay = 0;
    RenderFrameTiming timing;
    ring.ReadValue(system);
    ring.ReadValue(timing.systemStep);
    ring.ReadValue(game);
    ring.ReadValue(timing.gameStep);
    ring.ReadValue(gameplay);
    ring.ReadValue(timing.gameplayStep);
    ring.ReadValue(timing.flags);
    timing.systemClock = Time(system);
    timing.gameClock = Time(game);
    timing.gameplayClock = Time(gameplay);
    timing.systemSeconds = Time::ToSeconds(timing.systemClock);
    timing.gameSeconds = Time::ToSeconds(timing.gameClock);
    timing.gameplaySeconds = Time::ToSeconds(timing.gameplayClock);
    timing.frameDelta = timing.systemStep > 0.0f ? timing.systemStep : 0.0f;
    m_frameTiming = timing;
    RenderTaskTable::NotifyTimingListeners(m_frameTiming);
}

void RenderThread::Tick()
{
    // The thread may tick before its start command is read, and queued jobs
    // may already wait then: it knows itself from its first tick on.
    if (m_renderThreadId.load(std::memory_order_relaxed) == 0 && !m_exiting)
        m_renderThreadId.store(platform::CurrentThreadId(), std::memory_order_release);
    BaseThread::Tick();
    if (m_exiting)
        return;
    float secondsLeft = 0.0f;
    Semaphore* step = StepSemaphore();
    RenderThreadClient* client = m_client.load(std::memory_order_acquire);
    if (client && client->BeginLoadingWait(secondsLeft))
    {
        // Work that arrives before the next loading frame is due goes first.
        if (secondsLeft >= 0.0f && step->TryWaitFor(secondsLeft))
            step->Release();
        else
            client->DrawLoadingFrame();
        client->EndLoadingWait();
    }
    else if (secondsLeft > 0.0f)
    {
        if (step->TryWaitFor(secondsLeft))
            step->Release();
    }
    else if (EmptyPollCount() > kEmptyPollsBeforeSleep)
    {
        // Sleeps until a command or a queued job arrives; the count is given
        // back for whoever consumes it.
        TakeStep();
        ReleaseStep();
    }
    if (m_resourceQueue.HasPendingWork())
        m_resourceQueue.Drain(kSliceBudget, m_idleSliceSeconds.load(std::memory_order_relaxed));
}

RenderThread& GetRenderThread()
{
    static RenderThread thread;
    return thread;
}
