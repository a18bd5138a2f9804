/*
 * Checks how a ParticleSystem's editable properties become the ready-to-use numbers of
 * ParticleSystemParameters. Each test sets a few properties on a fresh definition, passes it to
 * the static Derive and compares fields of the returned value. That value is a snapshot, so a test
 * that changes a property calls Derive again. Inputs are small enough to work each expectation out
 * by hand.
 */
#include "effects/particles/ParticleSystemParameters.h"
#include "effects/particles/ParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>

namespace particleparameterstest
{
// Angle properties are in degrees, derived angles in radians.
constexpr float kRadians = 0.017453292f;

TEST(ParticleSystemParametersTest, LivesNeverReachZeroAndRangesSpanTwiceTheVariation)
{
    ParticleSystem definition;
    definition.m_lifeTime = 0.5f;
    definition.m_lifeTimeVariable = 0.7f;
    // The w of 9 in both vectors must not leak through: the derived minimum and range have w 0.
    definition.m_initialVelocity = Vector(1.0f, 2.0f, 3.0f, 9.0f);
    definition.m_initialVelocityVar = Vector(0.5f, 0.0f, 1.0f, 9.0f);
    const ParticleSystemParameters p = ParticleSystemParameters::Derive(definition);
    // 0.5 - 0.7 would be a negative life, so the base is held at 0.0001. The range is still 2 x
    // 0.7 = 1.4, not shortened by the clamp.
    EXPECT_FLOAT_EQ(p.LifeBase, 0.0001f);
    EXPECT_FLOAT_EQ(p.LifeRange, 1.4f);
    EXPECT_EQ(p.VelocityMinimum, Vector(0.5f, 2.0f, 2.0f, 0.0f));
    EXPECT_EQ(p.VelocityRange, Vector(1.0f, 0.0f, 2.0f, 0.0f));
}

TEST(ParticleSystemParametersTest, NodeSpansAreReciprocalsAndAZeroSpanIsInfinite)
{
    ParticleSystem definition;
    definition.m_node1Time = 0.25f;
    definition.m_node2Time = 0.75f;
    ParticleSystemParameters p = ParticleSystemParameters::Derive(definition);
    EXPECT_EQ(p.NodeTimes, Vector(0.0f, 0.25f, 0.75f, 1.0f));
    // One over each gap between nodes: 1 / 0.25, 1 / 0.5, 1 / 0.25.
    EXPECT_EQ(p.NodeTimeSpans, Vector(4.0f, 2.0f, 4.0f, 1.0f));

    definition.m_node1Time = 0.0f;
    p = ParticleSystemParameters::Derive(definition);
    EXPECT_TRUE(std::isinf(p.NodeTimeSpans.x)) << "a particle of any age is already past node 1";
}

TEST(ParticleSystemParametersTest, PixelConstantsFollowTheAlphaTestMode)
{
    // The reference value counts only in modes 1 and 2, with opposite signs; mode 0 yields 0 and 1
    // whatever it is.
    struct Case
    {
        u32 Mode;
        Vector Expected;
    } const cases[] = {
        {0, Vector(0.25f, 0.0f, 1.0f, 0.0f)},
        {1, Vector(0.25f, 1.0f, -0.3f, 0.0f)},
        {2, Vector(0.25f, -1.0f, 0.3f, 0.0f)},
    };
    for (const Case& c : cases)
    {
        ParticleSystem definition;
        definition.m_desaturationFactor = 0.25f;
        definition.m_alphaReferenceValue = 0.3f;
        definition.m_alphaTestMode = c.Mode;
        EXPECT_EQ(ParticleSystemParameters::Derive(definition).PixelConstants, c.Expected) << c.Mode;
    }
}

TEST(ParticleSystemParametersTest, ShapeRotationAtlasAndBoundsAreDerivedFromTheProperties)
{
    ParticleSystem definition;
    definition.m_shape = Vector(2.0f, 1.0f, 0.5f, 0.25f);
    definition.m_anchor = Vector(0.5f, 1.0f, 0.0f, 0.0f);
    definition.m_rotationSpeed = 90.0f;
    definition.m_rotationSpeedVar = 30.0f;
    definition.m_node2Size = 3.0f;
    definition.m_textureFramesX = 4;
    definition.m_textureFramesY = 2;
    definition.m_circleVelocityYawRange = 180.0f;
    definition.m_circleVelocityPitchRange = 45.0f;
    const ParticleSystemParameters p = ParticleSystemParameters::Derive(definition);
    // Smallest width and height, then largest: 2 - 0.5, 1 - 0.25, 2 + 0.5, 1 + 0.25.
    EXPECT_EQ(p.QuadExtents, Vector(1.5f, 0.75f, 2.5f, 1.25f));
    // Slowest and fastest rotation, 90 - 30 and 90 + 30 degrees.
    EXPECT_FLOAT_EQ(p.AnchorAndRotation.z, 60.0f * kRadians);
    EXPECT_FLOAT_EQ(p.AnchorAndRotation.w, 120.0f * kRadians);
    EXPECT_TRUE(p.Rotating);
    // Size of one frame in the 4 x 2 atlas, then its frame count and column count.
    EXPECT_EQ(p.FrameSteps, Vector(0.25f, 0.5f, 8.0f, 4.0f));
    EXPECT_EQ(p.FrameCount, 8u);
    EXPECT_FLOAT_EQ(p.CircleAngles.x, 180.0f * kRadians);
    EXPECT_FLOAT_EQ(p.CircleAngles.y, 45.0f * kRadians);
    // Largest side 2.5 at the largest node size 3, halved.
    EXPECT_FLOAT_EQ(p.BoundingRadius.x, 3.75f);
    EXPECT_FLOAT_EQ(p.BoundingRadius.w, 0.0f);

    // With default properties nothing turns; a random starting angle alone is enough to need
    // rotation.
    ParticleSystem still;
    EXPECT_FALSE(ParticleSystemParameters::Derive(still).Rotating);
    still.m_randomRotationAtStart = true;
    EXPECT_TRUE(ParticleSystemParameters::Derive(still).Rotating);
}

TEST(ParticleSystemParametersTest, DesaturationPullsNodeColoursToTheirGreyAndKeepsAlpha)
{
    ParticleSystem definition;
    definition.m_node1Color = HDRColor(255, 0, 0, 128, 1.0f);
    definition.m_desaturationFactor = 1.0f;
    const Vector full = ParticleSystemParameters::Derive(definition).NodeColors[1];
    // Pure red keeps only red's luminance weight, spread over all three channels.
    EXPECT_FLOAT_EQ(full.x, 0.2126f);
    EXPECT_FLOAT_EQ(full.y, 0.2126f);
    EXPECT_FLOAT_EQ(full.z, 0.2126f);
    EXPECT_NEAR(full.w, 128.0f / 255.0f, 1e-6f);

    definition.m_desaturationFactor = 0.0f;
    const Vector kept = ParticleSystemParameters::Derive(definition).NodeColors[1];
    EXPECT_FLOAT_EQ(kept.x, 1.0f);
    EXPECT_FLOAT_EQ(kept.y, 0.0f);
}
} // namespace particleparameterstest
