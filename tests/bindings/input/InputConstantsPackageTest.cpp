#include "bindings/ScriptConsoleLines.h"
#include "bindings/support/BoundHostTest.h"
#include "bindings/support/MainScriptFixture.h"
#include "input/FakeInputPorts.h"
#include "support/LogCapture.h"

#include "platform/input/DirectInputKeys.h"
#include "script/LuaWrapper.h"
#include "sequences/SequenceSystem.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <cstring>
#include <map>
#include <string>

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

// The globals are exactly the platform's key table plus the pad codes with
// their standard values: no alias names, nothing missing.
TEST_F(InputConstantsPackageTest, GlobalsAreTheKeyTableAndThePadCodes)
{
    ConstantMap expected;
    i32 count = 0;
    const platform::DirectInputKeyConstant* keys = platform::GetDirectInputKeyConstants(count);
    for (i32 i = 0; i < count; ++i)
        expected[keys[i].name] = keys[i].value;
    const std::pair<const char*, double> pads[] = {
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
    for (const auto& [name, value] : pads)
        expected[name] = value;

    const ConstantMap found = InputGlobals(m_state);
    EXPECT_EQ(found, expected);
    EXPECT_EQ(found.size(), 160u);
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
// holds keys on.
class MainScriptInputTest : public MainScriptFixture
{
protected:
    void SetUp() override
    {
        std::memset(g_held, 0, sizeof(g_held));
        MainScriptFixture::SetUp();
        InputDevicePorts ports;
        ports.heldKeys = &HeldKeys;
        ports.pads = &m_pads;
        ports.joystick = &m_joystick;
        m_game.GetInputManager().InitDirectInput();
        m_game.GetInputManager().CreateDevices(ports);
        m_game.GetInputManager().Update(Time::FromSeconds(1.0));
    }

    // One input pass with the key of DirectInput code `key` held (0: none),
    // then the script's input hook.
    void InputPass(u32 key, double seconds)
    {
        std::memset(g_held, 0, sizeof(g_held));
        if (key != 0)
            g_held[platform::ScancodeFromDirectInputKey(key)] = 1;
        m_game.GetInputManager().Update(Time::FromSeconds(seconds));
        m_delegate.OnTickInput();
    }

    FakeXInputPort m_pads;
    FakeJoystickPort m_joystick;
};
} // namespace

// Escape skips the running demonstration; other keys leave it playing.
TEST_F(MainScriptInputTest, EscapeStopsTheRunningSequences)
{
    LogCapture log;
    ScriptConsoleLines console;
    LuaWrapper::ResetErrorCounter();
    m_delegate.LoadMainScript();
    m_delegate.OnSwitchScene("Shelter");
    m_delegate.OnAfterSwitchScene();
    SequenceSystem& sequences = SequenceSystem::GetInstance();
    ASSERT_EQ(sequences.GetRunningCount(), 1) << log.All();

    InputPass(57, 2.0); // space
    InputPass(0, 3.0);
    EXPECT_EQ(sequences.GetRunningCount(), 1) << log.All();
    InputPass(1, 4.0); // Escape
    EXPECT_EQ(sequences.GetRunningCount(), 0) << log.All();
    EXPECT_EQ(console.Count("Main.lua: skip requested"), 1);
    EXPECT_EQ(LuaWrapper::GetErrorCount(), 0) << log.All();
}
