/*
 * Measures time as monotonic clock ticks since a shared start count and converts it to and from
 * seconds, milliseconds and microseconds. Floating-point input goes through FromTickCount, which
 * handles values an i64 cannot hold, while the microsecond conversions stay in integers.
 */
#include "core/time/Time.h"

#include "core/log/GameConsole.h"
#include "platform/Clock.h"

#include <atomic>
#include <cmath>
#include <limits>

namespace
{
// Every thread reads the start count while the timer may be initialised
// again (tests restart the engine under a running log thread). Nothing else
// is published with it, so relaxed order suffices.
std::atomic<i64> g_startCount{0};
constexpr i64 kFrequency = platform::kClockFrequency;
constexpr double kTicksPerSecond = static_cast<double>(kFrequency);
constexpr double kTicksPerMillisecond = kTicksPerSecond * 0.001;
} // namespace

const Time Time::ZERO{};

void Time::InitHardwareTimer()
{
    g_startCount.store(platform::ReadMonotonicClock(), std::memory_order_relaxed);
}

void Time::LoadHardwareTime()
{
    m_ticks = platform::ReadMonotonicClock() - g_startCount.load(std::memory_order_relaxed);
}

Time Time::Now()
{
    Time now;
    now.LoadHardwareTime();
    return now;
}

float Time::ToSeconds(Time time)
{
    // Divides in double and narrows last. A float near 100,000 seconds still moves in steps of
    // 1/128 s, so compare ticks where precision matters.
    return static_cast<float>(static_cast<double>(time.m_ticks) / kTicksPerSecond);
}

float Time::ToMilliseconds(Time time)
{
    return static_cast<float>(static_cast<double>(time.m_ticks) / kTicksPerMillisecond);
}

i64 Time::ToMicroseconds(Time time)
{
    const i64 whole = time.m_ticks / kFrequency;
    const i64 rest = time.m_ticks % kFrequency;
    // Two and a half seconds of ticks give whole 2 and a rest of half the frequency: 2,000,000 +
    // 500,000.
    return whole * 1'000'000 + rest * 1'000'000 / kFrequency;
}

Time Time::FromSeconds(double seconds)
{
    return FromTickCount(seconds * kTicksPerSecond);
}

Time Time::FromTickCount(double ticks)
{
    // 2^63 is exact as a double; every double below it converts.
    constexpr double kLimit = 9223372036854775808.0;
    // NaN fails both range tests below and would reach the cast, which is undefined for it.
    if (std::isnan(ticks))
        return Time();
    if (ticks >= kLimit)
        return Time(std::numeric_limits<i64>::max());
    // Strict, unlike the upper test, because -2^63 itself fits an i64.
    if (ticks < -kLimit)
        return Time(std::numeric_limits<i64>::min());
    return Time(static_cast<i64>(ticks));
}

Time Time::FromMicroseconds(i64 microseconds)
{
    const i64 whole = microseconds / 1'000'000;
    const i64 rest = microseconds % 1'000'000;
    // Both parts carry the input's sign: -1,500,000 splits into -1 and -500,000, which add up to
    // minus one and a half seconds.
    return Time(whole * kFrequency + rest * kFrequency / 1'000'000);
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
    return kFrequency;
}
