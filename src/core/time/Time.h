#pragma once
#include "platform/Types.h"

#include <compare>

// A point or span on the hardware clock: signed ticks since the program's
// start. All conversions divide by the clock's fixed frequency, so they are
// safe on every thread.
class Time
{
public:
    static const Time ZERO;

    constexpr Time() = default;
    constexpr explicit Time(i64 ticks) : m_ticks(ticks) {}

    // Fixes the start count; called once at platform start-up, before any
    // other clock use. Safe to call again (tests do), even while other
    // threads read the clock: they measure from the old start or the new.
    static void InitHardwareTimer();
    // The current counter minus the start count.
    void LoadHardwareTime();
    static Time Now();

    static float ToSeconds(Time time);
    static float ToMilliseconds(Time time);
    // Exact for every tick count: the division by the frequency comes first,
    // so nothing overflows within the 64-bit range.
    static i64 ToMicroseconds(Time time);
    static Time FromSeconds(double seconds);
    static Time FromMicroseconds(i64 microseconds);
    // Logs "label seconds" (or only the seconds) with six decimals.
    static void Log(Time time, u8 severity, u8 channel, const char* label);

    static i64 Frequency();

    constexpr i64 Ticks() const { return m_ticks; }
    constexpr Time operator+(Time other) const { return Time(m_ticks + other.m_ticks); }
    constexpr Time operator-(Time other) const { return Time(m_ticks - other.m_ticks); }
    constexpr Time& operator+=(Time other)
    {
        m_ticks += other.m_ticks;
        return *this;
    }
    constexpr Time& operator-=(Time other)
    {
        m_ticks -= other.m_ticks;
        return *this;
    }
    constexpr auto operator<=>(const Time&) const = default;

private:
    i64 m_ticks = 0;
};
