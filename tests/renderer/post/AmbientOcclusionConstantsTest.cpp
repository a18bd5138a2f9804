// The ambient occlusion constants without a device: the radius scaled to
// the screen with its clamps, the occlusion scale, the kernel offsets in
// texture units and as steps of the view ray, and the blur registers.
#include "renderer/post/AmbientOcclusionConstants.h"

#include <gtest/gtest.h>

#include <cmath>

namespace aoconstantstest
{
constexpr float kTolerance = 1.0e-5f;

void ExpectVectorNear(const Vector& actual, const Vector& expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
    EXPECT_NEAR(actual.w, expected.w, tolerance);
}

AmbientOcclusionPrepareInputs Inputs(float radius, float screenHeight)
{
    AmbientOcclusionPrepareInputs in;
    in.radius = radius;
    in.intensity = 2.0f;
    in.screenHeight = screenHeight;
    in.viewportWidth = 1280.0f;
    in.viewportHeight = 720.0f;
    in.inverseProjection11 = 0.75f;
    in.inverseProjection22 = 0.5f;
    return in;
}

TEST(AmbientOcclusionConstants, TheRadiusScalesWithTheScreenAndOnlyTheSpreadIsClamped)
{
    struct Case
    {
        const char* name;
        float radius;
        float screenHeight;
        float r;
        float spread;
    };
    const Case cases[] = {
        {"authored height", 15.0f, 1080.0f, 15.0f, 15.0f},
        {"smaller screen", 15.0f, 720.0f, 10.0f, 10.0f},
        {"larger screen", 15.0f, 2160.0f, 30.0f, 20.0f},
        {"below a pixel", 0.5f, 1080.0f, 0.5f, 1.0f},
        {"exactly one pixel", 2.0f, 540.0f, 1.0f, 1.0f},
        {"above twenty pixels", 25.0f, 1080.0f, 25.0f, 20.0f},
        {"exactly twenty pixels", 20.0f, 1080.0f, 20.0f, 20.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const AmbientOcclusionPrepareConstants out =
            ComputeAmbientOcclusionPrepareConstants(Inputs(c.radius, c.screenHeight));
        const float r4 = c.r * c.r * c.r * c.r;
        ExpectVectorNear(out.userParams, Vector(c.r, c.r * c.r, c.spread, 2.0f * 0.625f / r4),
                         kTolerance * std::fmax(1.0f, 2.0f * 0.625f / r4));
        // The widest offset reaches the spread in pixels, whatever r is.
        const Vector& wide = out.sampleOffsets[4];
        EXPECT_NEAR(std::hypot(wide.x * 1280.0f, wide.y * 720.0f), c.spread, 1.0e-3f);
    }
}

TEST(AmbientOcclusionConstants, ARadiusReachingNoPixelOccludesNothing)
{
    // A zero radius, or a screen height not yet known, would divide by
    // zero in the occlusion scale.
    const AmbientOcclusionPrepareInputs cases[] = {Inputs(0.0f, 1080.0f), Inputs(15.0f, 0.0f),
                                                   Inputs(-3.0f, 1080.0f)};
    for (const AmbientOcclusionPrepareInputs& in : cases)
    {
        SCOPED_TRACE(in.radius);
        const AmbientOcclusionPrepareConstants out = ComputeAmbientOcclusionPrepareConstants(in);
        EXPECT_EQ(out.userParams.w, 0.0f);
        EXPECT_EQ(out.userParams.z, 1.0f);
        for (const Vector& offset : out.sampleOffsets)
            EXPECT_TRUE(std::isfinite(offset.x) && std::isfinite(offset.y) && std::isfinite(offset.z) &&
                        std::isfinite(offset.w));
    }
}

TEST(AmbientOcclusionConstants, NonFiniteParametersOccludeNothingAndUploadFiniteRegisters)
{
    // A radius or intensity that is not a number, or infinite, must not
    // reach the shader: a NaN register turns every pixel's visibility into
    // NaN, which the multiplying blur writes into the light.
    const float nan = std::nanf("");
    const float inf = INFINITY;
    struct Case
    {
        const char* name;
        float radius;
        float intensity;
    };
    const Case cases[] = {
        {"radius not a number", nan, 2.0f},
        {"infinite radius", inf, 2.0f},
        {"radius whose fourth power overflows", 1.0e12f, 2.0f},
        {"intensity not a number", 15.0f, nan},
        {"infinite intensity", 15.0f, inf},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AmbientOcclusionPrepareInputs in = Inputs(c.radius, 1080.0f);
        in.intensity = c.intensity;
        const AmbientOcclusionPrepareConstants out = ComputeAmbientOcclusionPrepareConstants(in);
        EXPECT_TRUE(std::isfinite(out.userParams.x) && std::isfinite(out.userParams.y));
        EXPECT_EQ(out.userParams.w, 0.0f);
        EXPECT_GE(out.userParams.z, 1.0f);
        EXPECT_LE(out.userParams.z, 20.0f);
        for (const Vector& offset : out.sampleOffsets)
            EXPECT_TRUE(std::isfinite(offset.x) && std::isfinite(offset.y) && std::isfinite(offset.z) &&
                        std::isfinite(offset.w));
    }
}

TEST(AmbientOcclusionConstants, KernelOffsetsStepInTextureUnitsAndAlongTheViewRay)
{
    // Radius 10 pixels at 1080: spread 10.
    const AmbientOcclusionPrepareConstants out =
        ComputeAmbientOcclusionPrepareConstants(Inputs(10.0f, 1080.0f));
    // The first offset worked out by hand: (0.439996, 0.237493) x 10 pixels.
    ExpectVectorNear(out.sampleOffsets[0],
                     Vector(4.39996f / 1280.0f, 2.37493f / 720.0f, 2.0f * 0.75f * 4.39996f / 1280.0f,
                            -2.0f * 0.5f * 2.37493f / 720.0f),
                     kTolerance);
    for (u32 i = 0; i < kAmbientOcclusionKernelSize; ++i)
    {
        SCOPED_TRACE(i);
        const Vector& offset = out.sampleOffsets[i];
        const float x = kAmbientOcclusionKernel[i][0];
        const float y = kAmbientOcclusionKernel[i][1];
        // Texture units: the kernel in pixels over the viewport.
        EXPECT_NEAR(offset.x, x * 10.0f / 1280.0f, kTolerance);
        EXPECT_NEAR(offset.y, y * 10.0f / 720.0f, kTolerance);
        // The view ray at depth 1 moves by the clip step (2 per texture
        // unit, y pointing down the texture and up the view) through the
        // inverse projection.
        EXPECT_NEAR(offset.z, offset.x * 2.0f * 0.75f, kTolerance);
        EXPECT_NEAR(offset.w, -offset.y * 2.0f * 0.5f, kTolerance);
        // Four offsets at half the radius, then four at the full radius.
        EXPECT_NEAR(std::hypot(x, y), i < 4 ? 0.5f : 1.0f, 1.0e-5f);
    }
}

TEST(AmbientOcclusionConstants, ViewportWithoutASideGivesNoStepAlongIt)
{
    AmbientOcclusionPrepareInputs in = Inputs(15.0f, 1080.0f);
    in.viewportHeight = 0.0f;
    const AmbientOcclusionPrepareConstants out = ComputeAmbientOcclusionPrepareConstants(in);
    for (const Vector& offset : out.sampleOffsets)
    {
        EXPECT_EQ(offset.y, 0.0f);
        EXPECT_EQ(offset.w, 0.0f);
        EXPECT_TRUE(std::isfinite(offset.x));
    }
    const AmbientOcclusionBlurConstants blur =
        ComputeAmbientOcclusionBlurConstants(true, 1.0f, 0.5f, Vector(0, 0, 0, 1), 640.0f, 0.0f);
    EXPECT_EQ(blur.step, Vector(0.0f, 0.0f, 0.5f, 0.0f));
}

TEST(AmbientOcclusionConstants, BlurStepsAlongOneAxisAndCarriesTheColourBothWays)
{
    const Vector colour(0.25f, 0.5f, 0.125f, 0.3f);
    const AmbientOcclusionBlurConstants across =
        ComputeAmbientOcclusionBlurConstants(false, 1.0f, 0.75f, colour, 320.0f, 180.0f);
    const AmbientOcclusionBlurConstants down =
        ComputeAmbientOcclusionBlurConstants(true, 2.0f, 0.75f, colour, 320.0f, 180.0f);
    ExpectVectorNear(across.step, Vector(1.0f / 320.0f, 0.0f, 0.75f, 0.0f), 1.0e-7f);
    ExpectVectorNear(down.step, Vector(0.0f, 2.0f / 180.0f, 0.75f, 0.0f), 1.0e-7f);
    for (const AmbientOcclusionBlurConstants* blur : {&across, &down})
    {
        // The colour's alpha plays no part: the final pass writes an opaque
        // factor, colour where fully occluded and white where open.
        EXPECT_EQ(blur->inverseColour, Vector(0.75f, 0.5f, 0.875f, 0.0f));
        EXPECT_EQ(blur->colour, Vector(0.25f, 0.5f, 0.125f, 1.0f));
    }
}
} // namespace aoconstantstest
