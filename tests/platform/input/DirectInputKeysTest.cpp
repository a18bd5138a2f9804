/*
 * Checks four views of the keyboard mapping between SDL and DirectInput: the list of named
 * constants, the lookup in both directions, the key state array and the display names. The held
 * keys come from a hand-made array indexed by SDL scancode, so the tests read no real keyboard.
 */
#include "platform/input/DirectInputKeys.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
using namespace platform;

TEST(DirectInputKeysTest, ConstantsAreThePrimaryNamesInAscendingOrder)
{
    i32 count = 0;
    const DirectInputKeyConstant* constants = GetDirectInputKeyConstants(count);
    ASSERT_EQ(count, 144);
    EXPECT_STREQ(constants[0].name, "DIK_ESCAPE");
    EXPECT_EQ(constants[0].value, 1u);
    EXPECT_STREQ(constants[count - 1].name, "DIK_MEDIASELECT");
    EXPECT_EQ(constants[count - 1].value, 237u);
    // A strict comparison catches duplicates as well as disorder: a second name for a code already
    // listed would fail here.
    for (i32 i = 1; i < count; ++i)
        EXPECT_LT(constants[i - 1].value, constants[i].value) << constants[i].name;
}

TEST(DirectInputKeysTest, ScancodesMapToDirectInputCodes)
{
    struct Case
    {
        SDL_Scancode scancode;
        u8 key;
    };
    const Case cases[] = {
        {SDL_SCANCODE_ESCAPE, 0x01}, {SDL_SCANCODE_A, 0x1E},      {SDL_SCANCODE_Z, 0x2C},
        {SDL_SCANCODE_0, 0x0B},      {SDL_SCANCODE_RETURN, 0x1C}, {SDL_SCANCODE_KP_ENTER, 0x9C},
        {SDL_SCANCODE_LCTRL, 0x1D},  {SDL_SCANCODE_RCTRL, 0x9D},  {SDL_SCANCODE_UP, 0xC8},
        {SDL_SCANCODE_F12, 0x58},    {SDL_SCANCODE_RALT, 0xB8},   {SDL_SCANCODE_F20, 0x00},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DirectInputKeyFromScancode(c.scancode), c.key) << SDL_GetScancodeName(c.scancode);
    // Both directions give 0 for input outside their range: 100000 is past SDL_NUM_SCANCODES, and
    // 300 does not fit a one-byte key code.
    EXPECT_EQ(DirectInputKeyFromScancode(100000), 0);
    EXPECT_EQ(ScancodeFromDirectInputKey(0x1E), static_cast<u32>(SDL_SCANCODE_A));
    EXPECT_EQ(ScancodeFromDirectInputKey(300), 0u);
}

TEST(DirectInputKeysTest, StateHasBitSevenForHeldKeysOnly)
{
    u8 held[SDL_NUM_SCANCODES] = {};
    held[SDL_SCANCODE_W] = 1;
    held[SDL_SCANCODE_LSHIFT] = 1;
    held[SDL_SCANCODE_F20] = 1; // no DirectInput code: ignored
    u8 state[kDirectInputKeyCount];
    // The nonzero filler shows up any entry the call leaves unwritten, because the count below
    // would take it for a held key.
    std::memset(state, 0xAA, sizeof(state));
    FillDirectInputKeyState(held, SDL_NUM_SCANCODES, state);
    i32 down = 0;
    for (u8 value : state)
        down += value != 0;
    EXPECT_EQ(down, 2);
    EXPECT_EQ(state[0x11], kDirectInputKeyDown);
    EXPECT_EQ(state[0x2A], kDirectInputKeyDown);

    // With no source array and a count of 0 the state is still cleared, so W from the call before
    // does not stay down.
    FillDirectInputKeyState(nullptr, 0, state);
    EXPECT_EQ(state[0x11], 0);
}

TEST(DirectInputKeysTest, KeyNamesAreCutAndEmptyForUnknownCodes)
{
    char buffer[32];
    GetDirectInputKeyName(buffer, sizeof(buffer), 0x01);
    EXPECT_EQ(std::string(buffer), SDL_GetScancodeName(SDL_SCANCODE_ESCAPE));
    // A size of 4 leaves three characters and the terminator.
    GetDirectInputKeyName(buffer, 4, 0x01);
    EXPECT_EQ(std::string(buffer).size(), 3u);
    std::strcpy(buffer, "stale");
    GetDirectInputKeyName(buffer, sizeof(buffer), 0x54); // no key has this code
    EXPECT_STREQ(buffer, "");
    std::strcpy(buffer, "stale");
    GetDirectInputKeyName(buffer, sizeof(buffer), 65536);
    EXPECT_STREQ(buffer, "");
}
} // namespace
