/*
 * Turns physical key codes into Windows virtual-key codes and picks the control character that a
 * key press adds to the character stream. One 512-entry table, filled at compile time from a few
 * consecutive ranges and a list of single keys, answers the key lookup. With Num Lock off, the
 * number-pad digits and decimal point are answered from a second, small table before the main one
 * is read. Neither public function keeps state, so a result depends on the arguments alone.
 */
#include "platform/window/VirtualKeys.h"

#include "platform/window/WindowEvent.h"

#include <array>

namespace platform
{
namespace
{
// USB HID keyboard usages (the SDL scancode values) used below.
enum HidUsage : u32
{
    // Where a run of keys is consecutive only its two ends are named; BuildTable fills in what
    // lies between, so the ends must stay a true first and last.
    kHidA = 4,
    kHidZ = 29,
    kHid1 = 30,
    // 0 follows 9 here (1 is 30, 9 is 38, 0 is 39), unlike ASCII, where '0' comes before '1'.
    kHid0 = 39,
    kHidReturn = 40,
    kHidEscape = 41,
    kHidBackspace = 42,
    kHidTab = 43,
    kHidSpace = 44,
    kHidMinus = 45,
    kHidEquals = 46,
    kHidLeftBracket = 47,
    kHidRightBracket = 48,
    kHidBackslash = 49,
    kHidNonUsHash = 50,
    kHidSemicolon = 51,
    kHidApostrophe = 52,
    kHidGrave = 53,
    kHidComma = 54,
    kHidPeriod = 55,
    kHidSlash = 56,
    kHidCapsLock = 57,
    kHidF1 = 58,
    kHidF12 = 69,
    kHidPrintScreen = 70,
    kHidScrollLock = 71,
    kHidPause = 72,
    kHidInsert = 73,
    kHidHome = 74,
    kHidPageUp = 75,
    kHidDelete = 76,
    kHidEnd = 77,
    kHidPageDown = 78,
    kHidRight = 79,
    kHidLeft = 80,
    kHidDown = 81,
    kHidUp = 82,
    kHidNumLock = 83,
    kHidKpDivide = 84,
    kHidKpMultiply = 85,
    kHidKpMinus = 86,
    kHidKpPlus = 87,
    kHidKpEnter = 88,
    kHidKp1 = 89,
    kHidKp9 = 97,
    kHidKp0 = 98,
    kHidKpPeriod = 99,
    kHidNonUsBackslash = 100,
    kHidApplication = 101,
    kHidF13 = 104,
    kHidF24 = 115,
    kHidExecute = 116,
    kHidHelp = 117,
    kHidSelect = 119,
    kHidMute = 127,
    kHidVolumeUp = 128,
    kHidVolumeDown = 129,
    kHidKpComma = 133,
    kHidLeftCtrl = 224,
    kHidLeftShift = 225,
    kHidLeftAlt = 226,
    kHidLeftGui = 227,
    kHidRightCtrl = 228,
    kHidRightShift = 229,
    kHidRightAlt = 230,
    kHidRightGui = 231,
    // Consumer keys as SDL numbers them past the keyboard page.
    kSdlAudioNext = 258,
    kSdlAudioPrev = 259,
    kSdlAudioStop = 260,
    kSdlAudioPlay = 261,
    kSdlAudioMute = 262,
    kSdlMediaSelect = 263,
    kSdlMail = 265,
    kSdlCalculator = 266,
    kSdlComputer = 267,
    kSdlAcSearch = 268,
    kSdlAcHome = 269,
    kSdlAcBack = 270,
    kSdlAcForward = 271,
    kSdlAcStop = 272,
    kSdlAcRefresh = 273,
    kSdlAcBookmarks = 274,
    kSdlSleep = 282,
};

// Must stay above the largest scancode that BuildTable writes, at present 282 (kSdlSleep). An
// index past the end would stop the constant evaluation of kKeyTable, and with it the build.
constexpr u32 kTableSize = 512;

// One row of kSingleKeys: the table index and the two values stored there. Several scancodes may
// share a virtual key; Return and keypad Enter both give kVkReturn and differ only in the extended
// flag.
struct Entry
{
    u32 scancode;
    u32 virtualKey;
    bool extended;
};

// Keys whose code does not follow from a range. The extended flags follow the
// keys that a PC keyboard sends with an E0 prefix.
constexpr Entry kSingleKeys[] = {
    {kHidReturn, kVkReturn, false},
    {kHidEscape, kVkEscape, false},
    {kHidBackspace, kVkBack, false},
    {kHidTab, kVkTab, false},
    {kHidSpace, kVkSpace, false},
    {kHidMinus, kVkOemMinus, false},
    {kHidEquals, kVkOemPlus, false},
    {kHidLeftBracket, kVkOem4, false},
    {kHidRightBracket, kVkOem6, false},
    {kHidBackslash, kVkOem5, false},
    {kHidNonUsHash, kVkOem5, false}, // the same PC scan code as the backslash key
    {kHidSemicolon, kVkOem1, false},
    {kHidApostrophe, kVkOem7, false},
    {kHidGrave, kVkOem3, false},
    {kHidComma, kVkOemComma, false},
    {kHidPeriod, kVkOemPeriod, false},
    {kHidSlash, kVkOem2, false},
    {kHidCapsLock, kVkCapital, false},
    {kHidPrintScreen, kVkSnapshot, true},
    {kHidScrollLock, kVkScroll, false},
    {kHidPause, kVkPause, false},
    {kHidInsert, kVkInsert, true},
    {kHidHome, kVkHome, true},
    {kHidPageUp, kVkPrior, true},
    {kHidDelete, kVkDelete, true},
    {kHidEnd, kVkEnd, true},
    {kHidPageDown, kVkNext, true},
    {kHidRight, kVkRight, true},
    {kHidLeft, kVkLeft, true},
    {kHidDown, kVkDown, true},
    {kHidUp, kVkUp, true},
    {kHidNumLock, kVkNumLock, true},
    {kHidKpDivide, kVkDivide, true},
    {kHidKpMultiply, kVkMultiply, false},
    {kHidKpMinus, kVkSubtract, false},
    {kHidKpPlus, kVkAdd, false},
    {kHidKpEnter, kVkReturn, true},
    {kHidKp0, kVkNumpad0, false},
    {kHidKpPeriod, kVkDecimal, false},
    {kHidKpComma, kVkSeparator, false},
    {kHidNonUsBackslash, kVkOem102, false},
    {kHidApplication, kVkApps, true},
    {kHidExecute, kVkExecute, false},
    {kHidHelp, kVkHelp, false},
    {kHidSelect, kVkSelect, false},
    {kHidMute, kVkVolumeMute, true},
    {kHidVolumeUp, kVkVolumeUp, true},
    {kHidVolumeDown, kVkVolumeDown, true},
    {kHidLeftCtrl, kVkControl, false},
    {kHidLeftShift, kVkShift, false},
    {kHidLeftAlt, kVkMenu, false},
    {kHidLeftGui, kVkLWin, true},
    {kHidRightCtrl, kVkControl, true},
    {kHidRightShift, kVkShift, false},
    {kHidRightAlt, kVkMenu, true},
    {kHidRightGui, kVkRWin, true},
    {kSdlAudioNext, kVkMediaNextTrack, true},
    {kSdlAudioPrev, kVkMediaPrevTrack, true},
    {kSdlAudioStop, kVkMediaStop, true},
    {kSdlAudioPlay, kVkMediaPlayPause, true},
    {kSdlAudioMute, kVkVolumeMute, true},
    {kSdlMediaSelect, kVkLaunchMediaSelect, true},
    {kSdlMail, kVkLaunchMail, true},
    {kSdlCalculator, kVkLaunchApp2, true},
    {kSdlComputer, kVkLaunchApp1, true},
    {kSdlAcSearch, kVkBrowserSearch, true},
    {kSdlAcHome, kVkBrowserHome, true},
    {kSdlAcBack, kVkBrowserBack, true},
    {kSdlAcForward, kVkBrowserForward, true},
    {kSdlAcStop, kVkBrowserStop, true},
    {kSdlAcRefresh, kVkBrowserRefresh, true},
    {kSdlAcBookmarks, kVkBrowserFavorites, true},
    {kSdlSleep, kVkSleep, true},
};

// Starts with every entry at kVkNone, so a scancode that no step below writes reads as a key
// without a code.
constexpr std::array<KeyCode, kTableSize> BuildTable()
{
    std::array<KeyCode, kTableSize> table{};
    // The letters run in the same order on both sides: B is usage 5, so i is 1 and the code is
    // 0x41 + 1 = 0x42.
    for (u32 i = 0; i <= kHidZ - kHidA; ++i)
        table[kHidA + i] = {kVkA + i, false};
    // The digit row runs 1..9, 0 while the codes run '0'..'9'.
    for (u32 i = 0; i < 9; ++i)
        table[kHid1 + i] = {kVk0 + 1 + i, false};
    table[kHid0] = {kVk0, false};
    for (u32 i = 0; i <= kHidF12 - kHidF1; ++i)
        table[kHidF1 + i] = {kVkF1 + i, false};
    // The usages jump from 69 (F12) to 104 (F13) while the virtual keys run on, hence a second
    // loop with an offset of 12: F13 gives 0x70 + 12 = 0x7C and F24 gives 0x87.
    for (u32 i = 0; i <= kHidF24 - kHidF13; ++i)
        table[kHidF13 + i] = {kVkF1 + 12 + i, false};
    // Keypad 0 has the usage after keypad 9 but the code before keypad 1, so it is left to
    // kSingleKeys.
    for (u32 i = 0; i <= kHidKp9 - kHidKp1; ++i)
        table[kHidKp1 + i] = {kVkNumpad0 + 1 + i, false};
    // Runs last, so a single key that also lay inside a range would replace the range's value, and
    // of two rows with one scancode the later would win.
    for (const Entry& entry : kSingleKeys)
        table[entry.scancode] = {entry.virtualKey, entry.extended};
    return table;
}

// Being constexpr, the table exists before any code runs, so lookups made during static
// initialisation work too.
constexpr std::array<KeyCode, kTableSize> kKeyTable = BuildTable();

// With Num Lock off the number pad reports the navigation keys it is printed
// with, from the non-extended block (KP_1 .. KP_9, KP_0, KP_PERIOD).
constexpr u32 kNumpadNavigation[] = {kVkEnd,  kVkDown, kVkNext,  kVkLeft,   kVkClear, kVkRight,
                                     kVkHome, kVkUp,   kVkPrior, kVkInsert, kVkDelete};
} // namespace

KeyCode VirtualKeyFromScancode(u32 scancode, bool numLockOn)
{
    // Guards both array reads below; an out-of-range scancode gives kVkNone, not extended.
    if (scancode >= kTableSize)
        return {};
    // The range 89..99 holds exactly the 11 entries of kNumpadNavigation: keypad 5 (93) reads
    // index 4, kVkClear, and the decimal point (99) reads index 10, kVkDelete. The extended flag
    // stays false, which tells keypad Insert from the separate Insert key. Keypad Enter and the
    // operators lie below the range and ignore Num Lock.
    if (!numLockOn && scancode >= kHidKp1 && scancode <= kHidKpPeriod)
        return {kNumpadNavigation[scancode - kHidKp1], false};
    return kKeyTable[scancode];
}

unichar ControlCharacterForKey(u32 virtualKey, u8 modifiers)
{
    // Tested before Ctrl, so Ctrl+Alt+Enter gives 0 as well.
    if (modifiers & kModifierAlt)
        return 0;
    const bool control = (modifiers & kModifierControl) != 0;
    switch (virtualKey)
    {
    case kVkBack:
        return control ? 127 : 8;
    case kVkTab:
        // Ctrl+Tab adds no character, though the key event itself is not affected by this result.
        return control ? 0 : 9;
    case kVkReturn:
        return control ? 10 : 13;
    case kVkEscape:
        // Escape gives 27 with or without Ctrl.
        return 27;
    default:
        // Covers the printing keys too, Space among them: their characters do not come from this
        // function.
        return 0;
    }
}
} // namespace platform
