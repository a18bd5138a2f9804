#pragma once
#include "platform/Types.h"

namespace platform
{
// The Windows virtual-key codes that key events carry. Letters and digits are
// their upper-case ASCII codes ('A' 0x41, '0' 0x30).
enum VirtualKey : u32
{
    kVkNone = 0x00,
    kVkBack = 0x08,
    kVkTab = 0x09,
    kVkClear = 0x0C,
    kVkReturn = 0x0D,
    kVkShift = 0x10,
    kVkControl = 0x11,
    kVkMenu = 0x12, // Alt
    kVkPause = 0x13,
    kVkCapital = 0x14,
    kVkEscape = 0x1B,
    kVkSpace = 0x20,
    kVkPrior = 0x21, // Page Up
    kVkNext = 0x22,  // Page Down
    kVkEnd = 0x23,
    kVkHome = 0x24,
    kVkLeft = 0x25,
    kVkUp = 0x26,
    kVkRight = 0x27,
    kVkDown = 0x28,
    kVkSelect = 0x29,
    kVkExecute = 0x2B,
    kVkSnapshot = 0x2C, // Print Screen
    kVkInsert = 0x2D,
    kVkDelete = 0x2E,
    kVkHelp = 0x2F,
    kVk0 = 0x30,
    kVkA = 0x41,
    kVkLWin = 0x5B,
    kVkRWin = 0x5C,
    kVkApps = 0x5D,
    kVkSleep = 0x5F,
    kVkNumpad0 = 0x60,
    kVkMultiply = 0x6A,
    kVkAdd = 0x6B,
    kVkSeparator = 0x6C,
    kVkSubtract = 0x6D,
    kVkDecimal = 0x6E,
    kVkDivide = 0x6F,
    kVkF1 = 0x70, // F1..F24 are consecutive
    kVkNumLock = 0x90,
    kVkScroll = 0x91,
    kVkBrowserBack = 0xA6,
    kVkBrowserForward = 0xA7,
    kVkBrowserRefresh = 0xA8,
    kVkBrowserStop = 0xA9,
    kVkBrowserSearch = 0xAA,
    kVkBrowserFavorites = 0xAB,
    kVkBrowserHome = 0xAC,
    kVkVolumeMute = 0xAD,
    kVkVolumeDown = 0xAE,
    kVkVolumeUp = 0xAF,
    kVkMediaNextTrack = 0xB0,
    kVkMediaPrevTrack = 0xB1,
    kVkMediaStop = 0xB2,
    kVkMediaPlayPause = 0xB3,
    kVkLaunchMail = 0xB4,
    kVkLaunchMediaSelect = 0xB5,
    kVkLaunchApp1 = 0xB6,
    kVkLaunchApp2 = 0xB7,
    kVkOem1 = 0xBA,      // ;:
    kVkOemPlus = 0xBB,   // =+
    kVkOemComma = 0xBC,  // ,<
    kVkOemMinus = 0xBD,  // -_
    kVkOemPeriod = 0xBE, // .>
    kVkOem2 = 0xBF,      // /?
    kVkOem3 = 0xC0,      // `~
    kVkOem4 = 0xDB,      // [{
    kVkOem5 = 0xDC,      // \|
    kVkOem6 = 0xDD,      // ]}
    kVkOem7 = 0xDE,      // '"
    kVkOem102 = 0xE2,    // the extra key left of Z on ISO keyboards
};

struct KeyCode
{
    u32 virtualKey = kVkNone; // kVkNone: the key has no code and is not reported
    bool extended = false;
};

// The virtual key of the physical key `scancode` (a USB HID keyboard usage, the
// numbering of the SDL scancodes), as a US keyboard layout reports it. Both Shift
// keys give kVkShift, both Ctrl keys kVkControl and both Alt keys kVkMenu, the
// right-hand Ctrl and Alt marked extended. The number-pad digits and decimal
// point give the navigation keys while Num Lock is off.
KeyCode VirtualKeyFromScancode(u32 scancode, bool numLockOn);

// The character that a key press adds to the character stream although it prints
// nothing (Backspace 8, Tab 9, Enter 13, Escape 27; with Ctrl: Enter 10 and
// Backspace 127), or 0. Alt suppresses them: Alt combinations belong to the system.
unichar ControlCharacterForKey(u32 virtualKey, u8 modifiers);
} // namespace platform
