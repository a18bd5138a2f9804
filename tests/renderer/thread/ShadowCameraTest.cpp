// The sun's shadow camera: the axis its up vector is built from, the view
// volume it must cover, the snapping that keeps the map still while the
// camera moves a little, and the texture-space matrix the lighting reads.
#include "renderer/thread/ShadowCamera.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
Vector Axis(const Vector& v)
{
    return Vector(v.x, v.y, v.z, 0.0f);
}

void ExpectVector(const Vector& got, const Vector& want, float tolerance, const char* what)
{
    EXPECT_NEAR(got.x, want.x, tolerance) << what;
    EXPECT_NEAR(got.y, want.y, tolerance) << what;
    EXPECT_NEAR(got.z, want.z, tolerance) << what;
}

// A camera 30 units up and 30 back, looking at the origin.
ShadowCameraInput CameraAt(float x, float z)
{
    Matrix view;
    view.LoadLookAtLH(Vector(x, 30.0f, z - 30.0f, 1.0f), Vector(x, 0.0f, z, 1.0f),
                      Vector(0.0f, 1.0f, 0.0f, 0.0f));
    Matrix projection;
    projection.LoadPerspectiveFovLH(60.0f, 16.0f / 9.0f, 1.0f, 100.0f);
    Matrix viewProjection;
    viewProjection.Mul(projection, view);
    ShadowCameraInput input;
    input.SunDirection = Vector(0.3f, -1.0f, 0.2f, 0.0f);
    input.InverseViewProjection.Inverse(viewProjection);
    input.InverseView.Inverse(view);
    input.GridMinimumHeight = 0.0f;
    input.GridMaximumHeight = 10.0f;
    input.ShadowMapSize = 1024;
    return input;
}

TEST(ShadowCamera, TheReferenceAxisAvoidsTheSunsOwnDirection)
{
    struct Case
    {
        Vector sun;
        Vector axis;
    };
    const Vector x(1, 0, 0, 0), y(0, 1, 0, 0), z(0, 0, 1, 0);
    const Case cases[] = {
        {Vector(0, -1, 0, 0), z},        // straight overhead: x and z tie at 0
        {Vector(1, 0, 0, 0), y},         // along x
        {Vector(0, 0, -1, 0), y},        // along z
        {Vector(0.5f, -1, 0.5f, 0), z},  // |x| = |z|: z
        {Vector(0.6f, -1, 0.2f, 0), z},  // |x| > |z|
        {Vector(0.2f, -1, -0.6f, 0), x}, // |x| < |z|
        {Vector(0.9f, -0.5f, 0.7f, 0), y},
    };
    for (const Case& c : cases)
    {
        const Vector axis = ChooseShadowReferenceAxis(c.sun);
        ExpectVector(axis, c.axis, 0.0f, "axis");
        // Whatever the sun, the light view is a proper rotation that looks
        // along it.
        ShadowCameraInput input;
        input.SunDirection = c.sun;
        input.ShadowMapSize = 512;
        ShadowCamera camera;
        const BoundingBox4 box{Vector(-1, -1, -1, 1), Vector(1, 1, 1, 1)};
        ComputeShadowCamera(input, &box, camera);
        Vector looking;
        Vector::Transform(looking, camera.LightView, Axis(Vector::Normalized3(c.sun)));
        ExpectVector(looking, Vector(0, 0, 1, 0), 1e-5f, "the sun runs along the light's z");
        EXPECT_NEAR(camera.LightView.Det(), 1.0f, 1e-4f);
    }
}

TEST(ShadowCamera, FarCornersBelowTheFloorArePulledBackToIt)
{
    const ShadowCameraInput input = CameraAt(0.0f, 0.0f);
    Vector corners[8];
    ComputeShadowFrustumCorners(input.InverseViewProjection, -2.0f, corners);
    for (u32 i = 0; i < 4; ++i)
    {
        // The lower far corners reach below the floor and end on it, on
        // their edge from the near corner; the upper ones stay above.
        const Vector& nearCorner = corners[i];
        const Vector& farCorner = corners[i + 4];
        if ((i & 2) == 0)
            EXPECT_NEAR(farCorner.y, -2.0f, 1e-3f) << i;
        else
            EXPECT_GT(farCorner.y, -2.0f) << i;
        EXPECT_LT(nearCorner.y, 30.0f);
    }
    Vector uncut[8];
    ComputeShadowFrustumCorners(input.InverseViewProjection, -1e6f, uncut);
    for (u32 i = 0; i < 2; ++i)
    {
        const Vector edge = Axis(uncut[i + 4] - uncut[i]);
        const Vector cut = Axis(corners[i + 4] - corners[i]);
        const Vector cross = Vector::Cross3(edge, cut);
        EXPECT_NEAR(std::sqrt(cross.LengthSquared3()), 0.0f, 1e-2f * std::sqrt(edge.LengthSquared3())) << i;
        EXPECT_LT(cut.LengthSquared3(), edge.LengthSquared3());
    }
}

TEST(ShadowCamera, MovingLessThanOneTexelLeavesTheProjectionAlone)
{
    const ShadowCameraInput start = CameraAt(0.0f, 0.0f);
    ShadowCamera first;
    ComputeShadowCamera(start, nullptr, first);
    const float width = first.LightBox.max.x - first.LightBox.min.x;
    const float height = first.LightBox.max.y - first.LightBox.min.y;
    // Whole units, centred on whole texels.
    EXPECT_EQ(width, std::floor(width));
    EXPECT_EQ(height, std::floor(height));
    const float texelX = width / 1024.0f;
    const float texelY = height / 1024.0f;
    const float centreX = (first.LightBox.min.x + first.LightBox.max.x) * 0.5f;
    const float centreY = (first.LightBox.min.y + first.LightBox.max.y) * 0.5f;
    EXPECT_NEAR(std::remainder(centreX, texelX), 0.0f, 1e-4f);
    EXPECT_NEAR(std::remainder(centreY, texelY), 0.0f, 1e-4f);

    // A step of a tenth of a texel along x and along z: the map's extent
    // across (rows 0 and 1, the offsets of row 3) stays; only the depth
    // range, which is not snapped, may follow.
    const float step = std::fmin(texelX, texelY) * 0.1f;
    for (const ShadowCameraInput& input : {CameraAt(step, 0.0f), CameraAt(0.0f, step)})
    {
        ShadowCamera moved;
        ComputeShadowCamera(input, nullptr, moved);
        EXPECT_EQ(moved.LightProjection.rows[0].x, first.LightProjection.rows[0].x);
        EXPECT_EQ(moved.LightProjection.rows[1].y, first.LightProjection.rows[1].y);
        EXPECT_EQ(moved.LightProjection.rows[3].x, first.LightProjection.rows[3].x);
        EXPECT_EQ(moved.LightProjection.rows[3].y, first.LightProjection.rows[3].y);
    }

    // Ten and a half texels along x: the map moves, by whole texels.
    ShadowCamera far;
    ComputeShadowCamera(CameraAt(texelX * 10.5f, 0.0f), nullptr, far);
    ASSERT_EQ(far.LightBox.max.x - far.LightBox.min.x, width);
    ASSERT_EQ(far.LightBox.max.y - far.LightBox.min.y, height);
    const float shiftX = (far.LightBox.min.x + far.LightBox.max.x) * 0.5f - centreX;
    const float shiftY = (far.LightBox.min.y + far.LightBox.max.y) * 0.5f - centreY;
    EXPECT_GE(std::fabs(shiftX) / texelX + std::fabs(shiftY) / texelY, 1.0f);
    EXPECT_NEAR(std::remainder(shiftX, texelX), 0.0f, texelX * 0.02f);
    EXPECT_NEAR(std::remainder(shiftY, texelY), 0.0f, texelY * 0.02f);
}

TEST(ShadowCamera, TheTextureMatrixPutsCoveredPointsInsideTheMap)
{
    const ShadowCameraInput input = CameraAt(0.0f, 0.0f);
    ShadowCamera camera;
    ComputeShadowCamera(input, nullptr, camera);
    // The point the camera looks at, a caster at the ceiling above it, and
    // a ground point at the far edge of the view.
    for (const Vector& world : {Vector(0, 0, 0, 1), Vector(0, 10, 0, 1), Vector(0, 0, 50, 1)})
    {
        Vector texture;
        Vector::Transform(texture, camera.WorldToShadowMap, world);
        EXPECT_NEAR(texture.w, 1.0f, 1e-5f);
        EXPECT_GT(texture.x, 0.0f);
        EXPECT_LT(texture.x, 1.0f);
        EXPECT_GT(texture.y, 0.0f);
        EXPECT_LT(texture.y, 1.0f);
        EXPECT_GE(texture.z, -1e-4f);
        EXPECT_LE(texture.z, 1.0f + 1e-4f);
    }
    // Higher is nearer the sun: a smaller depth.
    Vector ground, high;
    Vector::Transform(ground, camera.WorldToShadowMap, Vector(0, 0, 0, 1));
    Vector::Transform(high, camera.WorldToShadowMap, Vector(0, 5, 0, 1));
    EXPECT_LT(high.z, ground.z);

    // The view-space matrix is the same mapping from the camera's view.
    Matrix view;
    view.Inverse(input.InverseView);
    Vector inView, viaView, direct;
    Vector::Transform(inView, view, Vector(3, 1, 4, 1));
    Vector::Transform(viaView, camera.ViewToShadowMap, inView);
    Vector::Transform(direct, camera.WorldToShadowMap, Vector(3, 1, 4, 1));
    ExpectVector(viaView, direct, 1e-4f, "view space");
}

TEST(ShadowCamera, AGivenBoxIsCoveredAsItIsWithoutSnapping)
{
    ShadowCameraInput input;
    input.SunDirection = Vector(0, -1, 0, 0);
    input.GridMaximumHeight = 0.0f;
    input.ShadowMapSize = 1024;
    const BoundingBox4 box{Vector(-2.3f, 0, -1.1f, 1), Vector(3.2f, 0, 4.4f, 1)};
    ShadowCamera camera;
    ComputeShadowCamera(input, &box, camera);
    EXPECT_NEAR(camera.LightBox.max.x - camera.LightBox.min.x, 5.5f, 1e-5f);
    EXPECT_NEAR(camera.LightBox.max.y - camera.LightBox.min.y, 5.5f, 1e-5f);
}
} // namespace
