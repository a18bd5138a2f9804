/*
 * Hands KeyboardDevice a function that returns a key array and its length, then checks what Poll
 * writes into the state array.
 */
#include "input/devices/KeyboardDevice.h"
#include "support/ConsoleCapture.h"
#include "support/TempHome.h"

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

// Shared by HeldKeys and the second test, which edits it between polls; static storage keeps the
// returned pointer valid for the device.
u8 g_keyboardHeld[SDL_NUM_SCANCODES];
const u8* HeldKeys(i32& count)
{
    count = SDL_NUM_SCANCODES;
    return g_keyboardHeld;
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
    std::memset(g_keyboardHeld, 0, sizeof(g_keyboardHeld));
    KeyboardDevice keyboard(&HeldKeys);
    EXPECT_TRUE(keyboard.IsOk());
    g_keyboardHeld[SDL_SCANCODE_LEFT] = 1;
    keyboard.Poll();
    // The state is indexed by DirectInput code, not by SDL scancode, so the left arrow is read at
    // 0xCB.
    EXPECT_EQ(keyboard.GetState()[0xCB], platform::kDirectInputKeyDown);
    g_keyboardHeld[SDL_SCANCODE_LEFT] = 0;
    keyboard.Poll();
    EXPECT_EQ(keyboard.GetState()[0xCB], 0);
}
} // namespace
