#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/device/DeviceDrawObserver.h"

#include "core/log/GameConsole.h"
#include "platform/Clock.h"
#include "platform/Thread.h"
#include "platform/window/DisplayModes.h"
#include "platform/window/Window.h"
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/DeviceStatusSource.h"
#include "rendercore/device/DeviceSwapChain.h"
#include "rendercore/gl/GlCore.h"

#include <SDL.h>
#include <algorithm>
#include <atomic>

namespace
{
// Display modes the device lists: X8R8G8B8 (32 bits a pixel), at least this
// size.
constexpr u32 kPcModeBitsPerPixel = 32;
constexpr u32 kPcModeMinWidth = 800;
constexpr u32 kPcModeMinHeight = 450;
// Desktop refresh rates below this say "unknown" and are stored as 0.
constexpr u32 kPcLowestRefreshRate = 2;
// The shader options of a sampleable depth-stencil texture ("INTZ").
constexpr u32 kPcIntzOptionMask = 1;
// How long a present waits at most for the GPU to finish the frame before
// the last, and the pause between two polls.
constexpr i64 kPcFenceWaitTicks = platform::kClockFrequency / 10;
constexpr u32 kPcFencePollSleepMs = 1;

std::atomic<bool> g_pcForceNoDepthRead{false};
std::atomic<u32> g_pcDepthTextureOptionMask{0};

SDL_Window* PcNativeWindow(platform::Window* window)
{
    return window != nullptr ? static_cast<SDL_Window*>(window->NativeHandle()) : nullptr;
}
} // namespace

u32 GetDepthTextureOptionMask()
{
    return g_pcDepthTextureOptionMask.load(std::memory_order_acquire);
}

void RenderingDeviceDirectXPC::ForceNoDepthRead(bool force)
{
    g_pcForceNoDepthRead.store(force, std::memory_order_release);
}

RenderingDeviceDirectXPC::RenderingDeviceDirectXPC()
{
    SetShaderFamilyMask(3);
}

RenderingDeviceDirectXPC::~RenderingDeviceDirectXPC()
{
    // GL objects can only be deleted where the context is current; a device
    // left open elsewhere is dropped with its context by the driver.
    if (m_glContext != nullptr && SDL_GL_GetCurrentContext() == m_glContext)
        Shutdown();
}

// ---- Lifecycle ------------------------------------------------------------

bool RenderingDeviceDirectXPC::Init(platform::Window* window)
{
    // The desktop build of the original also started a vendor driver
    // interface here and ignored the result; OpenGL has nothing of the kind.
    if (!CreateDevice(window))
        return false;

    // The display queries run while the main thread waits for this start-up
    // (the renderer posts it and flushes with waiting), so the video layer is
    // not touched by two threads at once.
    platform::DisplayMode desktop;
    const bool desktopKnown = platform::ReadDesktopDisplayMode(desktop);
    m_desktopRefreshRate =
        desktopKnown && desktop.refreshRate >= kPcLowestRefreshRate ? desktop.refreshRate : 0;
    EnumerateDisplayModes();

    // A depth-stencil texture that shaders can sample is core OpenGL 3.3:
    // "INTZ" unless a test asks for none.
    if (g_pcForceNoDepthRead.load(std::memory_order_acquire))
    {
        m_depthReadMode = kDepthReadNone;
        m_depthTextureFormat = 0;
        g_pcDepthTextureOptionMask.store(0, std::memory_order_release);
    }
    else
    {
        m_depthReadMode = kDepthReadIntz;
        m_depthTextureFormat = d3d::kFormatIntz;
        g_pcDepthTextureOptionMask.store(kPcIntzOptionMask, std::memory_order_release);
    }
    // Render targets of different bit depths can be bound together.
    m_independentTargetBitDepths = true;
    return true;
}

void RenderingDeviceDirectXPC::ConfigurePresentation(platform::Window* window, u32 width, u32 height,
                                                     bool fullScreen, bool vsync, u32 refreshRate)
{
    if (width == 0 || height == 0)
        return;
    if (fullScreen && refreshRate == 0)
        refreshRate = m_desktopRefreshRate;
    SetPresentParameters(width, height, fullScreen, window, refreshRate, vsync);
}

void RenderingDeviceDirectXPC::Reset(platform::Window* window)
{
    ResetDevice(window);
    // The original also switched fixed-function lighting and vertex colours
    // off here; a core OpenGL context has neither.
}

void RenderingDeviceDirectXPC::Shutdown()
{
    if (!HasDevice())
        return;
    // A renderer that closes without releasing its targets first loses
    // nothing to the closed context.
    ReleaseRenderTargets();
    ReleaseFrameObjects();
    DestroyDevice();
    // The window layer keeps per-thread data (the current context, the last
    // error) for every thread that calls it, and frees it only for threads it
    // started itself: the render thread's goes with the device.
    SDL_TLSCleanup();
}

void RenderingDeviceDirectXPC::ReleaseFrameObjects()
{
    if (m_frameFramebuffer != 0)
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    m_frameFramebuffer = 0;
    m_frameFences.Release();
    m_gammaPresent.Release();
    m_backBuffer.Release();
}

u32 RenderingDeviceDirectXPC::GetBackBufferFramebuffer() const
{
    return m_backBuffer.Framebuffer();
}

// ---- Frame ----------------------------------------------------------------

void RenderingDeviceDirectXPC::BeginFrame(DeviceSwapChain* swapChain)
{
    if (swapChain != nullptr)
    {
        m_frameFramebuffer = swapChain->GetFramebuffer();
        m_frameBackBufferWidth = swapChain->GetWidth();
        m_frameBackBufferHeight = swapChain->GetHeight();
    }
    else
    {
        m_frameFramebuffer = m_backBuffer.Framebuffer();
        m_frameBackBufferWidth = m_backBuffer.Width();
        m_frameBackBufferHeight = m_backBuffer.Height();
    }
    if (HasDevice())
        glBindFramebuffer(GL_FRAMEBUFFER, m_frameFramebuffer);
    ResetDrawCounters();
}

void RenderingDeviceDirectXPC::EndFrame()
{
    if (!HasDevice())
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    m_frameFramebuffer = 0;
    m_frameFences.IssueCurrent();
}

bool RenderingDeviceDirectXPC::Present(DeviceSwapChain* swapChain)
{
    if (!HasDevice())
        return true;
    bool lost = false;
    if (swapChain != nullptr)
    {
        swapChain->Present(m_glContext, m_contextWindow);
    }
    else
    {
        PresentBackBuffer(PcNativeWindow(m_contextWindow));
        lost = StatusSource().Present() == d3d::kErrorDeviceLost;
    }

    // A swap of interval one that did not wait for the display is held back
    // to the display's refresh, as a Direct3D present of that interval is.
    m_presentPacer.Pace(m_desktopRefreshRate,
                        m_presentParameters.PresentationInterval == d3d::kPresentIntervalOne);

    // Wait for the frame before this one, so that the thread stays at most
    // about one frame ahead of the GPU; a fence that takes longer than 0.1 s
    // is given up on.
    const i64 presented = platform::ReadMonotonicClock();
    m_frameFences.SwitchToOther();
    bool flush = true;
    while (!m_frameFences.PollCurrent(flush))
    {
        flush = false;
        if (platform::ReadMonotonicClock() - presented >= kPcFenceWaitTicks)
            break;
        platform::SleepMilliseconds(kPcFencePollSleepMs);
    }
    return !lost;
}

bool RenderingDeviceDirectXPC::IsGpuIdle() const
{
    return !HasDevice() || m_frameFences.AllSignalled();
}

void RenderingDeviceDirectXPC::ClearFrame(float red, float green, float blue, float alpha)
{
    if (!HasDevice())
        return;
    if (m_drawObserver != nullptr)
    {
        const auto channel = [](float value)
        { return static_cast<u32>((value > 0.0f ? std::min(value, 1.0f) : 0.0f) * 255.0f + 0.5f); };
        m_drawObserver->OnClear(kClearTarget | kClearZBuffer | kClearStencil,
                                (channel(alpha) << 24) | (channel(red) << 16) | (channel(green) << 8) |
                                    channel(blue),
                                1.0f, 0, false);
    }
    GLboolean colourMask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    GLboolean depthMask = GL_TRUE;
    GLint frontStencilMask = 0xFF;
    GLint backStencilMask = 0xFF;
    glGetBooleanv(GL_COLOR_WRITEMASK, colourMask);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    glGetIntegerv(GL_STENCIL_WRITEMASK, &frontStencilMask);
    glGetIntegerv(GL_STENCIL_BACK_WRITEMASK, &backStencilMask);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    if (scissor)
        glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(red, green, blue, alpha);
    glClearDepth(1.0);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glColorMask(colourMask[0], colourMask[1], colourMask[2], colourMask[3]);
    glDepthMask(depthMask);
    glStencilMaskSeparate(GL_FRONT, static_cast<GLuint>(frontStencilMask));
    glStencilMaskSeparate(GL_BACK, static_cast<GLuint>(backStencilMask));
    if (scissor)
        glEnable(GL_SCISSOR_TEST);
}

// ---- Display modes --------------------------------------------------------

void RenderingDeviceDirectXPC::EnumerateDisplayModes()
{
    ClearDisplayModes();
    platform::DisplayModeList display;
    const platform::DisplayModeList* modes = m_displayModeSource;
    if (modes == nullptr)
    {
        platform::EnumeratePrimaryDisplayModes(display);
        modes = &display;
    }
    for (u32 i = 0; i < modes->Count(); ++i)
    {
        const platform::DisplayMode& mode = (*modes)[i];
        if (mode.bitsPerPixel != kPcModeBitsPerPixel || mode.width < kPcModeMinWidth ||
            mode.height < kPcModeMinHeight)
            continue;
        InsertDisplayMode({mode.width, mode.height, mode.refreshRate});
    }
}

void RenderingDeviceDirectXPC::SnapToDisplayMode(u32& width, u32& height, bool enabled)
{
    if (enabled)
        FindClosestDisplayMode(width, height, nullptr);
}

// ---- Viewport and small setters --------------------------------------------

void RenderingDeviceDirectXPC::SetViewport(i32 x, i32 y, u32 width, u32 height, float minZ, float maxZ)
{
    const FrameConfiguration& frame = GetFrameConfiguration();
    if (frame.letterboxOn != 0 && width == frame.backBufferWidth && height == frame.backBufferHeight)
    {
        // The full back buffer shrinks to the letterbox, by the offsets on
        // both sides (never below nothing).
        const i64 shrunkWidth = static_cast<i64>(width) - 2 * static_cast<i64>(frame.letterboxX);
        const i64 shrunkHeight = static_cast<i64>(height) - 2 * static_cast<i64>(frame.letterboxY);
        x += frame.letterboxX;
        y += frame.letterboxY;
        width = static_cast<u32>(std::max<i64>(shrunkWidth, 0));
        height = static_cast<u32>(std::max<i64>(shrunkHeight, 0));
        StoreViewport(x, y, width, height);
    }
    RenderingDeviceDirectXBase::SetViewport(x, y, width, height, minZ, maxZ);
}

void RenderingDeviceDirectXPC::ClearStencil()
{
    if (m_drawObserver != nullptr)
        m_drawObserver->OnClearStencil();
    if (!HasDevice())
        return;
    // The stencil write mask also masks clears: open it for the clear and
    // give each face its mask back.
    GLint frontMask = 0xFF;
    GLint backMask = 0xFF;
    glGetIntegerv(GL_STENCIL_WRITEMASK, &frontMask);
    glGetIntegerv(GL_STENCIL_BACK_WRITEMASK, &backMask);
    glStencilMask(0xFF);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glStencilMaskSeparate(GL_FRONT, static_cast<GLuint>(frontMask));
    glStencilMaskSeparate(GL_BACK, static_cast<GLuint>(backMask));
}

void RenderingDeviceDirectXPC::SetScissorTest(bool enabled)
{
    if (m_drawObserver != nullptr)
        m_drawObserver->OnScissorTest(enabled);
    if (!HasDevice())
        return;
    if (enabled)
        glEnable(GL_SCISSOR_TEST);
    else
        glDisable(GL_SCISSOR_TEST);
}

void RenderingDeviceDirectXPC::SetScissorRect(i32 left, i32 top, i32 right, i32 bottom)
{
    if (m_drawObserver != nullptr)
        m_drawObserver->OnScissorRect(left, top, right, bottom);
    if (!HasDevice())
        return;
    // Rows count from the top in the device's framebuffers, as the
    // rectangle does; an inverted rectangle scissors everything away.
    const i64 width = std::max<i64>(static_cast<i64>(right) - left, 0);
    const i64 height = std::max<i64>(static_cast<i64>(bottom) - top, 0);
    glScissor(left, top, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
}
