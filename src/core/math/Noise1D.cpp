#include "core/math/Noise1D.h"

#include "core/containers/RandomState.h"

#include <climits>

constinit Noise1D g_noise1D;

namespace
{
// The scale factors are exact powers of two as floats (2^-30, 2^-31, 2^-32),
// so h is rounded once, when it becomes a float, and the products are exact.
constexpr float kHashToUnit = 9.313226e-10f;     // 1 / 2^30
constexpr float kHashToHalf = 4.656613e-10f;     // 1 / 2^31
constexpr float kHashToQuarter = 2.3283064e-10f; // 1 / 2^32
static_assert(kHashToUnit == 1.0f / 1073741824.0f && kHashToHalf == kHashToUnit / 2.0f &&
              kHashToQuarter == kHashToUnit / 4.0f);

// The 31-bit hash of one integer. Every product wraps around in 32 bits.
i32 Hash(u32 n)
{
    n = (n << 13) ^ n;
    const u32 h = (n * (n * n * 15731u + 789221u) - 771171059u) & 0x7FFFFFFFu;
    return static_cast<i32>(h);
}

// x truncated towards zero. Arguments outside the 32-bit range (and NaN)
// give INT_MIN rather than undefined behaviour, as the processor's own
// truncating conversion does.
i32 TruncateToInt(float x)
{
    if (!(x > -2147483904.0f && x < 2147483648.0f))
        return INT_MIN;
    return static_cast<i32>(x);
}

// The integer arguments of the smoothed noise are unsigned: negative integer
// parts wrap around.
u32 AsNoiseArgument(i32 i)
{
    return static_cast<u32>(i);
}
} // namespace

float Noise1D::Noise(u32 n) const
{
    return 1.0f - static_cast<float>(Hash(n)) * kHashToUnit;
}

float Noise1D::SmoothedNoise(u32 n) const
{
    const float before = 0.25f - static_cast<float>(Hash(n - 1u)) * kHashToQuarter;
    const float centre = 0.5f - static_cast<float>(Hash(n)) * kHashToHalf;
    const float after = 0.25f - static_cast<float>(Hash(n + 1u)) * kHashToQuarter;
    return before + centre + after;
}

float Noise1D::InterpolatedNoise(float x) const
{
    const i32 i = TruncateToInt(x);
    const float f = x - static_cast<float>(i);
    const u32 n = AsNoiseArgument(i);
    return SmoothedNoise(n + 1u) * f + SmoothedNoise(n) * (1.0f - f);
}

float Noise1D::OctaveNoise(float x) const
{
    float sum = 0.0f;
    float frequency = m_frequency;
    float amplitude = m_amplitude;
    for (u32 octave = 0; octave < m_octaves; ++octave)
    {
        const float v = frequency * x * m_scale;
        const i32 i = TruncateToInt(v);
        const float f = v - static_cast<float>(i);
        const u32 n = AsNoiseArgument(i);
        sum += (SmoothedNoise(n + 1u) * f + SmoothedNoise(n) * (1.0f - f)) * amplitude;
        frequency *= 2.0f;
        amplitude *= m_persistence;
    }
    return sum;
}

void Noise1D::SeedFrom(RandomState& state)
{
    u32& first = state.Words[1];
    u32& second = state.Words[2];
    first = 36969u * (first & 0xFFFFu) + (first >> 16);
    second = 18000u * (second & 0xFFFFu) + (second >> 16);
    m_seed = (first << 16) + second;
}
