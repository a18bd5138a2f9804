// Loading-screen mode: the render thread keeps a loading screen animated
// while the main thread is busy, drawing a frame every 0.06 s between tasks
// and in its idle ticks.
#include "core/log/GameConsole.h"
#include "core/profiler/Profiler.h"
#include "core/profiler/ProfilerCounters.h"
#include "reflection/config/ProjectConfig.h"
#include "rendercore/RenderTaskStream.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/thread/RenderTaskTable.h"
#include "rendercore/thread/RenderThread.h"
#include "renderer/LoadingScreenView.h"
#include "renderer/VornexRenderer.h"

#include <algorithm>

namespace
{
// A loading frame counts as due this much before its interval is over.
constexpr float kLoadingFrameSlackSeconds = 0.001f;
// How long the idle loop waits before it asks a busy GPU again.
constexpr float kBusyGpuRetrySeconds = 0.001f;
// How long a new screen that fades in takes to become opaque.
constexpr float kLoadingFadeInSeconds = 0.3f;
// The render phase of the loading frame: the back buffer, cleared.
constexpr u32 kLoadingFramePhase = 23;
const Vector kOpaqueWhite(1.0f, 1.0f, 1.0f, 1.0f);
const Vector kClearWhite(1.0f, 1.0f, 1.0f, 0.0f);
} // namespace

void VornexRenderer::SetLoadingScreen(LoadingScreenView* screen, u8 firstOption, u8 secondOption)
{
    GameConsole::PrintMessage(kLogDefault, kChannelEngine, "VornexRenderer::SetLoadingScreen %s",
                              screen != nullptr ? "NOT NULL" : "NULL");
    m_mainLoadingScreenActive = screen != nullptr;
    if (!m_running)
        return;
    RenderThread& thread = GetRenderThread();
    RenderTaskWriter writer(
        thread.BeginTask(kRenderTaskSetLoadingScreen, RenderTaskWriter::kPointerBytes + 2));
    writer.WritePointer(screen);
    writer.Write(firstOption);
    writer.Write(secondOption);
    thread.FlushTasks(false);
}

void VornexRenderer::SetLoadingScreenTask(void* owner, RenderTaskReader& payload)
{
    auto* self = static_cast<VornexRenderer*>(owner);
    LoadingScreenView* screen = payload.ReadPointer<LoadingScreenView>();
    // The two option bytes travel with the task but change nothing here.
    payload.Read<u8>();
    payload.Read<u8>();
    self->_SetLoadingScreen(screen);
}

void VornexRenderer::_SetLoadingScreen(LoadingScreenView* screen)
{
    // The same screen again changes nothing; null only stops the frames and
    // leaves the last screen as it was.
    if (screen == m_loadingScreen)
        return;
    m_loadingScreen = screen;
    if (screen == nullptr)
        return;
    screen->RemoveAllLoadingActions();
    if (screen->FadesInWhenShown())
    {
        screen->SetLoadingColour(kClearWhite);
        screen->FadeLoadingColourTo(kOpaqueWhite, kLoadingFadeInSeconds);
    }
    else
    {
        screen->SetLoadingColour(kOpaqueWhite);
    }
    _DrawLoadingFrame();
}

void VornexRenderer::EnableLoadingScreenDrawing(bool enabled)
{
    std::lock_guard<std::recursive_mutex> lock(m_loadingScreenLock);
    m_loadingScreenDrawing = enabled;
}

bool VornexRenderer::IsLoadingFrameDue() const
{
    const float elapsed = Time::ToSeconds(Time::Now() - m_lastLoadingFrame);
    return elapsed + kLoadingFrameSlackSeconds >= kLoadingFrameInterval;
}

void VornexRenderer::_LoadingScreenTick()
{
    if (m_loadingScreen == nullptr || !m_renderTargetsReady || !IsLoadingFrameDue())
        return;
    // Between tasks the thread must not wait for a main thread that holds
    // the lock.
    std::unique_lock<std::recursive_mutex> lock(m_loadingScreenLock, std::try_to_lock);
    if (lock.owns_lock())
        _DrawLoadingFrame();
}

bool VornexRenderer::BeginLoadingWait(float& secondsLeft)
{
    if (m_loadingScreen == nullptr || m_resetInProgress || !m_renderTargetsReady)
        return false;
    // The main thread holds the lock for a moment (a new screen, the drawing
    // switch): the thread looks again shortly instead of sleeping until the
    // next command, which may never come while the main thread is busy.
    if (!m_loadingScreenLock.try_lock())
    {
        secondsLeft = kBusyGpuRetrySeconds;
        return false;
    }
    secondsLeft = kLoadingFrameInterval - Time::ToSeconds(Time::Now() - m_lastLoadingFrame);
    // A frame that is due while the GPU is still busy is tried again a
    // moment later, not in a spin of the idle loop.
    if (!m_device->IsGpuIdle())
        secondsLeft = std::max(secondsLeft, kBusyGpuRetrySeconds);
    return true;
}

void VornexRenderer::DrawLoadingFrame()
{
    _DrawLoadingFrame();
}

void VornexRenderer::EndLoadingWait()
{
    m_loadingScreenLock.unlock();
}

void VornexRenderer::_DrawLoadingFrame()
{
    // A loading frame never queues work behind a busy GPU.
    if (!m_device->IsGpuIdle())
        return;
    std::lock_guard<std::recursive_mutex> lock(m_loadingScreenLock);
    if (!m_loadingScreenDrawing || !m_renderTargetsReady)
        return;
    m_lastLoadingFrame = Time::Now();
    _BeginFrame(nullptr, false);
    LoadingScreenView* screen = m_loadingScreen;
    const Vector clear = screen != nullptr ? screen->GetLoadingClearColour() : Vector(0.0f, 0.0f, 0.0f, 0.0f);
    const float clearColour[4] = {clear.x, clear.y, clear.z, clear.w};
    m_device->BeginRenderPhase(kLoadingFramePhase, clearColour, 0);

    // The UI's virtual screen seen by an off-centre perspective whose near
    // plane is the screen, kept at its aspect inside the viewport (the
    // back buffer's letterbox).
    const float w = g_projectConfig.m_uiScreenWidth;
    const float h = g_projectConfig.m_uiScreenHeight;
    const float viewportWidth = static_cast<float>(m_renderSettings.letterboxWidth);
    const float viewportHeight = static_cast<float>(m_renderSettings.letterboxHeight);
    float f = (viewportWidth > 0.0f && h > 0.0f) ? viewportHeight * w / (viewportWidth * h) : 1.0f;
    float g = 1.0f;
    if (f > 1.0f)
    {
        g = 1.0f / f;
        f = 1.0f;
    }
    Matrix perspective;
    perspective.LoadPerspectiveOffCenterLH(-w * 0.5f, w * 0.5f, h * 0.5f, -h * 0.5f, w, 10.0f * w);
    Matrix scaling;
    scaling.LoadScale(Vector(f, g, 1.0f, 1.0f));
    Matrix projection;
    projection.Mul(scaling, perspective); // the perspective first
    Matrix view;
    view.LoadTranslation(-w * 0.5f, -h * 0.5f, w);
    _SetCameraMatrices(view, projection, Matrix::ONE);
    if (screen != nullptr)
    {
        screen->SetLoadingDrawParameters(view, projection, w, h, viewportWidth, viewportHeight, kOpaqueWhite);
        screen->DrawLoadingScreen();
    }

    m_device->EndRenderPhase(kLoadingFramePhase);
    _EndFrame();
    bool presented = true;
    {
        ProfilerScope sync(GetProfiler(), kCounterGPUSync);
        presented = m_device->Present(nullptr);
    }
    // Shown here: the next bare present clears its own frame again.
    m_frame.frameEnded = false;
    if (!presented)
        GetRenderThread().SetDeviceResetRequested(true);
}
