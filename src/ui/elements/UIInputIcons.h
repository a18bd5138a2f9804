#pragma once
#include "platform/Types.h"

// A text's input-icons mode: 0 none, icons only in gamepad mode, or always.
inline constexpr u8 kInputIconsInGamepadMode = 1;
inline constexpr u8 kInputIconsAlways = 2;

// Main thread. Whether the player's input mode is the gamepad's, as the
// input icons of texts follow it. The shell sets it when the input mode
// changes and then refreshes the texts (their input icons with them).
void SetInputIconsGamepadMode(bool gamepad);
bool IsInputIconsGamepadMode();
