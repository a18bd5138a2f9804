#pragma once
#include "platform/Types.h"

namespace platform
{
// The 256-entry keyboard state in DirectInput layout: index = DirectInput key
// code (the DIK_* values), bit 7 set = key down.
inline constexpr i32 kDirectInputKeyCount = 256;
inline constexpr u8 kDirectInputKeyDown = 0x80;

// A script constant for one key: "DIK_ESCAPE" 1 ... "DIK_MEDIASELECT" 237.
struct DirectInputKeyConstant
{
    const char* name;
    u32 value;
};

// The 144 primary key names with their standard values, ascending by value
// (no alias names). `count` receives the number of entries.
const DirectInputKeyConstant* GetDirectInputKeyConstants(i32& count);

// The DirectInput key code of the physical key `scancode` (a USB HID usage, the
// numbering of SDL scancodes), or 0 when the key has none.
u8 DirectInputKeyFromScancode(u32 scancode);
// The scancode of a DirectInput key code, or 0 when no physical key gives it.
u32 ScancodeFromDirectInputKey(u32 code);

// Builds the DirectInput-layout state from a per-scancode table of held keys
// (`held[scancode]` non-zero = down, `count` entries). `out` is fully written.
void FillDirectInputKeyState(const u8* held, i32 count, u8 out[kDirectInputKeyCount]);

// The keyboard's own name of the key with DirectInput code `code`, copied into
// `buffer` and cut to size - 1 characters. The buffer is emptied first and
// stays empty for a code without a key (codes outside 0..255 included).
void GetDirectInputKeyName(char* buffer, u32 size, u32 code);
} // namespace platform
