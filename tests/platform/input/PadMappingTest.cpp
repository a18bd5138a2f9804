/*
 * Checks the conversions from SDL controller values to XInput and joystick values at their ends,
 * at zero and at one point between.
 */
#include "platform/input/PadPort.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace
{
using namespace platform;

TEST(PadMappingTest, ButtonsTakeTheXInputBits)
{
    EXPECT_EQ(XInputButtonFromSdl(SDL_CONTROLLER_BUTTON_A), 0x1000);
    EXPECT_EQ(XInputButtonFromSdl(SDL_CONTROLLER_BUTTON_Y), 0x8000);
    EXPECT_EQ(XInputButtonFromSdl(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), 0x0008);
    EXPECT_EQ(XInputButtonFromSdl(SDL_CONTROLLER_BUTTON_START), 0x0010);
    EXPECT_EQ(XInputButtonFromSdl(SDL_CONTROLLER_BUTTON_BACK), 0x0020);
    EXPECT_EQ(XInputButtonFromSdl(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), 0x0200);
    // A button without an XInput bit gives 0, which adds nothing to a button mask.
    EXPECT_EQ(XInputButtonFromSdl(SDL_CONTROLLER_BUTTON_GUIDE), 0);
}

TEST(PadMappingTest, YAxesPointUpAndStayInRange)
{
    EXPECT_EQ(XInputThumbFromSdl(-32768, false), -32768);
    EXPECT_EQ(XInputThumbFromSdl(1234, false), 1234);
    // Plain negation of -32768 gives 32768, one more than a signed 16-bit value holds, so this end
    // has to be limited to 32767.
    EXPECT_EQ(XInputThumbFromSdl(-32768, true), 32767); // pushed fully up
    EXPECT_EQ(XInputThumbFromSdl(32767, true), -32767);
    EXPECT_EQ(XInputThumbFromSdl(0, true), 0);
}

TEST(PadMappingTest, TriggersScaleToTheByteRange)
{
    EXPECT_EQ(XInputTriggerFromSdl(0), 0);
    EXPECT_EQ(XInputTriggerFromSdl(-5), 0);
    EXPECT_EQ(XInputTriggerFromSdl(32767), 255);
    // 3855 * 255 / 32767 is just over 30, while 3854 would fall just short of it.
    EXPECT_EQ(XInputTriggerFromSdl(3855), 30); // the press threshold's byte
}

TEST(PadMappingTest, JoystickAxesScaleToThousands)
{
    EXPECT_EQ(JoystickAxisFromSdl(32767), 1000);
    EXPECT_EQ(JoystickAxisFromSdl(-32768), -1000);
    EXPECT_EQ(JoystickAxisFromSdl(0), 0);
    // 16384 * 1000 / 32767 is about 500.02, so the fraction is dropped.
    EXPECT_EQ(JoystickAxisFromSdl(16384), 500);
}
} // namespace
