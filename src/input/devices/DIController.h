#pragma once
#include "core/math/Vector.h"
#include "core/time/Time.h"
#include "platform/input/PadPort.h"

// The one game controller that is not an XInput pad (a plain joystick), read
// with buttons numbered 1..32 and a four-axis stick vector. Embedded in the
// input manager. Main thread only.
class DIController
{
public:
    static constexpr i32 kButtonCount = 32;
    static constexpr float kAxisScale = 0.001f;
    static constexpr float kDeadZone = 0.2f;

    DIController() = default;
    // Leaves the device alone: the port may be a static object that the exit
    // handlers destroyed first. Detach is the release.
    ~DIController() = default;
    DIController(const DIController&) = delete;
    DIController& operator=(const DIController&) = delete;

    // Keeps the port (null: the machine's joysticks) and connects.
    bool Init(platform::JoystickPort* port);
    // Opens the first attached non-XInput joystick. False when one is open
    // already, no port is set or none is attached. Logs "DInput controller
    // doesn't have FF" for a device without constant force and "DInput
    // controller connected" (severity 1, channel 2); the next Update reports
    // the change.
    bool Connect();
    // Polls; true when the connection changed (a connection since the last
    // update, or the device is gone: "DInput controller disconnected").
    bool Update(Time now);
    // Closes the device without a log line; the port stays, so Connect can
    // open it again.
    void Release();
    // Closes the device and forgets the port: nothing touches the port again
    // until the next Init.
    void Detach();

    bool IsPresent() const { return m_port && m_port->IsOpen(); }
    // n = 1..32; other values, 0 included, answer false.
    bool IsButtonPressed(i32 n) const;
    bool IsButtonPressedForTheFirstTime(i32 n) const;
    // (x, y, z, rotation z), each -1..1 after the dead zone, y and rz up.
    const Vector& GetAnalogInput() const { return m_stick; }
    float GetVibrationStrength() const { return m_vibrationStrength; }

    // Names for the UI, cut to size - 1 characters; empty without a device.
    void GetDeviceName(char* buffer, u32 size) const;
    // `button` counts from 0 here, unlike the button queries.
    void GetButtonName(char* buffer, u32 size, u32 button) const;

    // A raw axis (-1000..1000) as a stick component: scaled, clamped and
    // passed through the dead zone.
    static float AxisToUnit(i32 raw);

private:
    platform::JoystickPort* m_port = nullptr;
    Vector m_stick{0.0f, 0.0f, 0.0f, 0.0f};
    float m_vibrationStrength = 0.0f;
    bool m_changed = false;
    u8 m_buttons[kButtonCount] = {};
    u8 m_previousButtons[kButtonCount] = {};
};
