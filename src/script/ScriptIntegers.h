#pragma once
#include "platform/Types.h"

#include <cmath>
#include <concepts>
#include <limits>

// The one way a script number becomes an engine integer or float. Script
// numbers are doubles, and a plain cast of a NaN or of a value outside the
// target's range is undefined behaviour, so every binding, the host and the
// bit library convert through these.
//
// Integers: truncation toward zero into a 64-bit integer, then the low bits
// the target holds. -1 into an unsigned target therefore stores all bits set,
// and 2^32 + 5 into a 32-bit target stores 5. NaN, the infinities and values
// beyond the 64-bit range all become kScriptIntegerInvalid first (whose low 32
// bits are 0, so a 32-bit parameter receives 0).
inline constexpr i64 kScriptIntegerInvalid = std::numeric_limits<i64>::min();

inline i64 ScriptNumberToInt64(double value)
{
    // 2^63 is exact in a double; every double below it in magnitude truncates
    // to a value that fits.
    constexpr double kLimit = 9223372036854775808.0;
    if (!(value > -kLimit && value < kLimit))
        return kScriptIntegerInvalid;
    return static_cast<i64>(value);
}

template <std::integral T> T ScriptNumberToInteger(double value)
{
    if constexpr (std::same_as<T, bool>)
        return value != 0.0;
    else
        return static_cast<T>(static_cast<u64>(ScriptNumberToInt64(value)));
}

// A script number as a 32-bit answer that never wraps into another value:
// truncated toward zero and held at the ends of the signed 32-bit range
// (the infinities included); NaN gives `nanValue`.
inline i32 ScriptNumberToSaturatedInt32(double value, i32 nanValue)
{
    if (std::isnan(value))
        return nanValue;
    constexpr double kLowest = static_cast<double>(std::numeric_limits<i32>::min());
    constexpr double kHighest = static_cast<double>(std::numeric_limits<i32>::max());
    return static_cast<i32>(value < kLowest ? kLowest : value > kHighest ? kHighest : std::trunc(value));
}

// The bit library's operand rule: truncation toward zero when the value lies
// in the signed 32-bit range, otherwise (NaN and the infinities included)
// the lowest 32-bit value.
inline i32 ScriptNumberToBitOperand(double value)
{
    constexpr double kLow = -2147483648.0;
    constexpr double kHighExclusive = 2147483648.0;
    if (!(value > kLow - 1.0 && value < kHighExclusive))
        return std::numeric_limits<i32>::min();
    return static_cast<i32>(value);
}

// Doubles round to the nearest float as IEEE narrowing does; those that
// would round beyond the float range become the infinity of their sign (a
// plain narrowing of them is undefined behaviour). NaN stays NaN.
inline float ScriptNumberToFloat(double value)
{
    constexpr double kMax = static_cast<double>(std::numeric_limits<float>::max());
    // Half a unit in the last place above the largest float: from here on
    // the value rounds to infinity.
    constexpr double kOverflow = kMax + 10141204801825835211973625643008.0; // 2^103
    if (std::isnan(value) || (value >= -kMax && value <= kMax))
        return static_cast<float>(value);
    const double magnitude = value < 0.0 ? -value : value;
    const float rounded =
        magnitude < kOverflow ? std::numeric_limits<float>::max() : std::numeric_limits<float>::infinity();
    return value < 0.0 ? -rounded : rounded;
}
