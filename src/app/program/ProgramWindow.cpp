/*
 * Runs the game's window: starts it together with the engine, turns window events into game calls
 * and state changes, and works through the main loop one pass at a time. CreateWindowAndInitEngine
 * comes first; each RunLoopPass then pumps events into OnWindowEvent, serves the game's mode and
 * size requests, handles focus, updates and draws. m_fullScreenWanted is the goal and
 * m_fullScreenActive the state reached; ApplyWindowSize moves the second towards the first, and
 * the resulting size has to reach the game and the renderer's device. A user's size change takes a
 * slower path: it starts a deadline, and FinishSettling corrects and applies the size once that
 * has passed. m_programmaticResize marks the program's own changes, which skip the wait.
 */
#include "app/program/ProgramWindow.h"

#include "app/config/GameConfig.h"
#include "app/config/StartupState.h"
#include "app/engine/VornexEngine.h"
#include "app/game/Game.h"
#include "core/log/GameConsole.h"
#include "platform/Clock.h"
#include "platform/Thread.h"
#include "reflection/config/ProjectConfig.h"
#include "renderer/PathDebugGeometry.h"
#include "renderer/VornexRenderer.h"

#include <cstdio>

namespace
{
constexpr u32 kVirtualKeyReturn = 13;
constexpr i64 kTouchMouseQuietTicks = 3'000'000; // 0.3 s at 10 MHz
constexpr u32 kInactiveSleepMs = 30;
constexpr u32 kInactiveDeepSleepMs = 150;
constexpr u32 kIconSize = 32;

// The window icon: a dark roof over a lit window, drawn here so that no
// binary resource is needed.
void MakeIcon(u8* rgba)
{
    for (u32 y = 0; y < kIconSize; ++y)
    {
        for (u32 x = 0; x < kIconSize; ++x)
        {
            u8* p = rgba + (y * kIconSize + x) * 4;
            const i32 dx = static_cast<i32>(x) - 16;
            // The roof widens by one pixel on each side per row: row 0 covers x 14 to 18, row 13
            // covers x 1 to 31.
            const bool roof = y < 14 && (dx < 0 ? -dx : dx) <= static_cast<i32>(y) + 2;
            const bool wall = y >= 14 && x >= 5 && x < 27;
            const bool light = y >= 18 && y < 25 && x >= 12 && x < 20;
            // The light lies wholly inside the wall, so the wall test alone makes it opaque.
            // Pixels outside the house still get the wall's colour, but with alpha 0.
            p[0] = light ? 250 : roof ? 90 : 60;
            p[1] = light ? 200 : roof ? 40 : 55;
            p[2] = light ? 90 : roof ? 30 : 50;
            p[3] = (roof || wall) ? 255 : 0;
        }
    }
}

// The edge a user's resize counts as: the right one when only the width
// changed, the bottom one when only the height did, else their corner.
u32 DraggedEdge(i32 width, i32 height, i32 lastWidth, i32 lastHeight)
{
    const bool widthChanged = width != lastWidth;
    const bool heightChanged = height != lastHeight;
    if (widthChanged && !heightChanged)
        return platform::kSizingRight;
    if (heightChanged && !widthChanged)
        return platform::kSizingBottom;
    // Also the answer when neither side changed.
    return platform::kSizingBottomRight;
}

void LogLine(StartupLog& log, const char* line)
{
    log.WriteLine(line);
}
} // namespace

void ProgramWindow::KeepWindowAspect(platform::WindowRect& rect, u32 edge, i32 frameWidth, i32 frameHeight,
                                     i32 screenWidth, i32 screenHeight)
{
    platform::KeepWindowAspect(rect, edge, frameWidth, frameHeight, screenWidth, screenHeight,
                               g_projectConfig.GetTargetAspectRatio());
}

void ProgramWindow::LogDisplayModes(const platform::DisplayModeList& modes)
{
    for (u32 i = 0; i < modes.Count(); ++i)
    {
        const platform::DisplayMode& mode = modes[i];
        GameConsole::PrintMessage(kLogSuccess, kChannelEngine, "[%u] %u x %u (%u Hz) %u", i, mode.width,
                                  mode.height, mode.refreshRate, mode.bitsPerPixel);
    }
}

bool ProgramWindow::CreateWindowAndInitEngine(const char* title, GameDelegate* gameDelegate, bool loadScripts)
{
    m_startFailure.clear();
    LogLine(m_log, "enum settings");
    // Failure here is not fatal: start-up goes on, and CorrectToAspect reads the mode again if its
    // width or height is still 0.
    if (!platform::ReadDesktopDisplayMode(m_desktopMode))
        GameConsole::PrintWarningMessage(kChannelEngine, "Cannot read the desktop display mode: %s",
                                         platform::DisplayError());

    LogLine(m_log, "create window");
    if (!m_window.Create("???", 100, 100, 800, 480, platform::WindowSurface::OpenGL))
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "Window: %s", platform::DisplayError());
        m_startFailure = std::string("cannot create the window: ") + platform::DisplayError();
        LogLine(m_log, "creating window failed");
        return false;
    }
    // Static, so the 4096 bytes (32 x 32 x 4) stay off the stack and remain valid after this
    // method returns.
    static u8 icon[kIconSize * kIconSize * 4];
    MakeIcon(icon);
    m_window.SetIcon(icon, kIconSize, kIconSize);

    // The list has to be filled before the engine gets a pointer to it below. It is a member, so
    // the pointer holds as long as this object does.
    platform::EnumeratePrimaryDisplayModes(m_modes);

    LogLine(m_log, "initializing engine");
    m_engine.SetDisplayModes(&m_modes);
    // Registered before Init, so that settings computed from here on already reach the game. The
    // destructor takes the callback back.
    GetVornexRenderer().SetSettingsComputedCallback(&ProgramWindow::OnRendererSettingsComputed, this);
    if (!m_engine.Init(&m_window, title, "Game.Config", &g_gameConfig, loadScripts, gameDelegate))
    {
        m_startFailure =
            m_engine.GetStartFailure().empty() ? "the engine cannot start" : m_engine.GetStartFailure();
        LogLine(m_log, "engine initialization failed");
        return false;
    }
    LogLine(m_log, "engine initialized");
    m_window.SetTitle(m_engine.GetTitle());
    LogDisplayModes(m_modes);

    // The configuration is read only after Init, which is handed g_gameConfig.
    RendererConfigContainer& renderer = g_gameConfig.m_rendererConfig;
    m_fullScreenWanted = g_gameConfig.m_fullScreenMode;
    // Starts from the desktop mode to inherit what the configuration does not name, such as the
    // colour depth. A configured width or height of 0 means the desktop's: 0 x 0 on a 1920x1080
    // desktop asks for 1920x1080. The refresh rate is taken as configured, even when it is 0.
    m_requestedMode = m_desktopMode;
    m_requestedMode.refreshRate = renderer.m_fullScreenRefreshRate;
    m_requestedMode.width = renderer.m_fullScreenWidth ? renderer.m_fullScreenWidth : m_desktopMode.width;
    m_requestedMode.height = renderer.m_fullScreenHeight ? renderer.m_fullScreenHeight : m_desktopMode.height;
    m_windowedWidth = static_cast<i32>(g_gameConfig.m_windowWidth);
    m_windowedHeight = static_cast<i32>(g_gameConfig.m_windowHeight);

    // The asked size is kept apart because ApplyWindowSize may overwrite width and height with the
    // size really used, and the two are compared afterwards.
    const i32 askedWidth = m_fullScreenWanted ? static_cast<i32>(m_requestedMode.width) : m_windowedWidth;
    const i32 askedHeight = m_fullScreenWanted ? static_cast<i32>(m_requestedMode.height) : m_windowedHeight;
    i32 width = askedWidth;
    i32 height = askedHeight;
    if (!ApplyWindowSize(width, height))
    {
        m_engine.Close();
        m_startFailure = "cannot set the window mode";
        LogLine(m_log, "window adjustment failed");
        return false;
    }
    // A window the display left at its own size says nothing of the screen's
    // modes: the configured full-screen size stays.
    if ((width != askedWidth || height != askedHeight) && !m_fullScreenKeptWindowSize)
    {
        renderer.m_fullScreenWidth = static_cast<u32>(width);
        renderer.m_fullScreenRefreshRate = m_desktopMode.refreshRate;
        renderer.m_fullScreenHeight = static_cast<u32>(height);
    }

    LogLine(m_log, "new instance initialization finishing");
    // Shown only now, when the engine has named the window and its mode and size are set.
    m_window.Show(platform::ShowCommand::Show);
    m_window.Focus();
    LogLine(m_log, "new instance initialized");
    return true;
}

// Both arguments go in as the wish and come out as the size used. The target state is read from
// m_fullScreenWanted, so callers set that first. The windowed path leaves m_fullScreenActive
// alone: a caller leaving full screen runs RestoreDesktopMode and clears the flag before calling.
bool ProgramWindow::ApplyWindowSize(i32& width, i32& height)
{
    GameConsole::PrintMessage(kLogSuccess, kChannelEngine, "AdjustWindowSize %dx%d %u", width, height,
                              m_desktopMode.refreshRate);
    if (!m_window.IsCreated())
        return false;
    // The size change that follows is ours: it applies at once.
    m_programmaticResize = true;

    // Cleared ahead of both paths, so that only a full-screen switch that succeeds can set it
    // again.
    m_fullScreenKeptWindowSize = false;
    if (!m_fullScreenWanted)
    {
        if (!m_window.SwitchToWindowed(width, height))
            return false;
        // Remembered only after success: this is the size a later return from full screen goes
        // back to.
        m_windowedWidth = width;
        m_windowedHeight = height;
        return true;
    }

    // Only width and height come from the caller; the search for a mode starts with the desktop's
    // refresh rate and colour depth.
    platform::DisplayMode wanted = m_desktopMode;
    wanted.width = static_cast<u32>(width);
    wanted.height = static_cast<u32>(height);
    // With no close match in the display's modes, the wanted mode itself is tried.
    platform::DisplayMode chosen = wanted;
    if (!platform::FindClosestDisplayMode(wanted, chosen))
        chosen = wanted;
    GameConsole::PrintMessage(kLogSuccess, kChannelEngine, "Switching screen resolution to %dx%d (%uHz)",
                              chosen.width, chosen.height, chosen.refreshRate);
    if (!chosen.SameTriple(m_desktopMode))
        GameConsole::PrintMessage(kLogSuccess, kChannelEngine, "OriginalDisplayMode = %dx%d (%uHz)",
                                  m_desktopMode.width, m_desktopMode.height, m_desktopMode.refreshRate);

    // The renderer's tasks are flushed before the window changes mode; RestoreDesktopMode keeps
    // the same order.
    GetVornexRenderer().FlushTasks(true);
    const platform::FullScreenResult result = m_window.SwitchToFullScreen(chosen, m_desktopMode, m_modes);
    // The mode that was requested becomes the one later switches ask for. A switch that stays at
    // the desktop's mode leaves m_requestedMode as it was.
    if (!chosen.SameTriple(m_desktopMode))
    {
        m_requestedMode = result.requested;
        GameConsole::PrintErrorMessage(kChannelEngine, "%d %ux%u %uHz %ubpp", result.listIndex,
                                       result.requested.width, result.requested.height,
                                       result.requested.refreshRate, result.requested.bitsPerPixel);
    }
    // A refused mode is only logged here; whether the switch failed as a whole is decided by
    // result.succeeded below.
    if (result.fellBack && result.changeStatus != 0)
        GameConsole::PrintErrorMessage(
            kChannelEngine,
            "ChangeDisplaySettings failed with status %d - trying to fall back to default display settings",
            result.changeStatus);
    if (!result.succeeded)
    {
        GameConsole::PrintErrorMessage(kChannelEngine,
                                       "ChangeDisplaySettings failed with status %d - state not recoverable",
                                       result.fallbackStatus);
        return false;
    }
    m_fullScreenWidth = static_cast<i32>(result.used.width);
    m_fullScreenHeight = static_cast<i32>(result.used.height);
    // If the mode is 1920x1080 but the window stays at 800x480 without covering it, the flag is
    // set and the caller gets 800x480 back. A reported window size of 0 does not count, and the
    // mode's size is returned instead.
    m_fullScreenKeptWindowSize = !result.covers && result.windowWidth > 0 && result.windowHeight > 0;
    width = m_fullScreenKeptWindowSize ? result.windowWidth : m_fullScreenWidth;
    height = m_fullScreenKeptWindowSize ? result.windowHeight : m_fullScreenHeight;
    // Has to be set before NoteFullScreenWindowSize, which treats an inactive full screen as
    // nothing to warn about.
    m_fullScreenActive = true;
    // RunLoopPass reads this on loss of focus, to give the desktop its mode back only if the
    // switch changed it.
    m_displayModeChanged = result.modeChanged;
    GameConsole::PrintMessage(kLogSuccess, kChannelEngine, "ChangeDisplaySettings OK");
    NoteFullScreenWindowSize(width, height);
    return true;
}

// Leaves m_fullScreenActive as it is: callers that leave full screen for good clear it themselves,
// while the loss of focus in RunLoopPass keeps it set.
void ProgramWindow::RestoreDesktopMode()
{
    GetVornexRenderer().FlushTasks(true);
    m_window.LeaveFullScreen();
    m_displayModeChanged = false;
}

bool ProgramWindow::HasFocus() const
{
    // A window system that never reports the focus (the headless drivers)
    // leaves the game focused.
    return m_focusReported ? m_window.HasFocus() : true;
}

void ProgramWindow::ClipCursorToState()
{
    m_window.ClipCursor(m_fullScreenActive);
}

// Entities hold no device resources until the renderer gives them some;
// the debug path lines drop their buffer, and the game's delegate hears of
// every reset.
void ProgramWindow::NotifyBeforeDeviceReset()
{
    PathDebugGeometry::ReleaseDeviceBuffers();
    m_game.BeforeDeviceReset();
}

void ProgramWindow::NotifyAfterDeviceReset()
{
    m_game.AfterDeviceReset();
}

ProgramWindow::~ProgramWindow()
{
    // The renderer holds a plain pointer to this object; left registered, it would call into a
    // destroyed window.
    GetVornexRenderer().SetSettingsComputedCallback(nullptr, nullptr);
}

void ProgramWindow::OnRendererSettingsComputed(void* owner)
{
    // The owner is the `this` pointer passed at registration, so the cast gives back the same
    // object.
    static_cast<ProgramWindow*>(owner)->m_game.OnRendererReset();
}

void ProgramWindow::ResetDevice()
{
    NotifyBeforeDeviceReset();
    // Both stay 0 when the window does not exist, which then counts as an empty client area.
    i32 width = 0;
    i32 height = 0;
    if (m_window.IsCreated())
        m_window.GetClientSize(width, height);
    // A minimised window has no client area: the device then keeps no
    // targets until the window is back. A full screen that left the window
    // smaller than the mode (no window manager to carry it out) draws as a
    // window of that size: the back buffer is not snapped to a display mode
    // the window does not show.
    const bool emptyClient = width <= 0 || height <= 0;
    const bool coversMode = width == m_fullScreenWidth && height == m_fullScreenHeight;
    // With a 1920x1080 mode and an 800x480 client, coversMode is false and the device is set up as
    // windowed at 800x480. When minimised, the size passed is 0 x 0 but the full-screen flag is
    // kept.
    GetVornexRenderer().ChangeDeviceSettings(&m_window, !emptyClient ? static_cast<u32>(width) : 0,
                                             !emptyClient ? static_cast<u32>(height) : 0, true,
                                             m_fullScreenActive && (emptyClient || coversMode));
    NotifyAfterDeviceReset();
}

void ProgramWindow::NoteFullScreenWindowSize(i32 width, i32 height)
{
    const bool covers = width == m_fullScreenWidth && height == m_fullScreenHeight;
    if (!m_fullScreenActive || covers)
    {
        // Forgetting the size arms the warning again: after 800x480 was reported and the window
        // then covered the mode, a return to 800x480 is logged once more.
        m_warnedWindowWidth = m_warnedWindowHeight = 0;
        return;
    }
    if (width == m_warnedWindowWidth && height == m_warnedWindowHeight)
        return;
    m_warnedWindowWidth = width;
    m_warnedWindowHeight = height;
    GameConsole::PrintWarningMessage(kChannelEngine,
                                     "The window stays %dx%d, not the full screen's %dx%d (the display did not "
                                     "carry the switch out): the game draws at the window's size",
                                     width, height, m_fullScreenWidth, m_fullScreenHeight);
}

void ProgramWindow::ApplyClientSize()
{
    if (!m_window.IsCreated())
        return;
    i32 width = 0;
    i32 height = 0;
    m_window.GetClientSize(width, height);
    // A minimised window stops here, so its empty size reaches neither the game nor the saved
    // configuration.
    if (width <= 0 || height <= 0)
        return;
    NoteFullScreenWindowSize(width, height);
    // The game hears only of real changes. The full-screen flag is compared too, because a switch
    // can leave the size the same; saving and the device reset below run in either case.
    if (width != m_lastClientWidth || height != m_lastClientHeight ||
        m_fullScreenActive != m_lastAppliedFullScreen)
    {
        m_lastClientWidth = width;
        m_lastClientHeight = height;
        m_lastAppliedFullScreen = m_fullScreenActive;
        m_game.Resize(m_fullScreenActive, static_cast<u32>(width), static_cast<u32>(height), false);
    }
    g_gameConfig.m_fullScreenMode = m_fullScreenActive;
    // A full-screen size is not stored as the window's, so the last windowed size survives for the
    // way back.
    if (!m_fullScreenActive)
    {
        m_windowedWidth = m_lastClientWidth;
        m_windowedHeight = m_lastClientHeight;
        g_gameConfig.m_windowWidth = static_cast<u32>(m_lastClientWidth);
        g_gameConfig.m_windowHeight = static_cast<u32>(m_lastClientHeight);
    }
    m_engine.SaveConfig();
    ResetDevice();
    ClipCursorToState();
}

void ProgramWindow::ToggleFullScreen()
{
    // Flipped first, because ApplyWindowSize reads the flag to choose its path.
    m_fullScreenWanted = !m_fullScreenWanted;
    i32 width = 0;
    i32 height = 0;
    if (!m_fullScreenWanted)
    {
        width = m_windowedWidth;
        height = m_windowedHeight;
        // The height follows from the remembered width and is cut to whole pixels: 800 wide at a
        // ratio of 1.5 gives 533. Without a positive ratio the remembered height stands.
        const float aspect = g_projectConfig.GetTargetAspectRatio();
        if (aspect > 0.0f)
            height = static_cast<i32>(static_cast<float>(width) / aspect);
        // The desktop mode comes back before the windowed size is applied, and the flag is cleared
        // here because ApplyWindowSize does not do it.
        if (m_fullScreenActive)
        {
            RestoreDesktopMode();
            m_fullScreenActive = false;
        }
    }
    else
    {
        width = static_cast<i32>(m_requestedMode.width);
        height = static_cast<i32>(m_requestedMode.height);
    }
    if (ApplyWindowSize(width, height))
    {
        m_game.Resize(m_fullScreenActive, static_cast<u32>(width), static_cast<u32>(height), false);
        ResetDevice();
    }
}

// Calling this again while a change settles replaces the edge and moves the deadline on, so a drag
// that keeps sending events is applied only after it has paused.
void ProgramWindow::StartSettling(i64 nowTicks, i64 delayTicks, u32 aspectEdge)
{
    m_sizing = true;
    m_settlingEdge = aspectEdge;
    m_sizingDeadline = nowTicks + delayTicks;
}

// The window system has already sized the window when it reports a user's
// drag, without naming the edge; the settled size is corrected as if the
// edges that changed the client size had been dragged (the top-left corner
// stays).
void ProgramWindow::CorrectToAspect(u32 edge)
{
    if (m_fullScreenActive || m_window.IsMinimised())
        return;
    // A copy, so that a mode read now serves this correction without changing m_desktopMode.
    platform::DisplayMode desktop = m_desktopMode;
    if ((desktop.width == 0 || desktop.height == 0) && !platform::ReadDesktopDisplayMode(desktop))
        return;
    const platform::WindowRect before = m_window.GetWindowRect();
    platform::WindowRect rect = before;
    i32 frameWidth = 0;
    i32 frameHeight = 0;
    m_window.GetFrameSize(frameWidth, frameHeight);
    KeepWindowAspect(rect, edge, frameWidth, frameHeight, static_cast<i32>(desktop.width),
                     static_cast<i32>(desktop.height));
    // Leaving before m_programmaticResize is set matters: with no resize to follow, the flag would
    // linger and make the user's next maximise apply without settling.
    if (rect.left == before.left && rect.top == before.top && rect.right == before.right &&
        rect.bottom == before.bottom)
        return;
    // The size before the correction, taken while the window still has it. The next Sizing event
    // is compared with it to see whether the window system put that size back.
    m_window.GetClientSize(m_uncorrectedWidth, m_uncorrectedHeight);
    m_programmaticResize = true;
    m_window.SetWindowRect(rect);
}

void ProgramWindow::FinishSettling()
{
    // Cleared before the window is moved, so that the Size event the correction causes is applied
    // and not ignored as part of a drag.
    m_sizing = false;
    const u32 edge = m_settlingEdge;
    m_settlingEdge = 0;
    CorrectToAspect(edge);
    ApplyClientSize();
}

bool ProgramWindow::SettleSizing(i64 nowTicks)
{
    if (!m_sizing)
        return false;
    // Strictly later than the deadline: settling begun at tick 5,000,000 with a delay of
    // 10,000,000 still waits at 15,000,000 and ends from 15,000,001.
    if (nowTicks - m_sizingDeadline > 0)
        FinishSettling();
    return m_sizing;
}

void ProgramWindow::OnWindowEvent(const platform::WindowEvent& event)
{
    using platform::WindowEventKind;
    i32 clientWidth = 0;
    i32 clientHeight = 0;
    m_window.GetClientSize(clientWidth, clientHeight);
    const i64 now = platform::ReadMonotonicClock();

    switch (event.kind)
    {
    case WindowEventKind::Close:
        // The window is not destroyed here; RunLoopPass asks the game about quitting right after
        // pumping events and ends the loop there.
        m_game.Quit();
        GetVornexRenderer().FlushTasks(true);
        break;
    case WindowEventKind::Activated:
        // The first focus event of either kind makes HasFocus trust the window from then on.
        m_focusReported = true;
        m_game.OnWindowActivated();
        break;
    case WindowEventKind::Deactivated:
        m_focusReported = true;
        break;
    case WindowEventKind::Moved:
        ClipCursorToState();
        break;
    case WindowEventKind::Paint:
        // Black until the game draws; the game draws only while it lacks the
        // focus (the loop renders otherwise).
        if (!HasFocus() && m_game.IsInitialised() && !m_sizing)
            m_game.Render(false);
        break;
    case WindowEventKind::Sizing:
    {
        // The edges that moved, judged by the client size last applied. A
        // window manager that puts back the size our last correction changed
        // (a tiling one) keeps it: correcting again would never settle.
        const bool correctionRefused = event.x == m_uncorrectedWidth && event.y == m_uncorrectedHeight;
        // One comparison per correction: -1 matches no real size. After a correction that started
        // from 900x480, a Sizing event of 900x480 counts as refused and gets edge 0.
        m_uncorrectedWidth = -1;
        m_uncorrectedHeight = -1;
        // m_lastClientWidth and m_lastClientHeight change only in ApplyClientSize, so the edge is
        // judged over the whole drag and not since the previous event. From 800x480, an event of
        // 900x480 gives the right edge.
        const u32 edge =
            correctionRefused ? 0u : DraggedEdge(event.x, event.y, m_lastClientWidth, m_lastClientHeight);
        StartSettling(now, platform::ResizeDebounce::kDelayTicks, edge);
        break;
    }
    case WindowEventKind::Size:
        // Nothing to do while settling: FinishSettling reads the client size itself when the
        // deadline has passed.
        if (m_sizing)
        {
        }
        else if (m_fullScreenActive || m_programmaticResize)
        {
            ApplyClientSize();
        }
        else
        {
            // A change the user did not drag (maximise): corrected to the
            // aspect ratio once it has settled.
            StartSettling(now, kUserSizeSettleTicks, platform::kSizingRight);
        }
        // One Size event uses the flag up, whichever branch it took, so the next one counts as the
        // user's unless it is set again.
        m_programmaticResize = false;
        break;
    case WindowEventKind::KeyDown:
        // Control with Return is kept from the game; Return alone goes through as a normal key.
        if (event.virtualKey == kVirtualKeyReturn && (event.modifiers & platform::kModifierControl))
            ToggleFullScreen();
        else
            m_game.OnKeyDown(event.virtualKey);
        break;
    case WindowEventKind::Char:
        if (event.character != 8)
            m_game.OnChar(event.character);
        break;
    case WindowEventKind::MouseMove:
        // Window systems can turn touches into mouse moves, which would reach the game twice.
        // After a touch at tick 50,000,000, moves up to tick 53,000,000 are dropped. Only moves
        // are held back.
        if (now - m_lastTouchTicks > kTouchMouseQuietTicks)
            m_game.OnInputWindowEvent(event, clientWidth, clientHeight);
        break;
    case WindowEventKind::TouchDown:
    case WindowEventKind::TouchMove:
    case WindowEventKind::TouchUp:
        m_lastTouchTicks = now;
        m_game.OnInputWindowEvent(event, clientWidth, clientHeight);
        break;
    case WindowEventKind::DeviceChange:
        m_game.OnDeviceChange();
        break;
    default:
        m_game.OnInputWindowEvent(event, clientWidth, clientHeight);
        break;
    }
}

bool ProgramWindow::RunLoopPass()
{
    // Events are handled inside this call, so the flags tested below may have changed since the
    // last pass.
    m_window.PumpEvents(*this);
    if (m_game.IsQuitRequested())
        return false;

    bool wanted = false;
    // A request for the state already wanted is taken and changes nothing.
    if (m_game.TakeFullScreenRequest(wanted) && wanted != m_fullScreenWanted)
    {
        m_fullScreenWanted = wanted;
        i32 width = static_cast<i32>(m_requestedMode.width);
        i32 height = static_cast<i32>(m_requestedMode.height);
        if (!wanted)
        {
            // A size asked for with the switch (the options' windowed scale)
            // is the window's; otherwise the last window size comes back.
            // The resize below settles the request either way.
            u32 requestedWidth = 0;
            u32 requestedHeight = 0;
            const bool sized = m_game.GetRequestedResolution(requestedWidth, requestedHeight);
            width = sized ? static_cast<i32>(requestedWidth) : m_windowedWidth;
            height = sized ? static_cast<i32>(requestedHeight) : m_windowedHeight;
            // The same order as in ToggleFullScreen: desktop mode back, flag cleared, then the
            // windowed size.
            if (m_fullScreenActive)
            {
                RestoreDesktopMode();
                m_fullScreenActive = false;
            }
        }
        if (ApplyWindowSize(width, height))
        {
            m_game.Resize(m_fullScreenActive, static_cast<u32>(width), static_cast<u32>(height), false);
            ResetDevice();
        }
    }

    u32 requestedWidth = 0;
    u32 requestedHeight = 0;
    // A size asked for without a change of mode, applied to whichever mode is wanted now. If it
    // cannot be applied the request is dropped, so that it does not come up again on each pass;
    // the device is reset in both cases.
    if (!m_game.IsQuitRequested() && m_game.GetRequestedResolution(requestedWidth, requestedHeight))
    {
        GetVornexRenderer().FlushTasks(true);
        i32 width = static_cast<i32>(requestedWidth);
        i32 height = static_cast<i32>(requestedHeight);
        if (ApplyWindowSize(width, height))
            m_game.Resize(m_fullScreenActive, static_cast<u32>(width), static_cast<u32>(height), false);
        else
            m_game.DropResolutionRequest();
        ResetDevice();
    }

    // Read once, so that the update and the drawing of this pass go by the same answer.
    const bool focused = HasFocus();
    if (!focused)
    {
        // RestoreDesktopMode clears m_displayModeChanged, so later passes without focus do not
        // repeat it.
        if (m_fullScreenActive && m_displayModeChanged)
            RestoreDesktopMode();
        // The game is told once per loss of focus; m_deactivated stays set until focus returns,
        // and the passes between only sleep and update.
        if (!m_deactivated)
        {
            if (m_fullScreenActive)
                m_window.Show(platform::ShowCommand::Minimise);
            m_deactivated = true;
            m_game.OnAppDeactivate(false);
            m_window.ClipCursor(false);
        }
        // Keeps an unfocused game from running at full speed: 150 ms a pass when the game allows
        // the deep sleep, else 30 ms.
        m_engine.SleepAndProcess(m_game.CanSleep() ? kInactiveDeepSleepMs : kInactiveSleepMs);
    }
    else if (m_fullScreenWanted && !m_fullScreenActive)
    {
        i32 width = static_cast<i32>(m_requestedMode.width);
        i32 height = static_cast<i32>(m_requestedMode.height);
        ApplyWindowSize(width, height);
        if (m_deactivated)
        {
            m_window.Show(platform::ShowCommand::Maximise);
            m_deactivated = false;
            m_game.OnAppActivate(false);
        }
    }
    else if (m_deactivated)
    {
        // Answers the OnAppDeactivate of the loss: clearing m_deactivated first lets the next loss
        // be reported again.
        m_window.Show(platform::ShowCommand::Restore);
        m_deactivated = false;
        m_game.OnAppActivate(false);
    }

    // The game is updated on each pass that gets this far, but the argument is false while
    // unfocused or while a size change settles.
    m_game.Update(focused && !m_sizing);

    if (m_sizing)
    {
        // Nothing is drawn during settling, because the device is reset to the new size only when
        // FinishSettling applies it. Drawing resumes on the next pass after that.
        SettleSizing(platform::ReadMonotonicClock());
        return true;
    }
    // Without the focus, drawing is left to the Paint event.
    if (!focused)
        return true;

    // A false answer leads to a device reset, not to the end of the loop; the next pass tries to
    // draw again.
    if (!m_game.Render(false))
    {
        ResetDevice();
        ClipCursorToState();
    }
    return true;
}
