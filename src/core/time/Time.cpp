#include "core/time/Time.h"

#include "core/log/GameConsole.h"
#include "platform/Clock.h"

namespace
{
i64 g_startCount = 0;
double g_frequency = static_cast<double>(platform::kClockFrequency);
double g_ticksPerMillisecond = g_frequency * 0.001;
i64 g_integerFrequency = platform::kClockFrequency;
} // namespace

const Time Time::ZERO{};

void Time::InitHardwareTimer()
{
    g_startCount = platform::ReadMonotonicClock();
    g_integerFrequency = platform::kClockFrequency;
    g_frequency = static_cast<double>(g_integerFrequency);
    g_ticksPerMillisecond = g_frequency * 0.001;
}

void Time::LoadHardwareTime()
{
    m_ticks = platform::ReadMonotonicClock() - g_startCount;
}

Time Time::Now()
{
    Time now;
    now.LoadHardwareTime();
    return now;
}

float Time::ToSeconds(Time time)
{
    return static_cast<float>(static_cast<double>(time.m_ticks) / g_frequency);
}

float Time::ToMilliseconds(Time time)
{
    return static_cast<float>(static_cast<double>(time.m_ticks) / g_ticksPerMillisecond);
}

i64 Time::ToMicroseconds(Time time)
{
    const i64 whole = time.m_ticks / g_integerFrequency;
    const i64 rest = time.m_ticks % g_integerFrequency;
    return whole * 1'000'000 + rest * 1'000'000 / g_integerFrequency;
}

Time Time::FromSeconds(double seconds)
{
    return Time(static_cast<i64>(seconds * g_frequency));
}

Time Time::FromMicroseconds(i64 microseconds)
{
    const i64 whole = microseconds / 1'000'000;
    const i64 rest = microseconds % 1'000'000;
    return Time(whole * g_integerFrequency + rest * g_integerFrequency / 1'000'000);
}

void Time::Log(Time time, u8 severity, u8 channel, const char* label)
{
    const double seconds = static_cast<double>(ToSeconds(time));
    if (label)
        GameConsole::PrintMessage(severity, channel, "%s %.6f", label, seconds);
    else
        GameConsole::PrintMessage(severity, channel, "%.6f", seconds);
}

i64 Time::Frequency()
{
    return g_integerFrequency;
}
