/*
 * Checks the triangle that the controller's collision works on: how its plane follows from the
 * corners, and when and where a moving sphere first touches it. Most cases sweep against one floor
 * triangle and compare the hit flag, the distance travelled and the contact normal. A separate
 * wall case has face, edge and corner close together, so that the choice between them matters.
 */
#include "scene/spatial/CollisionTriangle.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Points carry w = 1 and directions w = 0, the convention of the vectors handed to the triangle
// code here.
Vector SweepPoint(float x, float y, float z)
{
    return Vector(x, y, z, 1.0f);
}

Vector SweepDirection(float x, float y, float z)
{
    return Vector(x, y, z, 0.0f);
}

// An upward-facing floor triangle over x >= 0, z >= 0, x + z <= 4 at y = 0.
CollisionTriangle Floor()
{
    // The edges (0, 0, 4) and (4, 0, 0) have the cross product (0, 16, 0), hence the upward
    // normal; swapping the last two corners would turn the floor over.
    return CollisionTriangle::FromCorners(SweepPoint(0, 0, 0), SweepPoint(0, 0, 4), SweepPoint(4, 0, 0));
}

constexpr float kRadius = 0.5f;
} // namespace

TEST(CollisionTriangle, PlaneIsTheUnitNormalOfTheWindingAndPassesThroughTheCorners)
{
    const CollisionTriangle floor = Floor();
    EXPECT_EQ(floor.plane, Vector(0.0f, 1.0f, 0.0f, 0.0f));

    const CollisionTriangle tilted =
        CollisionTriangle::FromCorners(SweepPoint(1, 0, 0), SweepPoint(1, 3, 0), SweepPoint(1, 0, 3));
    // The edges (0, 3, 0) and (0, 0, 3) give (9, 0, 0), normalised to +X. As the plane passes
    // through x = 1, its w is -1.
    EXPECT_FLOAT_EQ(tilted.plane.x, 1.0f);
    EXPECT_FLOAT_EQ(tilted.plane.w, -1.0f);

    // Collinear corners: a zero plane, which no motion points against.
    const CollisionTriangle flat =
        CollisionTriangle::FromCorners(SweepPoint(0, 0, 0), SweepPoint(1, 0, 0), SweepPoint(2, 0, 0));
    // The cross product has length zero here, so normalising must yield zeros and not the NaN of a
    // division by zero.
    EXPECT_EQ(flat.plane, Vector(0.0f, 0.0f, 0.0f, 0.0f));
}

TEST(CollisionTriangle, SweepSphereFindsFaceCornerAndEdgeContacts)
{
    const float diagonal = std::sqrt(2.0f);
    struct Case
    {
        const char* what;
        Vector centre;
        Vector motion;
        bool faceOnly;
        bool hit;
        // A distance along the motion, not a fraction of it: the slanted case drops 1.5 while
        // moving 1.5 sideways, so its time is 1.5 times the square root of 2.
        float time;
        // Points from the contact towards the sphere's centre, so for corners and edges it differs
        // from the plane's normal.
        Vector normal;
    };
    // Face hits come when the centre is one radius above the plane, so from y = 2 the sphere
    // travels 1.5. A centre at 0.3 is already within the radius and hits at time 0. The sweep
    // beside the edge's end runs along z = -1, a full unit from the nearest corner and so out of
    // reach of the radius 0.5.
    const Case cases[] = {
        {"face from above", SweepPoint(1, 2, 1), SweepDirection(0, -3, 0), false, true, 1.5f, SweepDirection(0, 1, 0)},
        {"face at a slant", SweepPoint(1, 2, 1), SweepDirection(3, -3, 0), false, true, 1.5f * diagonal,
         SweepDirection(0, 1, 0)},
        {"already touching the face", SweepPoint(1, 0.3f, 1), SweepDirection(0, -1, 0), false, true, 0.0f,
         SweepDirection(0, 1, 0)},
        {"face beyond the motion", SweepPoint(1, 2, 1), SweepDirection(0, -1, 0), false, false, 0.0f,
         SweepDirection(0, 0, 0)},
        {"moving away from the face", SweepPoint(1, 2, 1), SweepDirection(0, 3, 0), false, false, 0.0f,
         SweepDirection(0, 0, 0)},
        {"behind the plane", SweepPoint(1, -1, 1), SweepDirection(0, -3, 0), false, false, 0.0f, SweepDirection(0, 0, 0)},
        {"motion too short", SweepPoint(1, 0.5f, 1), SweepDirection(0, -3e-4f, 0), false, false, 0.0f,
         SweepDirection(0, 0, 0)},
        {"corner head-on", SweepPoint(-2, 0, -2), SweepDirection(3, 0, 3), false, true, 2.0f * diagonal - kRadius,
         SweepDirection(-1.0f / diagonal, 0, -1.0f / diagonal)},
        {"corner ignored face-only", SweepPoint(-2, 0, -2), SweepDirection(3, 0, 3), true, false, 0.0f,
         SweepDirection(0, 0, 0)},
        {"edge in its plane", SweepPoint(-2, 0, 2), SweepDirection(3, 0, 0), false, true, 1.5f, SweepDirection(-1, 0, 0)},
        // The sphere's centre passes 0.3 above the edge: it touches where its
        // cross-section of radius 0.4 reaches the edge.
        {"edge from above its plane", SweepPoint(-2, 0.3f, 2), SweepDirection(3, 0, 0), false, true, 1.6f,
         SweepDirection(-0.8f, 0.6f, 0)},
        {"edge ignored face-only", SweepPoint(-2, 0.3f, 2), SweepDirection(3, 0, 0), true, false, 0.0f,
         SweepDirection(0, 0, 0)},
        {"passing beside the edge's end", SweepPoint(-2, 0, -1), SweepDirection(3, 0, 0), false, false, 0.0f,
         SweepDirection(0, 0, 0)},
    };

    const CollisionTriangle floor = Floor();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        float time = -1.0f;
        // Values that no expected result contains, so a hit that leaves its outputs unwritten is
        // noticed.
        Vector normal(9.0f, 9.0f, 9.0f, 9.0f);
        const bool hit = floor.SweepSphere(c.centre, kRadius, c.motion, c.faceOnly, time, normal);
        ASSERT_EQ(hit, c.hit);
        // The outputs are not compared after a miss; the zeros in those cases only fill the table.
        if (!hit)
            continue;
        EXPECT_NEAR(time, c.time, 1e-4f);
        EXPECT_NEAR(normal.x, c.normal.x, 1e-4f);
        EXPECT_NEAR(normal.y, c.normal.y, 1e-4f);
        EXPECT_NEAR(normal.z, c.normal.z, 1e-4f);
    }
}

TEST(CollisionTriangle, SweepSphereTakesTheEarliestOfFaceCornerAndEdge)
{
    // A wall facing -X over z in [0, 4]: a sphere sliding past its near end
    // meets the corner before it could meet the face.
    const CollisionTriangle wall =
        CollisionTriangle::FromCorners(SweepPoint(2, -2, 0), SweepPoint(2, -2, 4), SweepPoint(2, 2, 0));
    ASSERT_FLOAT_EQ(wall.plane.x, -1.0f);
    float time = 0.0f;
    Vector normal;
    // The wall's plane is reached earlier, at 1.5, but at z = -0.3, outside the triangle, so that
    // contact must not count. At 1.6 the centre is (-0.4, 0, -0.3) from the corner, which divided
    // by the radius gives the normal below.
    ASSERT_TRUE(wall.SweepSphere(SweepPoint(0, -2, -0.3f), kRadius, SweepDirection(4, 0, 0), false, time, normal));
    // |(0, 0, -0.3) + t (1, 0, 0) - (2, 0, 0)| = 0.5 at t = 2 - 0.4.
    EXPECT_NEAR(time, 1.6f, 1e-4f);
    EXPECT_NEAR(normal.x, -0.8f, 1e-4f);
    EXPECT_NEAR(normal.z, -0.6f, 1e-4f);
}
