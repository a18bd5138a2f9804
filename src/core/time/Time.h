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
    // Truncated toward zero and held to the 64-bit range (NaN gives zero):
    // callers pass script numbers, which may be anything.
    static Time FromSeconds(double seconds);
    static Time FromTickCount(double ticks);
    static Time FromMicroseconds(i64 microseconds);
    // Logs "label seconds" (or only the seconds) with six decimals.
    static void Log(Time time, u8 severity, u8 channel, const char* label);

    static i64 Frequency();

    constexpr i64 Ticks() const { return m_ticks; }
    // Sums and differences wrap around at the 64-bit range rather than
    // overflow: scripts can reach the range's ends (FromSeconds holds there).
    constexpr Time operator+(Time other) const { return Time(Wrap(Unsigned() + other.Unsigned())); }
    constexpr Time operator-(Time other) const { return Time(Wrap(Unsigned() - other.Unsigned())); }
    constexpr Time& operator+=(Time other) { return *this = *this + other; }
    constexpr Time& operator-=(Time other) { return *this = *this - other; }
    constexpr auto operator<=>(const Time&) const = default;

private:
    constexpr u64 Unsigned() const { return static_cast<u64>(m_ticks); }
    static constexpr i64 Wrap(u64 ticks) { return static_cast<i64>(ticks); }

    i64 m_ticks = 0;
};
