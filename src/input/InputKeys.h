#pragma once
#include "platform/Types.h"

// The input key space: every button query takes one 32-bit code.
// 0..255: DirectInput keyboard codes. 65536..65541: the mouse buttons.
inline constexpr u32 kMouseButtonLeft = 65536;
inline constexpr u32 kMouseButtonRight = 65537;
inline constexpr u32 kMouseButtonMiddle = 65538;
inline constexpr u32 kMouseButtonLeftDoubleClick = 65539;
inline constexpr u32 kMouseButtonRightDoubleClick = 65540;
inline constexpr u32 kMouseButtonMiddleDoubleClick = 65541;
inline constexpr u32 kMouseButtonMin = 65536;
inline constexpr u32 kMouseButtonMax = 65542; // one past the last
inline constexpr i32 kMouseButtonCount = 6;

// Pad buttons: the XInput button bits, plus the trigger pseudo-buttons.
inline constexpr u32 kPadDpadUp = 0x0001;
inline constexpr u32 kPadDpadDown = 0x0002;
inline constexpr u32 kPadDpadLeft = 0x0004;
inline constexpr u32 kPadDpadRight = 0x0008;
inline constexpr u32 kPadStart = 0x0010;
inline constexpr u32 kPadBack = 0x0020;
inline constexpr u32 kPadLeftThumb = 0x0040;
inline constexpr u32 kPadRightThumb = 0x0080;
inline constexpr u32 kPadLeftShoulder = 0x0100;
inline constexpr u32 kPadRightShoulder = 0x0200;
inline constexpr u32 kPadA = 0x1000;
inline constexpr u32 kPadB = 0x2000;
inline constexpr u32 kPadX = 0x4000;
inline constexpr u32 kPadY = 0x8000;
// kPadLeftTrigger (65537) and kPadRightTrigger (65538): see XController.h.

// A pad is addressed by index 0 or 1, or by this: every enabled pad.
inline constexpr i32 kControllerIndexAny = 256;
inline constexpr i32 kPadCount = 2;

// Input modes the scripts steer by (the engine reads every device always).
inline constexpr i32 kInputModeGamepad = 0;
inline constexpr i32 kInputModeMouse = 1;
inline constexpr i32 kInputModeKeyboard = 2;
inline constexpr i32 kInputModeDIPad = 3;
inline constexpr i32 kInputModeTouch = 4;
inline constexpr i32 kInputModeMax = 5;

// One script constant of the input key space.
struct InputScriptConstant
{
    const char* name;
    u32 value;
};

// The input constants the script bindings register ("VEMB_*",
// "XINPUT_GAMEPAD_*", "CONTROLLERINDEX_ANY", "INPUTMODE_*"); the keyboard's
// "DIK_*" names come from platform::GetDirectInputKeyConstants.
const InputScriptConstant* GetInputScriptConstants(i32& count);
