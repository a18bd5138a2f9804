/*
 * Runs the keyboard device on key-state functions handed to its constructor: one reports no
 * keyboard, the other serves an array that the test edits between polls. A last test fills a UI
 * screen with hit areas and checks that one more is refused and logged. The tests that look for a
 * log line capture the console in a temporary home.
 */
#include "app/input/devices/KeyboardDevice.h"
#include "support/ConsoleCapture.h"
#include "support/TempHome.h"
#include "ui/UIScreen.h"

#include <SDL.h>
#include <cstring>
#include <gtest/gtest.h>

namespace
{
const u8* NoKeyboard(i32& count)
{
    count = 0;
    return nullptr;
}

// Static, so its contents outlast a test; the test that uses it clears it first.
u8 g_held[SDL_NUM_SCANCODES];
const u8* HeldKeys(i32& count)
{
    count = SDL_NUM_SCANCODES;
    return g_held;
}

TEST(KeyboardDeviceTest, WithoutAKeyboardItLogsAndReadsNothing)
{
    testsupport::TempHome home;
    testsupport::ConsoleCapture log(home.Path());
    KeyboardDevice keyboard(&NoKeyboard);
    EXPECT_FALSE(keyboard.IsOk());
    keyboard.Poll();
    for (i32 code = 0; code < platform::kDirectInputKeyCount; ++code)
        ASSERT_EQ(keyboard.GetState()[code], 0) << code;
    EXPECT_TRUE(log.Contains("Unable to initialize keyboard"));
}

TEST(KeyboardDeviceTest, PollReadsTheHeldKeysInDirectInputLayout)
{
    std::memset(g_held, 0, sizeof(g_held));
    KeyboardDevice keyboard(&HeldKeys);
    EXPECT_TRUE(keyboard.IsOk());
    // Pressed after construction, so the press has to arrive through Poll.
    g_held[SDL_SCANCODE_LEFT] = 1;
    keyboard.Poll();
    EXPECT_EQ(keyboard.GetState()[0xCB], platform::kDirectInputKeyDown);
    g_held[SDL_SCANCODE_LEFT] = 0;
    keyboard.Poll();
    EXPECT_EQ(keyboard.GetState()[0xCB], 0);
}

TEST(UIScreenHitAreasTest, TheTwoHundredFiftySeventhAreaIsDroppedWithALogLine)
{
    testsupport::TempHome home;
    testsupport::ConsoleCapture log(home.Path());
    UIScreen screen;
    UIElement element(1);
    // A refusal before the limit ends the test here.
    for (i32 i = 0; i < UIScreen::kMaxHitAreas; ++i)
        ASSERT_TRUE(
            screen.AddHitArea(&element, Vector(0.0f, 0.0f, 0.0f, 0.0f), Vector(0.1f, 0.1f, 0.0f, 0.0f)));
    EXPECT_FALSE(screen.AddHitArea(&element, Vector(0.0f, 0.0f, 0.0f, 0.0f), Vector(0.1f, 0.1f, 0.0f, 0.0f)));
    EXPECT_EQ(screen.GetHitAreaCount(), UIScreen::kMaxHitAreas);
    EXPECT_TRUE(log.Contains("Too many UI selection candidates. Certain clicks might be ignored!"));
}
} // namespace
