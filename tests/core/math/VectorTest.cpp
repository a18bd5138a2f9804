/*
 * Checks the geometry, colour and curve functions of Vector against hand-worked values, and
 * against each other where one undoes or differentiates another. Most methods write their result
 * into the vector they are called on, so the tests reload or copy it between calls. The curve
 * tests share four control points and CurvePoint, which also provides reference lengths and
 * slopes. Functions that can fail are tested on degenerate input as well, such as collinear points
 * or a line parallel to the plane.
 */
#include "core/math/Vector.h"
#include "core/math/Matrix.h"

#include "MathExpect.h"

#include <cstring>

TEST(Vector, Transforms)
{
    Matrix m;
    // Scale by 2, quarter turn about z, then move: (1, 0, 0) becomes (2, 0, 0), (0, 2, 0) and (1,
    // 4, 3).
    m.LoadComplexTransformation(Point(1, 2, 3), Vector(0, 0, 90, 0), Vector(2, 2, 2, 0));

    Vector v(1, 0, 0, 7); // Transform3D ignores w, Transform uses it
    v.Transform3D(m);
    EXPECT_TRUE(VectorNear(v, Point(1, 4, 3)));
    v = Vector(1, 0, 0, 7);
    // For directions the translation is left out, so the result stops at (0, 2, 0).
    v.Transform3DNormal(m);
    EXPECT_TRUE(VectorNear(v, Direction(0, 2, 0)));
    v = Vector(1, 0, 0, 2);
    // Here w weighs the translation: (0, 2, 0) + 2 * (1, 2, 3) = (2, 6, 6), and w stays 2.
    v.Transform(m);
    EXPECT_TRUE(VectorNear(v, Vector(2, 6, 6, 2)));

    Matrix projective = Matrix::ONE;
    // Makes w' equal to 4 for a point, so the homogeneous divide turns (2, 4, 8) into (0.5, 1, 2).
    projective[3] = Vector(0, 0, 0, 4);
    v = Point(2, 4, 8);
    v.TransformHomogen(projective);
    EXPECT_TRUE(VectorNear(v, Point(0.5f, 1, 2)));
    Vector loaded;
    loaded.LoadTransformHomogen(projective, Point(4, 4, 4));
    EXPECT_TRUE(VectorNear(loaded, Point(1, 1, 1)));
}

TEST(Vector, Planes)
{
    Vector plane;
    // The normal is (p2 - p1) x (p3 - p1), here z x x = +y, so the order of the points decides
    // which side it faces. Collinear points, tried last, give a zero normal and the result false.
    ASSERT_TRUE(plane.BuildPlaneFromPoints(Point(0, 0, 0), Point(0, 0, 1), Point(1, 0, 0)));
    EXPECT_TRUE(VectorNear(plane, Vector(0, 1, 0, 0)));
    ASSERT_TRUE(plane.BuildPlaneFromPoints(Point(0, 2, 0), Point(0, 2, 1), Point(1, 2, 0)));
    EXPECT_TRUE(VectorNear(plane, Vector(0, 1, 0, -2)));
    EXPECT_FALSE(plane.BuildPlaneFromPoints(Point(0, 0, 0), Point(1, 1, 1), Point(2, 2, 2)));

    // A plane holds n in x, y, z and d in w, with n . p + d = 0; y = 2 therefore needs d = -2.
    const Vector ground(0, 1, 0, -2); // y = 2
    Vector projected;
    projected.ProjectOntoPlane(ground, Point(3, 7, 4));
    EXPECT_TRUE(VectorNear(projected, Point(3, 2, 4)));

    // The step is -(n . p + d) / (n . dir) = 2 / -1 = -2, which leads backwards along the line to
    // (-2, 2, 0).
    ASSERT_TRUE(projected.ProjectOntoPlane(ground, Point(0, 0, 0), Direction(1, -1, 0)));
    EXPECT_TRUE(VectorNear(projected, Point(-2, 2, 0))); // either direction along the line
    EXPECT_FALSE(projected.ProjectOntoPlane(ground, Point(0, 0, 0), Direction(1, 0.001f, 0)));
}

TEST(Vector, ProjectForwardOntoPlane)
{
    const Vector ground(0, 1, 0, -2);
    Vector hit;
    float distance = -1.0f;
    // The distance counts lengths of the direction vector, which is not normalised: the plane is 2
    // away and the direction is 2 long, so 1 is reported.
    ASSERT_TRUE(hit.ProjectForwardOntoPlane(ground, Point(1, 0, 0), Direction(0, 2, 0), distance));
    EXPECT_TRUE(VectorNear(hit, Point(1, 2, 0)));
    EXPECT_FLOAT_EQ(distance, 1.0f);

    // Behind the origin: false, but the distance is still reported.
    const Vector before = hit;
    EXPECT_FALSE(hit.ProjectForwardOntoPlane(ground, Point(1, 0, 0), Direction(0, -1, 0), distance));
    EXPECT_FLOAT_EQ(distance, -2.0f);
    // A miss must leave the earlier result in place.
    EXPECT_EQ(hit, before);

    // Parallel (|n . d| <= 0.001): false.
    EXPECT_FALSE(hit.ProjectForwardOntoPlane(ground, Point(1, 0, 0), Direction(1, 0.001f, 0), distance));
}

TEST(Vector, Reflect)
{
    Vector v;
    // Computes v - 2 (v . n) n. The dot product is -1, so 2n is added and (1, -1, 0) becomes (1,
    // 1, 0).
    v.Reflect(Direction(1, -1, 0), Direction(0, 1, 0));
    EXPECT_TRUE(VectorNear(v, Direction(1, 1, 0)));
    v = Direction(3, -2, 5);
    v.Reflect(Direction(0, 1, 0));
    EXPECT_TRUE(VectorNear(v, Direction(3, 2, 5)));
}

TEST(Vector, RGBToHSLHandValues)
{
    struct Case
    {
        Vector rgb;
        Vector hsl;
    };
    // Hue, saturation and lightness go into x, y and z, with hue as a fraction of a full circle,
    // and w passes through. For (0.2, 0.4, 0.6) the lightness is 0.4, the saturation 0.4 / 0.8 =
    // 0.5 and the hue (4 - 0.5) / 6 = 7/12. Grey has no hue, so hue and saturation are 0.
    const Case cases[] = {
        {Vector(1, 0, 0, 0.5f), Vector(0, 1, 0.5f, 0.5f)},
        {Vector(0, 1, 0, 1), Vector(1.0f / 3.0f, 1, 0.5f, 1)},
        {Vector(0, 0, 1, 1), Vector(2.0f / 3.0f, 1, 0.5f, 1)},
        {Vector(1, 0, 1, 1), Vector(5.0f / 6.0f, 1, 0.5f, 1)}, // red maximum, green below blue
        {Vector(1, 0.5f, 0, 1), Vector(1.0f / 12.0f, 1, 0.5f, 1)},
        {Vector(0.2f, 0.4f, 0.6f, 1), Vector(7.0f / 12.0f, 0.5f, 0.4f, 1)},
        {Vector(0.9f, 0.8f, 0.7f, 1),
         Vector(1.0f / 12.0f, 0.5f, 0.8f, 1)}, // light: the other saturation form
        {Vector(0.5f, 0.5f, 0.5f, 0.25f), Vector(0, 0, 0.5f, 0.25f)},
    };
    for (const Case& c : cases)
    {
        Vector v = c.rgb;
        v.RGBToHSL();
        EXPECT_TRUE(VectorNear(v, c.hsl, 1e-5f)) << c.rgb.ToString();
        v.HSLToRGB();
        EXPECT_TRUE(VectorNear(v, c.rgb, 1e-5f)) << c.rgb.ToString();
    }
}

TEST(Vector, HSLRoundTripsOverAGrid)
{
    // Steps of 0.125 are exact in float, so the loops do reach 1. That includes black and white,
    // where a saturation formula would divide by zero.
    for (float r = 0.0f; r <= 1.0f; r += 0.125f)
    {
        for (float g = 0.0f; g <= 1.0f; g += 0.125f)
        {
            for (float b = 0.0f; b <= 1.0f; b += 0.125f)
            {
                Vector v(r, g, b, 0.75f);
                v.RGBToHSL();
                ASSERT_GE(v.x, 0.0f);
                // Hue 1 would be red again, so the range excludes it.
                ASSERT_LT(v.x, 1.0f);
                v.HSLToRGB();
                ASSERT_TRUE(VectorNear(v, Vector(r, g, b, 0.75f), 1e-5f));
            }
        }
    }
}

TEST(Vector, SinCos)
{
    Vector sines;
    Vector cosines;
    // Works on the four components separately, w included, with angles in radians.
    Vector(0.0f, 1.5707964f, 3.1415927f, -1.5707964f).SinCos(sines, cosines);
    EXPECT_TRUE(VectorNear(sines, Vector(0, 1, 0, -1), 1e-6f));
    EXPECT_TRUE(VectorNear(cosines, Vector(1, 0, -1, 0), 1e-6f));
}

namespace
{
const Vector kP0 = Point(0, 0, 0);
const Vector kP1 = Point(1, 0, 0);
const Vector kP2 = Point(2, 1, 0);
const Vector kP3 = Point(3, 1, 0);

// The curve runs from kP1 at t = 0 to kP2 at t = 1; the outer points only shape the tangents. At t
// = 0.5 it is (-P0 + 9 P1 + 9 P2 - P3) / 16 = (1.5, 0.5, 0).
Vector CurvePoint(float t)
{
    Vector v;
    v.LoadCatmullRom(t, kP0, kP1, kP2, kP3);
    return v;
}
} // namespace

TEST(Vector, CatmullRomPointAndTangent)
{
    EXPECT_TRUE(VectorNear(CurvePoint(0.0f), kP1));
    EXPECT_TRUE(VectorNear(CurvePoint(1.0f), kP2));
    EXPECT_TRUE(VectorNear(CurvePoint(0.5f), Point(1.5f, 0.5f, 0)));

    Vector tangent;
    tangent.GetCatmullRomTangent(0.0f, kP0, kP1, kP2, kP3);
    EXPECT_TRUE(VectorNear(tangent, Direction(1, 0.5f, 0))); // (P2 - P0) / 2
    tangent.GetCatmullRomTangent(1.0f, kP0, kP1, kP2, kP3);
    EXPECT_TRUE(VectorNear(tangent, Direction(1, 0.5f, 0))); // (P3 - P1) / 2

    // The tangent is the derivative of the point.
    const float t = 0.3f;
    const float h = 1e-3f;
    tangent.GetCatmullRomTangent(t, kP0, kP1, kP2, kP3);
    // A central difference has an error of order h squared, and float rounding divided by 2h also
    // stays below the 1e-3 tolerance.
    const Vector slope = (CurvePoint(t + h) - CurvePoint(t - h)) * (1.0f / (2.0f * h));
    EXPECT_TRUE(VectorNear(tangent, slope, 1e-3f));
}

TEST(Vector, ClosestSampleOnCatmullRom)
{
    // Polyline length of the whole segment at the same sampling.
    float total = 0.0f;
    for (int i = 1; i <= 128; ++i)
    {
        total += (CurvePoint(i / 128.0f) - CurvePoint((i - 1) / 128.0f)).Length3();
    }

    Vector closest;
    float t = -1.0f;
    float length = -1.0f;
    // The control points lie in z = 0, so an offset of 3 along z leaves the nearest sample
    // unchanged. t = 0.25 is sample 32 of 128, so it can be hit exactly.
    closest.FindClosestOnCatmullRom(CurvePoint(0.25f) + Direction(0, 0, 3), kP0, kP1, kP2, kP3, t, length);
    EXPECT_FLOAT_EQ(t, 0.25f);
    EXPECT_TRUE(VectorNear(closest, CurvePoint(0.25f)));
    EXPECT_GT(length, 0.0f);
    EXPECT_LT(length, total);

    // Beyond the end the search stops at the last sample, and the length is that of the whole
    // polyline.
    closest.FindClosestOnCatmullRom(Point(10, 1, 0), kP0, kP1, kP2, kP3, t, length);
    EXPECT_FLOAT_EQ(t, 1.0f);
    EXPECT_NEAR(length, total, 1e-5f);

    // Before the start the first sample wins, with nothing travelled yet; both outputs are exactly
    // 0.
    closest.FindClosestOnCatmullRom(Point(-5, 0, 0), kP0, kP1, kP2, kP3, t, length);
    EXPECT_EQ(t, 0.0f);
    EXPECT_EQ(length, 0.0f);
    EXPECT_TRUE(VectorNear(closest, kP1));
}

TEST(Vector, ToStringAndRecordLayout)
{
    EXPECT_STREQ(Vector(1, -2.5f, 0, 0.125f).ToString(), "[1.000000, -2.500000, 0.000000, 0.125000]");
    // The sizes show that these types carry no padding or extra members, so they match tightly
    // packed float records.
    EXPECT_EQ(sizeof(Vector2), 2 * sizeof(float));
    EXPECT_EQ(sizeof(Vector3), 3 * sizeof(float));
}
