#include "core/math/EnvelopeTyped.h"
#include "support/ConsoleCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>

using testsupport::ConsoleCapture;
using testsupport::TempHome;

namespace
{
constexpr float kTolerance = 1e-4f;
const Vector kOne(1.0f, 1.0f, 1.0f, 1.0f);

struct Key
{
    float seconds;
    float value; // all four components
};

Vector Splat(float v)
{
    return {v, v, v, v};
}

// A vector envelope whose constant is (1, 1, 1, 1), so the default multiply
// leaves the samples as the keys give them.
void Fill(TEnvelope<Vector>& envelope, std::initializer_list<Key> keys, u32 interpolation)
{
    envelope.SetConstantValue(kOne);
    envelope.SetInterpolationType(interpolation);
    for (const Key& key : keys)
        ASSERT_TRUE(envelope.AddKey(static_cast<u32>(key.seconds * 1024.0f), Splat(key.value)));
}

// Rewinds a fresh state and advances it to `seconds` in one step.
EnvelopeState StateAt(const Envelope& envelope, float seconds)
{
    EnvelopeState state;
    envelope.Rewind(state);
    envelope.AdvanceTime(state, seconds);
    return state;
}

Vector SampleAt(const TEnvelope<Vector>& envelope, float seconds)
{
    Vector out(-99.0f, -99.0f, -99.0f, -99.0f);
    envelope.Sample(StateAt(envelope, seconds), out);
    return out;
}

::testing::AssertionResult Near(const Vector& actual, float expected)
{
    for (int i = 0; i < 4; ++i)
    {
        if (!(std::fabs(actual[i] - expected) <= kTolerance))
            return ::testing::AssertionFailure()
                   << "component " << i << " is " << actual[i] << ", expected " << expected;
    }
    return ::testing::AssertionSuccess();
}

size_t CountLines(const ConsoleCapture& log, const std::string& text)
{
    size_t count = 0;
    for (const std::string& line : log.Lines())
        count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
}

// The test's own Bezier: u found by bisection on the time curve.
float ReferenceBezier(const float t[4], const float v[4], float x)
{
    const auto curve = [](const float* p, float u)
    {
        const float w = 1.0f - u;
        return w * w * w * p[0] + 3 * u * w * w * p[1] + 3 * u * u * w * p[2] + u * u * u * p[3];
    };
    float low = 0.0f;
    float high = 1.0f;
    for (int i = 0; i < 60; ++i)
    {
        const float middle = (low + high) / 2;
        (curve(t, middle) < x ? low : high) = middle;
    }
    return curve(v, (low + high) / 2);
}
} // namespace

TEST(Envelope, LinearSamplesAtKeysBetweenThemAndBeyond)
{
    TEnvelope<Vector> envelope;
    Fill(envelope, {{0.5f, 0.0f}, {1.0f, 10.0f}, {3.0f, 30.0f}}, kEnvelopeInterpolationLinear);
    const struct
    {
        float seconds;
        float expected;
    } cases[] = {
        {0.0f, 0.0f},  {0.5f, 0.0f},  // at and before the first key
        {1.0f, 10.0f}, {3.0f, 30.0f}, // exactly at keys
        {0.75f, 5.0f}, {2.0f, 20.0f}, // between keys
        {2.5f, 25.0f}, {9.0f, 30.0f}, // after the last key
    };
    for (const auto& c : cases)
        EXPECT_TRUE(Near(SampleAt(envelope, c.seconds), c.expected)) << "at " << c.seconds << " s";
}

TEST(Envelope, AdvanceReportsFinishedOnlyPastTheLastKey)
{
    TEnvelope<Vector> envelope;
    Fill(envelope, {{0.0f, 0.0f}, {1.0f, 10.0f}}, kEnvelopeInterpolationLinear);
    EnvelopeState state;
    envelope.Rewind(state);
    EXPECT_FALSE(envelope.AdvanceTime(state, 0.5f));
    EXPECT_FALSE(envelope.AdvanceTime(state, 0.5f)); // exactly at the last key
    EXPECT_TRUE(envelope.AdvanceTime(state, 0.01f));
    EXPECT_EQ(state.m_keyIndex, 1);
}

TEST(Envelope, StepKeysHoldUntilTheNextKey)
{
    TEnvelope<Vector> envelope;
    Fill(envelope, {{0.0f, 1.0f}, {1.0f, 2.0f}, {2.0f, 3.0f}}, kEnvelopeInterpolationNone);
    EXPECT_TRUE(Near(SampleAt(envelope, 0.99f), 1.0f));
    // Exactly at an inner key the index is still the key before it.
    EXPECT_TRUE(Near(SampleAt(envelope, 1.0f), 1.0f));
    EXPECT_TRUE(Near(SampleAt(envelope, 1.001f), 2.0f));
    EXPECT_TRUE(Near(SampleAt(envelope, 1.5f), 2.0f));
    EXPECT_TRUE(Near(SampleAt(envelope, 2.0f), 3.0f));
}

TEST(Envelope, SolveBezierTime)
{
    // Evenly spaced control times: the linear first guess is already exact.
    EXPECT_FLOAT_EQ(Envelope::SolveBezierTime(0.0f, 1.0f, 2.0f, 3.0f, 0.75f), 0.25f);
    EXPECT_FLOAT_EQ(Envelope::SolveBezierTime(2.0f, 2.5f, 3.0f, 3.5f, 2.75f), 0.5f);

    // Uneven times: Newton steps bring the curve's time within 0.01 of x.
    const float t[4] = {0.0f, 0.1f, 1.9f, 2.0f};
    for (float x : {0.2f, 0.7f, 1.0f, 1.6f})
    {
        const float u = Envelope::SolveBezierTime(t[0], t[1], t[2], t[3], x);
        const float w = 1.0f - u;
        const float time = w * w * w * t[0] + 3 * u * w * w * t[1] + 3 * u * u * w * t[2] + u * u * u * t[3];
        EXPECT_NEAR(time, x, 0.01f) << x;
    }
}

TEST(Envelope, BezierSegmentsOfFourKeys)
{
    TEnvelope<Vector> envelope;
    // Two segments: keys 0-3 and 3-6, one second apart.
    Fill(envelope, {{0, 0.0f}, {1, 40.0f}, {2, 40.0f}, {3, 8.0f}, {4, 16.0f}, {5, 0.0f}, {6, 24.0f}},
         kEnvelopeInterpolationCubicBezier);
    // u = 0.5 in the first segment: (0 + 3 * 40 + 3 * 40 + 8) / 8 = 31.
    EXPECT_TRUE(Near(SampleAt(envelope, 1.5f), 31.0f));
    // u = 0.5 in the second: (8 + 3 * 16 + 0 + 24) / 8 = 10.
    EXPECT_TRUE(Near(SampleAt(envelope, 4.5f), 10.0f));
    // u = 0.25 in the second: 8 * 27/64 + 16 * 27/64 + 0 + 24 / 64 = 10.5.
    EXPECT_TRUE(Near(SampleAt(envelope, 3.75f), 10.5f));
    EXPECT_TRUE(Near(SampleAt(envelope, 3.0f), 8.0f));
}

TEST(Envelope, ConstantModes)
{
    const struct
    {
        u8 mode;
        bool enabled;
        float expected; // key value 6 between keys 4 and 8, constant 2
    } cases[] = {
        {kEnvelopeConstantMultiply, true, 12.0f},
        {kEnvelopeConstantAdd, true, 8.0f},
        {0, true, 6.0f},
        {7, true, 6.0f},
        // Disabled: the constant as it is, not combined with itself.
        {kEnvelopeConstantMultiply, false, 2.0f},
        {kEnvelopeConstantAdd, false, 2.0f},
    };
    for (const auto& c : cases)
    {
        TEnvelope<Vector> envelope;
        Fill(envelope, {{0.0f, 4.0f}, {1.0f, 8.0f}}, kEnvelopeInterpolationLinear);
        envelope.SetConstantValue(Splat(2.0f));
        envelope.SetConstantMode(c.mode);
        envelope.SetEnabled(c.enabled);
        EXPECT_TRUE(Near(SampleAt(envelope, 0.5f), c.expected))
            << "mode " << int(c.mode) << " enabled " << c.enabled;
    }
}

TEST(Envelope, DefaultVectorConstantMultipliesToZero)
{
    TEnvelope<Vector> envelope;
    ASSERT_TRUE(envelope.AddKey(0, Splat(5.0f)));
    Vector constant(1, 1, 1, 1);
    envelope.GetConstantValue(constant);
    EXPECT_EQ(constant, Vector());
    EXPECT_TRUE(Near(SampleAt(envelope, 0.0f), 0.0f));
}

TEST(Envelope, ColourKeysBlendAsColours)
{
    TEnvelope<HDRColor> linear;
    ASSERT_TRUE(linear.AddKey(0, HDRColor(0, 100, 200, 255, 1.0f)));
    ASSERT_TRUE(linear.AddKey(1024, HDRColor(255, 0, 100, 255, 3.0f)));
    EnvelopeState state;
    linear.Rewind(state);
    linear.AdvanceTime(state, 0.25f);
    HDRColor out;
    linear.Sample(state, out);
    // k = trunc(0.25 * 255 + 0.5) = 64: 0 + 255 * 64 / 255 = 64, 100 - 100 * 64 / 255 = 75,
    // 200 - 25 = 175; intensity 1 + 2 * 0.25. The default constant (opaque white, 1) changes nothing.
    EXPECT_EQ(out, HDRColor(64, 75, 175, 255, 1.5f));

    // Adding a constant saturates the channels and adds the intensities.
    linear.SetConstantValue(HDRColor(200, 0, 100, 0, 0.5f));
    linear.SetConstantMode(kEnvelopeConstantAdd);
    linear.Sample(state, out);
    EXPECT_EQ(out, HDRColor(255, 75, 255, 255, 2.0f));

    TEnvelope<HDRColor> bezier;
    bezier.SetInterpolationType(kEnvelopeInterpolationCubicBezier);
    ASSERT_TRUE(bezier.AddKey(0, HDRColor(255, 0, 0, 255, 1.0f)));
    ASSERT_TRUE(bezier.AddKey(1024, HDRColor(0, 255, 0, 255, 1.0f)));
    ASSERT_TRUE(bezier.AddKey(2048, HDRColor(0, 0, 255, 255, 1.0f)));
    ASSERT_TRUE(bezier.AddKey(3072, HDRColor(255, 255, 255, 255, 2.0f)));
    bezier.Rewind(state);
    bezier.AdvanceTime(state, 1.5f);
    bezier.Sample(state, out);
    // u = 0.5: weights 1/8, 3/8, 3/8, 1/8 give channel weights 32, 96, 96, 32;
    // alpha saturates at 255; intensity 1/8 + 3/8 + 3/8 + 2/8.
    EXPECT_EQ(out, HDRColor(64, 128, 128, 255, 1.125f));
}

TEST(Envelope, LoopWrapsTheTimeAndFindsTheKeyAgain)
{
    TEnvelope<Vector> envelope;
    Fill(envelope, {{0, 0.0f}, {1, 10.0f}, {2, 20.0f}, {3, 30.0f}}, kEnvelopeInterpolationLinear);
    ASSERT_TRUE(envelope.AddLoop(1024, 2048, "idle"));

    EnvelopeState state;
    envelope.Rewind(state);
    EXPECT_EQ(state.m_currentLoop, 0);
    EXPECT_FALSE(envelope.AdvanceTime(state, 1.9f));
    EXPECT_EQ(state.m_keyIndex, 1);
    // 2.2 s is key time 2252 (truncated), which wraps to 1024 + 204.
    EXPECT_FALSE(envelope.AdvanceTime(state, 0.3f));
    EXPECT_FLOAT_EQ(state.m_time, 1228.0f / 1024.0f);
    EXPECT_EQ(state.m_keyIndex, 1);
    Vector out;
    envelope.Sample(state, out);
    EXPECT_TRUE(Near(out, 10.0f + 10.0f * 204.0f / 1024.0f));

    // Many periods in one step; the loop never reports finished.
    EXPECT_FALSE(envelope.AdvanceTime(state, 100.0f));
    EXPECT_GE(state.m_time, 1.0f);
    EXPECT_LT(state.m_time, 2.0f);
}

TEST(Envelope, WrapBacktracksTheKeyIndex)
{
    TEnvelope<Vector> envelope;
    // A zigzag, so that sampling with a stale key index would not land on the same value.
    Fill(envelope, {{0, 0.0f}, {1, 10.0f}, {2, 0.0f}, {3, 10.0f}, {4, 0.0f}}, kEnvelopeInterpolationLinear);
    ASSERT_TRUE(envelope.AddLoop(0, 4096, "whole"));
    EnvelopeState state;
    envelope.Rewind(state);
    envelope.AdvanceTime(state, 3.5f);
    EXPECT_EQ(state.m_keyIndex, 3);
    envelope.AdvanceTime(state, 1.0f); // 4.5 s wraps to 0.5 s
    EXPECT_FLOAT_EQ(state.m_time, 0.5f);
    EXPECT_EQ(state.m_keyIndex, 0);
    Vector out;
    envelope.Sample(state, out);
    EXPECT_TRUE(Near(out, 5.0f));
}

TEST(Envelope, FinishAndRestartLoopsByName)
{
    TEnvelope<Vector> envelope;
    Fill(envelope, {{0, 0.0f}, {4, 40.0f}}, kEnvelopeInterpolationLinear);
    ASSERT_TRUE(envelope.AddLoop(0, 1024, "a"));
    ASSERT_TRUE(envelope.AddLoop(2048, 3072, "b"));
    EXPECT_EQ(envelope.FindLoop("b"), 1);
    EXPECT_EQ(envelope.FindLoop("B"), -1);
    EXPECT_EQ(envelope.FindLoop(""), -1);

    EnvelopeState state;
    envelope.Rewind(state);
    envelope.AdvanceTime(state, 1.5f);
    EXPECT_FLOAT_EQ(state.m_time, 0.5f);

    envelope.FinishLoop(state, "unknown");
    EXPECT_EQ(state.m_currentLoop, 0);
    envelope.FinishLoop(state, "a");
    EXPECT_EQ(state.m_currentLoop, 1);
    EXPECT_FALSE(envelope.AdvanceTime(state, 1.0f)); // leaves loop a
    EXPECT_FLOAT_EQ(state.m_time, 1.5f);
    EXPECT_FALSE(envelope.AdvanceTime(state, 2.0f)); // 3.5 s wraps inside loop b
    EXPECT_FLOAT_EQ(state.m_time, 2.5f);

    envelope.FinishLoop(state, "b");
    EXPECT_EQ(state.m_currentLoop, 2); // no loop there: plays to the end
    EXPECT_FALSE(envelope.AdvanceTime(state, 1.0f));
    EXPECT_TRUE(envelope.AdvanceTime(state, 1.0f));

    // Re-arming one loop starts over from time 0 and repeats it again.
    envelope.RestartLoop(state, "b");
    EXPECT_EQ(state.m_time, 0.0f);
    EXPECT_EQ(state.m_keyIndex, 0);
    EXPECT_EQ(state.m_currentLoop, 1);
    EXPECT_FALSE(envelope.AdvanceTime(state, 3.25f));
    EXPECT_FLOAT_EQ(state.m_time, 2.25f);

    // Re-arming all of them makes loop a current again.
    envelope.RestartLoop(state, nullptr);
    EXPECT_EQ(state.m_finishedLoops, 0u);
    EXPECT_EQ(state.m_currentLoop, 0);
}

TEST(Envelope, AllLoopsFinishedPlaysStraightToTheEnd)
{
    TEnvelope<Vector> envelope;
    Fill(envelope, {{0, 0.0f}, {2, 20.0f}}, kEnvelopeInterpolationLinear);
    ASSERT_TRUE(envelope.AddLoop(0, 1024, "a"));
    EnvelopeState state;
    envelope.Rewind(state);
    envelope.FinishLoop(state, nullptr);
    EXPECT_EQ(state.m_finishedLoops, 0xFFFFFFFFu);
    EXPECT_EQ(state.m_currentLoop, kEnvelopeNoLoop);
    envelope.Rewind(state);
    EXPECT_EQ(state.m_currentLoop, kEnvelopeNoLoop);
    EXPECT_FALSE(envelope.AdvanceTime(state, 1.5f));
    EXPECT_FLOAT_EQ(state.m_time, 1.5f);
    EXPECT_TRUE(envelope.AdvanceTime(state, 1.0f));
}

TEST(Envelope, EmptyEnvelopeSamplesItsConstantValue)
{
    TEnvelope<Vector> vectors;
    vectors.SetConstantValue(Splat(5.0f));
    vectors.SetConstantMode(kEnvelopeConstantAdd);
    TEnvelope<HDRColor> colours;
    colours.SetConstantValue(HDRColor(10, 20, 30, 40, 2.0f));

    EnvelopeState state;
    vectors.Rewind(state);
    EXPECT_TRUE(vectors.AdvanceTime(state, 0.0f));
    EXPECT_TRUE(vectors.AdvanceTime(state, 1.0f));
    // The constant as it is: the add mode does not add it to itself.
    Vector vector(1, 2, 3, 4);
    vectors.Sample(state, vector);
    EXPECT_EQ(vector, Splat(5.0f));

    HDRColor colour(1, 2, 3, 4, 5.0f);
    colours.Sample(state, colour);
    EXPECT_EQ(colour, HDRColor(10, 20, 30, 40, 2.0f));

    // A disabled empty envelope likewise.
    colours.SetEnabled(false);
    colours.Sample(state, colour);
    EXPECT_EQ(colour, HDRColor(10, 20, 30, 40, 2.0f));

    // An untouched colour envelope is opaque white at intensity 1.
    TEnvelope<HDRColor> fresh;
    fresh.Sample(state, colour);
    EXPECT_EQ(colour, HDRColor(255, 255, 255, 255, 1.0f));
}

TEST(Envelope, LoopThatDoesNotEndAfterItsStartIsAbsent)
{
    TempHome home;
    ConsoleCapture log(home.Path());
    TEnvelope<Vector> envelope;
    Fill(envelope, {{0, 0.0f}, {3, 30.0f}}, kEnvelopeInterpolationLinear);
    ASSERT_TRUE(envelope.AddLoop(2048, 2048, "empty"));
    ASSERT_TRUE(envelope.AddLoop(1024, 2048, "good"));

    // Rewinding passes over the empty loop to the next one.
    EnvelopeState state;
    envelope.Rewind(state);
    EXPECT_EQ(state.m_currentLoop, 1);
    envelope.AdvanceTime(state, 2.5f);
    EXPECT_FLOAT_EQ(state.m_time, 1.5f);

    // A state that still names the empty loop plays through it to the end.
    state.m_currentLoop = 0;
    EXPECT_FALSE(envelope.AdvanceTime(state, 0.5f));
    EXPECT_FLOAT_EQ(state.m_time, 2.0f);
    EXPECT_TRUE(envelope.AdvanceTime(state, 1.5f));

    // The only loop reversed: nothing repeats.
    TEnvelope<Vector> reversed;
    Fill(reversed, {{0, 0.0f}, {3, 30.0f}}, kEnvelopeInterpolationLinear);
    ASSERT_TRUE(reversed.AddLoop(2048, 1024, "reversed"));
    reversed.Rewind(state);
    EXPECT_EQ(state.m_currentLoop, 1);
    EXPECT_TRUE(reversed.AdvanceTime(state, 4.0f));
    reversed.FinishLoop(state, "reversed");
    reversed.RestartLoop(state, "reversed");
    EXPECT_EQ(state.m_currentLoop, 1);

    // Logged once per envelope, however often it is met.
    envelope.Rewind(state);
    EXPECT_EQ(CountLines(log, "Envelope loop 0 \"empty\" ends at 2048, not after its start 2048"), 1u);
    EXPECT_EQ(CountLines(log, "Envelope loop 0 \"reversed\" ends at 1024, not after its start 2048"), 1u);
}

TEST(Envelope, BezierKeyCountOutsideTheCurveFormStaysWithinTheKeys)
{
    TempHome home;
    ConsoleCapture log(home.Path());
    TEnvelope<Vector> envelope;
    // Six keys: one whole segment (0-3) and a short one (3, 4, 5).
    Fill(envelope, {{0, 0.0f}, {1, 10.0f}, {2, 20.0f}, {3, 30.0f}, {4, 40.0f}, {5, 60.0f}},
         kEnvelopeInterpolationCubicBezier);

    EXPECT_TRUE(Near(SampleAt(envelope, 1.5f), 15.0f));
    EXPECT_EQ(CountLines(log, "Bezier keys"), 0u);

    // The short segment repeats its last key: times 3, 4, 5, 5 and values 30, 40, 60, 60.
    const float times[4] = {3.0f, 4.0f, 5.0f, 5.0f};
    const float values[4] = {30.0f, 40.0f, 60.0f, 60.0f};
    for (float x : {3.25f, 4.0f, 4.5f, 4.9f})
    {
        const Vector out = SampleAt(envelope, x);
        EXPECT_NEAR(out.x, ReferenceBezier(times, values, x), 0.5f) << x;
    }
    EXPECT_TRUE(Near(SampleAt(envelope, 5.0f), 60.0f));

    // Two keys: one short segment from the first key to the second.
    TEnvelope<Vector> pair;
    Fill(pair, {{0, 0.0f}, {1, 8.0f}}, kEnvelopeInterpolationCubicBezier);
    const Vector middle = SampleAt(pair, 0.5f);
    EXPECT_GT(middle.x, 0.0f);
    EXPECT_LT(middle.x, 8.0f);

    EXPECT_EQ(CountLines(log, "Envelope has 6 Bezier keys, not 3n + 1"), 1u);
    EXPECT_EQ(CountLines(log, "Envelope has 2 Bezier keys, not 3n + 1"), 1u);
}

TEST(Envelope, KeyTimesAndValuesOfDifferentCountsPlayOnlyWholeKeys)
{
    TempHome home;
    ConsoleCapture log(home.Path());
    TEnvelope<Vector> envelope;
    Fill(envelope, {{0, 0.0f}, {1, 10.0f}}, kEnvelopeInterpolationLinear);
    ASSERT_GE(envelope.KeyTimes().Add(2048), 0); // a time without a value, as bad data may hold

    EXPECT_TRUE(Near(SampleAt(envelope, 0.5f), 5.0f));
    EXPECT_TRUE(Near(SampleAt(envelope, 1.5f), 10.0f));

    envelope.Keys().Add(Splat(20.0f));
    envelope.Keys().Add(Splat(30.0f)); // now a value without a time
    EXPECT_TRUE(Near(SampleAt(envelope, 9.0f), 20.0f));

    EXPECT_EQ(CountLines(log, "Envelope has 3 key times but 2 key values"), 1u);
    EXPECT_EQ(CountLines(log, "key values"), 1u);
}

TEST(Envelope, ForeignOrBrokenStateDoesNotLeaveTheKeys)
{
    TEnvelope<Vector> envelope;
    Fill(envelope, {{0, 0.0f}, {1, 10.0f}, {2, 20.0f}}, kEnvelopeInterpolationLinear);
    EnvelopeState state;
    envelope.Rewind(state);
    state.m_time = 1.5f;
    state.m_keyIndex = 57;
    state.m_currentLoop = -3;
    Vector out;
    envelope.Sample(state, out);
    EXPECT_TRUE(Near(out, 15.0f));
    EXPECT_FALSE(envelope.AdvanceTime(state, 0.0f));
    EXPECT_EQ(state.m_keyIndex, 1);

    // Not-a-number and negative times count as time 0.
    envelope.AdvanceTime(state, NAN);
    envelope.Sample(state, out);
    EXPECT_TRUE(Near(out, 0.0f));
    EXPECT_EQ(Envelope::SecondsToKeyTime(-2.0f), 0u);
    EXPECT_EQ(Envelope::SecondsToKeyTime(1e10f), 0xFFFFFFFFu);
}

TEST(Envelope, AddKeyKeepsTimesStrictlyIncreasing)
{
    TEnvelope<Vector> envelope;
    EXPECT_TRUE(envelope.AddKey(100, Splat(1.0f), 3));
    EXPECT_FALSE(envelope.AddKey(100, Splat(2.0f)));
    EXPECT_FALSE(envelope.AddKey(50, Splat(2.0f)));
    EXPECT_TRUE(envelope.AddKey(101, Splat(2.0f)));
    EXPECT_EQ(envelope.KeyTimes().Size(), 2);
    EXPECT_EQ(envelope.KeyFlags().Size(), 2);
    EXPECT_EQ(envelope.Keys().Size(), 2);
    EXPECT_EQ(envelope.KeyFlags()[0], 3);
}

TEST(Envelope, CloneAndCopyFrom)
{
    TEnvelope<HDRColor> source;
    source.SetInterpolationType(kEnvelopeInterpolationCubicBezier);
    source.SetConstantMode(kEnvelopeConstantAdd);
    source.SetEnabled(false);
    source.SetConstantValue(HDRColor(1, 2, 3, 4, 0.5f));
    ASSERT_TRUE(source.AddKey(0, HDRColor(9, 9, 9, 9, 1.0f), 5));
    ASSERT_TRUE(source.AddKey(512, HDRColor(8, 8, 8, 8, 2.0f)));
    ASSERT_TRUE(source.AddLoop(0, 512, "pulse"));

    Envelope* clone = source.Clone();
    ASSERT_NE(clone, nullptr);
    auto* typed = dynamic_cast<TEnvelope<HDRColor>*>(clone);
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->GetInterpolationType(), kEnvelopeInterpolationCubicBezier);
    EXPECT_EQ(typed->GetConstantMode(), kEnvelopeConstantAdd);
    EXPECT_FALSE(typed->IsEnabled());
    HDRColor constant;
    typed->GetConstantValue(constant);
    EXPECT_EQ(constant, HDRColor(1, 2, 3, 4, 0.5f));
    ASSERT_EQ(typed->KeyTimes().Size(), 2);
    EXPECT_EQ(typed->KeyTimes()[1], 512u);
    EXPECT_EQ(typed->KeyFlags()[0], 5);
    EXPECT_EQ(typed->Keys()[1], HDRColor(8, 8, 8, 8, 2.0f));
    ASSERT_EQ(typed->Loops().Size(), 1);
    EXPECT_EQ(typed->FindLoop("pulse"), 0);
    EXPECT_EQ(typed->Loops()[0].m_end, 512u);
    delete clone;

    // From another value type only the shared data comes across.
    TEnvelope<Vector> vectors;
    ASSERT_TRUE(vectors.AddKey(7, Splat(3.0f)));
    vectors.SetConstantValue(Splat(4.0f));
    ASSERT_TRUE(vectors.CopyFrom(source));
    EXPECT_EQ(vectors.KeyTimes()[0], 0u);
    EXPECT_EQ(vectors.Loops().Size(), 1);
    EXPECT_FALSE(vectors.IsEnabled());
    ASSERT_EQ(vectors.Keys().Size(), 1);
    EXPECT_EQ(vectors.Keys()[0], Splat(3.0f));
    Vector vectorConstant;
    vectors.GetConstantValue(vectorConstant);
    EXPECT_EQ(vectorConstant, Splat(4.0f));
}
