/*
 * Checks boxes against points, other boxes, frustum planes and segments, with the box either
 * aligned to the axes or placed by a matrix. Tables of named cases sit close to the limits:
 * touching counts as a hit, a small gap does not. Answers are also checked against each other: box
 * pairs in the tables run in both orders, and the segment tests must agree with the exact test
 * under an identity matrix. A seeded random run extends that agreement beyond the cases picked by
 * hand.
 */
#include "core/math/BoundingBox4.h"
#include "core/math/Matrix.h"
#include "core/random/Rand.h"

#include "MathExpect.h"

#include <array>

namespace
{
// The unit box -1..1 with w = 1.
const BoundingBox4 kCube{Point(-1, -1, -1), Point(1, 1, 1)};

BoundingBox4 Box(const Vector& min, const Vector& max)
{
    return {min, max};
}

// Scale stays at one, so distances in the cases can be read straight from the translation and the
// cube's half size of 1.
Matrix Transformation(const Vector& translation, const Vector& degrees)
{
    Matrix m;
    m.LoadComplexTransformation(translation, degrees, Vector(1, 1, 1, 0));
    return m;
}

// Six planes facing into the box -10..10.
const std::array<Vector, 6> kFrustum = {Vector(1, 0, 0, 10),  Vector(-1, 0, 0, 10), Vector(0, 1, 0, 10),
                                        Vector(0, -1, 0, 10), Vector(0, 0, 1, 10),  Vector(0, 0, -1, 10)};
} // namespace

TEST(BoxIntersection, ContainmentIsInclusive)
{
    EXPECT_TRUE(kCube.Inside3D(Point(1, 0, -1))); // on a face and an edge
    EXPECT_FALSE(kCube.Inside3D(Point(1.001f, 0, 0)));
    EXPECT_TRUE(kCube.Inside3D(Point(0, 0, 0)));
    EXPECT_TRUE(kCube.Inside3D(Vector(0, 0, 0, 50))); // w takes no part in 3D

    EXPECT_TRUE(kCube.Inside3D(kCube));
    // Shares three faces with the cube and still counts as inside. The next box fails only because
    // its y reaches 1.5.
    EXPECT_TRUE(kCube.Inside3D(Box(Point(-0.5f, 0, 0), Point(1, 1, 1))));
    EXPECT_FALSE(kCube.Inside3D(Box(Point(-0.5f, 0, 0), Point(1, 1.5f, 1))));

    EXPECT_TRUE(kCube.Inside4D(Point(1, 1, 1)));
    // The cube has w = 1 in both corners, so its range on w is the single value 1 and 2 falls
    // outside.
    EXPECT_FALSE(kCube.Inside4D(Vector(0, 0, 0, 2)));
    // Inside on x, y and z. The w of max, 2, is what rejects it.
    EXPECT_FALSE(kCube.Inside4D(Box(Point(0, 0, 0), Vector(0, 0, 0, 2))));
    EXPECT_TRUE(kCube.Inside4D(Box(Point(0, 0, 0), Point(1, 1, 1))));
}

TEST(BoxIntersection, Overlaps3D)
{
    struct Case
    {
        const char* name;
        BoundingBox4 other;
        bool overlaps;
    };
    const Case cases[] = {
        {"touching on a face", Box(Point(1, -1, -1), Point(3, 1, 1)), true},
        {"touching at a corner", Box(Point(1, 1, 1), Point(2, 2, 2)), true},
        {"contained", Box(Point(-0.5f, -0.5f, -0.5f), Point(0.5f, 0.5f, 0.5f)), true},
        {"containing", Box(Point(-5, -5, -5), Point(5, 5, 5)), true},
        {"separate on x", Box(Point(1.01f, -1, -1), Point(3, 1, 1)), false},
        {"separate on z only", Box(Point(-1, -1, -3), Point(1, 1, -1.01f)), false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(kCube.Overlaps3D(c.other), c.overlaps) << c.name;
        // Overlap must not depend on which box asks, so the same answer is expected with the roles
        // swapped.
        EXPECT_EQ(c.other.Overlaps3D(kCube), c.overlaps) << c.name;
    }
}

TEST(BoxIntersection, FrustumCulling)
{
    struct Case
    {
        const char* name;
        BoundingBox4 box;
        bool visible;
    };
    // A plane (n, d) keeps points with n·p + d >= 0. Against (-1, 0, 0, 10), a box starting at x =
    // 10 gives -10 + 10 = 0 and stays visible, while one starting at 10.5 gives -0.5 at its
    // nearest corner and is culled.
    const Case cases[] = {
        {"inside", kCube, true},
        {"straddling a plane", Box(Point(9, 0, 0), Point(11, 1, 1)), true},
        {"touching a plane from outside", Box(Point(10, 0, 0), Point(11, 1, 1)), true},
        {"wholly behind one plane", Box(Point(10.5f, 0, 0), Point(11, 1, 1)), false},
        {"behind another plane", Box(Point(0, 0, -12), Point(1, 1, -11)), false},
        {"containing the frustum", Box(Point(-20, -20, -20), Point(20, 20, 20)), true},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.box.IsInFrustum(kFrustum), c.visible) << c.name;
    }

    // Under a matrix the planes are brought into the box's space.
    EXPECT_FALSE(kCube.IsInFrustum(Transformation(Point(12, 0, 0), Vector(0, 0, 0, 0)), kFrustum));
    // The cube spans 9.5 to 11.5 on x and so crosses the plane at 10. Moved to 12 it starts at 11,
    // wholly outside.
    EXPECT_TRUE(kCube.IsInFrustum(Transformation(Point(10.5f, 0, 0), Vector(0, 0, 0, 0)), kFrustum));
    // Rotated 45 degrees the cube reaches sqrt(2) along x: visible at 11.3,
    // not at 11.5.
    EXPECT_TRUE(kCube.IsInFrustum(Transformation(Point(11.3f, 0, 0), Vector(0, 0, 45, 0)), kFrustum));
    // 11.5 - 1.414 is 10.086, just past the plane at 10. With 11.3 the corner reaches back to
    // 9.886.
    EXPECT_FALSE(kCube.IsInFrustum(Transformation(Point(11.5f, 0, 0), Vector(0, 0, 45, 0)), kFrustum));
}

TEST(BoxIntersection, BoxUnderMatrixAgainstBoxUnderMatrix)
{
    struct Case
    {
        const char* name;
        Matrix first;
        Matrix second;
        bool collides;
    };
    const Matrix origin = Matrix::ONE;
    // Equal rotations make the edges of both boxes parallel, so their cross products are zero
    // vectors, which must not be taken for separating axes. In the rotated corner cases the cube
    // at the origin ends at x = 1: 2.4 - 1.414 = 0.986 reaches it, 2.45 - 1.414 = 1.036 does not.
    const Case cases[] = {
        {"equal boxes, same rotation", Transformation(Point(3, 3, 3), Vector(10, 20, 30, 0)),
         Transformation(Point(3, 3, 3), Vector(10, 20, 30, 0)), true},
        {"touching faces", origin, Transformation(Point(2, 0, 0), Vector(0, 0, 0, 0)), true},
        {"separate on a face axis", origin, Transformation(Point(2.01f, 0, 0), Vector(0, 0, 0, 0)), false},
        {"contained", Transformation(Point(0, 0, 0), Vector(0, 0, 0, 0)),
         Transformation(Point(0.1f, 0, 0), Vector(0, 0, 45, 0)), true},
        // Rotated 45 degrees, the corner reaches sqrt(2) along x.
        {"rotated corner reaching in", origin, Transformation(Point(2.4f, 0, 0), Vector(0, 0, 45, 0)), true},
        {"rotated corner short of it", origin, Transformation(Point(2.45f, 0, 0), Vector(0, 0, 45, 0)),
         false},
        // Only an edge-edge (cross-product) axis separates these two.
        {"separate on an edge axis", origin, Transformation(Point(-2.3f, 1.6f, -0.2f), Vector(30, 15, 60, 0)),
         false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(kCube.CollidesWithOtherBox3D(c.first, kCube, c.second), c.collides) << c.name;
        // Swapping the matrices swaps whose face axes are tested first and must not change the
        // answer.
        EXPECT_EQ(kCube.CollidesWithOtherBox3D(c.second, kCube, c.first), c.collides) << c.name;
    }

    // Scale in the matrix grows the half extents; the local box need not be
    // centred on its origin.
    Matrix scaled;
    scaled.LoadScale(3.0f);
    const BoundingBox4 offsetBox = Box(Point(0, 0, 0), Point(1, 1, 1)); // 0..3 in world space
    // The second cube spans 2.9 to 4.9 on x and meets the scaled box, which ends at 3. Moved to
    // 4.1 it starts at 3.1 and misses.
    EXPECT_TRUE(offsetBox.CollidesWithOtherBox3D(scaled, kCube, Transformation(Point(3.9f, 0, 0), Vector())));
    EXPECT_FALSE(
        offsetBox.CollidesWithOtherBox3D(scaled, kCube, Transformation(Point(4.1f, 0, 0), Vector())));
}

TEST(BoxIntersection, BoxUnderMatrixAgainstAlignedBox)
{
    // Starts at x = 1, exactly where the untransformed cube ends.
    const BoundingBox4 aligned = Box(Point(1, -1, -1), Point(3, 1, 1));
    EXPECT_TRUE(kCube.CollidesWithAlignedBox3D(Matrix::ONE, aligned)); // touching
    EXPECT_TRUE(kCube.CollidesWithAlignedBox3D(Transformation(Point(2, 0, 0), Vector(0, 0, 0, 0)), aligned));
    // The turned corner reaches -0.4 + 1.414 = 1.014, just into the box. From -0.45 it reaches
    // 0.964 and falls short.
    EXPECT_TRUE(
        kCube.CollidesWithAlignedBox3D(Transformation(Point(-0.4f, 0, 0), Vector(0, 0, 45, 0)), aligned));
    EXPECT_FALSE(
        kCube.CollidesWithAlignedBox3D(Transformation(Point(-0.45f, 0, 0), Vector(0, 0, 45, 0)), aligned));
    // Same placement as "separate on an edge axis" above, so face axes alone would wrongly report
    // a collision here too.
    EXPECT_FALSE(kCube.CollidesWithAlignedBox3D(
        Transformation(Point(-2.3f, 1.6f, -0.2f), Vector(30, 15, 60, 0)), kCube));
}

TEST(BoxIntersection, SegmentAgainstAlignedBox)
{
    struct Case
    {
        const char* name;
        Vector start;
        Vector end;
        bool collides;
        Vector hit; // when it collides
    };
    // The hit is the first point of the segment within the box, so a segment that starts inside
    // reports its own start. Several cases have no movement on one or more axes, where a slab test
    // cannot simply divide by the difference. "Passing a corner" follows x + y = 3, while the
    // cube's corner reaches only x + y = 2, although the segment enters the x and y ranges
    // separately.
    const Case cases[] = {
        {"through", Point(-3, 0, 0), Point(3, 0, 0), true, Point(-1, 0, 0)},
        {"wholly inside", Point(-0.5f, 0.2f, 0), Point(0.5f, 0, 0), true, Point(-0.5f, 0.2f, 0)},
        {"starting inside", Point(0, 0, 0), Point(0, 5, 0), true, Point(0, 0, 0)},
        {"ending on a face", Point(0, 0, -3), Point(0, 0, -1), true, Point(0, 0, -1)},
        {"diagonal", Point(-3, -3, -3), Point(3, 3, 3), true, Point(-1, -1, -1)},
        {"both ends before the box", Point(-5, 0, 0), Point(-3, 0, 0), false, {}},
        {"starting past the box", Point(3, 0, 0), Point(5, 0, 0), false, {}},
        {"parallel outside the slab", Point(-3, 2, 0), Point(3, 2, 0), false, {}},
        {"parallel outside two slabs", Point(2, 2, -3), Point(2, 2, 3), false, {}},
        {"passing a corner", Point(0, 3, 0), Point(3, 0, 0), false, {}},
        {"tiny segment inside", Point(0.5f, 0.5f, 0.5f), Point(0.500001f, 0.5f, 0.5f), true,
         Point(0.5f, 0.5f, 0.5f)},
        {"point outside", Point(0, 2, 0), Point(0, 2, 0), false, {}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(kCube.CollidesWithSegment3D(c.start, c.end), c.collides) << c.name;
        // Filled with a point outside the cube, so a hit that was never written cannot pass for a
        // correct one.
        Vector hit(7, 7, 7, 7);
        EXPECT_EQ(kCube.CollidesWithSegment3D(c.start, c.end, hit), c.collides) << c.name;
        if (c.collides)
        {
            EXPECT_TRUE(VectorNear(hit, c.hit)) << c.name;
        }
        // With the identity matrix the exact test sees the same box, so its answers must match for
        // touching, parallel and zero-length segments as well.
        EXPECT_EQ(kCube.CollidesWithSegment3DSlowSlowSlow(Matrix::ONE, c.start, c.end), c.collides) << c.name;
    }
}

TEST(BoxIntersection, SegmentTestsAgreeOnRandomSegments)
{
    // A fixed seed repeats the same sequence, so a failing index can be reproduced.
    SeedRand(1234);
    // Maps 0..kRandMax to -4..4, a range wider than the box on each side so that misses occur as
    // well as hits.
    const auto coordinate = [] { return (Rand() / static_cast<float>(kRandMax)) * 8.0f - 4.0f; };
    // Off centre and with unequal sides, so mixed-up axes or a box assumed to be centred on the
    // origin would show.
    const BoundingBox4 box = Box(Point(-1, -0.5f, 0), Point(2, 1, 3));
    int hits = 0;
    for (int i = 0; i < 2000; ++i)
    {
        // C++ does not fix the order in which the three arguments are evaluated, so x and z may
        // trade values between compilers. The comparison still holds, as the three tests receive
        // the same segment.
        const Vector start = Point(coordinate(), coordinate(), coordinate());
        const Vector end = Point(coordinate(), coordinate(), coordinate());
        const bool fast = box.CollidesWithSegment3D(start, end);
        Vector hit;
        ASSERT_EQ(box.CollidesWithSegment3D(start, end, hit), fast) << i;
        ASSERT_EQ(box.CollidesWithSegment3DSlowSlowSlow(Matrix::ONE, start, end), fast) << i;
        if (fast)
        {
            ++hits;
            // The hit lies on or in the box, up to rounding.
            const Vector slack = Direction(1e-4f, 1e-4f, 1e-4f);
            // Widening by 1e-4 matters for hits on a face: a computed coordinate may land slightly
            // outside it, and Inside3D has no tolerance of its own.
            ASSERT_TRUE(Box(box.min - slack, box.max + slack).Inside3D(hit)) << i;
        }
    }
    EXPECT_GT(hits, 100); // both outcomes well represented
    EXPECT_LT(hits, 1900);
}

TEST(BoxIntersection, ExactSegmentAgainstBoxUnderMatrix)
{
    // The turned cube is a diamond in x and y around (5, 0): it spans 3.586 to 6.414 on x and
    // -1.414 to 1.414 on y.
    const Matrix m = Transformation(Point(5, 0, 0), Vector(0, 0, 45, 0));
    struct Case
    {
        const char* name;
        Vector start;
        Vector end;
        bool collides;
    };
    // The vertical segments at 6.3 and 6.5 lie on either side of the corner at 6.414. The one
    // ending at y = -1.5 stops just before the lower corner at -1.414. The last two have equal
    // ends and so act as point tests.
    const Case cases[] = {
        {"through the centre", Point(5, -3, 0), Point(5, 3, 0), true},
        {"near the rotated corner", Point(6.3f, -3, 0), Point(6.3f, 3, 0), true},
        {"past the rotated corner", Point(6.5f, -3, 0), Point(6.5f, 3, 0), false},
        {"short of the box", Point(5, -3, 0), Point(5, -1.5f, 0), false},
        {"point inside", Point(5.5f, 0, 0), Point(5.5f, 0, 0), true},
        {"point outside", Point(8, 0, 0), Point(8, 0, 0), false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(kCube.CollidesWithSegment3DSlowSlowSlow(m, c.start, c.end), c.collides) << c.name;
    }
}

TEST(BoxIntersection, NearestPointOfBoxUnderMatrix)
{
    Matrix m;
    m.LoadScale(2.0f);
    // Row 3 holds the translation. It is set after LoadScale, which loads the matrix afresh.
    m[3] = Point(10, 0, 0);
    const BoundingBox4 box = Box(Point(0, 0, 0), Point(1, 1, 1)); // 10..12, 0..2, 0..2 in world space
    struct Case
    {
        Vector point;
        Vector nearest;
    };
    // The answer is in world space. The third point lies outside on three axes and is clamped on
    // each: 13 to 12, 5 to 2 and -1 to 0.
    const Case cases[] = {
        {Point(11, 1, 1), Point(11, 1, 1)}, // inside: the point itself
        {Point(0, 1, 1), Point(10, 1, 1)},
        {Point(13, 5, -1), Point(12, 2, 0)},
    };
    for (const Case& c : cases)
    {
        Vector out;
        box.GetNearestPoint(c.point, m, out);
        EXPECT_TRUE(VectorNear(out, c.nearest)) << c.point.ToString();
    }

    // Rotation: the cube turned 90 degrees about z still spans -1..1.
    Vector out;
    // Only x is clamped, from 3 to 1. In the cube's own space the same point is (0.5, -1, 0), so
    // an answer that was not turned back would fail.
    kCube.GetNearestPoint(Point(3, 0.5f, 0), Transformation(Point(0, 0, 0), Vector(0, 0, 90, 0)), out);
    EXPECT_TRUE(VectorNear(out, Point(1, 0.5f, 0)));
}
