#pragma once
#include "core/time/Time.h"
#include "platform/Types.h"

class EngineClock;

// The engine's system clock as scripts see it (gEngineTimer): readings of
// the engine clock, which the frame update ticks. Main thread.
class EngineTimer
{
public:
    explicit EngineTimer(const EngineClock& clock) : m_clock(&clock) {}

    // The engine time, where the clock keeps it: it follows the clock.
    const Time& GetSystemTime() const;
    // Seconds of the last engine tick (0 when it was suspended).
    float GetElapsedSystemTime() const;
    // Engine ticks counted since the program started.
    u32 GetSystemFrame() const;

private:
    const EngineClock* m_clock;
};

// The program's engine timer, reading the program's engine clock.
EngineTimer& GetEngineTimer();
