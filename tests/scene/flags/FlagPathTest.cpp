#include "FlagTestScene.h"

#include <vector>

namespace flagtest
{
namespace
{
using FlagPathTest = FlagScene;

Vector Facing(const Matrix& location)
{
    return location.rows[2];
}

Vector Unit(const Vector& v)
{
    return Vector::Normalized3(v);
}

void ExpectNear(const Vector& actual, const Vector& expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(FlagPathTest, StraightConnectionsInterpolateLoopAndClamp)
{
    Entity* graph = PlaceParent(PlacedAt(Point(0, 0, 20)));
    FlagEntity* s = PlaceFlag(Point(1, 2, 3), graph);
    FlagEntity* d = PlaceFlag(Point(7, 2, -5), graph);
    Connect(s, d);
    const float length = 10.0f;
    ASSERT_FLOAT_EQ(s->GetNeighbourDistance(d), length);
    const Vector along = Unit(Point(7, 2, -5) - Point(1, 2, 3));

    struct Case
    {
        float Distance;
        bool Loop;
        float Expected;
    };
    const Case cases[] = {
        {0.0f, false, 0.0f}, {4.0f, false, 4.0f}, {11.0f, false, 10.0f}, {-2.0f, false, 0.0f},
        {11.0f, true, 1.0f}, {-2.0f, true, 0.0f}, {25.0f, true, 5.0f},   {10.0f, false, 10.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.Distance << (c.Loop ? " loop" : ""));
        Matrix out;
        s->GetGlobalPositionOnPath(d, c.Distance, out, c.Loop, nullptr);
        // In the graph's space, then moved with it.
        const Vector expected = Point(1, 2, 3) + (Point(7, 2, -5) - Point(1, 2, 3)) * (c.Expected / length);
        ExpectNear(out.rows[3], expected + Vector(0, 0, 20, 0), 1e-4f);
        ExpectNear(Facing(out), along, 1e-5f);
        EXPECT_NEAR(out.rows[0].y, 0.0f, 1e-6f);
    }
    EXPECT_EQ(s->GetPathPositionNearestToGlobalPoint(d, Point(4, 2, 20), nullptr), 0.0f);
}

TEST_F(FlagPathTest, EqualDistanceStepsCoverEqualArcs)
{
    FlagEntity* s = PlaceFlag(Point(0, 0, 0));
    FlagEntity* d = PlaceFlag(Point(20, 0, 0));
    FlagEntityConnection& connection = Connect(s, d, {Point(4, 0, 8), Point(12, 3, -6), Point(17, 0, 2)});
    const float length = connection.GetLength();
    ASSERT_GT(length, 25.0f);
    // The control points lie on the curve at their distances.
    for (const FlagEntityConnectionControlPoint& point : connection.m_controlPoints)
    {
        Matrix out;
        s->EvaluatePathLocation(connection, point.m_distance, out, false, nullptr);
        ExpectNear(out.rows[3], point.GetPoint(), 1e-3f);
    }
    Matrix end;
    s->EvaluatePathLocation(connection, length, end, false, nullptr);
    ExpectNear(end.rows[3], Point(20, 0, 0), 1e-3f);

    // A walker stepping evenly in distance moves evenly along the curve.
    const int steps = 400;
    const float step = length / steps;
    Matrix previous;
    s->EvaluatePathLocation(connection, 0.0f, previous, false, nullptr);
    for (int i = 1; i <= steps; ++i)
    {
        Matrix out;
        s->EvaluatePathLocation(connection, step * static_cast<float>(i), out, false, nullptr);
        EXPECT_NEAR(Distance3(out.rows[3], previous.rows[3]), step, step * 0.02f) << i;
        // Facing along the path: towards the next point.
        const Vector moved = Unit(out.rows[3] - previous.rows[3]);
        EXPECT_GT(Vector::Dot3(moved, Facing(out)), 0.99f) << i;
        previous = out;
    }
}

TEST_F(FlagPathTest, PhantomEndsFollowThePreviousBendAndTheContinuation)
{
    FlagEntity* v = PlaceFlag(Point(-10, 0, 0));
    FlagEntity* s = PlaceFlag(Point(0, 0, 0));
    FlagEntity* d = PlaceFlag(Point(10, 0, 0));
    FlagEntity* e = PlaceFlag(Point(10, 0, 10));
    const Vector bend = Point(-2, 0, -6);
    Connect(v, s, {Point(-6, 0, -4), bend});
    const Vector c0 = Point(5, 0, 1);
    FlagEntityConnection& path = Connect(s, d, {c0});
    const float length = path.GetLength();

    // Without a previous flag the curve leaves S towards c0 (phantom = S).
    Matrix out;
    s->EvaluatePathLocation(path, 0.0f, out, false, nullptr);
    ExpectNear(Facing(out), Unit(c0 - Point(0, 0, 0)), 1e-4f);
    // Coming from V, the tangent at S is (c0 - V's last control point) / 2.
    s->EvaluatePathLocation(path, 0.0f, out, false, v);
    ExpectNear(Facing(out), Unit(c0 - bend), 1e-4f);
    // A previous flag without a connection to S changes nothing.
    s->EvaluatePathLocation(path, 0.0f, out, false, e);
    ExpectNear(Facing(out), Unit(c0 - Point(0, 0, 0)), 1e-4f);

    // D ends the network: the tangent at D is (D - c0) / 2.
    s->EvaluatePathLocation(path, length, out, false, nullptr);
    ExpectNear(Facing(out), Unit(Point(10, 0, 0) - c0), 1e-4f);
    // D continues into exactly one further connection.
    Connect(d, e);
    s->EvaluatePathLocation(path, length, out, false, nullptr);
    ExpectNear(Facing(out), Unit(Point(10, 0, 10) - c0), 1e-4f);
    // Two connections, one of them back to S: the other continues.
    Connect(d, s);
    s->EvaluatePathLocation(path, length, out, false, nullptr);
    ExpectNear(Facing(out), Unit(Point(10, 0, 10) - c0), 1e-4f);
    // Three: ambiguous, no continuation.
    Connect(d, v);
    s->EvaluatePathLocation(path, length, out, false, nullptr);
    ExpectNear(Facing(out), Unit(Point(10, 0, 0) - c0), 1e-4f);
}

TEST_F(FlagPathTest, NearestDistanceFindsPointsAlongTheCurve)
{
    Matrix graphLocation;
    graphLocation.LoadYRotation(90.0f);
    graphLocation.rows[3] = Point(30, 0, -10);
    Entity* graph = PlaceParent(graphLocation);
    FlagEntity* s = PlaceFlag(Point(0, 0, 0), graph);
    FlagEntity* d = PlaceFlag(Point(20, 0, 0), graph);
    FlagEntityConnection& connection = Connect(s, d, {Point(5, 0, 6), Point(14, 0, -5)});
    const float length = connection.GetLength();
    for (float distance : {0.0f, 0.2f * length, 0.5f * length, 0.9f * length, length})
    {
        Matrix world;
        s->GetGlobalPositionOnPath(d, distance, world, false, nullptr);
        const float found = s->GetPathPositionNearestToGlobalPoint(d, world.rows[3], nullptr);
        // Within the spacing of the samples (1/128 of a segment).
        EXPECT_NEAR(found, distance, length / 128.0f) << distance;
    }
}

TEST_F(FlagPathTest, EqualNearestSamplesResolveToTheEarlierSegment)
{
    // Out to (1, 0, 0) and back over the same curve: sample i of the first
    // segment is sample 128 - i of the second, exactly.
    FlagEntity* s = PlaceFlag(Point(0, 0, 0));
    FlagEntity* d = PlaceFlag(Point(0, 0, 0));
    FlagEntityConnection& connection = Connect(s, d, {Point(1, 0, 0)});
    const Vector query = Point(0.5f, 1.0f, 0.0f);

    Vector nearest;
    float t = 0.0f;
    float arcLength = 0.0f;
    nearest.FindClosestOnCatmullRom(query, Point(0, 0, 0), Point(0, 0, 0), Point(1, 0, 0), Point(0, 0, 0), t,
                                    arcLength);
    ASSERT_GT(t, 0.1f);
    ASSERT_LT(t, 0.9f);
    EXPECT_FLOAT_EQ(s->GetPathPositionNearestToGlobalPoint(d, query, nullptr), arcLength);
    EXPECT_LT(arcLength, connection.m_controlPoints[0].m_distance);
}

TEST_F(FlagPathTest, EveryRequestRebuildsATableUnderAFreshId)
{
    FlagPathTablePool& pool = GetFlagPathTablePool();
    i32 tableId = -1;
    const Vector p0 = Point(0, 0, 0);
    const Vector p1 = Point(0, 0, 0);
    const Vector p2 = Point(3, 0, 1);
    const Vector p3 = Point(5, 0, 5);
    const float* table = pool.GetTable(tableId, -1, p0, p1, p2, p3);
    EXPECT_EQ(tableId, 0);
    EXPECT_EQ(table[0], 0.0f);
    EXPECT_FLOAT_EQ(table[255], 1.0f);
    for (int k = 1; k < FlagPathTablePool::kTableSize; ++k)
        ASSERT_GE(table[k], table[k - 1]) << k;
    pool.GetTable(tableId, -1, p0, p1, p2, p3);
    EXPECT_EQ(tableId, 1);
    EXPECT_EQ(pool.GetUseCounter(), 2u);
    EXPECT_EQ(pool.GetNextId(), 2);

    // A point-like segment reads as the identity table, not NaN.
    const float* flat = pool.GetTable(tableId, 0, p2, p2, p2, p2);
    EXPECT_FLOAT_EQ(flat[128], 128.0f / 255.0f);

    // Evaluation asks once per query and hands the connection the id.
    FlagEntity* s = PlaceFlag(Point(0, 0, 0));
    FlagEntity* d = PlaceFlag(Point(10, 0, 0));
    FlagEntityConnection& connection = Connect(s, d, {Point(5, 0, 3)});
    Matrix out;
    s->EvaluatePathLocation(connection, 2.0f, out, false, nullptr);
    EXPECT_EQ(connection.GetTableId(), 3);
    s->EvaluatePathLocation(connection, 2.0f, out, false, nullptr);
    EXPECT_EQ(connection.GetTableId(), 4);
    EXPECT_EQ(pool.GetUseCounter(), 5u);
}

TEST_F(FlagPathTest, DegenerateSpansEvaluateAtTheirStartWithFiniteMatrices)
{
    FlagEntity* s = PlaceFlag(Point(0, 0, 0));
    FlagEntity* d = PlaceFlag(Point(10, 0, 0));
    FlagEntity* same = PlaceFlag(Point(0, 0, 0));
    FlagEntity* above = PlaceFlag(Point(0, 5, 0));
    FlagEntity* e = PlaceFlag(Point(0, 0, 8));

    // Never measured: "Length" 0 with distinct ends faces along the connection.
    ASSERT_TRUE(s->ConnectTo(d));
    Matrix out;
    ASSERT_TRUE(s->EvaluatePathLocation(*s->FindConnectionTo(d), 4.0f, out, true, nullptr));
    EXPECT_TRUE(IsFinite(out));
    EXPECT_EQ(out.rows[3], Point(0, 0, 0));
    ExpectNear(Facing(out), Vector(1, 0, 0, 0), 1e-6f);

    // Coinciding ends: the start point with identity axes.
    Connect(s, same);
    s->EvaluatePathLocation(*s->FindConnectionTo(same), 1.0f, out, false, nullptr);
    Matrix expected = Matrix::ONE;
    EXPECT_EQ(out, expected);

    // Straight up: the look-at has no sideways axis from the usual up.
    Connect(s, above);
    s->EvaluatePathLocation(*s->FindConnectionTo(above), 2.0f, out, false, nullptr);
    EXPECT_TRUE(IsFinite(out));
    ExpectNear(out.rows[3], Point(0, 2, 0), 1e-5f);
    ExpectNear(Facing(out), Vector(0, 1, 0, 0), 1e-6f);

    // Scene data whose last control point claims the whole length: the
    // empty last segment evaluates at its start, facing along the connection.
    ASSERT_TRUE(s->ConnectTo(e));
    FlagEntityConnection& bent = *s->FindConnectionTo(e);
    FlagEntityConnectionControlPoint point;
    point.m_position = Vector3{1, 0, 3};
    point.m_distance = 8.0f;
    bent.m_controlPoints.Add(point);
    bent.m_length = 8.0f;
    s->EvaluatePathLocation(bent, 8.0f, out, false, nullptr);
    EXPECT_TRUE(IsFinite(out));
    EXPECT_EQ(out.rows[3], Point(1, 0, 3));
    ExpectNear(Facing(out), Vector(0, 0, 1, 0), 1e-6f);
    // Distances out of order: still finite everywhere.
    point.m_position = Vector3{-1, 0, 5};
    point.m_distance = 2.0f;
    bent.m_controlPoints.Add(point);
    for (float distance : {0.0f, 1.0f, 3.0f, 5.0f, 8.0f})
    {
        s->EvaluatePathLocation(bent, distance, out, false, nullptr);
        EXPECT_TRUE(IsFinite(out)) << distance;
    }
}
} // namespace
} // namespace flagtest
