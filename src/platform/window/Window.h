#pragma once
#include "platform/Types.h"
#include "platform/window/DisplayModes.h"
#include "platform/window/WindowEvent.h"
#include "platform/window/WindowRules.h"

namespace platform
{
enum class ShowCommand : u8
{
    Show,
    Hide,
    Minimise,
    Maximise,
    Restore,
};

// What the renderer will draw into the window with.
enum class WindowSurface : u8
{
    Plain,  // nothing: tests and tools
    OpenGL, // an OpenGL context can be made on the window (set its attributes first)
};

// What a switch to full screen did, for the caller's log and state.
struct FullScreenResult
{
    bool succeeded = false;
    // The display runs a mode set by this program; it goes back to the desktop mode
    // when the window leaves full screen, is minimised or is destroyed.
    bool modeChanged = false;
    // The wanted mode was refused; the window covers the desktop in its own mode.
    bool fellBack = false;
    i32 listIndex = -1;     // the wanted mode's entry in the display-mode list, or -1
    i32 changeStatus = 0;   // the refused mode change's status (when fellBack)
    i32 fallbackStatus = 0; // the refused fallback's status (when !succeeded)
    DisplayMode requested;  // the mode asked of the display: the list's depth, else 32
    DisplayMode used;       // the size and rate the display runs in now
    // Whether the window covers `used`. A display without a window manager
    // takes the request but leaves the window at its size: `windowWidth` x
    // `windowHeight` is then what the game has to draw into. A hidden window
    // takes the switch when shown, and counts as covering until then.
    bool covers = false;
    i32 windowWidth = 0;
    i32 windowHeight = 0;
};

// The size in pixels of the drawable behind `sdlWindow` (an SDL_Window) as
// the window system has it now, which is what a present fills: the X
// server's size of the window on X11 (see ReadX11WindowSize), SDL's drawable
// size elsewhere. Any thread, while the window exists; 0 x 0 without one.
void ReadDrawableSize(void* sdlWindow, i32& width, i32& height);

// The game's one top-level window. Every method is main-thread only. The window
// holds the video layer while it exists, so the display queries are cheap then.
class Window
{
public:
    Window() = default;
    ~Window(); // destroys the window; the desktop mode comes back
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // A hidden, borderless window of `width` x `height` client pixels at (x, y).
    // False, and DisplayError() says why, when no window can be made.
    bool Create(const char* title, i32 x, i32 y, i32 width, i32 height, WindowSurface surface);
    void Destroy();
    bool IsCreated() const { return m_window != nullptr; }

    void SetTitle(const char* utf8Title);
    // `rgba` holds width x height pixels, rows top-down, bytes red, green, blue,
    // alpha. Sizes outside 1..1024 are refused.
    bool SetIcon(const u8* rgba, u32 width, u32 height);

    void Show(ShowCommand command);
    // Raises the window and asks for the keyboard focus (the system may refuse).
    void Focus();
    bool HasFocus() const;
    bool IsMinimised() const;
    // Draws the user's attention: the caption and taskbar entry flash until
    // the window gets the focus. False when the window system cannot flash.
    bool Flash();

    // The client size as the window system has it now (on X11 the server's,
    // which a refused full-screen request leaves smaller than SDL's record).
    void GetClientSize(i32& width, i32& height) const;
    void GetPosition(i32& x, i32& y) const;
    // What the borders and caption add to the client size (0 when unknown).
    void GetFrameSize(i32& width, i32& height) const;
    // The outer rectangle, borders and caption included, in desktop pixels.
    WindowRect GetWindowRect() const;
    // Moves and sizes the window so that its outer rectangle is `rect`; a rectangle
    // that leaves no client area is ignored.
    void SetWindowRect(const WindowRect& rect);

    // A framed, resizable window, not on top, of `width` x `height` client pixels
    // clamped to the primary screen and centred on it. Leaves full screen first.
    // Returns the size used through the arguments.
    bool SwitchToWindowed(i32& width, i32& height);
    // Full screen in `wanted` (a mode the display offers, see FindClosestDisplayMode).
    // Asking for the desktop's own size and rate, or being refused the wanted mode,
    // covers the desktop in its own mode instead; only when that fails too is the
    // result a failure; a window the display leaves at its size (no window
    // manager to carry the request out) is no failure, the result says so. While
    // a changed mode is active, losing the focus minimises
    // the window and gives the display back to the desktop; restoring the window
    // sets the mode again.
    FullScreenResult SwitchToFullScreen(const DisplayMode& wanted, const DisplayMode& desktop,
                                        const DisplayModeList& modes);
    // Back to a normal window; the display gets its desktop mode back.
    bool LeaveFullScreen();
    bool IsFullScreen() const;

    // Keeps the pointer inside the client area (full screen) or lets it go. The
    // confinement holds whenever the window has the focus, until it is released.
    void ClipCursor(bool clip);
    bool IsCursorClipped() const;
    // Moves the pointer to client pixel (x, y).
    void WarpCursor(i32 x, i32 y);

    // Drains every pending event of the window system into `sink`, then a
    // pending stop request (platform/StopSignals.h) as a Close event. Returns
    // the number of window events delivered.
    u32 PumpEvents(WindowEventSink& sink);

    // The SDL_Window behind this window, for the renderer's context; null before
    // Create.
    void* NativeHandle() const { return m_window; }

private:
    // Whether the window covers the mode a full-screen switch put in `result`.
    void FillCoverage(FullScreenResult& result) const;

    void* m_window = nullptr;
    bool m_holdsVideo = false;
};
} // namespace platform
