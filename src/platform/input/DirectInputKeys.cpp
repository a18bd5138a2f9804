/*
 * Translates between SDL scancodes and DirectInput key codes, and publishes the DIK_* names with
 * their values. One list of scancode and key pairs is expanded on first use into two lookup
 * arrays, one for each direction, which the state and name functions share. In both directions 0
 * stands for "no key". The list of names is separate from the list of pairs, so a change to one
 * does not reach the other.
 */
#include "platform/input/DirectInputKeys.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

namespace platform
{
namespace
{
// Nothing sorts this table, so a new row has to go in at its place by value to keep the ascending
// order the header promises. A name may stand here without a scancode in kScancodeKeys, as
// DIK_KANJI (0x94) and DIK_WAKE (0xE3) do; FillDirectInputKeyState never marks such a key as down.
const DirectInputKeyConstant kConstants[] = {
    {"DIK_ESCAPE", 0x01},
    {"DIK_1", 0x02},
    {"DIK_2", 0x03},
    {"DIK_3", 0x04},
    {"DIK_4", 0x05},
    {"DIK_5", 0x06},
    {"DIK_6", 0x07},
    {"DIK_7", 0x08},
    {"DIK_8", 0x09},
    {"DIK_9", 0x0A},
    {"DIK_0", 0x0B},
    {"DIK_MINUS", 0x0C},
    {"DIK_EQUALS", 0x0D},
    {"DIK_BACK", 0x0E},
    {"DIK_TAB", 0x0F},
    {"DIK_Q", 0x10},
    {"DIK_W", 0x11},
    {"DIK_E", 0x12},
    {"DIK_R", 0x13},
    {"DIK_T", 0x14},
    {"DIK_Y", 0x15},
    {"DIK_U", 0x16},
    {"DIK_I", 0x17},
    {"DIK_O", 0x18},
    {"DIK_P", 0x19},
    {"DIK_LBRACKET", 0x1A},
    {"DIK_RBRACKET", 0x1B},
    {"DIK_RETURN", 0x1C},
    {"DIK_LCONTROL", 0x1D},
    {"DIK_A", 0x1E},
    {"DIK_S", 0x1F},
    {"DIK_D", 0x20},
    {"DIK_F", 0x21},
    {"DIK_G", 0x22},
    {"DIK_H", 0x23},
    {"DIK_J", 0x24},
    {"DIK_K", 0x25},
    {"DIK_L", 0x26},
    {"DIK_SEMICOLON", 0x27},
    {"DIK_APOSTROPHE", 0x28},
    {"DIK_GRAVE", 0x29},
    {"DIK_LSHIFT", 0x2A},
    {"DIK_BACKSLASH", 0x2B},
    {"DIK_Z", 0x2C},
    {"DIK_X", 0x2D},
    {"DIK_C", 0x2E},
    {"DIK_V", 0x2F},
    {"DIK_B", 0x30},
    {"DIK_N", 0x31},
    {"DIK_M", 0x32},
    {"DIK_COMMA", 0x33},
    {"DIK_PERIOD", 0x34},
    {"DIK_SLASH", 0x35},
    {"DIK_RSHIFT", 0x36},
    {"DIK_MULTIPLY", 0x37},
    {"DIK_LMENU", 0x38},
    {"DIK_SPACE", 0x39},
    {"DIK_CAPITAL", 0x3A},
    {"DIK_F1", 0x3B},
    {"DIK_F2", 0x3C},
    {"DIK_F3", 0x3D},
    {"DIK_F4", 0x3E},
    {"DIK_F5", 0x3F},
    {"DIK_F6", 0x40},
    {"DIK_F7", 0x41},
    {"DIK_F8", 0x42},
    {"DIK_F9", 0x43},
    {"DIK_F10", 0x44},
    {"DIK_NUMLOCK", 0x45},
    {"DIK_SCROLL", 0x46},
    {"DIK_NUMPAD7", 0x47},
    {"DIK_NUMPAD8", 0x48},
    {"DIK_NUMPAD9", 0x49},
    {"DIK_SUBTRACT", 0x4A},
    {"DIK_NUMPAD4", 0x4B},
    {"DIK_NUMPAD5", 0x4C},
    {"DIK_NUMPAD6", 0x4D},
    {"DIK_ADD", 0x4E},
    {"DIK_NUMPAD1", 0x4F},
    {"DIK_NUMPAD2", 0x50},
    {"DIK_NUMPAD3", 0x51},
    {"DIK_NUMPAD0", 0x52},
    {"DIK_DECIMAL", 0x53},
    {"DIK_OEM_102", 0x56},
    {"DIK_F11", 0x57},
    {"DIK_F12", 0x58},
    {"DIK_F13", 0x64},
    {"DIK_F14", 0x65},
    {"DIK_F15", 0x66},
    {"DIK_KANA", 0x70},
    {"DIK_ABNT_C1", 0x73},
    {"DIK_CONVERT", 0x79},
    {"DIK_NOCONVERT", 0x7B},
    {"DIK_YEN", 0x7D},
    {"DIK_ABNT_C2", 0x7E},
    {"DIK_NUMPADEQUALS", 0x8D},
    {"DIK_PREVTRACK", 0x90},
    {"DIK_AT", 0x91},
    {"DIK_COLON", 0x92},
    {"DIK_UNDERLINE", 0x93},
    {"DIK_KANJI", 0x94},
    {"DIK_STOP", 0x95},
    {"DIK_AX", 0x96},
    {"DIK_UNLABELED", 0x97},
    {"DIK_NEXTTRACK", 0x99},
    {"DIK_NUMPADENTER", 0x9C},
    {"DIK_RCONTROL", 0x9D},
    {"DIK_MUTE", 0xA0},
    {"DIK_CALCULATOR", 0xA1},
    {"DIK_PLAYPAUSE", 0xA2},
    {"DIK_MEDIASTOP", 0xA4},
    {"DIK_VOLUMEDOWN", 0xAE},
    {"DIK_VOLUMEUP", 0xB0},
    {"DIK_WEBHOME", 0xB2},
    {"DIK_NUMPADCOMMA", 0xB3},
    {"DIK_DIVIDE", 0xB5},
    {"DIK_SYSRQ", 0xB7},
    {"DIK_RMENU", 0xB8},
    {"DIK_PAUSE", 0xC5},
    {"DIK_HOME", 0xC7},
    {"DIK_UP", 0xC8},
    {"DIK_PRIOR", 0xC9},
    {"DIK_LEFT", 0xCB},
    {"DIK_RIGHT", 0xCD},
    {"DIK_END", 0xCF},
    {"DIK_DOWN", 0xD0},
    {"DIK_NEXT", 0xD1},
    {"DIK_INSERT", 0xD2},
    {"DIK_DELETE", 0xD3},
    {"DIK_LWIN", 0xDB},
    {"DIK_RWIN", 0xDC},
    {"DIK_APPS", 0xDD},
    {"DIK_POWER", 0xDE},
    {"DIK_SLEEP", 0xDF},
    {"DIK_WAKE", 0xE3},
    {"DIK_WEBSEARCH", 0xE5},
    {"DIK_WEBFAVORITES", 0xE6},
    {"DIK_WEBREFRESH", 0xE7},
    {"DIK_WEBSTOP", 0xE8},
    {"DIK_WEBFORWARD", 0xE9},
    {"DIK_WEBBACK", 0xEA},
    {"DIK_MYCOMPUTER", 0xEB},
    {"DIK_MAIL", 0xEC},
    {"DIK_MEDIASELECT", 0xED},
};

// One pair of the mapping. Several scancodes may share a key, but a scancode should be listed
// once, since a later row would replace its key. A u8 key is at most 255 and so always a valid
// index into the 256-entry arrays.
struct ScancodeKey
{
    SDL_Scancode scancode;
    u8 key;
};

// Physical keys that have a DirectInput code. Keys DirectInput does not know
// (F16 and up, most media keys without a DIK value) are left out.
const ScancodeKey kScancodeKeys[] = {
    {SDL_SCANCODE_ESCAPE, 0x01},
    {SDL_SCANCODE_1, 0x02},
    {SDL_SCANCODE_2, 0x03},
    {SDL_SCANCODE_3, 0x04},
    {SDL_SCANCODE_4, 0x05},
    {SDL_SCANCODE_5, 0x06},
    {SDL_SCANCODE_6, 0x07},
    {SDL_SCANCODE_7, 0x08},
    {SDL_SCANCODE_8, 0x09},
    {SDL_SCANCODE_9, 0x0A},
    {SDL_SCANCODE_0, 0x0B},
    {SDL_SCANCODE_MINUS, 0x0C},
    {SDL_SCANCODE_EQUALS, 0x0D},
    {SDL_SCANCODE_BACKSPACE, 0x0E},
    {SDL_SCANCODE_TAB, 0x0F},
    {SDL_SCANCODE_Q, 0x10},
    {SDL_SCANCODE_W, 0x11},
    {SDL_SCANCODE_E, 0x12},
    {SDL_SCANCODE_R, 0x13},
    {SDL_SCANCODE_T, 0x14},
    {SDL_SCANCODE_Y, 0x15},
    {SDL_SCANCODE_U, 0x16},
    {SDL_SCANCODE_I, 0x17},
    {SDL_SCANCODE_O, 0x18},
    {SDL_SCANCODE_P, 0x19},
    {SDL_SCANCODE_LEFTBRACKET, 0x1A},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B},
    {SDL_SCANCODE_RETURN, 0x1C},
    {SDL_SCANCODE_LCTRL, 0x1D},
    {SDL_SCANCODE_A, 0x1E},
    {SDL_SCANCODE_S, 0x1F},
    {SDL_SCANCODE_D, 0x20},
    {SDL_SCANCODE_F, 0x21},
    {SDL_SCANCODE_G, 0x22},
    {SDL_SCANCODE_H, 0x23},
    {SDL_SCANCODE_J, 0x24},
    {SDL_SCANCODE_K, 0x25},
    {SDL_SCANCODE_L, 0x26},
    {SDL_SCANCODE_SEMICOLON, 0x27},
    {SDL_SCANCODE_APOSTROPHE, 0x28},
    {SDL_SCANCODE_GRAVE, 0x29},
    {SDL_SCANCODE_LSHIFT, 0x2A},
    {SDL_SCANCODE_BACKSLASH, 0x2B},
    {SDL_SCANCODE_NONUSHASH, 0x2B},
    {SDL_SCANCODE_Z, 0x2C},
    {SDL_SCANCODE_X, 0x2D},
    {SDL_SCANCODE_C, 0x2E},
    {SDL_SCANCODE_V, 0x2F},
    {SDL_SCANCODE_B, 0x30},
    {SDL_SCANCODE_N, 0x31},
    {SDL_SCANCODE_M, 0x32},
    {SDL_SCANCODE_COMMA, 0x33},
    {SDL_SCANCODE_PERIOD, 0x34},
    {SDL_SCANCODE_SLASH, 0x35},
    {SDL_SCANCODE_RSHIFT, 0x36},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37},
    {SDL_SCANCODE_LALT, 0x38},
    {SDL_SCANCODE_SPACE, 0x39},
    {SDL_SCANCODE_CAPSLOCK, 0x3A},
    {SDL_SCANCODE_F1, 0x3B},
    {SDL_SCANCODE_F2, 0x3C},
    {SDL_SCANCODE_F3, 0x3D},
    {SDL_SCANCODE_F4, 0x3E},
    {SDL_SCANCODE_F5, 0x3F},
    {SDL_SCANCODE_F6, 0x40},
    {SDL_SCANCODE_F7, 0x41},
    {SDL_SCANCODE_F8, 0x42},
    {SDL_SCANCODE_F9, 0x43},
    {SDL_SCANCODE_F10, 0x44},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x45},
    {SDL_SCANCODE_SCROLLLOCK, 0x46},
    {SDL_SCANCODE_KP_7, 0x47},
    {SDL_SCANCODE_KP_8, 0x48},
    {SDL_SCANCODE_KP_9, 0x49},
    {SDL_SCANCODE_KP_MINUS, 0x4A},
    {SDL_SCANCODE_KP_4, 0x4B},
    {SDL_SCANCODE_KP_5, 0x4C},
    {SDL_SCANCODE_KP_6, 0x4D},
    {SDL_SCANCODE_KP_PLUS, 0x4E},
    {SDL_SCANCODE_KP_1, 0x4F},
    {SDL_SCANCODE_KP_2, 0x50},
    {SDL_SCANCODE_KP_3, 0x51},
    {SDL_SCANCODE_KP_0, 0x52},
    {SDL_SCANCODE_KP_PERIOD, 0x53},
    {SDL_SCANCODE_NONUSBACKSLASH, 0x56},
    {SDL_SCANCODE_F11, 0x57},
    {SDL_SCANCODE_F12, 0x58},
    {SDL_SCANCODE_F13, 0x64},
    {SDL_SCANCODE_F14, 0x65},
    {SDL_SCANCODE_F15, 0x66},
    {SDL_SCANCODE_INTERNATIONAL2, 0x70},
    {SDL_SCANCODE_INTERNATIONAL1, 0x73},
    {SDL_SCANCODE_INTERNATIONAL4, 0x79},
    {SDL_SCANCODE_INTERNATIONAL5, 0x7B},
    {SDL_SCANCODE_INTERNATIONAL3, 0x7D},
    {SDL_SCANCODE_KP_EQUALS, 0x8D},
    {SDL_SCANCODE_AUDIOPREV, 0x90},
    {SDL_SCANCODE_STOP, 0x95},
    {SDL_SCANCODE_AUDIONEXT, 0x99},
    {SDL_SCANCODE_KP_ENTER, 0x9C},
    {SDL_SCANCODE_RCTRL, 0x9D},
    {SDL_SCANCODE_AUDIOMUTE, 0xA0},
    {SDL_SCANCODE_MUTE, 0xA0},
    {SDL_SCANCODE_CALCULATOR, 0xA1},
    {SDL_SCANCODE_AUDIOPLAY, 0xA2},
    {SDL_SCANCODE_AUDIOSTOP, 0xA4},
    {SDL_SCANCODE_VOLUMEDOWN, 0xAE},
    {SDL_SCANCODE_VOLUMEUP, 0xB0},
    {SDL_SCANCODE_AC_HOME, 0xB2},
    {SDL_SCANCODE_KP_COMMA, 0xB3},
    {SDL_SCANCODE_KP_DIVIDE, 0xB5},
    {SDL_SCANCODE_PRINTSCREEN, 0xB7},
    {SDL_SCANCODE_SYSREQ, 0xB7},
    {SDL_SCANCODE_RALT, 0xB8},
    {SDL_SCANCODE_PAUSE, 0xC5},
    {SDL_SCANCODE_HOME, 0xC7},
    {SDL_SCANCODE_UP, 0xC8},
    {SDL_SCANCODE_PAGEUP, 0xC9},
    {SDL_SCANCODE_LEFT, 0xCB},
    {SDL_SCANCODE_RIGHT, 0xCD},
    {SDL_SCANCODE_END, 0xCF},
    {SDL_SCANCODE_DOWN, 0xD0},
    {SDL_SCANCODE_PAGEDOWN, 0xD1},
    {SDL_SCANCODE_INSERT, 0xD2},
    {SDL_SCANCODE_DELETE, 0xD3},
    {SDL_SCANCODE_LGUI, 0xDB},
    {SDL_SCANCODE_RGUI, 0xDC},
    {SDL_SCANCODE_APPLICATION, 0xDD},
    {SDL_SCANCODE_POWER, 0xDE},
    {SDL_SCANCODE_SLEEP, 0xDF},
    {SDL_SCANCODE_AC_SEARCH, 0xE5},
    {SDL_SCANCODE_AC_BOOKMARKS, 0xE6},
    {SDL_SCANCODE_AC_REFRESH, 0xE7},
    {SDL_SCANCODE_AC_STOP, 0xE8},
    {SDL_SCANCODE_AC_FORWARD, 0xE9},
    {SDL_SCANCODE_AC_BACK, 0xEA},
    {SDL_SCANCODE_COMPUTER, 0xEB},
    {SDL_SCANCODE_MAIL, 0xEC},
    {SDL_SCANCODE_MEDIASELECT, 0xED},
};

// Both directions of kScancodeKeys as plain arrays, so a lookup is one index instead of a search.
// They are filled in the constructor and only read afterwards.
struct Tables
{
    // Scancodes missing from the list keep 0, which no listed key uses as its code.
    u8 keyOfScancode[SDL_NUM_SCANCODES] = {};
    // 0 is SDL_SCANCODE_UNKNOWN, so it can mark a key that has no scancode yet; the constructor
    // tests for it.
    u32 scancodeOfKey[kDirectInputKeyCount] = {};

    Tables()
    {
        // Row order matters for keys with two scancodes: 0x2B is named by BACKSLASH rather than
        // NONUSHASH, 0xA0 by AUDIOMUTE rather than MUTE, and 0xB7 by PRINTSCREEN rather than
        // SYSREQ. Swapping such rows changes what ScancodeFromDirectInputKey returns.
        for (const ScancodeKey& entry : kScancodeKeys)
        {
            keyOfScancode[entry.scancode] = entry.key;
            // The first scancode listed for a key names it.
            if (scancodeOfKey[entry.key] == 0)
                scancodeOfKey[entry.key] = static_cast<u32>(entry.scancode);
        }
    }
};

// Builds the tables on the first call. C++ lets just one thread initialise a local static while
// others wait, so no extra lock is needed.
const Tables& GetTables()
{
    static const Tables tables;
    return tables;
}
} // namespace

const DirectInputKeyConstant* GetDirectInputKeyConstants(i32& count)
{
    // Taken from the array itself, so adding a row needs no second edit. The array has static
    // lifetime and the caller must not free it.
    count = static_cast<i32>(sizeof(kConstants) / sizeof(kConstants[0]));
    return kConstants;
}

// The range test covers negative numbers too: converted to u32 they become huge and give 0. For
// example, SDL_SCANCODE_A (4) gives 0x1E.
u8 DirectInputKeyFromScancode(u32 scancode)
{
    return scancode < SDL_NUM_SCANCODES ? GetTables().keyOfScancode[scancode] : 0;
}

// Not a full inverse of DirectInputKeyFromScancode where keys are shared: NONUSHASH gives 0x2B,
// but 0x2B gives back BACKSLASH. A code inside the range with no pair, such as 0x94, gives 0 just
// as one past 255 does.
u32 ScancodeFromDirectInputKey(u32 code)
{
    return code < static_cast<u32>(kDirectInputKeyCount) ? GetTables().scancodeOfKey[code] : 0;
}

// A key counts as down when any of its scancodes is held. The loop only ever sets entries, so with
// PRINTSCREEN held and SYSREQ up, the later, released scancode does not clear 0xB7 again.
void FillDirectInputKeyState(const u8* held, i32 count, u8 out[kDirectInputKeyCount])
{
    // Cleared before the null test, so a missing table reads as all keys up instead of leaving old
    // state behind. The size is spelled out because an array parameter is really a pointer, and
    // sizeof(out) would give the pointer's size.
    std::memset(out, 0, kDirectInputKeyCount);
    if (!held)
        return;
    const Tables& tables = GetTables();
    // The caller's table may be shorter or longer than SDL's scancode range; the smaller bound
    // keeps both reads inside their arrays. A zero or negative count skips the loop.
    const i32 limit = count < SDL_NUM_SCANCODES ? count : SDL_NUM_SCANCODES;
    for (i32 scancode = 0; scancode < limit; ++scancode)
    {
        const u8 key = tables.keyOfScancode[scancode];
        // Without the test for 0, any held scancode that has no DirectInput code would mark entry
        // 0 as down.
        if (held[scancode] && key != 0)
            out[key] = kDirectInputKeyDown;
    }
}

void GetDirectInputKeyName(char* buffer, u32 size, u32 code)
{
    // With size 0 there is no room even for the terminator, so nothing may be written.
    if (!buffer || size == 0)
        return;
    // Written first so that the early return below leaves an empty string, not the caller's old
    // contents.
    buffer[0] = 0;
    // For a shared key the name is that of its first listed scancode, so 0xB7 gives SDL's name for
    // PRINTSCREEN.
    const u32 scancode = ScancodeFromDirectInputKey(code);
    if (scancode == 0)
        return;
    const char* name = SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
    if (name)
        std::snprintf(buffer, size, "%s", name); // cut to fit, always terminated
}
} // namespace platform
