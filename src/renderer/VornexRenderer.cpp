#include "renderer/VornexRenderer.h"

#include "core/log/GameConsole.h"
#include "platform/Clock.h"
#include "platform/Thread.h"
#include "rendercore/RenderTaskStream.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/thread/RenderFrameTiming.h"
#include "rendercore/thread/RenderTaskTable.h"
#include "rendercore/thread/RenderThread.h"
#include "renderer/RenderFrontEnd.h"
#include "renderer/ShaderManager.h"
#include "renderer/lighting/RendererLightWrapper.h"
#include "renderer/thread/ShadowCasterWalk.h"

#include <algorithm>

VornexRenderer::VornexRenderer() : VornexRenderer(std::make_unique<RenderingDeviceDirectXPC>()) {}

VornexRenderer::VornexRenderer(std::unique_ptr<RenderingDeviceDirectXPC> device) : m_device(std::move(device))
{
    // The render thread is built first, so that it is destroyed after this
    // object at exit and this destructor can still reach it.
    GetRenderThread();
}

VornexRenderer::~VornexRenderer()
{
    // The render thread may outlive this object; it must not call a client
    // that is gone.
    GetRenderThread().ClearClient(this);
}

void VornexRenderer::InvalidateCachedState()
{
    if (m_running)
        GetRenderThread().BeginTask(kRenderTaskInvalidateCachedState, 0);
}

void VornexRenderer::InvalidateCachedStateTask(void* owner, RenderTaskReader&)
{
    static_cast<VornexRenderer*>(owner)->m_ambientCubeStampValid = false;
}

void VornexRenderer::SetVisibleLayers(const u32* layerMask, u32 renderFlags)
{
    if (!m_running)
        return;
    u32 layers[8] = {~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u};
    if (layerMask != nullptr)
        std::copy(layerMask, layerMask + 8, layers);
    RenderTaskWriter writer(GetRenderThread().BeginTask(kRenderTaskSetVisibleLayers, sizeof(layers) + 4));
    writer.Write(layers, sizeof(layers));
    writer.Write(renderFlags);
}

void VornexRenderer::SetVisibleLayersTask(void* owner, RenderTaskReader& payload)
{
    auto* self = static_cast<VornexRenderer*>(owner);
    payload.Read(self->m_visibleLayers, sizeof(self->m_visibleLayers));
    self->m_renderFlags = payload.Read<u32>();
}

void VornexRenderer::AddLight(const RendererLightWrapper* light)
{
    if (!m_running || light == nullptr)
        return;
    RenderTaskWriter(GetRenderThread().BeginTask(kRenderTaskAddLight, RenderTaskWriter::kPointerBytes))
        .WritePointer(light);
}

void VornexRenderer::AddLightTask(void* owner, RenderTaskReader& payload)
{
    const RendererLightWrapper* light = payload.ReadPointer<const RendererLightWrapper>();
    if (light != nullptr)
        static_cast<VornexRenderer*>(owner)->_AddLight(&light->GetData());
}

void VornexRenderer::CreatePassStatesTask(void* owner, RenderTaskReader&)
{
    auto* self = static_cast<VornexRenderer*>(owner);
    self->_CreatePassStates();
    // The engine shaders exist only from here on (the shader manager starts
    // after the device): the "Simple" and hooked states that need them are
    // built again now instead of at the next reset.
    self->_CreatePipelineStateSets();
}

bool VornexRenderer::PresentFrame(u64)
{
    if (!m_devicePresents)
    {
        // Without a device nothing waits for the display.
        PaceToDisplayRefresh();
        return true;
    }
    RenderingDeviceDirectXPC& device = *m_device;
    // A frame drawn through its tasks (18 to 19) is shown as drawn; a present
    // posted without them shows a cleared frame.
    if (!m_frame.frameEnded)
    {
        RefreshAmbientCubeWhenChanged();
        device.BeginFrame(nullptr);
        device.ClearFrame(0.0f, 0.0f, 0.0f, 1.0f);
        device.EndFrame();
    }
    m_frame.frameEnded = false;
    // A failed present asks for a reset (the thread marks it); the main loop
    // then changes the device settings, which resets the device.
    const bool presented = device.Present(nullptr);
    // A synchronised swap that does not wait (a virtual display has no
    // refresh to wait for) would let the loop draw as fast as it can.
    if (kPresentWithVsync)
        PaceToDisplayRefresh();
    return presented;
}

void VornexRenderer::PaceToDisplayRefresh()
{
    // Holds each frame to the display's pace, so the main loop paced by
    // WaitForRenderThread does not spin. After a present that waited for the
    // refresh the next one is due about now, and nothing is slept.
    const i64 now = platform::ReadMonotonicClock();
    const i64 due = m_lastPresentTicks + kDisplayRefreshTicks;
    if (m_lastPresentTicks != 0 && now < due)
        platform::SleepMilliseconds(static_cast<u32>((due - now) / 10'000));
    m_lastPresentTicks = platform::ReadMonotonicClock();
}

void VornexRenderer::FlushTasks(bool wait)
{
    GetRenderThread().FlushTasks(wait);
}

bool VornexRenderer::Present(u64 argument)
{
    return GetRenderThread().Present(argument);
}

void VornexRenderer::WaitForRenderThread(u32 allowedFrames)
{
    GetRenderThread().WaitForRenderThread(allowedFrames);
}

void VornexRenderer::SetFrameTiming(Time systemClock, float systemStep, Time gameClock, float gameStep,
                                    Time gameplayClock, float gameplayStep, bool paused)
{
    if (!m_running)
        return;
    if (m_pendingTimeHook != nullptr)
        m_pendingTimeHook(systemClock, systemStep, gameClock);
    RenderTaskWriter writer(
        GetRenderThread().BeginTask(kRenderTaskFrameTiming, RenderFrameTiming::kPayloadBytes));
    writer.Write(systemClock.Ticks());
    writer.Write(systemStep);
    writer.Write(gameClock.Ticks());
    writer.Write(gameStep);
    writer.Write(gameplayClock.Ticks());
    writer.Write(gameplayStep);
    writer.Write(paused ? RenderFrameTiming::kPaused : 0u);
}

void VornexRenderer::CreatePassStates()
{
    if (!m_running)
        return;
    m_operating = true;
    GetRenderThread().BeginTask(kRenderTaskCreatePassStates, 0);
}

VornexRenderer& GetVornexRenderer()
{
    static VornexRenderer renderer;
    return renderer;
}
