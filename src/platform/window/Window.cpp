/*
 * Wraps a single SDL window: its lifetime, its geometry, the switches between windowed and full
 * screen, and the event pump. Create takes a hold on the video subsystem before it makes the
 * window, and Destroy gives the two back in reverse order, with m_holdsVideo recording the hold.
 * Focus, full screen, minimised and pointer-grab state is not cached but read from SDL's window
 * flags at each call. Sizes come from the X11 helper when it has an answer and from SDL otherwise.
 * The public methods check for a missing window themselves, so calling them before Create or after
 * Destroy does nothing or gives a neutral result.
 */
#include "platform/window/Window.h"

#include "platform/StopSignals.h"
#include "platform/window/OpenGlLibrary.h"
#include "platform/window/RgbaSurface.h"
#include "platform/window/SdlEventTranslation.h"
#include "platform/window/VideoSubsystem.h"
#include "platform/window/WindowRules.h"
#include "platform/window/X11WindowSize.h"

#include <SDL.h>

namespace platform
{
namespace
{
constexpr u32 kMaxIconSide = 1024;
constexpr u32 kDefaultBitsPerPixel = 32;

// The header keeps the handle as void* so that its users need not include SDL. The cast is valid
// only for pointers that came from SDL_CreateWindow.
SDL_Window* Sdl(void* window)
{
    return static_cast<SDL_Window*>(window);
}

// What a context made on an OpenGL window gets: OpenGL 3.3 core, double
// buffered. The renderer draws into framebuffer objects of its own and only
// copies the finished picture to the window, so the window's own buffer needs
// neither depth nor stencil. SDL reads these when the window is created.
bool SetWindowOpenGlAttributes()
{
    // Clears whatever attributes were set earlier, so the outcome does not depend on previous
    // windows. SDL accepts attributes only once its video subsystem runs, which is why Create
    // starts that first.
    SDL_GL_ResetAttributes();
    return SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3) == 0 &&
           SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3) == 0 &&
           SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE) == 0 &&
           SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1) == 0 &&
           SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0) == 0 && SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0) == 0;
}
} // namespace

Window::~Window()
{
    Destroy();
}

bool Window::Create(const char* title, i32 x, i32 y, i32 width, i32 height, WindowSurface surface)
{
    // A second call keeps the existing window and ignores the new arguments, yet reports success.
    if (m_window != nullptr)
        return true;
    if (width <= 0 || height <= 0)
    {
        SDL_SetError("window size %dx%d is empty", width, height);
        return false;
    }
    if (!StartVideoSubsystem())
        return false;
    // Set only after the start succeeded. Each failure below must stop the subsystem and clear
    // this again, or Destroy would release the hold a second time.
    m_holdsVideo = true;
    u32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS;
    if (surface == WindowSurface::OpenGL)
    {
        // Both steps have to come before SDL_CreateWindow, which uses the loaded library and the
        // attributes to choose the window's pixel format.
        if (!LoadOpenGlLibraryForProgram() || !SetWindowOpenGlAttributes())
        {
            StopVideoSubsystem();
            m_holdsVideo = false;
            return false;
        }
        flags |= SDL_WINDOW_OPENGL;
    }
    m_window = SDL_CreateWindow(title != nullptr ? title : "", x, y, width, height, flags);
    if (m_window == nullptr)
    {
        StopVideoSubsystem();
        m_holdsVideo = false;
        return false;
    }
    // Asks SDL for text input events in addition to key events.
    SDL_StartTextInput();
    return true;
}

// May be called repeatedly: each part is reset once released, so the destructor finds nothing to
// do after an explicit call. The window goes first because it belongs to the video subsystem.
void Window::Destroy()
{
    if (m_window != nullptr)
    {
        SDL_DestroyWindow(Sdl(m_window));
        m_window = nullptr;
    }
    if (m_holdsVideo)
    {
        StopVideoSubsystem();
        m_holdsVideo = false;
    }
}

void Window::SetTitle(const char* utf8Title)
{
    if (m_window != nullptr)
        SDL_SetWindowTitle(Sdl(m_window), utf8Title != nullptr ? utf8Title : "");
}

bool Window::SetIcon(const u8* rgba, u32 width, u32 height)
{
    if (m_window == nullptr || rgba == nullptr || width == 0 || height == 0 || width > kMaxIconSide ||
        height > kMaxIconSide)
    {
        SDL_SetError("icon of %ux%u refused", width, height);
        return false;
    }
    SDL_Surface* surface = CreateRgbaSurface(rgba, width, height);
    if (surface == nullptr)
        return false;
    SDL_SetWindowIcon(Sdl(m_window), surface);
    // SDL keeps its own copy of the icon, so the surface can be freed at once.
    SDL_FreeSurface(surface);
    return true;
}

void Window::Show(ShowCommand command)
{
    if (m_window == nullptr)
        return;
    SDL_Window* window = Sdl(m_window);
    switch (command)
    {
    case ShowCommand::Show:
        SDL_ShowWindow(window);
        break;
    case ShowCommand::Hide:
        SDL_HideWindow(window);
        break;
    case ShowCommand::Minimise:
        SDL_MinimizeWindow(window);
        break;
    case ShowCommand::Maximise:
        // Create leaves the window hidden, so Maximise and Restore show it before they change its
        // state.
        SDL_ShowWindow(window);
        SDL_MaximizeWindow(window);
        break;
    case ShowCommand::Restore:
        SDL_ShowWindow(window);
        SDL_RestoreWindow(window);
        break;
    }
}

void Window::Focus()
{
    if (m_window == nullptr)
        return;
    SDL_RaiseWindow(Sdl(m_window));
    SDL_SetWindowInputFocus(Sdl(m_window));
}

bool Window::HasFocus() const
{
    return m_window != nullptr && (SDL_GetWindowFlags(Sdl(m_window)) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

bool Window::Flash()
{
    return m_window != nullptr && SDL_FlashWindow(Sdl(m_window), SDL_FLASH_UNTIL_FOCUSED) == 0;
}

bool Window::IsMinimised() const
{
    return m_window != nullptr && (SDL_GetWindowFlags(Sdl(m_window)) & SDL_WINDOW_MINIMIZED) != 0;
}

void ReadDrawableSize(void* sdlWindow, i32& width, i32& height)
{
    // Zeroed up front so that a null window reports 0 x 0.
    width = 0;
    height = 0;
    if (sdlWindow == nullptr || ReadX11WindowSize(sdlWindow, width, height))
        return;
    int w = 0;
    int h = 0;
    // Asks for the drawable in pixels, which on a high-DPI display can be larger than the window
    // size that GetClientSize gets from SDL.
    SDL_GL_GetDrawableSize(Sdl(sdlWindow), &w, &h);
    width = w;
    height = h;
}

void Window::GetClientSize(i32& width, i32& height) const
{
    width = 0;
    height = 0;
    if (m_window == nullptr || ReadX11WindowSize(m_window, width, height))
        return;
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(Sdl(m_window), &w, &h);
    width = w;
    height = h;
}

// The caller must have a window and must have filled `result.used` first, as the comparison is
// made against it. With a used mode of 1920 x 1080 and a window still at 1280 x 720, covers
// becomes false and the result carries 1280 x 720.
void Window::FillCoverage(FullScreenResult& result) const
{
    // A hidden window takes the switch when it is shown: it cannot be judged
    // yet, and counts as covering until its size says otherwise.
    if ((SDL_GetWindowFlags(Sdl(m_window)) & SDL_WINDOW_HIDDEN) != 0)
    {
        result.covers = true;
        result.windowWidth = static_cast<i32>(result.used.width);
        result.windowHeight = static_cast<i32>(result.used.height);
        return;
    }
    GetClientSize(result.windowWidth, result.windowHeight);
    result.covers = result.windowWidth == static_cast<i32>(result.used.width) &&
                    result.windowHeight == static_cast<i32>(result.used.height);
}

void Window::GetPosition(i32& x, i32& y) const
{
    int left = 0;
    int top = 0;
    if (m_window != nullptr)
        SDL_GetWindowPosition(Sdl(m_window), &left, &top);
    x = left;
    y = top;
}

void Window::GetFrameSize(i32& width, i32& height) const
{
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    if (m_window == nullptr || SDL_GetWindowBordersSize(Sdl(m_window), &top, &left, &bottom, &right) != 0)
    {
        width = 0;
        height = 0;
        return;
    }
    width = left + right;
    height = top + bottom;
}

// SDL's position is that of the client area, so the borders are added around it. A client area of
// 800 x 600 at (100, 130) with borders of 30 on top and 1 elsewhere gives left 99, top 100, right
// 901, bottom 731.
WindowRect Window::GetWindowRect() const
{
    WindowRect rect;
    if (m_window == nullptr)
        return rect;
    i32 x = 0, y = 0, width = 0, height = 0;
    GetPosition(x, y);
    GetClientSize(width, height);
    int top = 0, left = 0, bottom = 0, right = 0;
    // Unknown borders count as 0, which makes the outer rectangle equal to the client area.
    if (SDL_GetWindowBordersSize(Sdl(m_window), &top, &left, &bottom, &right) != 0)
        top = left = bottom = right = 0;
    rect.left = x - left;
    rect.top = y - top;
    rect.right = x + width + right;
    rect.bottom = y + height + bottom;
    return rect;
}

// The inverse of GetWindowRect: it takes the borders off the size and moves the origin inwards by
// the left and top ones.
void Window::SetWindowRect(const WindowRect& rect)
{
    if (m_window == nullptr)
        return;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(Sdl(m_window), &top, &left, &bottom, &right) != 0)
        top = left = bottom = right = 0;
    const i32 width = rect.Width() - left - right;
    const i32 height = rect.Height() - top - bottom;
    if (width <= 0 || height <= 0)
        return;
    SDL_SetWindowSize(Sdl(m_window), width, height);
    SDL_SetWindowPosition(Sdl(m_window), rect.left + left, rect.top + top);
}

bool Window::SwitchToWindowed(i32& width, i32& height)
{
    if (m_window == nullptr)
        return false;
    SDL_Window* window = Sdl(m_window);
    SDL_DisplayMode desktop;
    // Asks for the desktop mode rather than the current one, since a full-screen switch may have
    // the display in a smaller mode. Display 0 is the primary one.
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0)
        return false;
    // Written through the references, so the caller sees the clamped size even when leaving full
    // screen fails below.
    ClampWindowedSize(width, height, desktop.w, desktop.h);
    // Full screen has to end first: SDL does not change the border or the resizable state of a
    // full-screen window.
    if (IsFullScreen() && SDL_SetWindowFullscreen(window, 0) != 0)
        return false;
    SDL_SetWindowAlwaysOnTop(window, SDL_FALSE);
    SDL_SetWindowBordered(window, SDL_TRUE);
    SDL_SetWindowResizable(window, SDL_TRUE);
    SDL_SetWindowSize(window, width, height);
    // Set after the size, because SDL centres the window using the size it has at that moment.
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED_DISPLAY(0), SDL_WINDOWPOS_CENTERED_DISPLAY(0));
    return true;
}

// Works in up to two attempts: first the wanted mode, if it differs from the desktop's, then the
// desktop's own mode. The result is filled in along the way, so on failure it still tells which
// attempts were made and with what status.
FullScreenResult Window::SwitchToFullScreen(const DisplayMode& wanted, const DisplayMode& desktop,
                                            const DisplayModeList& modes)
{
    FullScreenResult result;
    // Looked up before the window test, so the index is reported even without a window. It does
    // not decide whether the mode is tried.
    result.listIndex = modes.Find(wanted.width, wanted.height, wanted.refreshRate);
    if (m_window == nullptr)
    {
        result.fallbackStatus = -1;
        return result;
    }
    SDL_Window* window = Sdl(m_window);
    SDL_SetWindowBordered(window, SDL_FALSE);
    SDL_SetWindowResizable(window, SDL_FALSE);

    if (!wanted.SameTriple(desktop))
    {
        result.requested = wanted;
        // The sign test must come before the cast: -1 as an unsigned index would be 4294967295.
        result.requested.bitsPerPixel = result.listIndex >= 0
                                            ? modes[static_cast<u32>(result.listIndex)].bitsPerPixel
                                            : kDefaultBitsPerPixel;
        // The pixel format stays 0, which leaves its choice to SDL.
        SDL_DisplayMode mode = {};
        mode.w = static_cast<int>(wanted.width);
        mode.h = static_cast<int>(wanted.height);
        mode.refresh_rate = static_cast<int>(wanted.refreshRate);
        // Stores the mode in the window; the switch to SDL_WINDOW_FULLSCREEN then applies it, so
        // the order matters.
        int status = SDL_SetWindowDisplayMode(window, &mode);
        if (status == 0)
            status = SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN);
        if (status == 0)
        {
            result.succeeded = true;
            result.modeChanged = true;
            // Has to precede FillCoverage, which compares the window with `used`.
            result.used = result.requested;
            SDL_SetWindowAlwaysOnTop(window, SDL_TRUE);
            FillCoverage(result);
            return result;
        }
        // Holds the status of whichever of the two calls failed, and control goes on to the
        // desktop attempt.
        result.fellBack = true;
        result.changeStatus = status;
    }

    // The desktop in its own mode: no mode change to undo later.
    const int status = SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (status != 0)
    {
        // changeStatus keeps its own value, so a caller can tell the refused mode from the refused
        // fallback.
        result.fallbackStatus = status;
        return result;
    }
    result.succeeded = true;
    // modeChanged stays false here, and when the desktop mode was what the caller wanted, fellBack
    // does too.
    result.used = desktop;
    SDL_SetWindowAlwaysOnTop(window, SDL_TRUE);
    FillCoverage(result);
    return result;
}

bool Window::LeaveFullScreen()
{
    if (m_window == nullptr)
        return false;
    // A window that is already windowed counts as success. Frame, size and position are left as
    // they are; SwitchToWindowed sets those.
    if (!IsFullScreen())
        return true;
    SDL_SetWindowAlwaysOnTop(Sdl(m_window), SDL_FALSE);
    return SDL_SetWindowFullscreen(Sdl(m_window), 0) == 0;
}

bool Window::IsFullScreen() const
{
    // SDL's desktop full-screen flag contains the SDL_WINDOW_FULLSCREEN bit, so this one test
    // recognises both kinds of full screen.
    return m_window != nullptr && (SDL_GetWindowFlags(Sdl(m_window)) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::ClipCursor(bool clip)
{
    if (m_window != nullptr)
        SDL_SetWindowMouseGrab(Sdl(m_window), clip ? SDL_TRUE : SDL_FALSE);
}

bool Window::IsCursorClipped() const
{
    return m_window != nullptr && (SDL_GetWindowFlags(Sdl(m_window)) & SDL_WINDOW_MOUSE_GRABBED) != 0;
}

void Window::WarpCursor(i32 x, i32 y)
{
    if (m_window != nullptr)
        SDL_WarpMouseInWindow(Sdl(m_window), x, y);
}

// Returns without a window before touching the queue or the stop request, so both stay pending
// until one exists.
u32 Window::PumpEvents(WindowEventSink& sink)
{
    if (m_window == nullptr)
        return 0;
    EventTranslationContext context;
    context.windowId = SDL_GetWindowID(Sdl(m_window));
    u32 delivered = 0;
    SDL_Event event;
    // The sink runs inside this loop. Should it destroy the window, the remaining events are
    // translated with a client size of 0 x 0, as GetClientSize checks the handle itself.
    while (SDL_PollEvent(&event) != 0)
    {
        // A size event earlier in the batch may have changed where touches land.
        GetClientSize(context.clientWidth, context.clientHeight);
        delivered += TranslateSdlEvent(event, context, sink);
    }
    // A stop signal (SIGTERM, SIGINT) asks for the orderly close, as the
    // window's close button does; taking it here tells the signal watchdog
    // that the main loop answered.
    if (TakeStopRequest())
    {
        // Sent after the queued events and even when there were none; its timeMs stays 0 because
        // no SDL event stands behind it.
        WindowEvent close;
        close.kind = WindowEventKind::Close;
        sink.OnWindowEvent(close);
        ++delivered;
    }
    return delivered;
}
} // namespace platform
