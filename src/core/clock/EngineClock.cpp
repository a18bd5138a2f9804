#include "core/clock/EngineClock.h"

void EngineClock::Reset(Time now)
{
    m_lastHardwareTime = now;
    m_clockTime = now;
    m_lastStep = 0.0f;
}

void EngineClock::Tick(Time now, bool suspended)
{
    const Time elapsed = now - m_lastHardwareTime;
    m_lastHardwareTime = now;
    if (suspended)
    {
        m_lastStep = 0.0f;
        return;
    }
    // Whole ticks of the elapsed time: the seconds round-trip must not drift.
    m_clockTime += elapsed;
    ++m_stepCount;
    m_lastStep = Time::ToSeconds(elapsed);
}

EngineClock& GetEngineClock()
{
    static EngineClock clock;
    return clock;
}
