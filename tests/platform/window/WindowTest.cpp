/*
 * Drives Window, HardwareCursor and the display mode queries against SDL itself, by default on its
 * offscreen driver. The fixture gives each of its tests a fresh 800 x 480 window made in SetUp,
 * while the plain tests build a Window themselves or only query the display. Events go from SDL's
 * queue through PumpEvents into an EventRecorder, which the event tests empty of creation events
 * before sending their own. Full-screen and clamping results are compared with the desktop mode
 * read at run time, since that depends on the driver.
 */
#include "platform/window/Window.h"
#include "platform/window/Cursor.h"
#include "platform/window/DisplayModes.h"

#include "EventRecorder.h"

#include <SDL.h>
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

using namespace platform;

namespace
{
// Runs without a display: the offscreen driver unless the caller chose another.
class GameWindow : public ::testing::Test
{
protected:
    // Has to run before the first window starts SDL's video subsystem, since the variable is read
    // then; the last 0 keeps a value already set.
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "offscreen", 0); }

    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can take the
        // window as created.
        ASSERT_TRUE(m_window.Create("Kelderwick", 100, 100, 800, 480, WindowSurface::Plain))
            << DisplayError();
    }

    Window m_window;
};

// The headless drivers have no window manager: frames and resizing are not theirs.
bool HasWindowManager()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL returns null while no video driver is running, and strcmp must not be given that.
    return driver != nullptr && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}
} // namespace

TEST_F(GameWindow, IsCreatedHiddenAtItsSizeAndPosition)
{
    i32 w = 0, h = 0, x = 0, y = 0;
    m_window.GetClientSize(w, h);
    m_window.GetPosition(x, y);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 480);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 100);
    EXPECT_FALSE(m_window.IsFullScreen());
    const u32 flags = SDL_GetWindowFlags(static_cast<SDL_Window*>(m_window.NativeHandle()));
    EXPECT_TRUE(flags & SDL_WINDOW_HIDDEN);
    EXPECT_TRUE(flags & SDL_WINDOW_BORDERLESS);
    m_window.SetTitle("Kelderwick \xC3\xA9");
    EXPECT_STREQ(SDL_GetWindowTitle(static_cast<SDL_Window*>(m_window.NativeHandle())),
                 "Kelderwick \xC3\xA9");
}

TEST_F(GameWindow, APushedQuitArrivesAsTheCloseEvent)
{
    EventRecorder recorder;
    m_window.PumpEvents(recorder); // whatever creating the window queued
    recorder.events.clear();

    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1) << SDL_GetError();
    // The driver may add events of its own, so the count is a lower bound and the close is
    // searched for rather than indexed.
    EXPECT_GE(m_window.PumpEvents(recorder), 1u);
    const auto kinds = recorder.Kinds();
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), WindowEventKind::Close), kinds.end());
    // Drained: a second pump finds nothing more.
    recorder.events.clear();
    m_window.PumpEvents(recorder);
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(GameWindow, TerminationSignalArrivesAsTheCloseEvent)
{
    EventRecorder recorder;
    m_window.PumpEvents(recorder);
    recorder.events.clear();
    // The video layer turns SIGTERM into a quit request instead of ending the process.
    ASSERT_EQ(std::raise(SIGTERM), 0);
    // The raise call returns after the handler has run in this thread, so the quit request is
    // ready for this pump without any waiting.
    m_window.PumpEvents(recorder);
    const auto kinds = recorder.Kinds();
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), WindowEventKind::Close), kinds.end());
}

TEST_F(GameWindow, TheOuterRectangleRoundTrips)
{
    WindowRect rect = m_window.GetWindowRect();
    EXPECT_GE(rect.Width(), 800); // the frame, where there is one, adds to the client size
    EXPECT_GE(rect.Height(), 480);
    // Growing the outer rectangle by 100 x 50 must grow the client area by the same amount, 800 +
    // 100 and 480 + 50, whatever frame surrounds it.
    rect.right += 100;
    rect.bottom += 50;
    m_window.SetWindowRect(rect);
    i32 w = 0, h = 0;
    m_window.GetClientSize(w, h);
    EXPECT_EQ(w, 900);
    EXPECT_EQ(h, 530);
    m_window.SetWindowRect({0, 0, 0, 0}); // no client area: ignored
    m_window.GetClientSize(w, h);
    EXPECT_EQ(w, 900);
}

TEST_F(GameWindow, WindowedModeIsFramedAndClampedToTheScreen)
{
    DisplayMode desktop;
    ASSERT_TRUE(ReadDesktopDisplayMode(desktop));
    ASSERT_GT(desktop.width, 0u);
    i32 w = static_cast<i32>(desktop.width) + 500;
    i32 h = static_cast<i32>(desktop.height) + 500;
    // Both sizes are passed by reference and come back clamped, so they are checked after the
    // call.
    ASSERT_TRUE(m_window.SwitchToWindowed(w, h));
    EXPECT_EQ(w, static_cast<i32>(desktop.width));
    EXPECT_EQ(h, static_cast<i32>(desktop.height));
    if (HasWindowManager())
    {
        const u32 flags = SDL_GetWindowFlags(static_cast<SDL_Window*>(m_window.NativeHandle()));
        EXPECT_FALSE(flags & SDL_WINDOW_BORDERLESS);
        EXPECT_TRUE(flags & SDL_WINDOW_RESIZABLE);
    }

    w = 640, h = 360;
    ASSERT_TRUE(m_window.SwitchToWindowed(w, h));
    i32 cw = 0, ch = 0;
    m_window.GetClientSize(cw, ch);
    EXPECT_EQ(cw, 640);
    EXPECT_EQ(ch, 360);
}

TEST_F(GameWindow, FullScreenAtTheDesktopModeCoversTheDesktopWithoutAModeChange)
{
    DisplayMode desktop;
    ASSERT_TRUE(ReadDesktopDisplayMode(desktop));
    DisplayModeList modes;
    // The entry has depth 24, yet it must be found whatever depth the desktop reports, because the
    // lookup goes by size and rate.
    modes.Add({desktop.width, desktop.height, desktop.refreshRate, 24});

    // Shown, so that the switch takes effect now rather than at the show.
    m_window.Show(ShowCommand::Show);
    const FullScreenResult result = m_window.SwitchToFullScreen(desktop, desktop, modes);
    EXPECT_TRUE(result.succeeded);
    EXPECT_FALSE(result.modeChanged);
    EXPECT_FALSE(result.fellBack);
    EXPECT_EQ(result.listIndex, 0);
    EXPECT_EQ(result.used.width, desktop.width);
    EXPECT_EQ(result.used.height, desktop.height);
    EXPECT_TRUE(m_window.IsFullScreen());
    // The off-screen driver carries the switch out: the window covers the
    // desktop, and its client size says so.
    EXPECT_TRUE(result.covers);
    EXPECT_EQ(result.windowWidth, static_cast<i32>(desktop.width));
    EXPECT_EQ(result.windowHeight, static_cast<i32>(desktop.height));
    i32 width = 0;
    i32 height = 0;
    m_window.GetClientSize(width, height);
    EXPECT_EQ(width, result.windowWidth);
    EXPECT_EQ(height, result.windowHeight);

    m_window.ClipCursor(true);
    EXPECT_TRUE(m_window.IsCursorClipped());
    m_window.ClipCursor(false);
    EXPECT_FALSE(m_window.IsCursorClipped());

    EXPECT_TRUE(m_window.LeaveFullScreen());
    EXPECT_FALSE(m_window.IsFullScreen());
}

TEST_F(GameWindow, AnotherModeIsAskedForWithTheListsDepthOrThirtyTwo)
{
    DisplayMode desktop;
    ASSERT_TRUE(ReadDesktopDisplayMode(desktop));
    DisplayModeList modes;
    modes.Add({640, 480, 60, 16});

    // Depth 0 leaves the choice to the switch: the list holds 640 x 480 at 60 with 16 bits, so 16
    // is requested.
    FullScreenResult result = m_window.SwitchToFullScreen({640, 480, 60, 0}, desktop, modes);
    EXPECT_TRUE(result.succeeded);
    EXPECT_EQ(result.listIndex, 0);
    EXPECT_EQ(result.requested.bitsPerPixel, 16u);
    // Either the display took the mode, or the window fell back to the desktop.
    if (result.fellBack)
    {
        EXPECT_EQ(result.used.width, desktop.width);
    }
    else
    {
        EXPECT_TRUE(result.modeChanged);
    }

    // No list entry has this size and rate, so the index is -1 and the requested depth becomes 32.
    result = m_window.SwitchToFullScreen({720, 400, 70, 0}, desktop, modes);
    EXPECT_EQ(result.listIndex, -1);
    EXPECT_EQ(result.requested.bitsPerPixel, 32u);
}

TEST_F(GameWindow, IconsAndCursorsAreMadeFromCallerPixels)
{
    std::vector<u8> pixels(32 * 32 * 4, 0xFF);
    EXPECT_TRUE(m_window.SetIcon(pixels.data(), 32, 32)) << DisplayError();
    EXPECT_FALSE(m_window.SetIcon(nullptr, 32, 32));
    EXPECT_FALSE(m_window.SetIcon(pixels.data(), 0, 32));
    // The buffer holds 32 x 32 x 4 = 4096 bytes, while this size would need 64 MiB, so it must be
    // refused before the pixels are read.
    EXPECT_FALSE(m_window.SetIcon(pixels.data(), 4096, 4096));

    HardwareCursor cursor;
    // Columns run from 0 to 31, so x = 32 lies just past the edge.
    EXPECT_FALSE(cursor.Create(pixels.data(), 32, 32, 32, 0)); // hot spot outside
    EXPECT_FALSE(cursor.MakeCurrent());
    // The offscreen driver has no cursors; where it has, the cursor is made.
    if (cursor.Create(pixels.data(), 32, 32, 3, 4))
    {
        EXPECT_TRUE(cursor.MakeCurrent());
    }
    // Runs whether or not the cursor was made, so Destroy must accept one that was never created.
    cursor.Destroy();
    EXPECT_FALSE(cursor.IsCreated());
}

TEST(OpenGLWindow, TakesAContextForTheRenderer)
{
    // This test has no fixture, so it picks the driver itself before creating a window.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Window window;
    ASSERT_TRUE(window.Create("gl", 0, 0, 320, 200, WindowSurface::OpenGL)) << DisplayError();
    SDL_Window* native = static_cast<SDL_Window*>(window.NativeHandle());
    EXPECT_TRUE(SDL_GetWindowFlags(native) & SDL_WINDOW_OPENGL);
    SDL_GLContext context = SDL_GL_CreateContext(native);
    EXPECT_NE(context, nullptr) << SDL_GetError();
    // Deleted here, while the window it was made for still exists.
    if (context != nullptr)
        SDL_GL_DeleteContext(context);
}

TEST(DisplayQueries, ThePrimaryDisplayHasADesktopModeAndAModeList)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    DisplayMode desktop;
    ASSERT_TRUE(ReadDesktopDisplayMode(desktop)) << DisplayError();
    EXPECT_GT(desktop.width, 0u);
    EXPECT_GT(desktop.height, 0u);
    DisplayModeList modes;
    EXPECT_TRUE(EnumeratePrimaryDisplayModes(modes)) << DisplayError();
    for (u32 i = 0; i < modes.Count(); ++i)
        EXPECT_GT(modes[i].width, 0u);
}

TEST(WindowWithoutCreate, RefusesEmptySizesAndAnswersSafely)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Window window;
    EXPECT_FALSE(window.Create("x", 0, 0, 0, 480, WindowSurface::Plain));
    EXPECT_FALSE(window.IsCreated());
    EventRecorder recorder;
    EXPECT_EQ(window.PumpEvents(recorder), 0u);
    // Starting at 1 shows that GetClientSize really writes 0 when there is no window.
    i32 w = 1, h = 1;
    window.GetClientSize(w, h);
    EXPECT_EQ(w, 0);
    EXPECT_FALSE(window.SwitchToWindowed(w, h));
    EXPECT_FALSE(window.SwitchToFullScreen({}, {}, DisplayModeList()).succeeded);
    EXPECT_FALSE(window.Flash());
}
