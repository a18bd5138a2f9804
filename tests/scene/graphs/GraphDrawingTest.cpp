/*
 * Checks the lines, curves and arrows a graph builds from its connections. Each graph test lays
 * out flags, connects them straight or through control points, rebuilds, and compares the geometry
 * with positions worked out by hand or by evaluating the same Catmull-Rom curve. Points carry
 * their path distance in w, so w is checked apart from the position. Straight lines are lifted by
 * 0.25, curves are not, and each arrow sits 0.6 from the middle along its own direction. The last
 * test fills a geometry object directly, without a graph.
 */
#include "GraphTestScene.h"

#include <cmath>
#include <vector>

using graphtest::ExpectNear;
using graphtest::Point;

namespace
{
class GraphDrawingTest : public graphtest::GraphScene
{
};

// The segment runs from p1 at t = 0 to p2 at t = 1; p0 and p3 only shape its ends. This is why a
// path end without a neighbour has to supply some point for the missing one.
Vector CurvePoint(const Vector& p0, const Vector& p1, const Vector& p2, const Vector& p3, float t)
{
    Vector out;
    out.LoadCatmullRom(t, p0, p1, p2, p3);
    return out;
}

// The tangent's length varies with the spacing of the points, so it is normalised before it is
// compared with an arrow's direction or used to offset one.
Vector CurveDirection(const Vector& p0, const Vector& p1, const Vector& p2, const Vector& p3, float t)
{
    Vector out;
    out.GetCatmullRomTangent(t, p0, p1, p2, p3);
    return Vector::Normalized3(out);
}

TEST_F(GraphDrawingTest, OneWayStraightConnectionIsOneLiftedLineWithOneArrow)
{
    FlagEntity* a = AddFlag(Point(0, 0, 0));
    FlagEntity* b = AddFlag(Point(0, 0, 4));
    Connect(a, b);

    const GraphGeometry& geometry = Rebuild();

    ASSERT_EQ(geometry.GetLines().Size(), 1);
    EXPECT_EQ(geometry.GetCurves().Size(), 0);
    const GraphGeometryLine& line = geometry.GetLines()[0];
    ExpectNear(line.Start, Point(0, 0.25f, 0));
    ExpectNear(line.End, Point(0, 0.25f, 4));
    // The path distances from the root a.
    EXPECT_FLOAT_EQ(line.Start.w, 0.0f);
    EXPECT_FLOAT_EQ(line.End.w, 4.0f);
    ASSERT_EQ(geometry.GetArrows().Size(), 1);
    // The middle of the line is z = 2, and the arrow is moved 0.6 towards b, to 2.6.
    ExpectNear(geometry.GetArrows()[0].Position, Point(0, 0.25f, 2.6f));
    ExpectNear(geometry.GetArrows()[0].Direction, Point(0, 0, 1));
}

TEST_F(GraphDrawingTest, TwoWayPairIsDrawnOnceWithOpposedArrows)
{
    FlagEntity* a = AddFlag(Point(0, 0, 0));
    FlagEntity* b = AddFlag(Point(4, 0, 0));
    Connect(a, b);
    Connect(b, a);

    const GraphGeometry& geometry = Rebuild();

    ASSERT_EQ(geometry.GetLines().Size(), 1);
    // Drawn from the flag at the lower address.
    const FlagEntity* low = a < b ? a : b;
    // Which flag has the lower address depends on allocation, so the expected ends are chosen at
    // run time and not assumed to be a and b.
    const FlagEntity* high = a < b ? b : a;
    const GraphGeometryLine& line = geometry.GetLines()[0];
    ExpectNear(line.Start, low->GetPathPosition() + Vector(0, 0.25f, 0, 0));
    ExpectNear(line.End, high->GetPathPosition() + Vector(0, 0.25f, 0, 0));
    ASSERT_EQ(geometry.GetArrows().Size(), 2);
    const Vector forward = Vector::Normalized3(high->GetPathPosition() - low->GetPathPosition());
    // The arrows stand on either side of the middle at x = 2, at 2.6 and 1.4, each shifted the way
    // it points. Without the shift, both would lie on the same spot.
    ExpectNear(geometry.GetArrows()[0].Position, Point(2, 0.25f, 0) + forward * 0.6f);
    ExpectNear(geometry.GetArrows()[0].Direction, forward);
    ExpectNear(geometry.GetArrows()[1].Position, Point(2, 0.25f, 0) - forward * 0.6f);
    ExpectNear(geometry.GetArrows()[1].Direction, -forward);
}

TEST_F(GraphDrawingTest, TwoWayCurveIsDrawnOnceThroughTheReversedControlPoints)
{
    FlagEntity* a = AddFlag(Point(0, 0, 0));
    FlagEntity* b = AddFlag(Point(4, 0, 0));
    Connect(a, b, {Point(2, 0, 2)});
    Connect(b, a);

    const GraphGeometry& geometry = Rebuild();

    // Two segments of the one shared curve, two arrows.
    EXPECT_EQ(geometry.GetLines().Size(), 0);
    ASSERT_EQ(geometry.GetCurves().Size(), 2);
    EXPECT_EQ(geometry.GetArrows().Size(), 2);
    // Points[2] is where the first segment ends. With a single control point that is (2, 0, 2)
    // from either side, so this holds whichever flag the curve is drawn from.
    ExpectNear(geometry.GetCurves()[0].Points[2], Point(2, 0, 2));
}

TEST_F(GraphDrawingTest, CurveSegmentsCarryTheirPointsAndSpreadDistances)
{
    FlagEntity* a = AddFlag(Point(0, 0, 0));
    FlagEntity* b = AddFlag(Point(4, 0, 0));
    FlagEntityConnection& connection = Connect(a, b, {Point(2, 0, 2)});

    const GraphGeometry& geometry = Rebuild();

    ASSERT_EQ(geometry.GetCurves().Size(), 2);
    // Read after the rebuild, which measures the connection.
    const float middle = connection.m_controlPoints[0].m_distance;
    const float length = connection.GetLength();
    ASSERT_GT(middle, 0.0f);
    // Segment 0: before = a (nothing leads in), a, c, b.
    const GraphGeometryCurve& first = geometry.GetCurves()[0];
    ExpectNear(first.Points[0], Point(0, 0, 0));
    ExpectNear(first.Points[1], Point(0, 0, 0));
    ExpectNear(first.Points[2], Point(2, 0, 2));
    ExpectNear(first.Points[3], Point(4, 0, 0));
    EXPECT_FLOAT_EQ(first.Points[0].w, 0.0f);
    // The distances run from the segment's start to its end as 0, 1/4, 3/4 and 1 of the span, not
    // in even thirds.
    EXPECT_FLOAT_EQ(first.Points[1].w, 0.25f * middle);
    EXPECT_FLOAT_EQ(first.Points[2].w, 0.75f * middle);
    EXPECT_FLOAT_EQ(first.Points[3].w, middle);
    // Segment 1: a, c, b, after = b (no continuation); ends at b's distance.
    const GraphGeometryCurve& second = geometry.GetCurves()[1];
    ExpectNear(second.Points[3], Point(4, 0, 0));
    // Segment 1 starts at the distance where segment 0 stopped, so the distance does not jump at
    // the control point.
    EXPECT_FLOAT_EQ(second.Points[0].w, middle);
    EXPECT_NEAR(second.Points[3].w, length, 1e-4f);
}

// One layout of the curve a -> control point -> b, with or without straight neighbours at its
// ends.
struct CutCase
{
    const char* name;
    bool cut;
    bool leadIn;       // z -> a straight before the curve
    bool continuation; // b -> c straight after the curve
    // Indices of the segments expected to remain: 0 runs from a to the control point, 1 from there
    // to b.
    std::vector<i32> drawnSegments;
};

TEST_F(GraphDrawingTest, CutOffNastyEndsLeavesOutOnlySegmentsAtRealPathEnds)
{
    // Each segment touches one end of the path, and cutting removes it when nothing joins on
    // there. With only b -> c present, b is no longer an end, so segment 1 stays while segment 0,
    // starting at the unentered a, goes.
    const CutCase cases[] = {
        {"no cutting", false, false, false, {0, 1}},       {"both ends open", true, false, false, {}},
        {"destination continues", true, false, true, {1}}, {"source entered", true, true, false, {0}},
        {"both ends continue", true, true, true, {0, 1}},
    };
    for (const CutCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        // Written for every case, since the template keeps the value set by the case before.
        ASSERT_TRUE(Graph.SetPropertyFromString("Cut off nasty ends", test.cut ? "1" : "0"));
        // Destroying child 0 shortens the list, so the loop ends when the graph is empty and the
        // next case starts without old flags.
        while (GraphUnderTest->GetChildCount() > 0)
            Manager.DestroyEntity(GraphUnderTest->GetChild(0));
        FlagEntity* a = AddFlag(Point(0, 0, 0));
        FlagEntity* b = AddFlag(Point(4, 0, 0));
        Connect(a, b, {Point(2, 0, 2)});
        FlagEntity* z = test.leadIn ? AddFlag(Point(-4, 0, -1)) : nullptr;
        FlagEntity* c = test.continuation ? AddFlag(Point(8, 0, 1)) : nullptr;
        if (z != nullptr)
            Connect(z, a);
        if (c != nullptr)
            Connect(b, c);

        const GraphGeometry& geometry = Rebuild();

        // The connections to z and c are straight and produce lines, so they do not add to this
        // count.
        ASSERT_EQ(geometry.GetCurves().Size(), static_cast<i32>(test.drawnSegments.size()));
        // An open end repeats its own flag as the outer curve point; a joined end uses the
        // neighbouring flag instead, which bends the curve towards it.
        const Vector before = z != nullptr ? z->GetPathPosition() : Point(0, 0, 0);
        const Vector after = c != nullptr ? c->GetPathPosition() : Point(4, 0, 0);
        for (size_t i = 0; i < test.drawnSegments.size(); ++i)
        {
            // i counts the curves that were kept, not segments: in "destination continues", curve
            // 0 is segment 1.
            const GraphGeometryCurve& curve = geometry.GetCurves()[static_cast<i32>(i)];
            if (test.drawnSegments[i] == 0)
            {
                ExpectNear(curve.Points[0], before);
                ExpectNear(curve.Points[1], Point(0, 0, 0));
            }
            else
            {
                ExpectNear(curve.Points[1], Point(2, 0, 2));
                ExpectNear(curve.Points[3], after);
            }
        }
    }
}

TEST_F(GraphDrawingTest, ArrowsSitOnTheMiddleSegmentOfCurvedConnections)
{
    struct ArrowCase
    {
        std::vector<Vector> controlPoints;
        // Points of the segment the arrow belongs on (Q[-1] = Q[0] = a).
        Vector p0, p1, p2, p3;
    };
    const Vector a = Point(0, 0, 0);
    const Vector b = Point(8, 0, 0);
    const Vector c0 = Point(2, 0, 2);
    const Vector c1 = Point(4, 1, 3);
    const Vector c2 = Point(6, 0, 2);
    // With n control points there are n + 1 segments, and the arrow goes on segment n / 2, rounded
    // down: 0 for one point, 1 for two and 1 for three. When the number of segments is even, that
    // is the earlier of the two in the middle.
    const ArrowCase cases[] = {
        {{c0}, a, a, c0, b},
        {{c0, c1}, a, c0, c1, b},
        {{c0, c1, c2}, a, c0, c1, c2},
    };
    for (const ArrowCase& test : cases)
    {
        SCOPED_TRACE(test.controlPoints.size());
        while (GraphUnderTest->GetChildCount() > 0)
            Manager.DestroyEntity(GraphUnderTest->GetChild(0));
        FlagEntity* from = AddFlag(a);
        FlagEntity* to = AddFlag(b);
        FlagEntityConnection& connection = Connect(from, to);
        // Added straight to the connection, so these points are first measured by the rebuild
        // below.
        for (const Vector& point : test.controlPoints)
        {
            FlagEntityConnectionControlPoint controlPoint;
            controlPoint.m_position = Vector3{point.x, point.y, point.z};
            connection.m_controlPoints.Add(controlPoint);
        }

        const GraphGeometry& geometry = Rebuild();

        ASSERT_EQ(geometry.GetArrows().Size(), 1);
        // t = 0.5 is halfway in the curve's parameter, which need not be halfway along its length.
        const Vector middle = CurvePoint(test.p0, test.p1, test.p2, test.p3, 0.5f);
        const Vector direction = CurveDirection(test.p0, test.p1, test.p2, test.p3, 0.5f);
        ExpectNear(geometry.GetArrows()[0].Direction, direction);
        // No 0.25 lift is expected here, unlike the arrows of straight connections.
        ExpectNear(geometry.GetArrows()[0].Position, middle + direction * 0.6f);
    }
}

TEST_F(GraphDrawingTest, FlagsOnTopOfEachOtherDrawNoNaNArrows)
{
    FlagEntity* a = AddFlag(Point(1, 0, 1));
    FlagEntity* b = AddFlag(Point(1, 0, 1));
    Connect(a, b);

    const GraphGeometry& geometry = Rebuild();

    // The arrow is still produced although the two flags leave it no direction; normalising a zero
    // vector by dividing by its length would give NaN.
    ASSERT_EQ(geometry.GetArrows().Size(), 1);
    const Vector& direction = geometry.GetArrows()[0].Direction;
    EXPECT_FALSE(std::isnan(direction.x) || std::isnan(direction.y) || std::isnan(direction.z));
}

TEST_F(GraphDrawingTest, GeometryGrowsItsArraysToExactlyTheirCounts)
{
    GraphGeometry geometry;
    for (i32 i = 0; i < 5; ++i)
    {
        geometry.AddLine(Point(0, 0, 0), Point(1, 0, 0), 0.0f, 1.0f);
        geometry.AddCurve(Point(0, 0, 0), Point(0, 0, 0), Point(1, 0, 0), Point(1, 0, 0), 2.0f, 6.0f);
        geometry.AddArrow(Point(0, 0, 0), Vector(1, 0, 0, 0));
        // Capacity must equal the count after every single addition, so spare room from growing in
        // larger steps would fail here.
        EXPECT_EQ(geometry.GetLines().MaxSize, i + 1);
        EXPECT_EQ(geometry.GetCurves().MaxSize, i + 1);
        EXPECT_EQ(geometry.GetArrows().MaxSize, i + 1);
    }
    const GraphGeometryCurve& curve = geometry.GetCurves()[0];
    // From 2 to 6 the span is 4, so the inner points get 2 + 1 = 3 and 2 + 3 = 5.
    EXPECT_FLOAT_EQ(curve.Points[0].w, 2.0f);
    EXPECT_FLOAT_EQ(curve.Points[1].w, 3.0f);
    EXPECT_FLOAT_EQ(curve.Points[2].w, 5.0f);
    EXPECT_FLOAT_EQ(curve.Points[3].w, 6.0f);
}
} // namespace
