#pragma once

// Main thread. Whether the player's input mode is the gamepad's, as the
// input icons of texts follow it. The shell sets it when the input mode
// changes and then refreshes the texts (their input icons with them).
void SetInputIconsGamepadMode(bool gamepad);
bool IsInputIconsGamepadMode();
