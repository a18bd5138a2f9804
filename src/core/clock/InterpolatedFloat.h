#pragma once
#include "core/time/Time.h"
#include "platform/Types.h"

// Shapes of a blend (script constants INTERPOLATION_*).
enum InterpolationKind : u32
{
    INTERPOLATION_LINEAR = 0,
    INTERPOLATION_HALFSINE = 1,
    INTERPOLATION_INVHALFSINE = 2,
    INTERPOLATION_SINE = 3,
};

// A float that blends from its current value to a target over a duration of
// some clock (the game-speed multiplier blends on engine time). Main thread.
class InterpolatedFloat
{
public:
    explicit InterpolatedFloat(float value = 0.0f) : m_current(value) {}

    // Starts a blend at `now` from the current value (as of `now`) to `target`
    // over `duration` seconds; a duration <= 0 sets the target at once.
    void Start(Time now, float target, float duration, u32 kind);
    // The value at `time`, ending the blend once its duration has passed.
    float GetValue(Time time);

    // Puts the blend into exactly this state, as owners that keep their
    // own turning rules do: a blend from `from` to `to` started at
    // `startTime` over `duration` seconds (used only while `active`), with
    // the current value and eased progress given. A duration <= 0 is kept
    // only while inactive: an active blend of no duration ends at once at
    // `to`.
    void Set(bool active, float current, float from, float to, Time startTime, float duration, float progress,
             u32 kind);
    // Ends any blend where it is: inactive, the current value kept.
    void Stop() { m_active = false; }
    // Inactive at `value`.
    void SetCurrentValue(float value)
    {
        m_active = false;
        m_current = value;
    }
    void SetProgress(float progress) { m_progress = progress; }

    bool IsActive() const { return m_active; }
    float GetProgress() const { return m_progress; }
    float GetCurrentValue() const { return m_current; }
    float GetFrom() const { return m_start; }
    float GetTo() const { return m_end; }
    Time GetStartTime() const { return m_startTime; }
    float GetDuration() const { return m_duration; }
    u32 GetKind() const { return m_kind; }

private:
    bool m_active = false;
    float m_current = 0.0f;
    float m_start = 0.0f;
    float m_end = 0.0f;
    Time m_startTime;
    float m_duration = 0.0f;
    float m_progress = 0.0f;
    u32 m_kind = INTERPOLATION_LINEAR;
};
