// A material's texture-coordinate transform: stored mapping, drift, and the
// four frame-animation modes of an atlas, with the random modes seeded.
#include "renderer/meshes/MeshMaterial.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace meshuvtest
{
constexpr float kTolerance = 1e-4f;

void ExpectVector(const Vector& actual, const Vector& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
    EXPECT_NEAR(actual.w, expected.w, kTolerance) << what;
}

// A 4 x 2 atlas at two frames a second.
MeshMaterial AtlasMaterial(u32 mode)
{
    MeshMaterial material;
    material.m_framesAcross = 4;
    material.m_framesDown = 2;
    material.m_frameTime = 0.5f;
    material.m_animationMode = mode;
    material.SetupFrameAnimation();
    return material;
}

struct Transform
{
    Vector current;
    Vector previous;
    float blend = 0.0f;
};

Transform Compute(MeshMaterial& material, float time, float randomValue)
{
    Transform out;
    material.ComputeUVTransform(out.current, out.previous, out.blend, time, randomValue);
    return out;
}

TEST(MeshMaterialUVTest, StoredMappingAndDrift)
{
    MeshMaterial material;
    material.m_mappingScale = Vector(2.0f, 3.0f, 9.0f, 9.0f);
    material.m_mappingOffset = Vector(0.25f, 0.5f, 9.0f, 9.0f);
    material.m_mappingDrift = Vector(0.5f, -0.25f, 0.0f, 0.0f);

    // Drift off: the stored values whatever the time.
    Transform still = Compute(material, 3.0f, 0.7f);
    ExpectVector(still.current, Vector(2.0f, 3.0f, 0.25f, 0.5f), "still");
    ExpectVector(still.previous, Vector(2.0f, 3.0f, 0.0f, 0.0f), "still previous");
    EXPECT_EQ(still.blend, 1.0f);

    // Drift on: offset + time x drift, each reduced with fmod 1 (which keeps
    // the sign).
    material.m_flags |= kMeshMaterialDrift;
    ExpectVector(Compute(material, 3.0f, 0.7f).current, Vector(2.0f, 3.0f, 0.75f, -0.25f), "drift");
    ExpectVector(Compute(material, 0.0f, 0.7f).current, Vector(2.0f, 3.0f, 0.25f, 0.5f), "drift at 0");
}

TEST(MeshMaterialUVTest, SetupFrameAnimationNeedsSeveralFramesAndATime)
{
    MeshMaterial atlas = AtlasMaterial(0);
    EXPECT_NE(atlas.m_flags & kMeshMaterialFrameAnimation, 0u);
    EXPECT_FLOAT_EQ(atlas.m_frameWidth, 0.25f);
    EXPECT_FLOAT_EQ(atlas.m_frameHeight, 0.5f);
    EXPECT_FLOAT_EQ(atlas.m_frameRate, 2.0f);

    MeshMaterial single;
    single.m_flags = kMeshMaterialFrameAnimation; // as stored data may carry it
    single.SetupFrameAnimation();
    EXPECT_EQ(single.m_flags & kMeshMaterialFrameAnimation, 0u);

    MeshMaterial timeless = AtlasMaterial(0);
    timeless.m_frameTime = 0.0f;
    timeless.SetupFrameAnimation();
    EXPECT_EQ(timeless.m_flags & kMeshMaterialFrameAnimation, 0u);

    // A frame flag without an atlas plays nothing (and divides by nothing).
    single.m_flags = kMeshMaterialFrameAnimation;
    single.m_animationMode = 2;
    ExpectVector(Compute(single, 5.0f, 0.5f).current, Vector(1.0f, 1.0f, 0.0f, 0.0f), "one frame");
}

TEST(MeshMaterialUVTest, SequentialModesPlayTheAtlasInOrder)
{
    struct Case
    {
        u32 mode;
        float time;
        float randomValue;
        Vector current;
        Vector previous;
        float blend;
    };
    // Frame = floor((r x 10 + t) x 2) mod 8; column = frame mod 4, row =
    // frame / 4.
    const Case cases[] = {
        {0, 1.0f, 0.05f, {0.25f, 0.5f, 0.75f, 0.0f}, {0.25f, 0.5f, 0.0f, 0.0f}, 1.0f}, // frame 3
        {0, 2.5f, 0.05f, {0.25f, 0.5f, 0.5f, 0.5f}, {0.25f, 0.5f, 0.0f, 0.0f}, 1.0f},  // frame 6
        {0, 4.0f, 0.05f, {0.25f, 0.5f, 0.25f, 0.0f}, {0.25f, 0.5f, 0.0f, 0.0f}, 1.0f}, // 9 -> frame 1
        {1, 1.1f, 0.05f, {0.25f, 0.5f, 0.75f, 0.0f}, {0.25f, 0.5f, 0.5f, 0.0f}, 0.2f}, // 3, after 2
        {1, 3.5f, 0.05f, {0.25f, 0.5f, 0.0f, 0.0f}, {0.25f, 0.5f, 0.75f, 0.5f}, 0.0f}, // 0, after 7
        {1, 0.3f, 0.0f, {0.25f, 0.5f, 0.0f, 0.0f}, {0.25f, 0.5f, 0.75f, 0.5f}, 0.6f},  // 0.6 of frame 0
        {7, 1.0f, 0.05f, {0.25f, 0.5f, 0.75f, 0.0f}, {0.25f, 0.5f, 0.0f, 0.0f}, 1.0f}, // unknown: as 0
    };
    for (const Case& c : cases)
    {
        MeshMaterial material = AtlasMaterial(c.mode);
        const Transform out = Compute(material, c.time, c.randomValue);
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " at " + std::to_string(c.time));
        ExpectVector(out.current, c.current, "current");
        ExpectVector(out.previous, c.previous, "previous");
        EXPECT_NEAR(out.blend, c.blend, kTolerance);
    }
}

TEST(MeshMaterialUVTest, RandomModesDrawANewFrameOncePerFrameTime)
{
    MeshMaterial material = AtlasMaterial(2);
    material.m_randomState = 1;
    material.m_randomStateSecond = 1;

    // Before a frame time has passed the first frame stays.
    ExpectVector(Compute(material, 0.4f, 0.0f).current, Vector(0.25f, 0.5f, 0.0f, 0.0f), "start");
    // The generator's first values from (1, 1) are 0 and 4 modulo 7; each is
    // raised by one past the current frame: frames 1, then 5.
    ExpectVector(Compute(material, 0.5f, 0.0f).current, Vector(0.25f, 0.5f, 0.25f, 0.0f), "first draw");
    ExpectVector(Compute(material, 0.9f, 0.0f).current, Vector(0.25f, 0.5f, 0.25f, 0.0f), "kept");
    ExpectVector(Compute(material, 1.0f, 0.0f).current, Vector(0.25f, 0.5f, 0.25f, 0.5f), "second draw");
    EXPECT_EQ(material.m_currentRandomFrame, 5u);

    // Never the same frame twice in a row; every frame comes up.
    std::set<u32> seen;
    u32 last = material.m_currentRandomFrame;
    for (int step = 1; step <= 200; ++step)
    {
        Compute(material, 1.0f + 0.5f * static_cast<float>(step), 0.0f);
        EXPECT_NE(material.m_currentRandomFrame, last) << "step " << step;
        EXPECT_LT(material.m_currentRandomFrame, 8u);
        last = material.m_currentRandomFrame;
        seen.insert(last);
    }
    EXPECT_EQ(seen.size(), 8u);

    // The same seed gives the same frames: a copy continues the sequence.
    MeshMaterial copy = material;
    for (int step = 1; step <= 20; ++step)
    {
        const float time = 200.0f + 0.5f * static_cast<float>(step);
        Compute(material, time, 0.0f);
        Compute(copy, time, 0.0f);
        EXPECT_EQ(copy.m_currentRandomFrame, material.m_currentRandomFrame);
    }
}

TEST(MeshMaterialUVTest, RandomFramesShiftByTheContextsValueAndBlendInMode3)
{
    MeshMaterial material = AtlasMaterial(3);
    material.m_randomState = 1;
    material.m_randomStateSecond = 1;
    Compute(material, 0.5f, 0.0f); // frame 0 -> 1 (column 1, row 0)
    Compute(material, 1.0f, 0.0f); // frame 1 -> 5 (column 1, row 1)

    // r = 0.035: floor(r x 100) = 3 shifts column and row, wrapped: current
    // (1, 1) -> (0, 0); previous (1, 0) -> (0, 1). Blend: (t - last change)
    // x rate - r, lifted by 1 below 0.
    Transform out = Compute(material, 1.25f, 0.035f);
    ExpectVector(out.current, Vector(0.25f, 0.5f, 0.0f, 0.0f), "shifted current");
    ExpectVector(out.previous, Vector(0.25f, 0.5f, 0.0f, 0.5f), "shifted previous");
    EXPECT_NEAR(out.blend, 0.5f - 0.035f, kTolerance);
    out = Compute(material, 1.0f, 0.035f);
    EXPECT_NEAR(out.blend, 1.0f - 0.035f, kTolerance);

    // Mode 2 neither blends nor gives a previous frame.
    material.m_animationMode = 2;
    out = Compute(material, 1.25f, 0.0f);
    ExpectVector(out.current, Vector(0.25f, 0.5f, 0.25f, 0.5f), "unshifted");
    ExpectVector(out.previous, Vector(0.25f, 0.5f, 0.0f, 0.0f), "mode 2 previous");
    EXPECT_EQ(out.blend, 1.0f);
}
} // namespace meshuvtest
