#pragma once
#include "core/random/RandomLCG.h"
#include "core/random/RandomMWC.h"
#include "game/config/DravonFloatRangeDef.h"
#include "platform/Types.h"

// The random draws of a custom war, all from the engine's shared generators
// (never seeded here, so two runs of one scenario differ): an LCG draw is a
// 16-bit value, an MWC draw a 32-bit one. Reproducing a plan needs the same
// generator states and the same draws in the same order.
namespace ScenarioDraws
{
// The float nearest 65537 / 2^32: an LCG value of 65535 maps to the top of
// a range, up to rounding.
inline constexpr float kUniformScale = 1.5259022e-5f;
inline constexpr float kProbabilityScale = 1.0f / 65536.0f;

// trunc: toward zero. A value beyond the 32-bit range (a configuration's
// huge or broken number) is held at the range's end, and NaN gives 0, where
// a plain conversion would be undefined.
inline i32 Trunc(float value)
{
    if (!(value == value))
        return 0;
    if (value >= 2147483520.0f)
        return 2147483520;
    if (value <= -2147483648.0f)
        return static_cast<i32>(-2147483647 - 1);
    return static_cast<i32>(value);
}

// One LCG draw as a probability in [0, 1).
inline float Probability()
{
    return static_cast<float>(RandomLCG()) * kProbabilityScale;
}

// One LCG draw, uniform in [lo, hi].
inline float Uniform(float lo, float hi)
{
    return lo + (hi - lo) * static_cast<float>(RandomLCG()) * kUniformScale;
}
inline float Uniform(const DravonFloatRangeDef& range)
{
    return Uniform(range.m_min, range.m_max);
}

// An integer in [trunc(lo), trunc(hi)] from one MWC draw. A range whose
// truncated ends give no integer (hi below lo) is its lower end, and takes
// no draw.
inline i32 Integer(const DravonFloatRangeDef& range)
{
    const i32 lo = Trunc(range.m_min);
    const i32 hi = Trunc(range.m_max);
    if (hi < lo)
        return lo;
    const u32 width = static_cast<u32>(hi) - static_cast<u32>(lo) + 1u;
    const u32 x = RandomMWC();
    // A width of 0 here is the whole 32-bit range.
    return width == 0 ? static_cast<i32>(x) : static_cast<i32>(static_cast<u32>(lo) + x % width);
}

// x mod n of one MWC draw; 0, and no draw, when n is 0.
inline u32 Modulo(u32 n)
{
    return n == 0 ? 0u : RandomMWC() % n;
}
} // namespace ScenarioDraws
