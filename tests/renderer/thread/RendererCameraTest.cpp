// The camera arithmetic of both threads and the brightness ramp, without a
// device: the render-side camera (derived matrices, the depth-biased
// projection, the mirrored flag, the far reciprocal in both depth modes and
// the device record), the main-side frustum planes and box of known cameras,
// and the ramp of the user's brightness.
#include "renderer/thread/RendererCamera.h"
#include "core/math/Vector.h"
#include "renderer/VornexRenderer.h"
#include "renderer/thread/BrightnessRamp.h"
#include "renderer/thread/MainSideCamera.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Compares element by element, so a failure names the matrix, row and column. A tolerance of 0
// demands equal values and is used where a matrix should be passed on or transposed without
// further arithmetic.
void ExpectMatrixNear(const Matrix& actual, const Matrix& expected, float tolerance, const char* what)
{
    for (int r = 0; r < 4; ++r)
    {
        const float a[4] = {actual[r].x, actual[r].y, actual[r].z, actual[r].w};
        const float e[4] = {expected[r].x, expected[r].y, expected[r].z, expected[r].w};
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(a[c], e[c], tolerance) << what << " [" << r << "][" << c << "]";
    }
}

// A camera at (3, 4, -10) turned 30 degrees about y, looking ahead.
Matrix CameraTestView()
{
    // Builds the camera's placement first and inverts it, since a view matrix takes world points
    // into camera space. The translation sits in the last row of storage.
    Matrix world;
    world.LoadYRotation(30.0f);
    world.rows[3] = Vector(3.0f, 4.0f, -10.0f, 1.0f);
    Matrix view;
    view.Inverse(world);
    return view;
}

// 60 degrees at 16:9. The near and far distances are parameters because the far reciprocal and the
// frustum depend on them.
Matrix CameraTestProjection(float nearZ = 1.0f, float farZ = 1000.0f)
{
    Matrix projection;
    projection.LoadPerspectiveFovLH(60.0f, 16.0f / 9.0f, nearZ, farZ);
    return projection;
}

// The homogeneous transform: callers use x, y and z of the result directly as a position, with no
// division by w of their own.
Vector PointThrough(const Matrix& m, const Vector& v)
{
    Vector out;
    out.LoadTransformHomogen(m, v);
    return out;
}
} // namespace

// Checks the derived matrices against products made here by hand, then uses them as the reference
// for the device record, so an error in one of them shows up before the record is compared.
TEST(RendererCamera, DerivesTheInversesTheViewProjectionAndTheDeviceRecord)
{
    const Matrix view = CameraTestView();
    const Matrix projection = CameraTestProjection();
    RendererCamera camera;
    camera.Set(view, projection, Matrix::ONE, 0.0f, false);

    Matrix product;
    // Mul(a, b) applies b first and then a, so this is the view followed by its inverse and must
    // give the identity.
    product.Mul(camera.GetInverseView(), view);
    ExpectMatrixNear(product, Matrix::ONE, 1e-5f, "view then inverse view");
    Matrix transposed;
    transposed.Transpose(camera.GetInverseView());
    ExpectMatrixNear(camera.GetInverseTransposedView(), transposed, 0.0f, "inverse-transposed view");
    Matrix viewProjection;
    viewProjection.Mul(projection, view);
    ExpectMatrixNear(camera.GetViewProjection(), viewProjection, 1e-6f, "view-projection");
    ExpectMatrixNear(camera.GetProjection(), projection, 0.0f, "projection");
    ExpectMatrixNear(camera.GetRawProjection(), projection, 0.0f, "raw projection");

    // A world point taken to clip space comes back through clip-to-world.
    const Vector world(5.0f, 2.0f, 30.0f, 1.0f);
    const Vector clip = PointThrough(camera.GetViewProjection(), world);
    const Vector back = PointThrough(camera.GetClipToWorld(), clip);
    // The tolerance is wider than for the matrices because the point goes through a projection and
    // its inverse, which magnifies rounding at depth.
    EXPECT_NEAR(back.x, world.x, 1e-2f);
    EXPECT_NEAR(back.y, world.y, 1e-2f);
    EXPECT_NEAR(back.z, world.z, 1e-2f);

    // The record is checked as six 4x4 matrices stored row after row, 96 floats: row r of matrix i
    // starts at i * 16 + r * 4, so the last row of matrix 3 starts at 60.
    float rows[RendererCamera::kDeviceRecordFloats];
    camera.FillDeviceRecord(rows);
    // The order is what the test fixes. Slots 3 and 5 must hold the biased matrices, and slot 4
    // the third matrix passed to Set, here the identity.
    const Matrix* expected[6] = {&view,
                                 &camera.GetInverseView(),
                                 &camera.GetInverseTransposedView(),
                                 &camera.GetBiasedProjection(),
                                 &Matrix::ONE,
                                 &camera.GetBiasedViewProjection()};
    for (int i = 0; i < 6; ++i)
    {
        Matrix recorded;
        for (int r = 0; r < 4; ++r)
            recorded.rows[r] = Vector(rows[i * 16 + r * 4], rows[i * 16 + r * 4 + 1],
                                      rows[i * 16 + r * 4 + 2], rows[i * 16 + r * 4 + 3]);
        ExpectMatrixNear(recorded, *expected[i], 0.0f, "device record");
    }
}

// The bias is taken in units of 1/10000 and subtracted from one element, row 2 z, of the
// projection: 10 lowers it by 0.001, and -5 raises it by 0.0005. The plain projection must stay
// untouched.
TEST(RendererCamera, TheDepthBiasLowersOnlyTheBiasedDepthRow)
{
    const Matrix projection = CameraTestProjection();
    struct Case
    {
        float bias;
        float lowered;
    };
    for (const Case c : {Case{0.0f, 0.0f}, Case{10.0f, 0.001f}, Case{-5.0f, -0.0005f}})
    {
        RendererCamera camera;
        camera.Set(CameraTestView(), projection, Matrix::ONE, c.bias, false);
        Matrix expected = projection;
        expected.rows[2].z -= c.lowered;
        ExpectMatrixNear(camera.GetBiasedProjection(), expected, 1e-7f, "biased projection");
        ExpectMatrixNear(camera.GetProjection(), projection, 0.0f, "unbiased projection");
        Matrix biasedViewProjection;
        // The biased pair has to agree: the view-projection is made from the already biased
        // projection, not biased separately.
        biasedViewProjection.Mul(expected, CameraTestView());
        ExpectMatrixNear(camera.GetBiasedViewProjection(), biasedViewProjection, 1e-5f,
                         "biased view-projection");
    }

    // A later bias change rebuilds only the biased pair.
    RendererCamera camera;
    camera.Set(CameraTestView(), projection, Matrix::ONE, 0.0f, false);
    const Matrix viewProjection = camera.GetViewProjection();
    // Takes only the new bias, so it works from the view and projection that Set stored and needs
    // a Set before it.
    camera.UpdateBiased(10.0f);
    EXPECT_NEAR(camera.GetBiasedProjection()[2].z, projection[2].z - 0.001f, 1e-7f);
    ExpectMatrixNear(camera.GetViewProjection(), viewProjection, 0.0f, "view-projection kept");
}

// The third matrix acts on the output of the projection, so it changes the picture and not the
// scene: doubling row 0 x doubles the horizontal scale.
TEST(RendererCamera, TheThirdMatrixAdjustsTheProjectionAfterIt)
{
    // The UI's adjustment: the projected picture scaled by 2 in x.
    Matrix third;
    third.LoadIdentity();
    third.rows[0].x = 2.0f;
    RendererCamera camera;
    camera.Set(CameraTestView(), CameraTestProjection(), third, 0.0f, false);
    Matrix expected;
    expected.Mul(third, CameraTestProjection());
    ExpectMatrixNear(camera.GetBiasedProjection(), expected, 1e-6f, "projection, then the third matrix");
    EXPECT_NEAR(camera.GetBiasedProjection()[0].x, 2.0f * CameraTestProjection()[0].x, 1e-6f);
}

// Flipping a single axis reverses handedness, and with it the winding of triangles on the screen.
// The same camera object is set twice, so the flag must follow the latest view.
TEST(RendererCamera, AMirroringViewSetsTheMirroredFlag)
{
    Matrix mirror;
    mirror.LoadScale(Vector(-1.0f, 1.0f, 1.0f, 1.0f));
    Matrix mirroredView;
    mirroredView.Mul(mirror, CameraTestView()); // the view, then a flip of x

    RendererCamera camera;
    camera.Set(CameraTestView(), CameraTestProjection(), Matrix::ONE, 0.0f, false);
    EXPECT_FALSE(camera.IsMirrored());
    camera.Set(mirroredView, CameraTestProjection(), Matrix::ONE, 0.0f, false);
    EXPECT_TRUE(camera.IsMirrored());
}

// Without depth reading the value is 1 / far, so 250 gives 0.004; with it the value is 1 whatever
// the far distance is.
TEST(RendererCamera, TheFarReciprocalIsOneWhenTheDeviceReadsDepthElseOneOverFar)
{
    struct Case
    {
        float farZ;
        bool readsDepth;
        float expected;
    };
    for (const Case c : {Case{1000.0f, false, 0.001f}, Case{250.0f, false, 0.004f}, Case{1000.0f, true, 1.0f},
                         Case{250.0f, true, 1.0f}})
    {
        RendererCamera camera;
        camera.Set(CameraTestView(), CameraTestProjection(1.0f, c.farZ), Matrix::ONE, 0.0f, c.readsDepth);
        // Set receives no far distance as a number, so the reciprocal has to come out of the
        // projection matrix. The tolerance is therefore relative, a thousandth of the expected
        // value, to allow for rounding.
        EXPECT_NEAR(camera.GetFarReciprocal(), c.expected, c.expected * 1e-3f)
            << "far " << c.farZ << (c.readsDepth ? " with" : " without") << " depth reading";
    }
}

// With an identity view, world and camera space coincide, so the box and the planes can be read
// straight from the numbers given to the projection.
TEST(MainSideCamera, AnOrthographicCameraGivesItsBoxAndInwardPlanesInOrder)
{
    // Looking along +z from the origin: x -10..10, y -5..5, depth 1..100.
    Matrix projection;
    projection.LoadOrthoOffCenterLH(-10.0f, 10.0f, -5.0f, 5.0f, 1.0f, 100.0f);
    MainSideCamera camera;
    camera.Compute(Matrix::ONE, projection);

    EXPECT_NEAR(camera.FrustumBox.min.x, -10.0f, 1e-4f);
    EXPECT_NEAR(camera.FrustumBox.max.x, 10.0f, 1e-4f);
    EXPECT_NEAR(camera.FrustumBox.min.y, -5.0f, 1e-4f);
    EXPECT_NEAR(camera.FrustumBox.max.y, 5.0f, 1e-4f);
    EXPECT_NEAR(camera.FrustumBox.min.z, 1.0f, 1e-3f);
    EXPECT_NEAR(camera.FrustumBox.max.z, 100.0f, 1e-3f);

    // Near, far, right, left, top, bottom: each plane, scaled to a unit
    // normal, is the boundary facing inwards.
    const Vector expected[6] = {Vector(0, 0, 1, -1), Vector(0, 0, -1, 100), Vector(-1, 0, 0, 10),
                                Vector(1, 0, 0, 10), Vector(0, -1, 0, 5),   Vector(0, 1, 0, 5)};
    // A point is inside a plane when x, y and z times the normal, plus w, is not negative. For the
    // near plane (0, 0, 1, -1) a point at depth 50 gives 49 and one at depth 0.5 gives -0.5. The
    // planes need not arrive with unit normals, so they are scaled before comparing.
    for (int i = 0; i < 6; ++i)
    {
        const Vector& p = camera.FrustumPlanes[i];
        const float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        // Stops the test here, because a zero normal would make the divisions below meaningless.
        ASSERT_GT(length, 0.0f) << "plane " << i;
        EXPECT_NEAR(p.x / length, expected[i].x, 1e-5f) << "plane " << i;
        EXPECT_NEAR(p.y / length, expected[i].y, 1e-5f) << "plane " << i;
        EXPECT_NEAR(p.z / length, expected[i].z, 1e-5f) << "plane " << i;
        // The distance term reaches 100, so it gets a looser tolerance than the unit normal.
        EXPECT_NEAR(p.w / length, expected[i].w, 1e-3f) << "plane " << i;
    }
}

TEST(MainSideCamera, APerspectiveCameraKeepsWhatItSeesInsideEveryPlane)
{
    const Matrix view = CameraTestView();
    const Matrix projection = CameraTestProjection(1.0f, 100.0f);
    MainSideCamera camera;
    camera.Compute(view, projection);
    // Only the sign matters, so the planes are used without scaling. A point exactly on a plane
    // counts as inside, and one plane facing outwards would reject the visible point below.
    const auto inside = [&](const Vector& point)
    {
        for (const Vector& p : camera.FrustumPlanes)
        {
            if (p.x * point.x + p.y * point.y + p.z * point.z + p.w < 0.0f)
                return false;
        }
        return true;
    };
    const Matrix& world = camera.InverseView; // the camera's placement
    // Takes offsets in the camera's own axes to world space, so the cases below can be stated as
    // right, up and forward although the camera is moved and turned.
    const auto ahead = [&](float right, float up, float forward)
    {
        Vector point;
        Vector::Transform(point, world, Vector(right, up, forward, 1.0f));
        return point;
    };
    EXPECT_TRUE(inside(ahead(0.0f, 0.0f, 50.0f)));
    EXPECT_FALSE(inside(ahead(0.0f, 0.0f, -5.0f))) << "behind the camera";
    EXPECT_FALSE(inside(ahead(0.0f, 0.0f, 150.0f))) << "past the far plane";
    // At 50 ahead the view reaches at most about 51 units sideways (50 * tan 30 degrees * 16/9),
    // so 200 is well outside.
    EXPECT_FALSE(inside(ahead(200.0f, 0.0f, 50.0f))) << "far to the right";
    EXPECT_FALSE(inside(ahead(0.0f, 0.0f, 0.5f))) << "before the near plane";

    // The box holds the far corners and the camera's near corners only.
    const Vector farCorner = PointThrough(camera.InverseViewProjection, Vector(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_LE(camera.FrustumBox.min.x, farCorner.x + 1e-3f);
    EXPECT_GE(camera.FrustumBox.max.x, farCorner.x - 1e-3f);
    // This holds because the camera turns only about y: its up is the world's up, and the far face
    // is the larger one.
    EXPECT_NEAR(camera.FrustumBox.max.y, farCorner.y, 1e-2f) << "the top far corner is the highest point";
    Matrix viewProjection;
    viewProjection.Mul(projection, view);
    ExpectMatrixNear(camera.ViewProjection, viewProjection, 1e-6f, "view-projection");
    Matrix transposed;
    transposed.Transpose(camera.InverseView);
    ExpectMatrixNear(camera.TransposedInverseView, transposed, 0.0f, "transposed inverse view");
}

// The exponent falls linearly with brightness, 1.4 - 0.8 * brightness: 0 gives 1.4, 0.25 gives
// 1.2, 0.5 gives 1 (the identity) and 1 gives 0.6.
TEST(BrightnessRamp, FollowsTheExponentOfTheBrightness)
{
    EXPECT_TRUE(ComputeBrightnessRamp(0.5f).IsIdentity()) << "0.5 shows the picture as drawn";
    struct Case
    {
        float brightness;
        float exponent;
    };
    for (const Case c : {Case{0.0f, 1.4f}, Case{1.0f, 0.6f}, Case{0.25f, 1.2f}})
    {
        const GammaRamp ramp = ComputeBrightnessRamp(c.brightness);
        // Black and white stay fixed at each brightness, since 0 and 1 raised to a positive
        // exponent are unchanged.
        EXPECT_EQ(ramp.red[0], 0);
        EXPECT_EQ(ramp.red[255], 65535);
        for (u32 i : {1u, 64u, 128u, 200u})
        {
            const double expected = std::pow(i / 255.0, c.exponent) * 65535.0;
            // The slack of 2 in 65535 leaves room for rounding in the conversion to integer
            // entries.
            EXPECT_NEAR(ramp.red[i], expected, 2.0) << "brightness " << c.brightness << " entry " << i;
            EXPECT_EQ(ramp.green[i], ramp.red[i]);
            EXPECT_EQ(ramp.blue[i], ramp.red[i]);
        }
    }
    // 257 is 65535 / 255, so 128 * 257 = 32896 is the unchanged middle entry. Brightness 0 gives
    // about 24970 there, and brightness 1 about 43340.
    EXPECT_LT(ComputeBrightnessRamp(0.0f).red[128], 128u * 257u) << "darker";
    EXPECT_GT(ComputeBrightnessRamp(1.0f).red[128], 128u * 257u) << "brighter";
}

// The mode is a sum of bits: 1 clamps U, 2 clamps V, 4 is bilinear and 8 trilinear; neither filter
// bit means point sampling. So 0x8 | 0x6 gives 1 + 2 = 3. The high-quality setting matters only
// together with flag 0x800, and 0x8 overrides both filters.
TEST(TextureFlags, ChooseClampingAndFiltering)
{
    struct Case
    {
        u32 flags;
        bool highQuality;
        u32 mode;
    };
    const Case cases[] = {
        {0x0, false, 4},        // bilinear, wrapping
        {0x2, false, 1 | 4},    // clamp U
        {0x4, false, 2 | 4},    // clamp V
        {0x8 | 0x6, false, 3},  // point sampling, both clamped
        {0x800, true, 8},       // trilinear where the settings say high quality
        {0x800, false, 4},      // else bilinear
        {0x800 | 0x8, true, 0}, // point sampling wins
    };
    for (const Case& c : cases)
        EXPECT_EQ(VornexRenderer::SamplerModeOfTextureFlags(c.flags, c.highQuality), c.mode)
            << "flags 0x" << std::hex << c.flags << " high quality " << c.highQuality;
}
