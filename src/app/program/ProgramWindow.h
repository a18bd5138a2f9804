#pragma once
#include "platform/window/Window.h"

#include <string>

class Game;
class StartupLog;
class VornexEngine;

// The program's one window and its display modes: the state the window
// procedure and the main loop share, the switch between windowed and full
// screen, and the handling of the window's events. Main thread only.
class ProgramWindow final : public platform::WindowEventSink
{
public:
    // How long a size change the user did not drag (maximise) settles
    // before it is corrected to the aspect ratio and applied.
    static constexpr i64 kUserSizeSettleTicks = 10'000'000; // 1 s at 10 MHz

    ProgramWindow(Game& game, VornexEngine& engine, StartupLog& log)
        : m_game(game), m_engine(engine), m_log(log)
    {
    }
    ~ProgramWindow() override;

    // Reads the desktop mode, creates the window (hidden, "???" until the
    // engine names it), lists the display modes, starts the engine and
    // applies the configured window mode. False (the start-up log says
    // which step, GetStartFailure why) when the window, the engine or the
    // window mode failed; the caller closes the engine either way.
    bool CreateWindowAndInitEngine(const char* title, class GameDelegate* gameDelegate, bool loadScripts);
    const std::string& GetStartFailure() const { return m_startFailure; }

    // Puts the window into the state fullScreenWanted asks for at the given
    // size; returns the size used.
    bool ApplyWindowSize(i32& width, i32& height);
    // Hands the current client size to the game, the configuration and the
    // renderer.
    void ApplyClientSize();
    // Back to the desktop's mode when this program changed it.
    void RestoreDesktopMode();
    void ClipCursorToState();

    // One pass of the main loop; false once the game asked to quit.
    bool RunLoopPass();
    // While a size change settles (a user's drag, or a change the user did
    // not drag such as maximise): once its deadline has passed, corrects the
    // window to the project's aspect and the screen limits and applies the
    // client size. Answers whether a size change is still settling.
    bool SettleSizing(i64 nowTicks);

    void OnWindowEvent(const platform::WindowEvent& event) override;

    // Corrects a window rectangle to the project's aspect ratio for a drag
    // of `edge`, keeping the client area between half and the whole screen.
    static void KeepWindowAspect(platform::WindowRect& rect, u32 edge, i32 frameWidth, i32 frameHeight,
                                 i32 screenWidth, i32 screenHeight);
    // Logs the display-mode list, one "[%u] %u x %u (%u Hz) %u" line each.
    static void LogDisplayModes(const platform::DisplayModeList& modes);

    platform::Window& GetWindow() { return m_window; }
    const platform::DisplayModeList& GetDisplayModes() const { return m_modes; }
    bool IsFullScreenActive() const { return m_fullScreenActive; }
    bool IsFullScreenWanted() const { return m_fullScreenWanted; }

private:
    bool HasFocus() const;
    void ToggleFullScreen();
    void NotifyBeforeDeviceReset();
    void NotifyAfterDeviceReset();
    // Changes the renderer's device settings to the window's client size and
    // state, with the game's notices around it.
    void ResetDevice();
    // The renderer computed new device settings: the game hears of it.
    static void OnRendererSettingsComputed(void* owner);
    void StartSettling(i64 nowTicks, i64 delayTicks, u32 aspectEdge);
    void FinishSettling();
    void CorrectToAspect(u32 edge);
    // Logs, once per size, that a full screen left the window at a size
    // other than the mode's (a display without a window manager).
    void NoteFullScreenWindowSize(i32 width, i32 height);

    Game& m_game;
    VornexEngine& m_engine;
    StartupLog& m_log;
    std::string m_startFailure;
    platform::Window m_window;
    platform::DisplayModeList m_modes;
    platform::DisplayMode m_desktopMode;
    platform::DisplayMode m_requestedMode;

    bool m_fullScreenWanted = false;
    bool m_fullScreenActive = false;
    bool m_displayModeChanged = false;
    bool m_deactivated = false;
    bool m_focusReported = false;
    bool m_sizing = false;
    // The edge the settled size is corrected for (platform::SizingEdge).
    u32 m_settlingEdge = 0;
    // The client size before the last aspect correction.
    i32 m_uncorrectedWidth = -1;
    i32 m_uncorrectedHeight = -1;
    i64 m_sizingDeadline = 0;
    bool m_programmaticResize = false;
    i64 m_lastTouchTicks = 0;
    i32 m_windowedWidth = 0;
    i32 m_windowedHeight = 0;
    i32 m_lastClientWidth = 0;
    i32 m_lastClientHeight = 0;
    bool m_lastAppliedFullScreen = false;
    // The size of the display mode the last full-screen switch chose, and
    // whether that switch left the window at a size of its own.
    i32 m_fullScreenWidth = 0;
    i32 m_fullScreenHeight = 0;
    bool m_fullScreenKeptWindowSize = false;
    i32 m_warnedWindowWidth = 0;
    i32 m_warnedWindowHeight = 0;
};
