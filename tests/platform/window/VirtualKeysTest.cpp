/*
 * Pins the mapping from SDL scancodes to virtual key codes and the rules for keys that type a
 * control character. VirtualKeyFromScancode takes a scancode and the Num Lock state and returns a
 * code with an extended flag, where code 0 means the key has none. ControlCharacterForKey takes
 * such a code with modifier flags and returns the character, or 0 when the key types no control
 * character.
 */
#include "platform/window/VirtualKeys.h"
#include "platform/window/WindowEvent.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace platform;

TEST(VirtualKeys, MapsScancodesToTheCodesOfAUsLayout)
{
    struct
    {
        SDL_Scancode scancode;
        // Changes the result for pad digits and the pad period: KP_9 gives 0x69 with it on and
        // 0x21 with it off, while KP_PLUS gives 0x6B either way.
        bool numLock;
        u32 virtualKey;
        // Tells apart keys that share a code: the main Enter and the pad Enter are both 0x0D, and
        // only the pad one is extended. The two Shift keys share 0x10 and this flag as well, so
        // the result cannot tell them apart.
        bool extended;
    } const cases[] = {
        // Letters, digits (the row runs 1..9, 0), function keys.
        {SDL_SCANCODE_A, true, 'A', false},
        {SDL_SCANCODE_Q, true, 'Q', false},
        {SDL_SCANCODE_Z, true, 'Z', false},
        {SDL_SCANCODE_1, true, '1', false},
        {SDL_SCANCODE_9, true, '9', false},
        {SDL_SCANCODE_0, true, '0', false},
        {SDL_SCANCODE_F1, true, 0x70, false},
        {SDL_SCANCODE_F12, true, 0x7B, false},
        {SDL_SCANCODE_F13, true, 0x7C, false},
        {SDL_SCANCODE_F24, true, 0x87, false},
        // Arrows and the navigation block are extended.
        {SDL_SCANCODE_LEFT, true, 0x25, true},
        {SDL_SCANCODE_UP, true, 0x26, true},
        {SDL_SCANCODE_RIGHT, true, 0x27, true},
        {SDL_SCANCODE_DOWN, true, 0x28, true},
        {SDL_SCANCODE_INSERT, true, 0x2D, true},
        {SDL_SCANCODE_DELETE, true, 0x2E, true},
        {SDL_SCANCODE_HOME, true, 0x24, true},
        {SDL_SCANCODE_END, true, 0x23, true},
        {SDL_SCANCODE_PAGEUP, true, 0x21, true},
        {SDL_SCANCODE_PAGEDOWN, true, 0x22, true},
        {SDL_SCANCODE_PRINTSCREEN, true, 0x2C, true},
        // Number pad with Num Lock on: digits and operators.
        {SDL_SCANCODE_KP_0, true, 0x60, false},
        {SDL_SCANCODE_KP_1, true, 0x61, false},
        {SDL_SCANCODE_KP_9, true, 0x69, false},
        {SDL_SCANCODE_KP_PERIOD, true, 0x6E, false},
        {SDL_SCANCODE_KP_MULTIPLY, true, 0x6A, false},
        {SDL_SCANCODE_KP_PLUS, true, 0x6B, false},
        {SDL_SCANCODE_KP_MINUS, true, 0x6D, false},
        {SDL_SCANCODE_KP_DIVIDE, true, 0x6F, true},
        {SDL_SCANCODE_KP_ENTER, true, 0x0D, true},
        {SDL_SCANCODE_NUMLOCKCLEAR, true, 0x90, true},
        // Number pad with Num Lock off: the printed navigation keys, not extended.
        {SDL_SCANCODE_KP_0, false, 0x2D, false},
        {SDL_SCANCODE_KP_1, false, 0x23, false},
        {SDL_SCANCODE_KP_5, false, 0x0C, false},
        {SDL_SCANCODE_KP_8, false, 0x26, false},
        {SDL_SCANCODE_KP_9, false, 0x21, false},
        {SDL_SCANCODE_KP_PERIOD, false, 0x2E, false},
        {SDL_SCANCODE_KP_PLUS, false, 0x6B, false},
        // Modifiers: one code per pair, the right Ctrl and Alt extended.
        {SDL_SCANCODE_LSHIFT, true, 0x10, false},
        {SDL_SCANCODE_RSHIFT, true, 0x10, false},
        {SDL_SCANCODE_LCTRL, true, 0x11, false},
        {SDL_SCANCODE_RCTRL, true, 0x11, true},
        {SDL_SCANCODE_LALT, true, 0x12, false},
        {SDL_SCANCODE_RALT, true, 0x12, true},
        {SDL_SCANCODE_LGUI, true, 0x5B, true},
        {SDL_SCANCODE_RGUI, true, 0x5C, true},
        {SDL_SCANCODE_APPLICATION, true, 0x5D, true},
        // Main block.
        {SDL_SCANCODE_RETURN, true, 0x0D, false},
        {SDL_SCANCODE_ESCAPE, true, 0x1B, false},
        {SDL_SCANCODE_BACKSPACE, true, 0x08, false},
        {SDL_SCANCODE_TAB, true, 0x09, false},
        {SDL_SCANCODE_SPACE, true, 0x20, false},
        {SDL_SCANCODE_CAPSLOCK, true, 0x14, false},
        {SDL_SCANCODE_PAUSE, true, 0x13, false},
        {SDL_SCANCODE_GRAVE, true, 0xC0, false},
        {SDL_SCANCODE_MINUS, true, 0xBD, false},
        {SDL_SCANCODE_EQUALS, true, 0xBB, false},
        {SDL_SCANCODE_SEMICOLON, true, 0xBA, false},
        {SDL_SCANCODE_APOSTROPHE, true, 0xDE, false},
        {SDL_SCANCODE_SLASH, true, 0xBF, false},
        {SDL_SCANCODE_BACKSLASH, true, 0xDC, false},
        {SDL_SCANCODE_NONUSBACKSLASH, true, 0xE2, false},
        {SDL_SCANCODE_AUDIOPLAY, true, 0xB3, true},
        // No code: not reported.
        {SDL_SCANCODE_UNKNOWN, true, 0, false},
        {SDL_SCANCODE_KP_EQUALS, true, 0, false},
    };
    for (const auto& c : cases)
    {
        const KeyCode code = VirtualKeyFromScancode(static_cast<u32>(c.scancode), c.numLock);
        // The scancode name and Num Lock state are printed because one loop runs all rows, and a
        // bare number mismatch would not say which row failed.
        EXPECT_EQ(code.virtualKey, c.virtualKey)
            << SDL_GetScancodeName(c.scancode) << " numlock " << c.numLock;
        EXPECT_EQ(code.extended, c.extended) << SDL_GetScancodeName(c.scancode) << " numlock " << c.numLock;
    }
}

TEST(VirtualKeys, ScancodesPastTheTableHaveNoCode)
{
    // SDL_NUM_SCANCODES is the first value past SDL's scancode range, so this tries the upper
    // bound exactly.
    EXPECT_EQ(VirtualKeyFromScancode(SDL_NUM_SCANCODES, true).virtualKey, 0u);
    // The largest u32 would become -1 in a signed comparison and slip under an upper bound check,
    // so the range test has to be unsigned.
    EXPECT_EQ(VirtualKeyFromScancode(0xFFFFFFFFu, false).virtualKey, 0u);
}

TEST(VirtualKeys, KeysThatTypeControlCharacters)
{
    EXPECT_EQ(ControlCharacterForKey(kVkReturn, 0), 13);
    // Ctrl changes the character of Enter from 13 to 10 and of Backspace from 8 to 127, but leaves
    // Escape at 27.
    EXPECT_EQ(ControlCharacterForKey(kVkReturn, kModifierControl), 10);
    EXPECT_EQ(ControlCharacterForKey(kVkBack, kModifierShift), 8);
    EXPECT_EQ(ControlCharacterForKey(kVkBack, kModifierControl), 127);
    EXPECT_EQ(ControlCharacterForKey(kVkTab, 0), 9);
    EXPECT_EQ(ControlCharacterForKey(kVkEscape, kModifierControl), 27);
    // Alt+Enter types no control character, and a letter gives 0 because its character arrives
    // through SDL text input.
    EXPECT_EQ(ControlCharacterForKey(kVkReturn, kModifierAlt), 0);
    EXPECT_EQ(ControlCharacterForKey(kVkA, 0), 0);
}
