#pragma once
#include "core/math/Vector.h"
#include "core/time/Time.h"
#include "platform/input/PadPort.h"

// Key codes of the pad queries: the XINPUT_GAMEPAD_* button bits, plus two
// pseudo-buttons for the triggers.
inline constexpr u32 kPadLeftTrigger = 65537;
inline constexpr u32 kPadRightTrigger = 65538;

// A pad as the input manager polls it. Main thread only.
class XControllerBase
{
public:
    virtual ~XControllerBase() = default;
    // One poll at the pass time `now`; true when the pad was connected or
    // disconnected by it.
    virtual bool Update(Time now) = 0;
    virtual bool IsKeyPressed(u32 key) const;
    virtual bool IsKeyPressedForTheFirstTime(u32 key) const;
    virtual bool IsKeyReleasedForTheFirstTime(u32 key) const;
    virtual bool HasInput() const;
    virtual void ResetPollTimer();
    virtual void SetVibration(float left, float right);
};

// One XInput-style pad (index 0 or 1). A connected pad is polled at every
// pass; an absent one again after a random 2 to 4.5 seconds, or at the next
// pass after ResetPollTimer.
class XController final : public XControllerBase
{
public:
    // Dead zones of the sticks, in raw units of 32767.
    static constexpr float kLeftThumbDeadZone = 7849.0f / 32767.0f;
    static constexpr float kRightThumbDeadZone = 8689.0f / 32767.0f;
    // A trigger counts as pressed above this value.
    static constexpr float kTriggerThreshold = 30.0f / 255.0f;

    // `port` null reads the machine's pads. No log line at construction.
    explicit XController(u32 padIndex, platform::XInputPort* port = nullptr);

    bool Update(Time now) override;
    bool IsKeyPressed(u32 key) const override;
    bool IsKeyPressedForTheFirstTime(u32 key) const override;
    bool IsKeyReleasedForTheFirstTime(u32 key) const override;
    bool HasInput() const override;
    void ResetPollTimer() override { m_nextPollTime = Time::ZERO; }
    // Motor speeds from requests 0..1: a request of 0.5 is already full speed.
    void SetVibration(float left, float right) override;

    bool IsConnected() const { return m_connected; }
    u32 GetPadIndex() const { return m_padIndex; }
    // (left x, left y, right x, right y), each -1..1 after the dead zone, y up.
    const Vector& GetAnalogInput() const { return m_stick; }
    float GetLeftTrigger() const { return m_leftTrigger; }
    float GetRightTrigger() const { return m_rightTrigger; }
    Time GetNextPollTime() const { return m_nextPollTime; }

    // The pure steps of a poll. A raw stick value in -1..1 (raw / 32767).
    static float ThumbToUnit(i16 raw) { return static_cast<float>(raw) / 32767.0f; }
    // Clamps v to -1..1 and removes the dead zone d, rescaling the rest to
    // reach 1 at full deflection.
    static float ApplyDeadZone(float v, float deadZone);
    static float TriggerToUnit(u8 raw) { return static_cast<float>(raw) / 255.0f; }
    // Motor speed 0..65535 of a vibration request.
    static u16 MotorSpeed(float request);

private:
    bool IsTriggerPressed(u32 key, bool previous) const;

    platform::XInputPort* m_port;
    u32 m_padIndex;
    bool m_connected = false;
    Vector m_stick{0.0f, 0.0f, 0.0f, 0.0f};
    float m_leftTrigger = 0.0f;
    float m_previousLeftTrigger = 0.0f;
    float m_rightTrigger = 0.0f;
    float m_previousRightTrigger = 0.0f;
    Time m_nextPollTime;
    platform::XInputState m_state;
    platform::XInputState m_previousState;
};
