// The lifecycle of the graphics interface: the OpenGL context, the present
// parameters, the reset loop and the device-wide setters that sit directly
// on it (viewport, stencil reference, point size).
#include "core/log/GameConsole.h"
#include "platform/window/OpenGlLibrary.h"
#include "platform/window/Window.h"
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/DeviceStatusSource.h"
#include "rendercore/device/RenderingDeviceDirectXBase.h"
#include "rendercore/gl/GlCore.h"

#include <SDL.h>
#include <cstdint>

namespace
{
// What CreateDevice reports, with the codes of the original interface: no
// usable window to make a context on, and no OpenGL 3.3 core context with
// upper-left clip control on that window (D3DERR_NOTAVAILABLE).
constexpr u32 kLifecycleCreateInvalidCall = d3d::kErrorInvalidCall;
constexpr u32 kLifecycleCreateNotAvailable = 0x8876086Au;

// The reset loop's wait while the device is lost, and how many further
// attempts pass between two warnings about it.
constexpr u32 kLifecycleLostWaitMs = 50;
constexpr u32 kLifecycleLostQuietAttempts = 20;

OpenGlDeviceStatus g_lifecycleRealStatus;

bool LifecycleContextIsUsable()
{
    GLint major = 0;
    GLint minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    if (major < 3 || (major == 3 && minor < 3))
        return false;
    // The device's conventions (top row first, depth 0..1) rest on clip
    // control: core from 4.5, an extension before.
    return major > 4 || (major == 4 && minor >= 5) || SDL_GL_ExtensionSupported("GL_ARB_clip_control");
}

void LifecycleLogCooperativeLevel(u32 level)
{
    switch (level)
    {
    case d3d::kErrorDriverInternalError:
        GameConsole::PrintWarningMessage(kChannelRenderer, "TCL D3DERR_DRIVERINTERNALERROR");
        break;
    case d3d::kErrorDeviceLost:
        GameConsole::PrintWarningMessage(kChannelRenderer, "TCL D3DERR_DEVICELOST");
        break;
    case d3d::kErrorDeviceNotReset:
        GameConsole::PrintWarningMessage(kChannelRenderer, "TCL D3DERR_DEVICENOTRESET");
        break;
    default:
        GameConsole::PrintWarningMessage(kChannelRenderer, "TCL 0x%x", level);
        break;
    }
}

void LifecycleLogResetError(u32 result)
{
    switch (result)
    {
    case d3d::kErrorOutOfVideoMemory:
        GameConsole::PrintErrorMessage(kChannelRenderer, "Device::Reset error: D3DERR_OUTOFVIDEOMEMORY");
        break;
    case d3d::kErrorDriverInternalError:
        GameConsole::PrintErrorMessage(kChannelRenderer, "Device::Reset error: D3DERR_DRIVERINTERNALERROR");
        break;
    case d3d::kErrorInvalidCall:
        GameConsole::PrintErrorMessage(kChannelRenderer, "Device::Reset error: D3DERR_INVALIDCALL");
        break;
    case d3d::kErrorDeviceRemoved:
        GameConsole::PrintErrorMessage(kChannelRenderer, "Device::Reset error: D3DERR_DEVICEREMOVED");
        break;
    default:
        GameConsole::PrintErrorMessage(kChannelRenderer, "Device::Reset unknown error 0x%X", result);
        break;
    }
}

void LifecycleLogPresentParameters(const PresentParameters& p)
{
    // The window is printed as the low bits of its address, as the log has
    // always shown the window handle.
    const u32 window = static_cast<u32>(reinterpret_cast<uintptr_t>(p.hDeviceWindow));
    GameConsole::PrintErrorMessage(
        kChannelRenderer, "BackBufferWidth=%u, BackBufferHeight=%u, BackBufferFormat=%u, BackBufferCount=%u",
        p.BackBufferWidth, p.BackBufferHeight, p.BackBufferFormat, p.BackBufferCount);
    GameConsole::PrintErrorMessage(
        kChannelRenderer,
        "MultiSampleType=%u, MultiSampleQuality=%u, SwapEffect=%u, hDeviceWindow=%u, "
        "Windowed=%u, EnableAutoDepthStencil=%u",
        p.MultiSampleType, p.MultiSampleQuality, p.SwapEffect, window, p.Windowed, p.EnableAutoDepthStencil);
    GameConsole::PrintErrorMessage(kChannelRenderer,
                                   "AutoDepthStencilFormat=%u, Flags=%u, FullScreen_RefreshRateInHz=%u, "
                                   "PresentationInterval=%u",
                                   p.AutoDepthStencilFormat, p.Flags, p.FullScreen_RefreshRateInHz,
                                   p.PresentationInterval);
}
} // namespace

bool RenderingDeviceDirectXBase::CreateDevice(platform::Window* window)
{
    if (m_glContext != nullptr)
        return true;
    // The graphics interface itself: the OpenGL library, loaded with the
    // first OpenGL window and kept for the rest of the program.
    if (!platform::IsOpenGlLibraryLoaded())
    {
        GameConsole::PrintMessage(kLogSeverity5, kChannelEngine, "Direct3DCreate9 failed!");
        return false;
    }
    m_presentParameters = PresentParameters();

    SDL_Window* native = window != nullptr ? static_cast<SDL_Window*>(window->NativeHandle()) : nullptr;
    u32 failure = native == nullptr ? kLifecycleCreateInvalidCall : 0;
    SDL_GLContext context = nullptr;
    if (failure == 0)
    {
        // Current on this thread from here on: every GL call of the device
        // runs on the thread that created it.
        context = SDL_GL_CreateContext(native);
        if (context == nullptr || !LifecycleContextIsUsable())
            failure = kLifecycleCreateNotAvailable;
    }
    if (failure != 0)
    {
        if (context != nullptr)
        {
            SDL_GL_MakeCurrent(native, nullptr);
            SDL_GL_DeleteContext(context);
        }
        GameConsole::PrintMessage(kLogSeverity5, kChannelEngine, "CreateDevice failed! 0x%x", failure);
        return false;
    }
    m_glContext = context;
    m_contextWindow = window;

    // Rows top first and depth 0..1 in every framebuffer, as the renderer's
    // matrices and rectangles expect.
    glClipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE);
    SetTextureStageCount(kTextureStages);
    return true;
}

bool RenderingDeviceDirectXBase::HasDevice() const
{
    return m_glContext != nullptr;
}

void RenderingDeviceDirectXBase::SetDeviceStatusSource(DeviceStatusSource* source)
{
    m_statusSource = source;
}

DeviceStatusSource& RenderingDeviceDirectXBase::StatusSource() const
{
    return m_statusSource != nullptr ? *m_statusSource : g_lifecycleRealStatus;
}

void RenderingDeviceDirectXBase::SetPresentParameters(u32 width, u32 height, bool fullScreen,
                                                      platform::Window* window, u32 refreshRate, bool vsync)
{
    m_presentParameters.BackBufferWidth = width;
    m_presentParameters.BackBufferHeight = height;
    m_presentParameters.Windowed = fullScreen ? 0 : 1;
    if (window != nullptr)
        m_presentParameters.hDeviceWindow = window;
    m_presentParameters.FullScreen_RefreshRateInHz = fullScreen ? refreshRate : 0;
    m_presentParameters.PresentationInterval =
        vsync ? d3d::kPresentIntervalOne : d3d::kPresentIntervalImmediate;
}

void RenderingDeviceDirectXBase::ResetDevice(platform::Window* window)
{
    m_cachedCullMode = ~0u;
    m_cachedBlendMode = ~0u;
    DeviceStatusSource& status = StatusSource();
    u32 lostCountdown = 0;
    for (;;)
    {
        if (window != nullptr)
            m_presentParameters.hDeviceWindow = window;
        const PresentParameters parameters = m_presentParameters;
        LifecycleLogCooperativeLevel(status.TestCooperativeLevel());
        const u32 result = status.Reset(parameters);
        if (result == d3d::kResultOk)
        {
            // What presenting means in OpenGL: the swap interval. Full screen
            // is the window's, switched by the shell on the main thread; the
            // back-buffer size is taken by the next CreateRenderTargets.
            if (m_glContext != nullptr)
                SDL_GL_SetSwapInterval(parameters.PresentationInterval == d3d::kPresentIntervalOne ? 1 : 0);
            return;
        }
        if (result != d3d::kErrorDeviceLost)
        {
            LifecycleLogResetError(result);
            LifecycleLogPresentParameters(m_presentParameters);
            return;
        }
        // Lost: try again every 50 ms for as long as it lasts, with one
        // warning every 21 attempts.
        if (lostCountdown < 1)
        {
            GameConsole::PrintWarningMessage(kChannelRenderer, "D3DERR_DEVICELOST");
            lostCountdown = kLifecycleLostQuietAttempts;
        }
        else
        {
            --lostCountdown;
        }
        status.Sleep(kLifecycleLostWaitMs);
    }
}

void RenderingDeviceDirectXBase::DestroyDevice()
{
    if (m_glContext == nullptr)
    {
        PurgeUnusedStateObjects();
        return;
    }
    // The draw state's GL objects go while their context is still current,
    // and before the purge: the bound declaration holds a reference, and a
    // declaration kept past the context would hand its dead vertex array to
    // the next device.
    ReleaseDrawStateObjects();
    PurgeUnusedStateObjects();
    SDL_Window* native =
        m_contextWindow != nullptr ? static_cast<SDL_Window*>(m_contextWindow->NativeHandle()) : nullptr;
    SDL_GL_MakeCurrent(native, nullptr);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_glContext));
    m_glContext = nullptr;
    m_contextWindow = nullptr;
}

void RenderingDeviceDirectXBase::SetViewport(i32 x, i32 y, u32 width, u32 height, float minZ, float maxZ)
{
    if (m_glContext == nullptr)
        return;
    // Upper-left clip control: y counts from the top row, as given.
    glViewport(x, y, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
    glDepthRange(minZ, maxZ);
}

void RenderingDeviceDirectXBase::SetStencilRef(u32 value)
{
    m_stencilRef = value;
    if (m_glContext == nullptr)
        return;
    // GL sets the reference together with the function and the read mask:
    // keep what the depth-stencil state set for both faces.
    const GLenum faces[2][3] = {{GL_FRONT, GL_STENCIL_FUNC, GL_STENCIL_VALUE_MASK},
                                {GL_BACK, GL_STENCIL_BACK_FUNC, GL_STENCIL_BACK_VALUE_MASK}};
    for (const auto& face : faces)
    {
        GLint function = GL_ALWAYS;
        GLint readMask = 0xFF;
        glGetIntegerv(face[1], &function);
        glGetIntegerv(face[2], &readMask);
        glStencilFuncSeparate(face[0], static_cast<GLenum>(function), static_cast<GLint>(value),
                              static_cast<GLuint>(readMask));
    }
}

void RenderingDeviceDirectXBase::SetPointSize(float size)
{
    m_pointSize = size;
    // GL refuses sizes that are not positive; those keep the previous size.
    if (m_glContext != nullptr && size > 0.0f)
        glPointSize(size);
}
