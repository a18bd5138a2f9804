/*
 * Checks a colour made of four 8-bit channels and a float intensity: its conversions to and from
 * float vectors, and its blends. Expected channels are worked out by hand from integer arithmetic,
 * so a change in rounding shows up as an off-by-one failure. The linear conversion depends on a
 * global switch, which the shared fixture resets.
 */
#include "core/math/HDRColor.h"
#include "core/math/ColorSpace.h"
#include "core/math/Vector.h"

#include "MathExpect.h"

#include <cmath>
#include <limits>

namespace
{
// Restores the renderer's colour-space switch after each test.
class HDRColorTest : public ::testing::Test
{
protected:
    // Runs even after a failed ASSERT, so a test that turned the switch on can't change what
    // ToLinearVector gives in later tests.
    void TearDown() override { SetLinearColorSpace(false); }
};

void ExpectChannels(const HDRColor& c, int r, int g, int b, int a)
{
    EXPECT_EQ(c.r, r);
    EXPECT_EQ(c.g, g);
    EXPECT_EQ(c.b, b);
    EXPECT_EQ(c.a, a);
}
} // namespace

TEST_F(HDRColorTest, ToVectorScalesColourButNotAlpha)
{
    Vector v;
    HDRColor(255, 51, 0, 102, 2.0f).ToVector(v);
    EXPECT_TRUE(VectorNear(v, Vector(2.0f, 0.4f, 0.0f, 0.4f)));
}

TEST_F(HDRColorTest, LinearConversionsFollowTheSwitch)
{
    const HDRColor colour(255, 51, 0, 102, 0.5f);
    const Vector gamma(0.5f, 0.1f, 0.0f, 0.4f);
    // The power applies after intensity: 51 / 255 * 0.5 = 0.1, then 0.1 ^ 2.2.
    const Vector linear(std::pow(0.5f, 2.2f), std::pow(0.1f, 2.2f), 0.0f, 0.4f); // alpha stays

    Vector v;
    SetLinearColorSpace(false);
    colour.ToLinearVector(v);
    EXPECT_TRUE(VectorNear(v, gamma));
    colour.GammaToLinearVector(v);
    EXPECT_TRUE(VectorNear(v, linear));

    SetLinearColorSpace(true);
    EXPECT_TRUE(IsLinearColorSpace());
    colour.ToLinearVector(v);
    EXPECT_TRUE(VectorNear(v, linear));
    colour.GammaToLinearVector(v);
    EXPECT_TRUE(VectorNear(v, linear));
}

TEST_F(HDRColorTest, FromVector)
{
    HDRColor c;
    c.FromVector(Vector(2.0f, 1.0f, 0.5f, 1.0f));
    // The largest colour component, 2, becomes the intensity and divides the others: 0.5 / 2 * 255
    // = 63.75, truncated to 63. Alpha isn't divided.
    ExpectChannels(c, 255, 127, 63, 255);
    EXPECT_FLOAT_EQ(c.intensity, 2.0f);

    // Intensity never drops below 1; channels clamp; non-numbers give 0.
    c.FromVector(Vector(0.5f, -1.0f, std::numeric_limits<float>::quiet_NaN(), 3.0f));
    ExpectChannels(c, 127, 0, 0, 255);
    EXPECT_FLOAT_EQ(c.intensity, 1.0f);
}

TEST_F(HDRColorTest, RoundTripsEveryChannelValue)
{
    for (float intensity : {1.0f, 2.0f, 4.0f})
    {
        for (int value = 0; value < 256; ++value)
        {
            const u8 channel = static_cast<u8>(value);
            // Blue stays at 255 so the largest component equals the intensity. With 51 in all
            // three channels at intensity 4, the maximum would be 0.8 and the intensity would come
            // back as 1.
            const HDRColor original(channel, channel, 255, channel, intensity);
            Vector v;
            original.ToVector(v);
            HDRColor back;
            back.FromVector(v);
            ASSERT_EQ(back, original) << value << " at intensity " << intensity;
        }
    }
}

TEST_F(HDRColorTest, Blends)
{
    HDRColor c(200, 10, 0, 128, 1.5f);
    c.AddSaturate(HDRColor(100, 20, 255, 128, 0.5f));
    ExpectChannels(c, 255, 30, 255, 255);
    EXPECT_FLOAT_EQ(c.intensity, 2.0f);

    c = HDRColor(255, 128, 100, 0, 2.0f);
    c.Modulate(HDRColor(128, 128, 255, 50, 3.0f));
    // Products are divided by 255 and truncated: 128 * 128 / 255 = 64. Intensities multiply.
    ExpectChannels(c, 128, 64, 100, 0);
    EXPECT_FLOAT_EQ(c.intensity, 6.0f);

    HDRColor scaled;
    HDRColor::Scale(scaled, HDRColor(200, 255, 1, 100, 4.0f), 0.5f); // k = 128
    ExpectChannels(scaled, 100, 128, 0, 50);
    EXPECT_FLOAT_EQ(scaled.intensity, 2.0f);

    c = HDRColor(200, 0, 10, 255, 1.0f);
    c.AddScaled(HDRColor(200, 255, 0, 255, 2.0f), 0.5f);
    ExpectChannels(c, 255, 128, 10, 255);
    EXPECT_FLOAT_EQ(c.intensity, 2.0f);
}

TEST_F(HDRColorTest, LerpIsExactAtItsEnds)
{
    const HDRColor from(200, 0, 255, 17, 1.0f);
    const HDRColor to(100, 255, 3, 18, 3.0f);
    HDRColor out;
    HDRColor::Lerp(out, from, to, 0.0f);
    EXPECT_EQ(out, from);
    HDRColor::Lerp(out, from, to, 1.0f);
    EXPECT_EQ(out, to); // also where the end is below the start

    // k = 128; channel steps truncate towards zero in both directions.
    HDRColor::Lerp(out, from, to, 0.5f);
    // Red is 200 - 100 * 128 / 255 = 200 - 50; rounding the step down instead would give 149.
    ExpectChannels(out, 150, 128, 129, 17);
    EXPECT_FLOAT_EQ(out.intensity, 2.0f);
}

TEST_F(HDRColorTest, WeightsOutsideZeroToOneDoNotWrapChannels)
{
    const HDRColor black(0, 0, 0, 0, 1.0f);
    const HDRColor white(255, 255, 255, 255, 1.0f);
    HDRColor out;
    // Both colours have intensity 1, so these comparisons test only the channels' limits.
    HDRColor::Lerp(out, black, white, 2.0f);
    EXPECT_EQ(out, white);
    HDRColor::Lerp(out, black, white, -1.0f);
    EXPECT_EQ(out, black);
    HDRColor::Scale(out, white, -0.5f);
    ExpectChannels(out, 0, 0, 0, 0);
}
