#pragma once
#include "platform/Types.h"

namespace platform
{
// One pad's state in the XInput shape the engine reads: button bits as the
// XINPUT_GAMEPAD_* values, trigger bytes 0..255, stick values -32768..32767
// with Y pointing up.
struct XInputState
{
    u32 packetNumber = 0;
    u16 buttons = 0;
    u8 leftTrigger = 0;
    u8 rightTrigger = 0;
    i16 thumbLX = 0;
    i16 thumbLY = 0;
    i16 thumbRX = 0;
    i16 thumbRY = 0;
};

inline constexpr u32 kXInputPadCount = 2;

// Where the pad devices read their state and send rumble. Main thread.
class XInputPort
{
public:
    virtual ~XInputPort() = default;
    // False when no pad is attached at this index (0 or 1).
    virtual bool GetState(u32 pad, XInputState& state) = 0;
    // Motor speeds 0..65535 (left: low frequency, right: high frequency);
    // they run until changed. False when no pad is attached at the index.
    virtual bool SetState(u32 pad, u16 leftMotor, u16 rightMotor) = 0;
};

// The pads of this machine: SDL game controllers, pad 0 the first one
// attached and pad 1 the next. Starts SDL's game-controller subsystem on
// first use.
XInputPort& GetSystemXInputPort();

// The mapping from SDL's game-controller values to the XInput shape, pure:
// the XINPUT_GAMEPAD_* bit of SDL button number `sdlButton` (0 when none);
// a stick axis, negated for a Y axis (SDL's Y points down) and kept in range;
// a trigger axis (0..32767) as a byte.
u16 XInputButtonFromSdl(i32 sdlButton);
i16 XInputThumbFromSdl(i16 value, bool isYAxis);
u8 XInputTriggerFromSdl(i16 value);

// One DirectInput-style game controller that is not an XInput pad: a
// joystick that SDL does not know as a game controller.
struct JoystickState
{
    // X, Y, Z and rotation Z in the range -1000..1000 (Y and Rz as the device
    // reports them: positive is down / clockwise).
    i32 axisX = 0;
    i32 axisY = 0;
    i32 axisZ = 0;
    i32 axisRz = 0;
    u8 buttons[32] = {};
};

class JoystickPort
{
public:
    virtual ~JoystickPort() = default;
    // Opens the first attached joystick that is no game controller; false when
    // there is none (or one is open already).
    virtual bool Open() = 0;
    virtual bool IsOpen() const = 0;
    // Whether the open device can play a constant force.
    virtual bool HasConstantForce() const = 0;
    // False when the open device is gone (unplugged) or none is open.
    virtual bool Read(JoystickState& state) = 0;
    virtual void Close() = 0;
    // Names cut to size - 1 characters; empty when none is open. Buttons
    // count from 0.
    virtual void GetDeviceName(char* buffer, u32 size) const = 0;
    virtual void GetButtonName(char* buffer, u32 size, u32 button) const = 0;
};

JoystickPort& GetSystemJoystickPort();

// An SDL joystick axis (-32768..32767) in the controller's range -1000..1000.
i32 JoystickAxisFromSdl(i16 value);
} // namespace platform
