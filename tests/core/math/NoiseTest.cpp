/*
 * Checks Noise1D against a second implementation and against worked constants. The Reference
 * functions build on each other as hash, noise, smoothed and interpolated values, and the octave
 * test adds up the last of these. Integer steps run in 64 bits with explicit reduction and the
 * scaling in double, so wrap-around and rounding do not depend on the code being tested. The last
 * test covers the defaults of the global generator and seeding from a RandomState.
 */
#include "core/containers/RandomState.h"
#include "core/math/Noise1D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace
{
// Reference values worked out independently: the hash in 64-bit arithmetic
// reduced modulo 2^32 at every step, the scaling in double precision.
constexpr std::uint64_t kModulus = 1ull << 32;

// A negative argument becomes its 32-bit unsigned form: -1 reduces to 0xFFFFFFFF. Factors are
// reduced before they are multiplied, so no product exceeds 64 bits.
std::uint64_t ReferenceHash(std::int64_t argument)
{
    std::uint64_t n = static_cast<std::uint64_t>(argument) % kModulus;
    n = ((n << 13) % kModulus) ^ n;
    const std::uint64_t inner = (n * n % kModulus * 15731 + 789221) % kModulus;
    // Adding kModulus before the subtraction keeps the unsigned value from dropping below zero.
    // The mask applies last, since % binds tighter than &.
    return (n * inner % kModulus + kModulus - 771171059) % kModulus & 0x7FFFFFFF;
}

// Dividing by 2^30 maps the 31-bit hash from 0..2^31-1 to 1 down to just above -1. For n = 0,
// 1376312589 / 2^30 = 1.28179098, which gives -0.28179098.
double ReferenceNoise(std::int64_t n)
{
    return 1.0 - static_cast<double>(ReferenceHash(n)) / 1073741824.0;
}

// The weights 1/2, 1/4 and 1/4 sum to 1. The neighbours n - 1 and n + 1 may leave the 32-bit
// range, and ReferenceHash wraps them back.
double ReferenceSmoothed(std::int64_t n)
{
    return ReferenceNoise(n) / 2 + ReferenceNoise(n - 1) / 4 + ReferenceNoise(n + 1) / 4;
}

double ReferenceInterpolated(double x)
{
    // Truncation makes f negative for negative x: -2.25 gives i = -2 and f = -0.25, hence weights
    // of -0.25 and 1.25 that still sum to 1.
    const std::int64_t i = static_cast<std::int64_t>(std::trunc(x));
    const double f = x - static_cast<double>(i);
    return ReferenceSmoothed(i + 1) * f + ReferenceSmoothed(i) * (1 - f);
}

// Float rounding of the 31-bit hash and of the sums stays well below this.
constexpr double kNoiseTolerance = 5e-7;
} // namespace

TEST(Noise1D, HashMatchesWorkedValues)
{
    const Noise1D noise;
    // Noise(0): the shift-and-xor leaves 0, h = (0 - 771171059) & 0x7FFFFFFF = 1376312589.
    EXPECT_NEAR(noise.Noise(0), -0.28179098, kNoiseTolerance);
    // Noise(1): n = 8193, h = 1316808037.
    EXPECT_NEAR(noise.Noise(1), -0.22637305, kNoiseTolerance);
    // Noise(0xFFFFFFFF): the products wrap around, h = 107238581.
    EXPECT_NEAR(noise.Noise(0xFFFFFFFFu), 0.90012629, kNoiseTolerance);

    // The larger values sit around the sign bit and just below 2^32, where signed or unreduced
    // arithmetic would give different results.
    for (std::int64_t n :
         {2ll, 5ll, 77ll, 1000ll, 65535ll, 123456789ll, 0x7FFFFFFFll, 0x80000000ll, 0xFFFFFFFEll})
    {
        SCOPED_TRACE(n);
        EXPECT_NEAR(noise.Noise(static_cast<std::uint32_t>(n)), ReferenceNoise(n), kNoiseTolerance);
    }
}

TEST(Noise1D, ValuesStayWithinMinusOneToOne)
{
    const Noise1D noise;
    for (std::uint32_t n = 0; n < 4096; ++n)
    {
        // The multiplier spreads the 4096 samples up to 428865255, so the product does not wrap.
        const float value = noise.Noise(n * 104729u);
        // The lower bound includes -1 because the largest hash, 2^31 - 1, rounds to 2^31 as a
        // float.
        ASSERT_GE(value, -1.0f);
        ASSERT_LE(value, 1.0f);
    }
}

TEST(Noise1D, SmoothedNoiseWeighsTheNeighbours)
{
    const Noise1D noise;
    // Neighbours of 0 wrap around to 0xFFFFFFFF.
    EXPECT_NEAR(noise.SmoothedNoise(0), 0.02754282, kNoiseTolerance);
    EXPECT_NEAR(noise.SmoothedNoise(0),
                noise.Noise(0) / 2 + noise.Noise(0xFFFFFFFFu) / 4 + noise.Noise(1) / 4, kNoiseTolerance);
    // 0xFFFFFFFF covers the wrap at the other end: its upper neighbour is 0.
    for (std::int64_t n : {1ll, 2ll, 5ll, 4000ll, 0xFFFFFFFFll})
    {
        SCOPED_TRACE(n);
        EXPECT_NEAR(noise.SmoothedNoise(static_cast<std::uint32_t>(n)), ReferenceSmoothed(n), kNoiseTolerance);
    }
}

TEST(Noise1D, InterpolatedNoiseAtIntegersAndBetweenThem)
{
    const Noise1D noise;
    // At an integer f is 0, so the blend reduces to the smoothed value of n.
    for (std::uint32_t n : {0u, 1u, 2u, 17u, 1000u})
        EXPECT_FLOAT_EQ(noise.InterpolatedNoise(static_cast<float>(n)), noise.SmoothedNoise(n)) << n;

    EXPECT_NEAR(noise.InterpolatedNoise(2.25f), 0.04225911, kNoiseTolerance);
    // These arguments are exact in binary, so float code and double reference start from the same
    // x.
    for (float x : {0.5f, 3.75f, 10.125f, 250.5f, -2.25f, -7.5f})
    {
        SCOPED_TRACE(x);
        EXPECT_NEAR(noise.InterpolatedNoise(x), ReferenceInterpolated(x), kNoiseTolerance);
    }
}

TEST(Noise1D, NegativeArgumentsTruncateTowardsZero)
{
    const Noise1D noise;
    // i = 0, f = -0.5: Smoothed(1) * -0.5 + Smoothed(0) * 1.5.
    EXPECT_NEAR(noise.InterpolatedNoise(-0.5f), 0.09642725, kNoiseTolerance);
    // Rounding down instead would blend Smoothed(-1) and Smoothed(0) in equal parts, which is a
    // different value.
    EXPECT_NEAR(noise.InterpolatedNoise(-0.5f),
                noise.SmoothedNoise(1) * -0.5f + noise.SmoothedNoise(0) * 1.5f, kNoiseTolerance);
    // -1.5 truncates to -1, whose unsigned form is 0xFFFFFFFF.
    EXPECT_NEAR(noise.InterpolatedNoise(-1.5f),
                noise.SmoothedNoise(0) * -0.5f + noise.SmoothedNoise(0xFFFFFFFFu) * 1.5f, kNoiseTolerance);
}

TEST(Noise1D, OctaveNoiseSumsTheOctaves)
{
    Noise1D noise;
    // Default configuration: 8 octaves, frequency 1 doubling, amplitude 1
    // halving, scale 1/32; x = 100 gives octave arguments 3.125, 6.25, 12.5 ...
    EXPECT_NEAR(noise.OctaveNoise(100.0f), -0.09444160, 2e-6);

    struct Case
    {
        float frequency, amplitude, persistence, scale;
        std::uint32_t octaves;
        float x;
    };
    // The single-octave case has scale, frequency and amplitude 1, so it reduces to
    // InterpolatedNoise(-6.75).
    const Case cases[] = {
        {1.0f, 1.0f, 0.5f, 0.03125f, 8, 37.5f},
        {0.3f, 2.0f, 0.75f, 0.1f, 3, 41.0f},
        {1.0f, 1.0f, 0.5f, 1.0f, 1, -6.75f},
        {2.0f, 0.5f, 0.5f, 0.25f, 5, 1234.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.x);
        // The same object serves all the cases, so each one sets all five parameters and inherits
        // nothing.
        noise.SetFrequency(c.frequency);
        noise.SetAmplitude(c.amplitude);
        noise.SetPersistence(c.persistence);
        noise.SetScale(c.scale);
        noise.SetOctaves(c.octaves);

        double expected = 0;
        // Frequency stays a float so that the argument product is rounded in float before it is
        // widened; the sum and the amplitude use double.
        float frequency = c.frequency;
        double amplitude = c.amplitude;
        for (std::uint32_t octave = 0; octave < c.octaves; ++octave)
        {
            expected += ReferenceInterpolated(frequency * c.x * c.scale) * amplitude;
            frequency *= 2;
            amplitude *= c.persistence;
        }
        // The tolerance is wider than kNoiseTolerance because the errors of up to eight octaves
        // add up.
        EXPECT_NEAR(noise.OctaveNoise(c.x), expected, 2e-6);
    }
}

TEST(Noise1D, NoOctavesGiveZero)
{
    Noise1D noise;
    // With no octave to add, the sum stays exactly 0 whatever the argument.
    noise.SetOctaves(0);
    for (float x : {0.0f, 1.5f, -20.0f, 1e6f})
        EXPECT_EQ(noise.OctaveNoise(x), 0.0f) << x;
}

TEST(Noise1D, DefaultsAndStartUpSeeding)
{
    // The tests here configure their own Noise1D objects, so the global one still shows its
    // defaults.
    EXPECT_EQ(g_noise1D.GetFrequency(), 1.0f);
    EXPECT_EQ(g_noise1D.GetAmplitude(), 1.0f);
    EXPECT_EQ(g_noise1D.GetPersistence(), 0.5f);
    EXPECT_EQ(g_noise1D.GetOctaves(), 8u);
    EXPECT_EQ(g_noise1D.GetScale(), 0.03125f);

    RandomState state;
    // Word 0 plays no part in seeding; the 7 is there to show that it stays untouched.
    state.Words[0] = 7;
    state.Words[1] = 0x12345678u;
    state.Words[2] = 0xFFFFFFFFu;
    Noise1D noise;
    noise.SeedFrom(state);
    // Word 1: 36969 * 0x5678 + 0x1234 = 818350444; word 2: 18000 * 0xFFFF + 0xFFFF = 1179695535.
    EXPECT_EQ(state.Words[1], 818350444u);
    EXPECT_EQ(state.Words[2], 1179695535u);
    // Only the low 16 bits of word 1 survive the shift once cut to 32 bits: (2412 << 16) +
    // 1179695535 = 1337768367.
    EXPECT_EQ(noise.GetSeed(), static_cast<std::uint32_t>((818350444ull << 16) + 1179695535ull));
    EXPECT_EQ(state.Words[0], 7u);

    // The seed does not change the sequence.
    EXPECT_EQ(noise.Noise(42), Noise1D().Noise(42));
}
