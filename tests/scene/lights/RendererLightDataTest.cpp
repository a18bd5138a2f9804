/*
 * The values a render-side light works out for the shader are checked here without a scene:
 * falloff and cone terms, membership of the ambient list and the limit on lights per frame. A
 * setter on the wrapper fills the record, and the tests evaluate its terms as a shader would. The
 * ambient list and the frame's lights are global state, so those tests measure against a starting
 * value or clear up after themselves.
 */
#include "renderer/lighting/RendererLightWrapper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kLightDataPi = 3.14159265358979f;
const Vector kWhite(1.0f, 1.0f, 1.0f, 1.0f);
const Vector kZero(0.0f, 0.0f, 0.0f, 0.0f);

// Different lengths for rows 0 and 2 reveal which axis a light type takes its scale from.
Matrix Scaled(float rowZeroLength, float rowTwoLength)
{
    Matrix m = Matrix::ONE;
    m.rows[0] = Vector(rowZeroLength, 0.0f, 0.0f, 0.0f);
    m.rows[2] = Vector(0.0f, 0.0f, rowTwoLength, 0.0f);
    return m;
}

// The shader's falloff at squared distance `d2`: 1 at the inner radius, 0 at
// the outer.
float FalloffAt(const RendererLightData& data, float d2)
{
    // The falloff is linear in the squared distance. Radii 1 and 3 need a slope of -0.125 and an
    // offset of 1.125, which gives 1 at 1 and 0 at 9.
    return d2 * data.falloffTerms[0] + data.falloffTerms[1];
}

TEST(RendererLightDataTest, FalloffTermsSpanTheScaledRadii)
{
    struct Case
    {
        const char* Name;
        bool Tube;
        Matrix Transform;
        float Start;
        float End;
        float ExpectedInner;
        float ExpectedOuter;
    };
    // With rows scaled by 5 and 2, the point light's radii 1 and 3 grow by row 2 to 2 and 6, the
    // tube's by row 0 to 5 and 15. Equal radii would divide by zero, so the inner one is expected
    // slightly smaller, at 1.99.
    const Case cases[] = {
        {"unit point", false, Matrix::ONE, 1.0f, 3.0f, 1.0f, 3.0f},
        {"point scaled by its axis", false, Scaled(5.0f, 2.0f), 1.0f, 3.0f, 2.0f, 6.0f},
        {"tube scaled by its side", true, Scaled(5.0f, 2.0f), 1.0f, 3.0f, 5.0f, 15.0f},
        {"equal radii keep a margin", false, Matrix::ONE, 2.0f, 2.0f, 1.99f, 2.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        RendererLightWrapper light;
        light.SetTransform(c.Transform);
        if (c.Tube)
            light.SetTubeLight(kWhite, 1.0f, c.Start, c.End, 4.0f, nullptr, kZero, kWhite);
        else
            light.SetPointLight(kWhite, 1.0f, c.Start, c.End, nullptr, kZero, kWhite);
        const RendererLightData& data = light.GetData();
        ASSERT_TRUE(std::isfinite(data.falloffTerms[0]));
        EXPECT_NEAR(FalloffAt(data, c.ExpectedInner * c.ExpectedInner), 1.0f, 1e-3f);
        EXPECT_NEAR(FalloffAt(data, c.ExpectedOuter * c.ExpectedOuter), 0.0f, 1e-3f);
        // Lights other than spots have a cone slope of 0, so the angle has no effect on them.
        EXPECT_EQ(data.coneTerms[0], 0.0f);
    }
}

TEST(RendererLightDataTest, ConeTermsFadeOverTheSoftPartOfTheCone)
{
    struct Case
    {
        float Softness;
        float InnerFactor;
    };
    // InnerFactor is the share of the width that is fully lit. At width 40 and softness 0.5 the
    // light is full up to 20 degrees, which takes a slope of about 5.76 and an offset of about
    // -4.41. Softness 0 still leaves a thin fading edge, which keeps the slope finite.
    const Case cases[] = {{0.0f, 0.999f}, {0.5f, 0.5f}, {1.0f, 0.0f}};
    const float width = 40.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Softness);
        RendererLightWrapper light;
        light.SetSpotLight(kWhite, 1.0f, 0.5f, 2.0f, width, c.Softness, nullptr, kZero, kWhite);
        const RendererLightData& data = light.GetData();
        EXPECT_EQ(data.kind, static_cast<u32>(kLightKindSpot));
        // cos(angle) * c - cos(width) * c: 1 at the inner angle, 0 at the edge.
        const auto coneAt = [&](float degrees)
        { return std::cos(degrees * kLightDataPi / 180.0f) * data.coneTerms[0] + data.coneTerms[1]; };
        EXPECT_NEAR(coneAt(width), 0.0f, 1e-3f);
        EXPECT_NEAR(coneAt(c.InnerFactor * width), 1.0f, 1e-2f);
    }
}

TEST(RendererLightDataTest, OnlyDirectionalAmbientLightsStayInTheAmbientList)
{
    RendererAmbientLightList& list = GetAmbientLightList();
    // The counter is global and keeps its value between tests, so the checks use differences from
    // this start.
    const u32 start = list.changeCounter;
    {
        RendererLightWrapper first;
        RendererLightWrapper second;
        first.SetDirectionalAmbientLight(kWhite, kZero, kZero, 1.0f, 2, 0.5f, nullptr, kZero, kWhite, 0x4);
        second.SetDirectionalAmbientLight(kWhite, kZero, kZero, 1.0f, 0, 0.0f, nullptr, kZero, kWhite, 0);
        EXPECT_EQ(list.head, &first.GetData());
        EXPECT_EQ(list.tail, &second.GetData());
        EXPECT_EQ(list.changeCounter, start + 2);
        EXPECT_EQ(first.GetData().twoSidedMode, 2);
        EXPECT_EQ(first.GetData().exclusionMask, 0x4u);

        // A change of values or a move of a member counts; it keeps its place.
        first.SetDirectionalAmbientLight(kWhite, kZero, kZero, 1.0f, 1, 0.5f, nullptr, kZero, kWhite, 0);
        first.SetTransform(Matrix::ONE);
        // The new values count once and the new transform once, which takes the counter from 2 to
        // 4 above the start.
        EXPECT_EQ(list.changeCounter, start + 4);
        EXPECT_EQ(list.head, &first.GetData());

        // Turning into a point light removes the first light, which counts as one more change and
        // makes the second light the head.
        first.SetPointLight(kWhite, 1.0f, 0.0f, 1.0f, nullptr, kZero, kWhite);
        EXPECT_EQ(list.head, &second.GetData());
        EXPECT_EQ(list.changeCounter, start + 5);
    }
    // Destroyed lights leave the list.
    EXPECT_EQ(list.head, nullptr);
    EXPECT_EQ(list.tail, nullptr);
}

TEST(RendererLightDataTest, FrameTakesAtMostItsCapacityOfLights)
{
    RendererFrameLights& frame = GetFrameLights();
    // The frame's lights are shared by the whole program, so the test begins by emptying them.
    frame.Clear();
    RendererLightWrapper light;
    for (int i = 0; i < RendererFrameLights::kMaxFrameLights; ++i)
        ASSERT_TRUE(frame.AddLight(&light));
    // The same light is added again and again, and each time takes a place. Once the frame is
    // full, the call returns false and the count stays at the limit.
    EXPECT_FALSE(frame.AddLight(&light));
    EXPECT_EQ(frame.GetCount(), RendererFrameLights::kMaxFrameLights);
    // The frame outlives the local light, so it is emptied before that light is destroyed.
    frame.Clear();
}
} // namespace
