// The field of vision's line tests over rectangle lists: which rectangles a
// sight line meets, where (the crossing nearest to its start, overlaps
// included), what a door someone peeps through does with and without a
// peep output, and the fall line over the fall rectangles.
#include "game/movement/DravonVisionLines.h"
#include "game/shelter/OccluderRect.h"

#include <gtest/gtest.h>

#include <vector>

namespace visionlinestest
{
// Checks DravonTestSightLine and DravonTestFallLine, which answer true for a clear line and false
// for a blocked one, and DravonIntersectSegments, which gives the points where two segments meet.
// The helpers build inputs in the x-z plane, with z as height. Rectangles block along a slightly
// tilted middle line rather than at their edges, so most expected hits lie at a rectangle's
// centre. A nonzero `peep` goes into StateKey and marks a door as peeped through.
OccluderRect Rect(float minX, float minZ, float maxX, float maxZ, u8 enabled = 1, u8 peep = 0)
{
    OccluderRect rect;
    rect.MinX = minX;
    rect.MinZ = minZ;
    rect.MaxX = maxX;
    rect.MaxZ = maxZ;
    rect.Enabled = enabled;
    rect.StateKey = peep;
    return rect;
}

DynarraySafe<OccluderRect> List(const std::vector<OccluderRect>& rects)
{
    DynarraySafe<OccluderRect> list;
    for (const OccluderRect& rect : rects)
        list.Add(rect);
    return list;
}

// The depth y is the same 0.5 for every point made here, so a hit between two of them must also
// have y 0.5.
Vector At(float x, float z)
{
    return Vector(x, 0.5f, z, 1.0f);
}

TEST(VisionLines, SightLinesAreBlockedByBoxesAndClosedDoorsAndPassPeepedOnesWhenAsked)
{
    struct Case
    {
        const char* what;
        std::vector<OccluderRect> boxes;
        std::vector<OccluderRect> doors;
        Vector from, to;
        bool askPeep;
        bool clear;
        // Stays false in rows that pass no peep output, because the test's local is then never
        // written.
        bool peeped;
    };
    const std::vector<OccluderRect> wall = {Rect(3.9f, 0.0f, 4.1f, 3.0f)};
    const std::vector<OccluderRect> peeped = {Rect(5.9f, 0.0f, 6.1f, 3.0f, 1, 1)};
    // "short of the wall" ends at x 3.95, inside the rectangle (3.9 to 4.1) but before its middle
    // line, which is at about 4.003 for z 1, so the line is clear. "the far end deeper" changes
    // only y, from 0.5 to 5, and is still blocked: depth plays no part in the crossing.
    const Case cases[] = {
        {"nothing", {}, {}, At(0, 1), At(8, 1), true, true, false},
        {"a wall between", wall, {}, At(0, 1), At(8, 1), true, false, false},
        {"over the wall", wall, {}, At(0, 3.5f), At(8, 3.5f), true, true, false},
        {"short of the wall", wall, {}, At(0, 1), At(3.95f, 1), false, true, false},
        {"the far end deeper", wall, {}, At(0, 1), Vector(8, 5, 1, 1), false, false, false},
        {"a closed door", {}, {Rect(5.9f, 0.0f, 6.1f, 3.0f)}, At(0, 1), At(8, 1), true, false, false},
        {"a disabled door", {}, {Rect(5.9f, 0.0f, 6.1f, 3.0f, 0)}, At(0, 1), At(8, 1), false, true, false},
        {"a peeped door, asked", {}, peeped, At(0, 1), At(8, 1), true, true, true},
        {"a peeped door, not asked", {}, peeped, At(0, 1), At(8, 1), false, false, false},
        {"a peeped door not on the line", {}, peeped, At(0, 1), At(5, 1), true, true, false},
        {"a wall before a peeped door", wall, peeped, At(0, 1), At(8, 1), true, false, false},
    };
    for (const Case& c : cases)
    {
        // All rows share the same expectations, so the row's name is what tells a failure apart.
        SCOPED_TRACE(c.what);
        const DynarraySafe<OccluderRect> boxes = List(c.boxes);
        const DynarraySafe<OccluderRect> doors = List(c.doors);
        bool peep = false;
        EXPECT_EQ(DravonTestSightLine(boxes, doors, c.from, c.to, c.askPeep ? &peep : nullptr, nullptr),
                  c.clear);
        EXPECT_EQ(peep, c.peeped);
        // The hit output changes nothing about the answer.
        Vector hit;
        peep = false;
        EXPECT_EQ(DravonTestSightLine(boxes, doors, c.from, c.to, c.askPeep ? &peep : nullptr, &hit),
                  c.clear);
    }
}

TEST(VisionLines, TheHitIsTheCrossingNearestToTheStartWhicheverListBlocked)
{
    // The farther wall comes first on purpose: an answer taken from the first blocking entry would
    // give x 6 instead of 4.
    const DynarraySafe<OccluderRect> boxes =
        List({Rect(5.9f, 0.0f, 6.1f, 3.0f), Rect(3.9f, 0.0f, 4.1f, 3.0f)});
    const DynarraySafe<OccluderRect> doors = List({Rect(1.9f, 0.0f, 2.1f, 3.0f)});
    const DynarraySafe<OccluderRect> none;
    Vector hit(0.0f, 0.0f, 0.0f, 0.0f);
    // Height 1.5 is half-way up the walls, where the tilt cancels out: the middle line runs from x
    // 4.01 at the bottom to 3.99 at the top and passes 4.0 here.
    EXPECT_FALSE(DravonTestSightLine(boxes, none, At(0, 1.5f), At(8, 1.5f), nullptr, &hit));
    EXPECT_NEAR(hit.x, 4.0f, 1e-3f);
    EXPECT_NEAR(hit.z, 1.5f, 1e-5f);
    EXPECT_FLOAT_EQ(hit.y, 0.5f);
    // A closed door nearer than the walls.
    EXPECT_FALSE(DravonTestSightLine(boxes, doors, At(0, 1.5f), At(8, 1.5f), nullptr, &hit));
    EXPECT_NEAR(hit.x, 2.0f, 1e-3f);
    // From the other side.
    EXPECT_FALSE(DravonTestSightLine(boxes, doors, At(8, 1.5f), At(0, 1.5f), nullptr, &hit));
    EXPECT_NEAR(hit.x, 6.0f, 1e-3f);

    // Along a floor's (tilted) middle line: the overlap's nearer end counts.
    const DravonSegmentHits overlap = DravonIntersectSegments(0.0f, 4.0f, 8.0f, 4.0f, 2.0f, 4.0f, 6.0f, 4.0f);
    // Two segments on one line meet in a stretch, reported as its two ends.
    ASSERT_EQ(overlap.Count, 2);
    EXPECT_FLOAT_EQ(overlap.X[0], 2.0f);
    EXPECT_FLOAT_EQ(overlap.X[1], 6.0f);
    EXPECT_EQ(DravonIntersectSegments(0.0f, 4.0f, 1.0f, 4.0f, 2.0f, 4.0f, 6.0f, 4.0f).Count, 0)
        << "on one line, apart";
    EXPECT_EQ(DravonIntersectSegments(0.0f, 4.5f, 8.0f, 4.5f, 2.0f, 4.0f, 6.0f, 4.0f).Count, 0) << "parallel";
    // The middle line falls from z 4.01 at x 2 to 3.99 at x 6. The sight line below drops 0.04
    // over 8 units, the same slope, and is at 4.01 at x 2, so the two coincide and the overlap
    // case is reached.
    const DynarraySafe<OccluderRect> floor = List({Rect(2.0f, 3.9f, 6.0f, 4.1f)});
    EXPECT_FALSE(DravonTestSightLine(floor, none, At(0, 4.02f), At(8, 3.98f), nullptr, &hit));
    EXPECT_NEAR(hit.x, 2.0f, 1e-3f);
    EXPECT_NEAR(hit.z, 4.01f, 1e-4f);
}

TEST(VisionLines, FallLinesMeetEveryFallRectangleEnabledOrNot)
{
    // The first rectangle is disabled, yet the line down at x 2 must still be blocked by it.
    const DynarraySafe<OccluderRect> fall =
        List({Rect(1.0f, 0.0f, 3.0f, 0.2f, 0), Rect(5.0f, 0.0f, 7.0f, 0.2f)});
    Vector hit(0.0f, 0.0f, 0.0f, 0.0f);
    // Straight down beside them, then through each.
    EXPECT_TRUE(DravonTestFallLine(fall, At(4, 2), At(4, -2), &hit));
    EXPECT_FALSE(DravonTestFallLine(fall, At(2, 2), At(2, -2), nullptr));
    EXPECT_FALSE(DravonTestFallLine(fall, At(6, 2), At(6, -2), &hit));
    EXPECT_NEAR(hit.x, 6.0f, 1e-4f);
    EXPECT_NEAR(hit.z, 0.1f, 0.02f);
    // Along both at their height: the one nearer to the start, from either
    // side.
    EXPECT_FALSE(DravonTestFallLine(fall, At(8, 0.1f), At(0, 0.1f), &hit));
    // The hit is at 6, not at the edge 7: the level line at 0.1 meets the tilted middle line,
    // which drops from 0.11 to 0.09, half-way along.
    EXPECT_NEAR(hit.x, 6.0f, 1e-3f);
    EXPECT_FALSE(DravonTestFallLine(fall, At(0, 0.1f), At(8, 0.1f), &hit));
    EXPECT_NEAR(hit.x, 2.0f, 1e-3f);
}
} // namespace visionlinestest
