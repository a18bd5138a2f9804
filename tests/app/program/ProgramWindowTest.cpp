#include "app/program/ProgramWindow.h"
#include "app/config/GameConfig.h"
#include "app/config/StartupState.h"
#include "app/engine/VornexEngine.h"
#include "app/game/Game.h"
#include "platform/Clock.h"
#include "reflection/config/ProjectConfig.h"

#include <SDL.h>
#include <cstdlib>
#include <gtest/gtest.h>

namespace
{
constexpr i64 kSecond = 10'000'000;

// The program's window, windowed at 800 x 450 (16:9), on the offscreen
// driver unless the caller chose another. The engine is never started: the
// size applies to the game and the configuration only.
class ProgramWindowResize : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "offscreen", 0); }

    void SetUp() override
    {
        ASSERT_TRUE(
            window.GetWindow().Create("Kelderwick", 100, 100, 800, 480, platform::WindowSurface::Plain))
            << platform::DisplayError();
        ASSERT_TRUE(platform::ReadDesktopDisplayMode(desktop));
        ASSERT_GE(desktop.width, 900u);
        ASSERT_GE(desktop.height, 600u);
        ASSERT_FLOAT_EQ(g_projectConfig.GetTargetAspectRatio(), 16.0f / 9.0f);
        i32 width = 800;
        i32 height = 450;
        ASSERT_TRUE(window.ApplyWindowSize(width, height));
        window.ApplyClientSize();
    }

    void TearDown() override
    {
        g_gameConfig.m_windowWidth = saved.m_windowWidth;
        g_gameConfig.m_windowHeight = saved.m_windowHeight;
        g_gameConfig.m_fullScreenMode = saved.m_fullScreenMode;
    }

    // What the window system does for a user's drag: the window takes the
    // new size, then reports it, first as the drag and then as the change.
    void UserResizes(i32 width, i32 height)
    {
        SDL_SetWindowSize(static_cast<SDL_Window*>(window.GetWindow().NativeHandle()), width, height);
        platform::WindowEvent event;
        event.x = width;
        event.y = height;
        event.kind = platform::WindowEventKind::Sizing;
        window.OnWindowEvent(event);
        event.kind = platform::WindowEventKind::Size;
        window.OnWindowEvent(event);
    }

    void ClientSize(i32& width, i32& height) { window.GetWindow().GetClientSize(width, height); }

    struct SavedConfig
    {
        u32 m_windowWidth = g_gameConfig.m_windowWidth;
        u32 m_windowHeight = g_gameConfig.m_windowHeight;
        bool m_fullScreenMode = g_gameConfig.m_fullScreenMode;
    } saved;
    Game game;
    VornexEngine engine;
    StartupLog log;
    ProgramWindow window{game, engine, log};
    platform::DisplayMode desktop;
};
} // namespace

TEST_F(ProgramWindowResize, AUserResizeSettlesAtTheProjectAspectWithinTheScreen)
{
    struct Case
    {
        i32 width, height;                 // as the user left the window
        i32 expectedWidth, expectedHeight; // once settled
    };
    const i32 halfWidth = static_cast<i32>(desktop.width) / 2;
    const Case cases[] = {
        // Only the width changed: the height follows it.
        {900, 450, 900, 506},
        // Only the height changed: the width follows it.
        {800, 500, 888, 500},
        // Both changed, taller than the ratio: the width follows the height.
        {600, 400, 711, 400},
        // Narrower than half the screen: half the screen wide.
        {300, 450, halfWidth, static_cast<i32>(static_cast<float>(halfWidth) * 0.5625f)},
    };
    for (const Case& c : cases)
    {
        i32 width = 800;
        i32 height = 450;
        ASSERT_TRUE(window.ApplyWindowSize(width, height));
        window.ApplyClientSize();

        const i64 before = platform::ReadMonotonicClock();
        UserResizes(c.width, c.height);
        // Nothing is corrected or applied while the drag may go on.
        EXPECT_TRUE(window.SettleSizing(before));
        ClientSize(width, height);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);

        EXPECT_FALSE(window.SettleSizing(platform::ReadMonotonicClock() + kSecond));
        ClientSize(width, height);
        EXPECT_EQ(width, c.expectedWidth) << c.width << " x " << c.height;
        EXPECT_EQ(height, c.expectedHeight) << c.width << " x " << c.height;
        // The settled size is the game's and the configuration's.
        EXPECT_EQ(game.GetClientWidth(), static_cast<u32>(width));
        EXPECT_EQ(g_gameConfig.m_windowHeight, static_cast<u32>(height));
    }
}

TEST_F(ProgramWindowResize, ASizeTheWindowManagerPutsBackIsKept)
{
    UserResizes(900, 450);
    window.SettleSizing(platform::ReadMonotonicClock() + kSecond);
    i32 width = 0;
    i32 height = 0;
    ClientSize(width, height);
    ASSERT_EQ(height, 506);

    // A tiling window manager refuses the correction: fighting it would
    // resize the window forever.
    UserResizes(900, 450);
    EXPECT_FALSE(window.SettleSizing(platform::ReadMonotonicClock() + kSecond));
    ClientSize(width, height);
    EXPECT_EQ(width, 900);
    EXPECT_EQ(height, 450);
    EXPECT_EQ(g_gameConfig.m_windowHeight, 450u);
}
