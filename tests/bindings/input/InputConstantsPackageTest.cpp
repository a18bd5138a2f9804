#include "bindings/ScriptConsoleLines.h"
#include "bindings/support/BoundHostTest.h"
#include "bindings/support/MainScriptFixture.h"
#include "input/ControllerSettings.h"
#include "input/FakeInputPorts.h"
#include "support/LogCapture.h"

#include "platform/input/DirectInputKeys.h"
#include "script/LuaWrapper.h"
#include "sequences/Sequence.h"
#include "sequences/SequenceSystem.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <cstring>
#include <iterator>
#include <map>
#include <string>
#include <utility>

namespace
{
using ConstantMap = std::map<std::string, double>;

// Every global whose name starts with one of the input prefixes.
ConstantMap InputGlobals(lua_State* state)
{
    ConstantMap found;
    lua_pushnil(state);
    while (lua_next(state, LUA_GLOBALSINDEX) != 0)
    {
        if (lua_type(state, -2) == LUA_TSTRING)
        {
            const std::string name = lua_tostring(state, -2);
            if (name.starts_with("DIK_") || name.starts_with("XINPUT_GAMEPAD_"))
                found[name] = lua_isnumber(state, -1) ? lua_tonumber(state, -1) : -1.0;
        }
        lua_pop(state, 1);
    }
    return found;
}

class InputConstantsPackageTest : public BoundHostTest
{
};
} // namespace

namespace
{
// The keyboard codes scripts are written against: every primary key name with
// its standard value, in the standard order, and no alias names. Spelled out
// here rather than read from the key table, so that a wrong or missing entry
// there shows.
const std::pair<const char*, double> kKeys[] = {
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

const std::pair<const char*, double> kPads[] = {
    {"XINPUT_GAMEPAD_DPAD_UP", 0x0001},
    {"XINPUT_GAMEPAD_DPAD_DOWN", 0x0002},
    {"XINPUT_GAMEPAD_DPAD_LEFT", 0x0004},
    {"XINPUT_GAMEPAD_DPAD_RIGHT", 0x0008},
    {"XINPUT_GAMEPAD_START", 0x0010},
    {"XINPUT_GAMEPAD_BACK", 0x0020},
    {"XINPUT_GAMEPAD_LEFT_THUMB", 0x0040},
    {"XINPUT_GAMEPAD_RIGHT_THUMB", 0x0080},
    {"XINPUT_GAMEPAD_LEFT_SHOULDER", 0x0100},
    {"XINPUT_GAMEPAD_RIGHT_SHOULDER", 0x0200},
    {"XINPUT_GAMEPAD_A", 0x1000},
    {"XINPUT_GAMEPAD_B", 0x2000},
    {"XINPUT_GAMEPAD_X", 0x4000},
    {"XINPUT_GAMEPAD_Y", 0x8000},
    {"XINPUT_GAMEPAD_LEFT_TRIGGER", 0x10001},
    {"XINPUT_GAMEPAD_RIGHT_TRIGGER", 0x10002},
};
} // namespace

// The globals are exactly the standard key codes plus the pad codes: no alias
// names, nothing missing, and the keyboard device's key table in the same
// order.
TEST_F(InputConstantsPackageTest, GlobalsAreTheStandardKeysAndThePadCodes)
{
    ConstantMap expected;
    for (const auto& [name, value] : kKeys)
        expected[name] = value;
    for (const auto& [name, value] : kPads)
        expected[name] = value;
    ASSERT_EQ(expected.size(), 160u) << "a name listed twice";

    EXPECT_EQ(InputGlobals(m_state), expected);

    i32 count = 0;
    const platform::DirectInputKeyConstant* keys = platform::GetDirectInputKeyConstants(count);
    ASSERT_EQ(count, static_cast<i32>(std::size(kKeys)));
    for (i32 i = 0; i < count; ++i)
        EXPECT_STREQ(keys[i].name, kKeys[i].first) << "entry " << i;
    // The two Enter keys stay apart; the range runs from Escape to the media
    // selector.
    EXPECT_EQ(Number("return DIK_RETURN"), 28.0);
    EXPECT_EQ(Number("return DIK_NUMPADENTER"), 156.0);
    EXPECT_EQ(Number("return DIK_ESCAPE"), 1.0);
    EXPECT_EQ(Number("return DIK_MEDIASELECT"), 237.0);
}

namespace
{
// Held keys by scancode (USB HID usage), the table the keyboard device reads.
constexpr i32 kScancodeCount = 512;
u8 g_held[kScancodeCount];
const u8* HeldKeys(i32& count)
{
    count = kScancodeCount;
    return g_held;
}

// The shipped main script on the engine's host, with a keyboard the test
// holds keys on and pad 0 attached with its pad services enabled.
class MainScriptInputTest : public MainScriptFixture
{
protected:
    void SetUp() override
    {
        std::memset(g_held, 0, sizeof(g_held));
        m_savedSettings = GetControllerSettings();
        ControllerSettings settings;
        settings.enableController = true;
        SetControllerSettings(settings);
        m_pads.attached[0] = true;
        MainScriptFixture::SetUp();
        InputDevicePorts ports;
        ports.heldKeys = &HeldKeys;
        ports.pads = &m_pads;
        ports.joystick = &m_joystick;
        m_game.GetInputManager().InitDirectInput();
        m_game.GetInputManager().CreateDevices(ports);
        InputPass(0, 0);
    }
    void TearDown() override
    {
        MainScriptFixture::TearDown();
        SetControllerSettings(m_savedSettings);
    }

    // One input pass with the key of DirectInput code `key` (0: none) and the
    // pad buttons `padButtons` held, then the script's input hook.
    void InputPass(u32 key, u16 padButtons)
    {
        std::memset(g_held, 0, sizeof(g_held));
        if (key != 0)
            g_held[platform::ScancodeFromDirectInputKey(key)] = 1;
        m_pads.states[0].buttons = padButtons;
        ++m_pads.states[0].packetNumber;
        m_seconds += 1.0;
        m_game.GetInputManager().Update(Time::FromSeconds(m_seconds));
        m_delegate.OnTickInput();
    }

    ControllerSettings m_savedSettings;
    FakeXInputPort m_pads;
    FakeJoystickPort m_joystick;
    double m_seconds = 0.0;
};
} // namespace

// Escape on the keyboard or Back on a pad skips the running demonstration;
// other keys and buttons leave it playing.
TEST_F(MainScriptInputTest, EscapeOrPadBackStopsTheRunningSequences)
{
    struct Case
    {
        const char* input;
        u32 key;
        u16 padButtons;
        bool skips;
    };
    const Case cases[] = {
        {"space", 57, 0, false},
        {"pad A", 0, 0x1000, false},
        {"Escape", 1, 0, true},
        {"pad Back", 0, 0x0020, true},
    };
    LogCapture log;
    ScriptConsoleLines console;
    LuaWrapper::ResetErrorCounter();
    m_delegate.LoadMainScript();
    SequenceSystem& sequences = SequenceSystem::GetInstance();
    int skips = 0;
    for (const Case& c : cases)
    {
        m_delegate.OnSwitchScene("Shelter");
        m_delegate.OnAfterSwitchScene();
        ASSERT_EQ(sequences.GetRunningCount(), 1) << c.input << log.All();
        InputPass(0, 0);
        EXPECT_EQ(sequences.GetRunningCount(), 1) << c.input;
        InputPass(c.key, c.padButtons);
        EXPECT_EQ(sequences.GetRunningCount(), c.skips ? 0 : 1) << c.input;
        skips += c.skips ? 1 : 0;
        EXPECT_EQ(console.Count("Main.lua: skip requested"), skips) << c.input;
        InputPass(0, 0);
    }
    EXPECT_EQ(LuaWrapper::GetErrorCount(), 0) << log.All();
}

// A skippable sequence is left to the sequence system's own skip, held under
// its prompt: Escape stops nothing at once.
TEST_F(MainScriptInputTest, EscapeLeavesASkippableSequenceToTheSequenceSystem)
{
    LogCapture log;
    ScriptConsoleLines console;
    LuaWrapper::ResetErrorCounter();
    m_delegate.LoadMainScript();
    SequenceSystem& sequences = SequenceSystem::GetInstance();
    m_delegate.OnSwitchScene("Shelter");
    m_delegate.OnAfterSwitchScene();
    auto* cutscene = new Sequence("SkippableCutscene");
    cutscene->SetSkippable(true);
    ASSERT_TRUE(sequences.AddSequence(cutscene));
    ASSERT_NE(sequences.StartSequence("SkippableCutscene", false, true), nullptr) << log.All();
    ASSERT_TRUE(sequences.IsSkippableSequenceRunning());
    const i32 running = sequences.GetRunningCount();
    InputPass(1, 0);
    EXPECT_EQ(sequences.GetRunningCount(), running);
    EXPECT_EQ(console.Count("Main.lua: skip requested"), 1);
    InputPass(0, 0);
    sequences.Clear();
    EXPECT_EQ(LuaWrapper::GetErrorCount(), 0) << log.All();
}
