#include "DelegateTestSupport.h"
#include "core/math/Noise1D.h"
#include "game/flow/DravonLayerClouds.h"
#include "renderer/post/TonemapParams.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <ostream>
#include <string>

// The cloud layer's rows worked out by hand. The camera's inverse
// view-projection is chosen so that the clip points (1, 0, 0) and (0, 1, 0)
// land where the rays from the eye meet the cloud plane at round numbers:
// its rows 0 and 1 are the two points (row 3 the unit w), so the
// transposed rows 0 and 2 are (r0.x, r1.x, r2.x, 0) and (r0.z, r1.z, r2.z, 0).
namespace layercloudtest
{
constexpr float kCloudTolerance = 1e-5f;

Matrix CloudCamera(const Vector& p1, const Vector& p2)
{
    Matrix m = Matrix::ONE;
    m.rows[0] = Vector(p1.x, p1.y, p1.z, 0.0f);
    m.rows[1] = Vector(p2.x, p2.y, p2.z, 0.0f);
    m.rows[2] = Vector(0.0f, 0.0f, 1.0f, 0.0f);
    m.rows[3] = Vector(0.0f, 0.0f, 0.0f, 1.0f);
    return m;
}

// The eye at (3, 0, 4) under a cloud plane at height 10; scale U 0.1, V
// 0.05; drift steps (0.5, 0.75) every 2 s, a cross-fade of 4 s.
struct CloudCase
{
    const char* what;
    Vector p1;
    Vector p2;
    float period;
    float crossFadeTime;
    bool crossFadeAllowed;
    double nowSeconds;
    float secondFar; // the second block's R0.z as tone mapping hands it
    // Expected.
    float w[4];
    float crossFade;
    float far;
    float currentU;
    float currentV;
};

// Hit 1 lies at eye + (3, 10, 4): 5 away in XZ, kU = -3 / 5 = -0.6; hit 2 at
// eye + (6, 10, 8): 10 away, kV = -4 / 10 = -0.4. Scaled rows: U
// (0.45, 0.6, 0, 0), V (0.3, 0.4, 0.05, 0), so kU x = -0.27, kV y = -0.16.
// The drift starts at current (1.25, 0), previous (0, 0), stepped at 10 s.
const Vector kCloudP1(4.5f, 5.0f, 6.0f, 1.0f); // eye + (3, 10, 4) / 2
const Vector kCloudP2(6.0f, 5.0f, 8.0f, 1.0f); // eye + (6, 10, 8) / 2
// The mend's camera: point 1 straight above the eye, so its hit is 0 away
// in XZ and kU = 0 (no division by zero).
const Vector kCloudAbove(3.0f, 5.0f, 4.0f, 1.0f);
// A clip point level with the eye: the ray misses the plane and its
// direction (0.6, 0, 0.8) stands in for the hit, 4 away from the eye in XZ:
// kU = -3 / 4 = -0.75, kU x = -0.3375.
const Vector kCloudLevel(3.6f, 0.0f, 4.8f, 1.0f);

const CloudCase kCloudCases[] = {
    // 1 s after the step: no step; frac keeps the sign: -0.27 stays -0.27.
    {"within the period",
     kCloudP1,
     kCloudP2,
     2.0f,
     4.0f,
     true,
     11.0,
     5.0f,
     {-0.27f, -0.16f, 0.98f, -0.16f},
     0.25f,
     5.0f,
     1.25f,
     0.0f},
    // 2.5 s: a step; previous (1.25, 0), current (1.75, 0.75), F from 0.
    {"past the period",
     kCloudP1,
     kCloudP2,
     2.0f,
     4.0f,
     true,
     12.5,
     5.0f,
     {0.98f, -0.16f, 0.48f, 0.59f},
     0.0f,
     5.0f,
     1.75f,
     0.75f},
    // Without a running scene (or with another first setting) F is 1.
    {"cross-fade not allowed",
     kCloudP1,
     kCloudP2,
     2.0f,
     4.0f,
     false,
     11.0,
     5.0f,
     {-0.27f, -0.16f, 0.98f, -0.16f},
     1.0f,
     5.0f,
     1.25f,
     0.0f},
    {"no cross-fade time",
     kCloudP1,
     kCloudP2,
     2.0f,
     0.0f,
     true,
     11.0,
     5.0f,
     {-0.27f, -0.16f, 0.98f, -0.16f},
     1.0f,
     5.0f,
     1.25f,
     0.0f},
    // Period 0: every frame steps, and F starts from 0 every frame.
    {"period 0",
     kCloudP1,
     kCloudP2,
     0.0f,
     4.0f,
     true,
     10.5,
     5.0f,
     {0.98f, -0.16f, 0.48f, 0.59f},
     0.0f,
     5.0f,
     1.75f,
     0.75f},
    // 45 s after the step: F is held at 1.
    {"long after the step",
     kCloudP1,
     kCloudP2,
     100.0f,
     4.0f,
     true,
     55.0,
     5.0f,
     {-0.27f, -0.16f, 0.98f, -0.16f},
     1.0f,
     5.0f,
     1.25f,
     0.0f},
    // The second block's R0.z of 0 or not a number becomes 1000.
    {"far value 0",
     kCloudP1,
     kCloudP2,
     2.0f,
     4.0f,
     true,
     11.0,
     0.0f,
     {-0.27f, -0.16f, 0.98f, -0.16f},
     0.25f,
     1000.0f,
     1.25f,
     0.0f},
    {"far value not a number",
     kCloudP1,
     kCloudP2,
     2.0f,
     4.0f,
     true,
     11.0,
     NAN,
     {-0.27f, -0.16f, 0.98f, -0.16f},
     0.25f,
     1000.0f,
     1.25f,
     0.0f},
    // The mend: kU = 0, so R0.w = frac(0 + 0 + 0), R2.w = frac(1.25).
    // Transposed rows 0 and 2 start with 3 and 4 now: only the w changes.
    {"a hit straight above the eye",
     kCloudAbove,
     kCloudP2,
     2.0f,
     4.0f,
     true,
     11.0,
     5.0f,
     {0.0f, -0.16f, 0.25f, -0.16f},
     0.25f,
     5.0f,
     1.25f,
     0.0f},
    // Row U scaled: (0.36, 0.6, 0, 0); kU x = -0.75 x 0.36 = -0.27.
    {"a ray that misses the plane",
     kCloudLevel,
     kCloudP2,
     2.0f,
     4.0f,
     true,
     11.0,
     5.0f,
     {-0.27f, -0.16f, 0.98f, -0.16f},
     0.25f,
     5.0f,
     1.25f,
     0.0f},
};

void PrintTo(const CloudCase& c, std::ostream* out)
{
    *out << c.what;
}

class LayerCloudRows : public ::testing::TestWithParam<CloudCase>
{
};

TEST_P(LayerCloudRows, MatchTheHandComputation)
{
    const CloudCase& c = GetParam();
    DravonLayerCloudFrame frame;
    frame.clipToWorld = CloudCamera(c.p1, c.p2);
    frame.eye = Vector(3.0f, 0.0f, 4.0f, 1.0f);
    frame.now = Time::FromSeconds(c.nowSeconds);
    frame.crossFadeAllowed = c.crossFadeAllowed;
    DravonLayerCloudDrift drift;
    drift.currentU = 1.25f;
    drift.lastStep = Time::FromSeconds(10.0);

    Vector first[4] = {Vector(9.0f, 9.0f, 9.0f, 9.0f), Vector(9.0f, 9.0f, 9.0f, 9.0f),
                       Vector(0.1f, 0.05f, 10.0f, 9.0f), Vector(0.5f, 0.75f, c.period, c.crossFadeTime)};
    Vector second[4] = {Vector(7.0f, 7.0f, c.secondFar, 7.0f), Vector(7.0f, 7.0f, 7.0f, 7.0f),
                        Vector(7.0f, 7.0f, 7.0f, 7.0f), Vector(7.0f, 7.0f, 7.0f, 7.0f)};
    ComputeLayerCloudRows(frame, drift, first, second);

    // Transposed rows 0 and 2 take x and z of point 1 first.
    const float rowUx = c.p1.x * 0.1f;
    const float rowVx = c.p1.z * 0.05f;
    const Vector expectedXYZ[4] = {Vector(rowUx, 0.6f, 0.0f, 0.0f), Vector(rowVx, 0.4f, 0.05f, 0.0f),
                                   Vector(rowUx, 0.6f, 0.0f, 0.0f), Vector(rowVx, 0.4f, 0.05f, 0.0f)};
    for (int row = 0; row < 4; ++row)
    {
        EXPECT_NEAR(first[row].x, expectedXYZ[row].x, kCloudTolerance) << "row " << row;
        EXPECT_NEAR(first[row].y, expectedXYZ[row].y, kCloudTolerance) << "row " << row;
        EXPECT_NEAR(first[row].z, expectedXYZ[row].z, kCloudTolerance) << "row " << row;
        EXPECT_NEAR(first[row].w, c.w[row], kCloudTolerance) << "row " << row;
    }
    EXPECT_NEAR(second[2].x, c.crossFade, kCloudTolerance);
    EXPECT_EQ(second[0].z, c.far);
    EXPECT_NEAR(drift.currentU, c.currentU, kCloudTolerance);
    EXPECT_NEAR(drift.currentV, c.currentV, kCloudTolerance);
    // Only R0.z, R2.x and R3.x of the second block are the layer's.
    EXPECT_EQ(second[0].x, 7.0f);
    EXPECT_EQ(second[1].y, 7.0f);
    EXPECT_EQ(second[2].y, 7.0f);
    EXPECT_EQ(second[3].y, 7.0f);
    EXPECT_EQ(second[3].x, 0.0f); // flicker mode 0
}

INSTANTIATE_TEST_SUITE_P(HandComputed, LayerCloudRows, ::testing::ValuesIn(kCloudCases),
                         [](const ::testing::TestParamInfo<CloudCase>& info)
                         {
                             std::string name = info.param.what;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

// The eye right under the plane's point for both clip points (a camera
// looking straight down): no not-a-number or infinity reaches any row.
TEST(LayerCloudRowsMend, AStraightDownCameraGivesFiniteRows)
{
    DravonLayerCloudFrame frame;
    frame.eye = Vector(3.0f, 0.0f, 4.0f, 1.0f);
    frame.clipToWorld = CloudCamera(kCloudAbove, kCloudAbove);
    frame.now = Time::FromSeconds(1.0);
    DravonLayerCloudDrift drift;
    Vector first[4] = {Vector(), Vector(), Vector(0.1f, 0.05f, 10.0f, 0.0f), Vector(0.5f, 0.75f, 2.0f, 4.0f)};
    Vector second[4] = {};
    ComputeLayerCloudRows(frame, drift, first, second);
    for (int row = 0; row < 4; ++row)
    {
        EXPECT_TRUE(std::isfinite(first[row].x) && std::isfinite(first[row].y) &&
                    std::isfinite(first[row].z) && std::isfinite(first[row].w))
            << "row " << row;
        EXPECT_TRUE(std::isfinite(second[row].x) && std::isfinite(second[row].z)) << "row " << row;
    }
    // The eye on the clip point itself: no direction at all.
    frame.clipToWorld = CloudCamera(frame.eye, frame.eye);
    ComputeLayerCloudRows(frame, drift, first, second);
    for (int row = 0; row < 4; ++row)
        EXPECT_TRUE(std::isfinite(first[row].w)) << "row " << row;
}

// Flicker: (noise + 1) x amplitude with the core's noise at t = clock x
// speed x 0.1; mode 0 and unknown modes give 0, and so does a time that is
// not a number.
TEST(LayerCloudFlickerModes, EachModeTakesItsNoise)
{
    const float t = 5.0f; // 12.5 s x speed 4 x 0.1
    struct Mode
    {
        i32 mode;
        float expected;
    };
    const Mode modes[] = {
        {0, 0.0f},
        {1, (g_noise1D.OctaveNoise(t) + 1.0f) * 0.5f},
        {2, (g_noise1D.InterpolatedNoise(t) + 1.0f) * 0.5f},
        {3, (g_noise1D.Noise(5u) + 1.0f) * 0.5f},
        {7, 0.0f},
        {-1, 0.0f},
    };
    for (const Mode& m : modes)
    {
        DravonLayerCloudFrame frame;
        frame.now = Time::FromSeconds(12.5);
        frame.flickerMode = m.mode;
        frame.flickerSpeed = 4.0f;
        frame.flickerAmplitude = 0.5f;
        DravonLayerCloudDrift drift;
        Vector first[4] = {};
        Vector second[4] = {};
        ComputeLayerCloudRows(frame, drift, first, second);
        EXPECT_NEAR(second[3].x, m.expected, kCloudTolerance) << "mode " << m.mode;
    }
    // Mode 3 takes the whole part of t: 5.9 hashes as 5.
    EXPECT_EQ(LayerCloudFlicker(3, 5.9f, 1.0f), g_noise1D.Noise(5u) + 1.0f);
    EXPECT_EQ(LayerCloudFlicker(1, NAN, 1.0f), g_noise1D.OctaveNoise(0.0f) + 1.0f);
    EXPECT_EQ(LayerCloudFlicker(3, INFINITY, 1.0f), g_noise1D.Noise(0u) + 1.0f);
}

// Through the delegate as tone mapping calls it: the drift lives in the
// delegate from one run to the next, and the cross-fade follows the facts
// the last frame carried (none yet: F is 1).
TEST(LayerCloudsOnTheDelegate, TheDriftCarriesOnFromRunToRun)
{
    delegatetest::g_testNow = Time::FromSeconds(3.0);
    delegatetest::TestDelegate delegate;
    TonemapParams vertexSide;
    TonemapParams pixelSide;
    auto reset = [&]
    {
        for (Vector& row : vertexSide.params)
            row = Vector();
        vertexSide.params[2] = Vector(0.1f, 0.05f, 10.0f, 0.0f);
        vertexSide.params[3] = Vector(0.5f, 0.25f, 2.0f, 4.0f);
        for (Vector& row : pixelSide.params)
            row = Vector();
    };
    reset();
    delegate.AdjustTonemapParams(&vertexSide, &pixelSide, 1.0f);
    EXPECT_EQ(delegate.GetLayerCloudDrift().currentU, 0.5f);
    EXPECT_EQ(pixelSide.params[0].z, 1000.0f);
    EXPECT_EQ(pixelSide.params[2].x, 1.0f);

    // 1 s later: within the period, no step.
    delegatetest::g_testNow = Time::FromSeconds(4.0);
    reset();
    delegate.AdjustTonemapParams(&vertexSide, &pixelSide, 1.0f);
    EXPECT_EQ(delegate.GetLayerCloudDrift().currentU, 0.5f);
    EXPECT_EQ(delegate.GetLayerCloudDrift().previousU, 0.0f);

    // 2.5 s after the step: the second step.
    delegatetest::g_testNow = Time::FromSeconds(5.5);
    reset();
    delegate.AdjustTonemapParams(&vertexSide, &pixelSide, 1.0f);
    EXPECT_EQ(delegate.GetLayerCloudDrift().currentU, 1.0f);
    EXPECT_EQ(delegate.GetLayerCloudDrift().previousU, 0.5f);
    EXPECT_EQ(delegate.GetLayerCloudDrift().currentV, 0.5f);
    delegatetest::g_testNow = Time();
}
} // namespace layercloudtest
