/*
 * Forwards every reading to the engine clock and caches nothing, so values change as soon as the
 * clock ticks.
 */
#include "app/engine/EngineTimer.h"

#include "core/clock/EngineClock.h"

const Time& EngineTimer::GetSystemTime() const
{
    return m_clock->GetTimeStorage();
}

float EngineTimer::GetElapsedSystemTime() const
{
    return m_clock->GetStepLength();
}

u32 EngineTimer::GetSystemFrame() const
{
    return m_clock->GetStepCount();
}

EngineTimer& GetEngineTimer()
{
    // Built on the first call; it keeps only the clock's address, so the clock must outlive it.
    static EngineTimer timer(GetEngineClock());
    return timer;
}
