#pragma once
#include "platform/input/PadPort.h"

#include <cstdio>
#include <cstring>

// Pads and a joystick driven by the test: attach, set the readings, read back
// the rumble.
class FakeXInputPort : public platform::XInputPort
{
public:
    bool GetState(u32 pad, platform::XInputState& state) override
    {
        ++polls[pad];
        if (!attached[pad])
            return false;
        state = states[pad];
        return true;
    }
    bool SetState(u32 pad, u16 leftMotor, u16 rightMotor) override
    {
        left[pad] = leftMotor;
        right[pad] = rightMotor;
        ++rumbles[pad];
        return attached[pad];
    }

    bool attached[2] = {false, false};
    platform::XInputState states[2];
    int polls[2] = {0, 0};
    u16 left[2] = {0, 0};
    u16 right[2] = {0, 0};
    int rumbles[2] = {0, 0};
};

class FakeJoystickPort : public platform::JoystickPort
{
public:
    bool Open() override
    {
        if (open || !attached)
            return false;
        open = true;
        return true;
    }
    bool IsOpen() const override { return open; }
    bool HasConstantForce() const override { return constantForce; }
    bool Read(platform::JoystickState& out) override
    {
        if (!open || !attached)
            return false;
        out = state;
        return true;
    }
    void Close() override { open = false; }
    void GetDeviceName(char* buffer, u32 size) const override
    {
        std::snprintf(buffer, size, "%s", "Test Stick");
    }
    void GetButtonName(char* buffer, u32 size, u32 button) const override
    {
        std::snprintf(buffer, size, "Fire %u", button);
    }

    bool attached = false;
    bool open = false;
    bool constantForce = false;
    platform::JoystickState state;
};
