/*
 * Maps gamepad actions to button codes through one mutable table and a bounds-checked reader. A
 * row's position is its action number, so the GamepadAction values depend on the order of the
 * rows.
 */
#include "game/ui/panels/GamepadActionButtons.h"

namespace
{
// Each button is a single bit, so they can be combined in a mask. The trigger codes are 65536 + 1
// and 65536 + 2 and so also contain the up and down bits: tell them apart by value, not by a mask
// test.
constexpr u32 kGamepadButtonsA = 4096;
constexpr u32 kGamepadButtonsB = 8192;
constexpr u32 kGamepadButtonsX = 16384;
constexpr u32 kGamepadButtonsY = 32768;
constexpr u32 kGamepadButtonsStart = 16;
constexpr u32 kGamepadButtonsBack = 32;
constexpr u32 kGamepadButtonsLeftThumb = 64;
constexpr u32 kGamepadButtonsRightThumb = 128;
constexpr u32 kGamepadButtonsLeftShoulder = 256;
constexpr u32 kGamepadButtonsRightShoulder = 512;
constexpr u32 kGamepadButtonsUp = 1;
constexpr u32 kGamepadButtonsDown = 2;
constexpr u32 kGamepadButtonsLeft = 4;
constexpr u32 kGamepadButtonsRight = 8;
} // namespace

// Several actions may share a button (0, 2, 15 and 36 all give A), so a button cannot be turned
// back into one action.
u32 GamepadActionButtons[kGamepadActionCount] = {
    kGamepadButtonsA,             // 0
    kGamepadButtonsB,             // 1
    kGamepadButtonsA,             // 2
    kGamepadButtonsY,             // 3
    kGamepadButtonsY,             // 4
    kGamepadButtonsRightShoulder, // 5
    kGamepadButtonsLeftShoulder,  // 6
    kGamepadButtonsRight,         // 7
    kGamepadButtonsLeft,          // 8
    kGamepadButtonsB,             // 9
    kGamepadButtonsX,             // 10
    0,                            // 11
    kGamepadRightTrigger,         // 12
    kGamepadButtonsStart,         // 13
    kGamepadButtonsB,             // 14
    kGamepadButtonsA,             // 15
    kGamepadButtonsRightShoulder, // 16
    kGamepadButtonsLeftShoulder,  // 17
    kGamepadLeftTrigger,          // 18
    0,                            // 19
    kGamepadButtonsDown,          // 20
    kGamepadButtonsUp,            // 21
    kGamepadRightTrigger,         // 22
    kGamepadButtonsY,             // 23
    kGamepadButtonsX,             // 24
    kGamepadButtonsBack,          // 25
    kGamepadButtonsStart,         // 26
    kGamepadButtonsUp,            // 27
    kGamepadButtonsDown,          // 28
    kGamepadButtonsLeft,          // 29
    kGamepadButtonsRight,         // 30
    kGamepadButtonsRightThumb,    // 31
    kGamepadButtonsLeftThumb,     // 32
    kGamepadButtonsBack,          // 33
    kGamepadDpadUpOrDown,         // 34
    0,                            // 35
    kGamepadButtonsA,             // 36
};

u32 GetGamepadActionButton(u32 action)
{
    // The index is unsigned, so one comparison covers both ends: 36 gives A, 37 gives 0.
    return action < kGamepadActionCount ? GamepadActionButtons[action] : 0;
}
