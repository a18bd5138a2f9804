#pragma once
#include "core/time/Time.h"
#include "platform/Types.h"

// The engine time: hardware time minus every suspended stretch. It is the time
// base of the game-speed blend, the system-clock scheduler and input timing.
// Owned by the engine; ticked by the frame update on the main thread.
class EngineClock
{
public:
    // Both times = now, step length 0.
    void Reset(Time now);
    // Measures from the last tick to `now`. Suspended: step length 0 and the
    // clock stands still; otherwise the clock advances by the elapsed time.
    void Tick(Time now, bool suspended);

    Time GetTime() const { return m_clockTime; }
    // The engine time where the clock keeps it, for readers that follow it.
    const Time& GetTimeStorage() const { return m_clockTime; }
    float GetStepLength() const { return m_lastStep; }
    u32 GetStepCount() const { return m_stepCount; }

private:
    Time m_lastHardwareTime;
    Time m_clockTime;
    float m_lastStep = 0.0f;
    u32 m_stepCount = 0;
};

// The program's engine clock; the game object ticks it.
EngineClock& GetEngineClock();
