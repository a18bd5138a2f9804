// Where a sound is heard from, computed from listener and emitter alone: the
// gain of both volume curves against distance, panning as the listener
// turns, stereo emitters, the doubling and its cap, and the Doppler factor.
#include "audio/mixing/SpatialMix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace
{
constexpr float kHalfPower = 0.70710678f;

Vector Point(float x, float y, float z)
{
    return Vector(x, y, z, 1.0f);
}
Vector Direction(float x, float y, float z)
{
    return Vector(x, y, z, 0.0f);
}

// A mono emitter with the standard curve, full volume up to `fullRange`.
SpatialEmitter MonoAt(const Vector& position, float fullRange = 3.0f)
{
    SpatialEmitter emitter;
    emitter.Position = position;
    emitter.CurveDistanceScaler = fullRange;
    return emitter;
}

SpatialEmitter TwoPoint(float fullRange, float zeroRange)
{
    SpatialEmitter emitter;
    emitter.Curve[0] = {fullRange, 1.0f};
    emitter.Curve[1] = {zeroRange, 0.0f};
    emitter.CurvePointCount = 2;
    emitter.CurveDistanceScaler = 1.0f;
    return emitter;
}

SpatialMixResult Mix(const SpatialListener& listener, const SpatialEmitter& emitter, u32 sources = 1,
                     bool doppler = false)
{
    SpatialMixResult result;
    EXPECT_TRUE(CalculateSpatialMix(listener, emitter, sources, 2, doppler, result));
    return result;
}

// The left and right coefficients of a mono source before the doubling, for
// a gain and a place across the listener (-1 left .. 1 right).
float Left(float gain, float lateral)
{
    return gain * std::cos((lateral + 1.0f) * 0.25f * 3.14159265f);
}
float Right(float gain, float lateral)
{
    return gain * std::sin((lateral + 1.0f) * 0.25f * 3.14159265f);
}
float Doubled(float coefficient)
{
    return std::min(1.0f, 2.0f * coefficient);
}
} // namespace

TEST(SpatialMix, GainAgainstDistanceForBothCurves)
{
    struct Case
    {
        const char* curve;
        SpatialEmitter emitter;
        float distance;
        float gain;
    };
    const Case cases[] = {
        // The standard curve: full up to the scaler, then its inverse.
        {"inverse 3", MonoAt(Vector()), 0.0f, 1.0f},
        {"inverse 3", MonoAt(Vector()), 2.0f, 1.0f},
        {"inverse 3", MonoAt(Vector()), 3.0f, 1.0f},
        {"inverse 3", MonoAt(Vector()), 6.0f, 0.5f},
        {"inverse 3", MonoAt(Vector()), 12.0f, 0.25f},
        {"inverse 3", MonoAt(Vector()), 300.0f, 0.01f},
        // A full-volume range of 0 is silent everywhere but at the emitter.
        {"inverse 0", MonoAt(Vector(), 0.0f), 0.0f, 1.0f},
        {"inverse 0", MonoAt(Vector(), 0.0f), 0.5f, 0.0f},
        // Two points: full to the full range, a straight line to zero at the
        // zero range, silent beyond.
        {"5 to 10", TwoPoint(5.0f, 10.0f), 0.0f, 1.0f},
        {"5 to 10", TwoPoint(5.0f, 10.0f), 5.0f, 1.0f},
        {"5 to 10", TwoPoint(5.0f, 10.0f), 6.0f, 0.8f},
        {"5 to 10", TwoPoint(5.0f, 10.0f), 7.5f, 0.5f},
        {"5 to 10", TwoPoint(5.0f, 10.0f), 10.0f, 0.0f},
        {"5 to 10", TwoPoint(5.0f, 10.0f), 40.0f, 0.0f},
        // A zero range inside the full range: silent from the zero range on.
        {"5 to 3", TwoPoint(5.0f, 3.0f), 2.0f, 1.0f},
        {"5 to 3", TwoPoint(5.0f, 3.0f), 4.0f, 0.0f},
        // Distances that are no numbers are silent.
        {"inverse 3", MonoAt(Vector()), std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.curve) + " at " + std::to_string(c.distance));
        EXPECT_NEAR(SpatialCurveGain(c.emitter, c.distance), c.gain, 1e-6f);
    }

    // The matrix carries the gain: straight ahead, half power on each side,
    // doubled.
    SpatialEmitter ahead = TwoPoint(5.0f, 10.0f);
    ahead.Position = Point(0.0f, 0.0f, 9.0f);
    const SpatialMixResult heard = Mix(SpatialListener(), ahead);
    EXPECT_NEAR(heard.Matrix[0], 2.0f * 0.2f * kHalfPower, 1e-5f);
    EXPECT_NEAR(heard.Matrix[1], 2.0f * 0.2f * kHalfPower, 1e-5f);
}

TEST(SpatialMix, LeftAndRightFollowTheListenerAsItTurns)
{
    // 12 m away with a full range of 3: gain 0.25, below the cap everywhere.
    const float gain = 0.25f;
    const float diagonal = 12.0f * kHalfPower;
    struct Case
    {
        const char* name;
        Vector front;
        Vector top;
        Vector emitter;
        float lateral;
    };
    const Case cases[] = {
        {"ahead", Direction(0, 0, 1), Direction(0, 1, 0), Point(0, 0, 12), 0.0f},
        {"right", Direction(0, 0, 1), Direction(0, 1, 0), Point(12, 0, 0), 1.0f},
        {"left", Direction(0, 0, 1), Direction(0, 1, 0), Point(-12, 0, 0), -1.0f},
        {"behind", Direction(0, 0, 1), Direction(0, 1, 0), Point(0, 0, -12), 0.0f},
        {"above", Direction(0, 0, 1), Direction(0, 1, 0), Point(0, 12, 0), 0.0f},
        {"ahead right", Direction(0, 0, 1), Direction(0, 1, 0), Point(diagonal, 0, diagonal), kHalfPower},
        {"behind left", Direction(0, 0, 1), Direction(0, 1, 0), Point(-diagonal, 0, -diagonal), -kHalfPower},
        // Turned a quarter to the right (facing +x): +x is ahead, -z right.
        {"turned, +x", Direction(1, 0, 0), Direction(0, 1, 0), Point(12, 0, 0), 0.0f},
        {"turned, -z", Direction(1, 0, 0), Direction(0, 1, 0), Point(0, 0, -12), 1.0f},
        {"turned, +z", Direction(1, 0, 0), Direction(0, 1, 0), Point(0, 0, 12), -1.0f},
        // Turned around: right and left swap.
        {"around, +x", Direction(0, 0, -1), Direction(0, 1, 0), Point(12, 0, 0), -1.0f},
        // Upside down: so do they.
        {"upside down, +x", Direction(0, 0, 1), Direction(0, -1, 0), Point(12, 0, 0), -1.0f},
        // Axes of any length count by their direction.
        {"long axes, +x", Direction(0, 0, 5), Direction(0, 3, 0), Point(12, 0, 0), 1.0f},
        // No axes at all: straight ahead.
        {"no axes", Direction(0, 0, 0), Direction(0, 0, 0), Point(12, 0, 0), 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SpatialListener listener;
        listener.Front = c.front;
        listener.Top = c.top;
        listener.Position = Point(0, 0, 0);
        const SpatialMixResult heard = Mix(listener, MonoAt(c.emitter));
        EXPECT_NEAR(heard.Matrix[0], Doubled(Left(gain, c.lateral)), 1e-5f);
        EXPECT_NEAR(heard.Matrix[1], Doubled(Right(gain, c.lateral)), 1e-5f);
    }

    // The listener's place counts, not the origin.
    SpatialListener moved;
    moved.Position = Point(100.0f, 5.0f, 100.0f);
    const SpatialMixResult heard = Mix(moved, MonoAt(Point(88.0f, 5.0f, 100.0f)));
    EXPECT_NEAR(heard.Matrix[0], Doubled(gain), 1e-5f);
    EXPECT_NEAR(heard.Matrix[1], 0.0f, 1e-5f);
}

TEST(SpatialMix, StereoEmittersPlaceTheirChannelsAtTheirAzimuths)
{
    // 12 m ahead, channels 6 m to either side of the centre.
    SpatialEmitter emitter = MonoAt(Point(0, 0, 12));
    emitter.ChannelCount = 2;
    emitter.ChannelRadius = 6.0f;
    emitter.Azimuths[0] = kStereoEmitterAzimuths[0];
    emitter.Azimuths[1] = kStereoEmitterAzimuths[1];
    const float lateral = 6.0f / std::sqrt(6.0f * 6.0f + 12.0f * 12.0f);
    const float gain = 0.25f;

    // Facing the listener, like a pair of loudspeakers: the first channel
    // (at the emitter's right) is heard on the listener's left.
    emitter.Front = Direction(0, 0, -1);
    SpatialMixResult heard = Mix(SpatialListener(), emitter, 2);
    EXPECT_NEAR(heard.Matrix[0 * 2 + 0], Doubled(Left(gain, -lateral)), 1e-5f);
    EXPECT_NEAR(heard.Matrix[1 * 2 + 0], Doubled(Right(gain, -lateral)), 1e-5f);
    EXPECT_NEAR(heard.Matrix[0 * 2 + 1], Doubled(Left(gain, lateral)), 1e-5f);
    EXPECT_NEAR(heard.Matrix[1 * 2 + 1], Doubled(Right(gain, lateral)), 1e-5f);
    EXPECT_GT(heard.Matrix[0], heard.Matrix[2]);

    // Facing away (the listener behind it): the first channel on the right.
    emitter.Front = Direction(0, 0, 1);
    heard = Mix(SpatialListener(), emitter, 2);
    EXPECT_NEAR(heard.Matrix[0 * 2 + 0], Doubled(Left(gain, lateral)), 1e-5f);
    EXPECT_NEAR(heard.Matrix[1 * 2 + 0], Doubled(Right(gain, lateral)), 1e-5f);
    EXPECT_NEAR(heard.Matrix[0 * 2 + 1], Doubled(Left(gain, -lateral)), 1e-5f);
    EXPECT_LT(heard.Matrix[0], heard.Matrix[2]);

    // A radius of 0 puts both channels at the centre.
    emitter.ChannelRadius = 0.0f;
    heard = Mix(SpatialListener(), emitter, 2);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(heard.Matrix[i], Doubled(gain * kHalfPower), 1e-5f);

    // Data of another count is heard from the emitter's centre, every
    // channel alike; so is mono data on a stereo emitter.
    emitter.ChannelRadius = 6.0f;
    emitter.Position = Point(12, 0, 0);
    for (u32 channels : {1u, 6u})
    {
        SCOPED_TRACE(channels);
        heard = Mix(SpatialListener(), emitter, channels);
        for (u32 in = 0; in < channels; ++in)
        {
            EXPECT_NEAR(heard.Matrix[0 * channels + in], 0.0f, 1e-5f);
            EXPECT_NEAR(heard.Matrix[1 * channels + in], Doubled(gain), 1e-5f);
        }
    }
}

TEST(SpatialMix, EveryCoefficientIsDoubledAndHeldToOne)
{
    struct Case
    {
        const char* name;
        Vector emitter;
        float left;
        float right;
    };
    // Full range 3: everything within 3 m has gain 1.
    const Case cases[] = {
        // Half power on each side, doubled to 1.41, held to 1.
        {"ahead, near", Point(0, 0, 2), 1.0f, 1.0f},
        {"right, near", Point(2, 0, 0), 0.0f, 1.0f},
        // At 60 degrees to the right the far side falls below the cap.
        {"60 degrees right", Point(2.0f * 0.8660254f, 0, 1.0f), Doubled(Left(1.0f, 0.8660254f)), 1.0f},
        // 4.24 m ahead: gain 0.707, doubled half power reaches exactly 1.
        {"ahead, at the cap", Point(0, 0, 3.0f / kHalfPower), 1.0f, 1.0f},
        {"ahead, far", Point(0, 0, 30), 2.0f * 0.1f * kHalfPower, 2.0f * 0.1f * kHalfPower},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const SpatialMixResult heard = Mix(SpatialListener(), MonoAt(c.emitter));
        EXPECT_NEAR(heard.Matrix[0], c.left, 1e-5f);
        EXPECT_NEAR(heard.Matrix[1], c.right, 1e-5f);
    }

    // A single output hears the gain, doubled and held alike; further
    // outputs stay silent.
    SpatialMixResult result;
    ASSERT_TRUE(CalculateSpatialMix(SpatialListener(), MonoAt(Point(12, 0, 0)), 1, 1, false, result));
    EXPECT_NEAR(result.Matrix[0], 0.5f, 1e-5f);
    ASSERT_TRUE(CalculateSpatialMix(SpatialListener(), MonoAt(Point(12, 0, 0)), 1, 4, false, result));
    EXPECT_NEAR(result.Matrix[1], 0.5f, 1e-5f);
    EXPECT_EQ(result.Matrix[2], 0.0f);
    EXPECT_EQ(result.Matrix[3], 0.0f);

    // Places that are no numbers give silence, never a NaN for the voice.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const SpatialMixResult lost = Mix(SpatialListener(), MonoAt(Point(nan, 0, 1)));
    EXPECT_EQ(lost.Matrix[0], 0.0f);
    EXPECT_EQ(lost.Matrix[1], 0.0f);
}

TEST(SpatialMix, ChannelCountsBeyondTheMatrixAreRefused)
{
    SpatialMixResult result;
    result.Matrix[0] = 5.0f;
    EXPECT_FALSE(CalculateSpatialMix(SpatialListener(), MonoAt(Point(0, 0, 1)), 0, 2, false, result));
    EXPECT_EQ(result.Matrix[0], 0.0f);
    EXPECT_FALSE(CalculateSpatialMix(SpatialListener(), MonoAt(Point(0, 0, 1)), 1, 0, false, result));
    EXPECT_FALSE(CalculateSpatialMix(SpatialListener(), MonoAt(Point(0, 0, 1)), 33, 2, false, result));
    EXPECT_TRUE(CalculateSpatialMix(SpatialListener(), MonoAt(Point(0, 0, 1)), 32, 2, false, result));
}

TEST(SpatialMix, DopplerIsOneAtRestAboveApproachingAndBelowLeaving)
{
    struct Case
    {
        const char* name;
        Vector emitterVelocity;
        Vector listenerVelocity;
        float scaler;
        bool doppler;
        float factor;
    };
    const float c = kSpeedOfSound;
    const float tenth = c / 10.0f;
    // The emitter stands 20 m ahead of the listener (+z).
    const Case cases[] = {
        {"at rest", Direction(0, 0, 0), Direction(0, 0, 0), 1.0f, true, 1.0f},
        {"emitter approaching", Direction(0, 0, -tenth), Direction(0, 0, 0), 1.0f, true, c / (c - tenth)},
        {"emitter leaving", Direction(0, 0, tenth), Direction(0, 0, 0), 1.0f, true, c / (c + tenth)},
        {"emitter passing across", Direction(tenth, 0, 0), Direction(0, 0, 0), 1.0f, true, 1.0f},
        {"listener approaching", Direction(0, 0, 0), Direction(0, 0, tenth), 1.0f, true, (c + tenth) / c},
        {"listener leaving", Direction(0, 0, 0), Direction(0, 0, -tenth), 1.0f, true, (c - tenth) / c},
        {"scaled by 2", Direction(0, 0, -tenth), Direction(0, 0, 0), 2.0f, true, c / (c - 2.0f * tenth)},
        {"scaler 0", Direction(0, 0, -tenth), Direction(0, 0, 0), 0.0f, true, 1.0f},
        {"not asked", Direction(0, 0, -tenth), Direction(0, 0, 0), 1.0f, false, 1.0f},
        // At or beyond the speed of sound the speed counts as half of it.
        {"supersonic approach", Direction(0, 0, -2.0f * c), Direction(0, 0, 0), 1.0f, true, 2.0f},
        {"supersonic retreat", Direction(0, 0, 2.0f * c), Direction(0, 0, 0), 1.0f, true, 2.0f / 3.0f},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.name);
        SpatialListener listener;
        listener.Velocity = k.listenerVelocity;
        SpatialEmitter emitter = MonoAt(Point(0, 0, 20));
        emitter.Velocity = k.emitterVelocity;
        emitter.DopplerScaler = k.scaler;
        EXPECT_NEAR(Mix(listener, emitter, 1, k.doppler).DopplerFactor, k.factor, 1e-5f);
    }

    // At the listener's own place there is no line to move along.
    SpatialEmitter there = MonoAt(Point(0, 0, 0));
    there.Velocity = Direction(0, 0, -tenth);
    there.DopplerScaler = 1.0f;
    EXPECT_EQ(Mix(SpatialListener(), there, 1, true).DopplerFactor, 1.0f);
}
