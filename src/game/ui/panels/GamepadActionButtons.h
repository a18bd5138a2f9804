#pragma once
#include "platform/Types.h"

// The gamepad button of each gamepad action, as the panels, the HUD screen,
// the gamepad input controller and the placement modes read it: XInput
// button bits (XINPUT_GAMEPAD_A 4096, XINPUT_GAMEPAD_DPAD_UP 1, ...) with
// 65537 for the left trigger and 65538 for the right one; 0 never reads as
// pressed. The table is program-wide and may be rebound.
//
// Main thread only.
constexpr u32 kGamepadActionCount = 37;
constexpr u32 kGamepadLeftTrigger = 65537;
constexpr u32 kGamepadRightTrigger = 65538;
// Action 34's code, read as a bit mask: d-pad up or down.
constexpr u32 kGamepadDpadUpOrDown = 65539;

// The gamepad actions the panels bind.
enum GamepadAction : u32
{
    GAMEPAD_ACTION_ACCEPT = 0,
    GAMEPAD_ACTION_BACK = 1,
    GAMEPAD_ACTION_SECOND_ACCEPT = 2,
    GAMEPAD_ACTION_RIGHT_SHOULDER = 16,
    GAMEPAD_ACTION_LEFT_SHOULDER = 17,
    GAMEPAD_ACTION_LEFT_TRIGGER = 18,
    GAMEPAD_ACTION_RIGHT_TRIGGER = 22,
    GAMEPAD_ACTION_Y = 23,
    GAMEPAD_ACTION_X = 24,
    // Skips the line of a conversation the player may skip.
    GAMEPAD_ACTION_SKIP_DIALOGUE_LINE = 36,
};

extern u32 GamepadActionButtons[kGamepadActionCount];

// The button of `action`; 0 (never pressed) for an action outside the table.
u32 GetGamepadActionButton(u32 action);
