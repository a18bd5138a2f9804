// The renderer's figures of the frame that the profiler's overlay shows.
#include "core/memory/Memory.h"
#include "core/profiler/Profiler.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/thread/RenderThread.h"
#include "renderer/VornexRenderer.h"
#include "renderer/screen/UIElementCounters.h"

// Publishes differences between this call and the previous one. Both stored times move on before
// the early return, so the calls made before the first present still set the base, and the first
// published frame does not include the whole start-up time.
void VornexRenderer::_UpdateFrameStatistics()
{
    const RenderThread& thread = GetRenderThread();
    const Time now = Time::Now();
    const Time elapsed = now - m_statisticsTime;
    m_statisticsTime = now;
    // The idle time is a running total, so the frame's share is a difference: a total of 500 ms on
    // the last call and 504 ms now gives 4 ms idle.
    const Time idle = thread.IdleTotal();
    const Time idleElapsed = idle - m_statisticsIdleTime;
    m_statisticsIdleTime = idle;
    // Before the first present the times measure start-up, not a frame.
    if (thread.FramesPresented() == 0)
        return;

    Profiler& profiler = GetProfiler();
    const float frameMilliseconds = Time::ToMilliseconds(elapsed);
    profiler.SetCounterValue(kCounterRenderIdle, Time::ToMilliseconds(idleElapsed));
    profiler.SetCounterValue(kCounterFrameTime, frameMilliseconds);
    profiler.SetCounterValue(kCounterFps, frameMilliseconds);
    profiler.SetCounterValue(kCounterDrawCalls, static_cast<float>(m_device->GetDrawCalls()));
    profiler.SetCounterValue(kCounterTriangles, static_cast<float>(m_device->GetPrimitivesDrawn()));
    profiler.SetCounterValue(kCounterUIInst, static_cast<float>(UIElementCounters::GetLiveCount()));
    profiler.SetMemoryFrameStats(MemGetLastFrameStats());
    MemResetFrameStats();
}
