/*
 * Checks Matrix against hand-worked numbers: composition, rotation sense, builders, inverses, view
 * and projection matrices, decomposition and billboards. The helpers in the unnamed namespace
 * return a matrix by value, so it can go straight into a call. Results are judged mainly by what
 * they do to a point, and by comparing matrices or rows where the layout matters. Vectors act as
 * rows: the images of the x, y and z axes stand in rows 0 to 2 and the translation in row 3.
 */
#include "core/math/Matrix.h"
#include "core/math/MathConstants.h"

#include "MathExpect.h"

#include <cmath>

namespace
{
// Wraps the void loader so that a temporary can serve as an argument of Mul or LoadBillboard.
Matrix Translation(float x, float y, float z)
{
    Matrix m;
    m.LoadTranslation(x, y, z);
    return m;
}

Matrix RotationZ(float degrees)
{
    Matrix m;
    m.LoadZRotation(degrees);
    return m;
}

// The angles are in degrees. Their w has no effect on the matrix: the cases pass 0, while the
// gimbal lock test passes back the 1 that Decompose writes and still expects the same matrix.
Matrix Complex(const Vector& translation, const Vector& degrees, const Vector& scale)
{
    Matrix m;
    m.LoadComplexTransformation(translation, degrees, scale);
    return m;
}
} // namespace

TEST(Matrix, MulAppliesTheSecondArgumentFirst)
{
    Matrix product;
    // In row-vector terms this is RotationZ times Translation, the reverse of the argument order.
    // The other order would move (1, 0, 0) to (2, 0, 0) first and then turn it to (0, 2, 0).
    product.Mul(Translation(1, 0, 0), RotationZ(90));
    // Rotated to (0, 1, 0) first, then moved.
    EXPECT_TRUE(VectorNear(TransformPoint(product, Point(1, 0, 0)), Point(1, 1, 0)));

    // The one-argument form applies its argument before this matrix.
    Matrix inPlace = Translation(1, 0, 0);
    inPlace.Mul(RotationZ(90));
    EXPECT_TRUE(MatrixNear(inPlace, product));

    // Aliasing an argument with the result is allowed.
    Matrix aliased = Translation(1, 0, 0);
    // The object is both input and output, so Mul must not overwrite entries that it still has to
    // read.
    aliased.Mul(aliased, RotationZ(90));
    EXPECT_TRUE(MatrixNear(aliased, product));
}

TEST(Matrix, AxisRotationsAreLeftHanded)
{
    struct Case
    {
        // A pointer to member lets the three loaders share one loop; the expected turns run y to
        // z, z to x and x to y.
        void (Matrix::*load)(float);
        Vector from;
        Vector to;
    };
    // A quarter turn about each axis, as Direct3D rotates.
    const Case cases[] = {
        {&Matrix::LoadXRotation, Direction(0, 1, 0), Direction(0, 0, 1)},
        {&Matrix::LoadYRotation, Direction(0, 0, 1), Direction(1, 0, 0)},
        {&Matrix::LoadZRotation, Direction(1, 0, 0), Direction(0, 1, 0)},
    };
    for (const Case& c : cases)
    {
        Matrix m;
        (m.*c.load)(90.0f);
        EXPECT_TRUE(VectorNear(TransformPoint(m, c.from), c.to));
    }
}

TEST(Matrix, ComplexTransformationScalesThenRotatesXYZThenTranslates)
{
    // Two quarter turns make the order visible: with Y before X the first point would end at (5,
    // 8, 7) instead of (5, 6, 5).
    const Matrix m = Complex(Point(5, 6, 7), Vector(90, 90, 0, 0), Vector(2, 1, 1, 0));
    // (1, 0, 0) scaled to (2, 0, 0); X leaves it; Y turns it to (0, 0, -2).
    EXPECT_TRUE(VectorNear(TransformPoint(m, Point(1, 0, 0)), Point(5, 6, 5)));
    // (0, 1, 0): X turns it to (0, 0, 1); Y turns that to (1, 0, 0).
    EXPECT_TRUE(VectorNear(TransformPoint(m, Point(0, 1, 0)), Point(6, 6, 7)));
}

TEST(Matrix, SimpleBuilders)
{
    Matrix scale;
    // The fourth component, 9, has no counterpart in the expected point; only x, y and z scale it.
    scale.LoadScale(Vector(2, 3, 4, 9));
    EXPECT_TRUE(VectorNear(TransformPoint(scale, Point(1, 1, 1)), Point(2, 3, 4)));
    scale.LoadScale(5.0f);
    EXPECT_TRUE(VectorNear(TransformPoint(scale, Point(1, 2, 3)), Point(5, 10, 15)));

    Matrix box;
    // Maps the unit cube onto the box: the scale is max - min = (2, 4, 1) and the translation is
    // min. Checking two opposite corners fixes both.
    box.LoadZeroOneToBox(Point(-1, 2, 3), Point(1, 6, 4));
    EXPECT_TRUE(VectorNear(TransformPoint(box, Point(0, 0, 0)), Point(-1, 2, 3)));
    EXPECT_TRUE(VectorNear(TransformPoint(box, Point(1, 1, 1)), Point(1, 6, 4)));

    Vector columns[3];
    // Each output vector is one matrix column, with the translation component in w. The quarter
    // turn has rows (0, 1, 0), (-1, 0, 0) and (0, 0, 1), so column 0 reads (0, -1, 0) followed by
    // 5.
    Complex(Point(5, 6, 7), Vector(0, 0, 90, 0), Vector(1, 1, 1, 0)).GetTransposed3x4(columns);
    EXPECT_TRUE(VectorNear(columns[0], Vector(0, -1, 0, 5)));
    EXPECT_TRUE(VectorNear(columns[1], Vector(1, 0, 0, 6)));
    EXPECT_TRUE(VectorNear(columns[2], Vector(0, 0, 1, 7)));
}

TEST(Matrix, TransposeAndTransposeRotation)
{
    Matrix m;
    m.Set(Vector(1, 2, 3, 4), Vector(5, 6, 7, 8), Vector(9, 10, 11, 12), Vector(13, 14, 15, 16));
    Matrix t;
    // Transposing only moves entries and does no arithmetic, so the rows can be compared exactly.
    t.Transpose(m);
    EXPECT_EQ(t[0], Vector(1, 5, 9, 13));
    EXPECT_EQ(t[3], Vector(4, 8, 12, 16));
    t.Transpose();
    EXPECT_TRUE(t.Equals(m));

    Matrix rotation;
    // Here the argument is the destination and m the source, the opposite of Transpose(m). Row 3
    // of m (13, 14, 15, 16) is dropped: the w column of the result becomes (0, 0, 0, 1), while the
    // w column of m still arrives in row 3 as (4, 8, 12).
    m.TransposeRotation(rotation);
    EXPECT_EQ(rotation[0], Vector(1, 5, 9, 0));
    EXPECT_EQ(rotation[2], Vector(3, 7, 11, 0));
    EXPECT_EQ(rotation[3], Vector(4, 8, 12, 1));
}

TEST(Matrix, DeterminantAndInverse)
{
    // Rotation has determinant 1 and translation does not count, so the result is the product of
    // the scales: 2 * 3 * 4 = 24.
    EXPECT_NEAR(Complex(Point(1, 2, 3), Vector(10, 20, 30, 0), Vector(2, 3, 4, 0)).Det(), 24.0f, 1e-4f);
    // One negative scale mirrors space and makes the determinant negative.
    EXPECT_NEAR(Complex(Point(0, 0, 0), Vector(0, 0, 0, 0), Vector(1, 1, -2, 0)).Det(), -2.0f, 1e-6f);

    // Hand-built: scale by 2 then move by (1, 2, 3); the inverse moves back
    // and halves.
    Matrix m = Complex(Point(1, 2, 3), Vector(0, 0, 0, 0), Vector(2, 2, 2, 0));
    Matrix inverse;
    inverse.Inverse(m);
    Matrix expected;
    // Row 3 is the negated translation after halving: -(1, 2, 3) / 2 = (-0.5, -1, -1.5).
    expected.Set(Vector(0.5f, 0, 0, 0), Vector(0, 0.5f, 0, 0), Vector(0, 0, 0.5f, 0),
                 Vector(-0.5f, -1, -1.5f, 1));
    EXPECT_TRUE(MatrixNear(inverse, expected));

    // A general matrix (projective column included) times its inverse, both
    // orders, gives the identity.
    Matrix general;
    // The determinant is -10.25, so the inverse exists. The nonzero w column rules out a shortcut
    // that treats the matrix as affine.
    general.Set(Vector(2, 1, 0, 0.5f), Vector(-1, 3, 2, 0), Vector(0.5f, 0, 1, 1), Vector(4, -2, 1, 2));
    // The copy is needed because the form without an argument replaces the matrix with its own
    // inverse, and the products below still need the original.
    Matrix generalInverse = general;
    generalInverse.Inverse();
    Matrix product;
    product.Mul(general, generalInverse);
    EXPECT_TRUE(MatrixNear(product, Matrix::ONE, 1e-5f));
    product.Mul(generalInverse, general);
    EXPECT_TRUE(MatrixNear(product, Matrix::ONE, 1e-5f));
}

TEST(Matrix, LookAtMapsTheWorldIntoViewSpace)
{
    // Eye at (2, 0, 0) looking along +x with y up: view x is world -z.
    Matrix view;
    view.LoadLookAtLH(Point(2, 0, 0), Point(3, 0, 0), Direction(0, 1, 0));
    EXPECT_TRUE(VectorNear(TransformPoint(view, Point(5, 0, -1)), Point(1, 0, 3)));
    EXPECT_TRUE(VectorNear(TransformPoint(view, Point(2, 4, 0)), Point(0, 4, 0)));

    // The inverse look-at is the camera's world matrix: its product with the
    // view matrix is the identity for any arguments.
    const Vector eye = Point(1, 2, -3);
    const Vector target = Point(-2, 0.5f, 4);
    // This up vector is neither of unit length nor perpendicular to the viewing direction, so both
    // loaders have to build an orthonormal basis from it in the same way.
    const Vector up = Direction(0.2f, 1, 0);
    view.LoadLookAtLH(eye, target, up);
    Matrix world;
    world.LoadInverseLookAtLH(eye, target, up);
    Matrix product;
    // World is applied first and view second: camera space goes out to the world and back.
    product.Mul(view, world);
    EXPECT_TRUE(MatrixNear(product, Matrix::ONE));
    EXPECT_TRUE(VectorNear(world[3], eye));
}

TEST(Matrix, ProjectionsMapTheirVolumeToClipSpace)
{
    struct Case
    {
        const char* name;
        Matrix projection;
        Vector point;
        Vector expected; // after the division by w
    };
    // The matrices are built before the table because each Case stores its projection by value.
    Matrix fov;
    // The angle is vertical and the second argument is width over height. At depth 1 the half
    // height is tan(45) = 1 and the half width 2, so (2, 1, 1) is a corner. Depth maps to 101 /
    // 100 * (z - 1) / z, which is 0.808 at z = 5.
    fov.LoadPerspectiveFovLH(90.0f, 2.0f, 1.0f, 101.0f);
    Matrix perspective;
    // Width 2 and height 4 are measured on the near plane, so the half sizes there are 1 and 2.
    // They grow with depth: at z = 11 the left edge lies at x = -11.
    perspective.LoadPerspectiveLH(2.0f, 4.0f, 1.0f, 11.0f);
    Matrix offCenter;
    // The volume touches the axis: left and bottom are 0, so x = 0 and y = 0 map to -1 at any
    // depth.
    offCenter.LoadPerspectiveOffCenterLH(0.0f, 2.0f, 0.0f, 2.0f, 1.0f, 2.0f);
    Matrix ortho;
    ortho.LoadOrthoOffCenterLH(0.0f, 4.0f, 0.0f, 2.0f, 1.0f, 3.0f);
    const Case cases[] = {
        {"fov near corner", fov, Point(2, 1, 1), Point(1, 1, 0)},
        {"fov far centre", fov, Point(0, 0, 101), Point(0, 0, 1)},
        {"fov mid depth", fov, Point(-10, 5, 5), Point(-1, 1, 101.0f / 100.0f * 4.0f / 5.0f)},
        {"perspective near corner", perspective, Point(1, 2, 1), Point(1, 1, 0)},
        {"perspective far", perspective, Point(-11, 0, 11), Point(-1, 0, 1)},
        {"off-centre near corner", offCenter, Point(2, 2, 1), Point(1, 1, 0)},
        {"off-centre far corner", offCenter, Point(0, 0, 2), Point(-1, -1, 1)},
        {"ortho far corner", ortho, Point(4, 2, 3), Point(1, 1, 1)},
        {"ortho near corner", ortho, Point(0, 0, 1), Point(-1, -1, 0)},
    };
    for (const Case& c : cases)
    {
        // TransformHomogen overwrites the vector it is called on, and the case is const, so it
        // works on a copy.
        Vector clip = c.point;
        clip.TransformHomogen(c.projection);
        EXPECT_TRUE(VectorNear(clip, c.expected)) << c.name;
    }
    // Perspective w' is the view depth.
    EXPECT_FLOAT_EQ(TransformPoint(fov, Point(3, 4, 7)).w, 7.0f);
}

TEST(Matrix, DecomposeIdentityAndMirror)
{
    Vector translation;
    Vector degrees;
    // The 9s must be replaced, whereas the 42 in w has to survive both Decompose calls.
    Vector scale(9, 9, 9, 42);
    Matrix::ONE.Decompose(translation, degrees, scale);
    EXPECT_EQ(translation, Point(0, 0, 0));
    EXPECT_TRUE(VectorNear(degrees, Vector(0, 0, 0, 1)));
    EXPECT_TRUE(VectorNear(scale, Vector(1, 1, 1, 42))); // w untouched

    // A matrix cannot tell which axis was mirrored: a flip of x equals a flip of z plus a half
    // turn about y. Decompose is expected to report the flip on z, with no extra rotation.
    Complex(Point(1, 2, 3), Vector(0, 0, 0, 0), Vector(1, 1, -2, 0)).Decompose(translation, degrees, scale);
    EXPECT_TRUE(VectorNear(scale, Vector(1, 1, -2, 42)));
    EXPECT_TRUE(VectorNear(degrees, Vector(0, 0, 0, 1)));
    EXPECT_EQ(translation, Point(1, 2, 3));
}

TEST(Matrix, DecomposeRecoversTheComplexTransformation)
{
    struct Case
    {
        Vector degrees;
        Vector scale;
        Vector expectedDegrees; // as Decompose reports them: 0..360
    };
    // Negative input angles come back with 360 added, such as -45 as 315. The y angles stay
    // between -90 and 90, because beyond that another set of three angles gives the same rotation.
    // The one negative scale is on z, where Decompose reports it.
    const Case cases[] = {
        {Vector(10, 20, 30, 0), Vector(1, 2, 3, 0), Vector(10, 20, 30, 1)},
        {Vector(-45, 60, -120, 0), Vector(0.5f, 0.5f, 4, 0), Vector(315, 60, 240, 1)},
        {Vector(170, -30, 5, 0), Vector(2, 1, -1, 0), Vector(170, 330, 5, 1)},
    };
    for (const Case& c : cases)
    {
        const Matrix m = Complex(Point(4, 5, 6), c.degrees, c.scale);
        Vector translation;
        Vector degrees;
        Vector scale;
        m.Decompose(translation, degrees, scale);
        EXPECT_TRUE(VectorNear(translation, Point(4, 5, 6)));
        EXPECT_TRUE(VectorNear(scale, Vector(c.scale.x, c.scale.y, c.scale.z, 0), 1e-4f));
        // The tolerance is wider than for the scales since these values are degrees, up to 330.
        EXPECT_TRUE(VectorNear(degrees, c.expectedDegrees, 1e-3f));
    }
}

TEST(Matrix, DecomposeAtGimbalLockStillRebuildsTheMatrix)
{
    for (float pitch : {90.0f, -90.0f})
    {
        // At y = 90 or -90 the x and z turns share one axis, so only their combination can be
        // recovered. With x = 30 and z = 20 and the z angle reported as 0, x has to become 30 - 20
        // = 10 at y = 90 and 30 + 20 = 50 at y = -90.
        const Matrix m = Complex(Point(1, 2, 3), Vector(30, pitch, 20, 0), Vector(1, 2, 3, 0));
        Vector translation;
        Vector degrees;
        Vector scale;
        m.Decompose(translation, degrees, scale);
        EXPECT_NEAR(degrees.y, pitch > 0 ? 90.0f : 270.0f, 1e-3f);
        EXPECT_EQ(degrees.z, 0.0f);
        // The original angles are lost, so the test compares the rebuilt matrix rather than the x
        // angle.
        EXPECT_TRUE(MatrixNear(Complex(translation, degrees, scale), m, 1e-4f)) << pitch;
    }
}

TEST(Matrix, BillboardModes)
{
    // Source: scales (1, 2, 3) at the origin. Camera A looks along +x from
    // (-10, 0, 0); camera B looks along +z from (0, 0, -10).
    Matrix source;
    source.LoadScale(Vector(1, 2, 3, 1));
    // The quarter turn about y carries the camera's z axis to +x and its x axis to -z; the ASSERT
    // below guards this, because the table depends on it.
    Matrix cameraA = Complex(Point(-10, 0, 0), Vector(0, 90, 0, 0), Vector(1, 1, 1, 0));
    Matrix cameraB = Translation(0, 0, -10);
    ASSERT_TRUE(VectorNear(cameraA[2], Direction(1, 0, 0)));

    struct Case
    {
        u32 mode;
        const Matrix* camera;
        Vector row0, row1, row2, row3;
    };
    const Vector towardsA = Point(-1, 0, 0); // offset 1 towards each camera
    const Vector towardsB = Point(0, 0, -1);
    // Row n keeps the length of source scale n (1, 2, 3) whichever way it points. The sign of row
    // 2 tells modes apart: with camera A, kBillboardScreenFull gives (3, 0, 0), along the view,
    // and kBillboardCameraFull gives (-3, 0, 0), towards the camera. kBillboardCameraOffset only
    // moves the matrix, and an unknown mode such as 99 acts like kBillboardNone.
    const Case cases[] = {
        {kBillboardScreenFull, &cameraA, Direction(0, 0, -1), Direction(0, 2, 0), Direction(3, 0, 0),
         towardsA},
        {kBillboardCameraFull, &cameraA, Direction(0, 0, 1), Direction(0, 2, 0), Direction(-3, 0, 0),
         towardsA},
        {kBillboardFixX, &cameraB, Direction(1, 0, 0), Direction(0, -2, 0), Direction(0, 0, -3), towardsB},
        {kBillboardFixY, &cameraA, Direction(0, 0, -1), Direction(0, 2, 0), Direction(3, 0, 0), towardsA},
        {kBillboardScreenFixX, &cameraB, Direction(1, 0, 0), Direction(0, 2, 0), Direction(0, 0, 3),
         towardsB},
        {kBillboardScreenFixY, &cameraA, Direction(0, 0, 1), Direction(0, 2, 0), Direction(-3, 0, 0),
         towardsA},
        {kBillboardCameraOffset, &cameraA, Direction(1, 0, 0), Direction(0, 2, 0), Direction(0, 0, 3),
         towardsA},
        {kBillboardNone, &cameraA, Direction(1, 0, 0), Direction(0, 2, 0), Direction(0, 0, 3),
         Point(0, 0, 0)},
        {99, &cameraA, Direction(1, 0, 0), Direction(0, 2, 0), Direction(0, 0, 3), Point(0, 0, 0)},
    };
    for (const Case& c : cases)
    {
        Matrix result;
        // The last argument is the distance moved towards the camera. The source sits at the
        // origin, so 1 leads to (-1, 0, 0) for camera A.
        result.LoadBillboard(source, c.mode, *c.camera, 1.0f);
        Matrix expected;
        expected.Set(c.row0, c.row1, c.row2, c.row3);
        EXPECT_TRUE(MatrixNear(result, expected)) << "mode " << c.mode;
    }
}

TEST(Matrix, WorldGroundBillboardKeepsOnlyTheHeading)
{
    // The scales differ per axis so that a scale lost or swapped while the tilt is removed would
    // show up.
    const Matrix tilted = Complex(Point(3, 4, 5), Vector(20, 30, 0, 0), Vector(2, 3, 4, 0));
    Matrix result;
    result.LoadBillboard(tilted, kBillboardWorldGround, Translation(0, 0, -10), 1.0f);
    // The X tilt is gone, the Y heading and the scales stay, and the
    // position does not move towards the camera.
    EXPECT_TRUE(MatrixNear(result, Complex(Point(3, 4, 5), Vector(0, 30, 0, 0), Vector(2, 3, 4, 0))));
}
