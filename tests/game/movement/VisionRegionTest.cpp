// The visibility region of one eye among occluders: sampled points lie in
// one of the region's triangles exactly when the segment from the eye to
// them crosses no occluding segment (and stays in the eye's square), for a
// table of layouts; the occluding segments, the peep gap and the edge cases
// the clip must keep.
#include "game/movement/DravonVisionRegion.h"
#include "game/shelter/OccluderRect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace visionregiontest
{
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

float Cross(float ax, float az, float bx, float bz)
{
    return ax * bz - az * bx;
}

// Whether (x, z) lies in a triangle (eye, start, end) of the boundary.
bool InRegion(const DravonVisionRegion& region, float x, float z)
{
    const float ex = region.GetEyeX();
    const float ez = region.GetEyeZ();
    for (const DravonVisionSegment& s : region.GetBoundary())
    {
        const float a = Cross(s.x0 - ex, s.z0 - ez, x - ex, z - ez);
        const float b = Cross(s.x1 - s.x0, s.z1 - s.z0, x - s.x0, z - s.z0);
        const float c = Cross(ex - s.x1, ez - s.z1, x - s.x1, z - s.z1);
        if (a >= 0.0f && b >= 0.0f && c >= 0.0f)
            return true;
    }
    return false;
}

bool Crosses(float ax, float az, float bx, float bz, const DravonVisionSegment& s)
{
    const float d1 = Cross(bx - ax, bz - az, s.x0 - ax, s.z0 - az);
    const float d2 = Cross(bx - ax, bz - az, s.x1 - ax, s.z1 - az);
    const float d3 = Cross(s.x1 - s.x0, s.z1 - s.z0, ax - s.x0, az - s.z0);
    const float d4 = Cross(s.x1 - s.x0, s.z1 - s.z0, bx - s.x0, bz - s.z0);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

float DistanceToSegment(float x, float z, const DravonVisionSegment& s)
{
    const float dx = s.x1 - s.x0;
    const float dz = s.z1 - s.z0;
    const float length = dx * dx + dz * dz;
    float t = length > 0.0f ? ((x - s.x0) * dx + (z - s.z0) * dz) / length : 0.0f;
    t = std::fmin(std::fmax(t, 0.0f), 1.0f);
    return std::hypot(x - (s.x0 + t * dx), z - (s.z0 + t * dz));
}

// The segments a layout clips by, as DravonComputeVisionRegion takes them.
std::vector<DravonVisionSegment> Blockers(const std::vector<OccluderRect>& boxes,
                                          const std::vector<OccluderRect>& dynamic,
                                          const DravonPeepSettings& peep, float gameSeconds)
{
    std::vector<DravonVisionSegment> blockers;
    for (const OccluderRect& rect : boxes)
        blockers.push_back(DravonOccludingSegment(rect));
    for (const OccluderRect& rect : dynamic)
    {
        if (rect.Enabled == 0)
            continue;
        const DravonVisionSegment s = DravonOccludingSegment(rect);
        if (rect.StateKey == 0)
        {
            blockers.push_back(s);
            continue;
        }
        const DravonPeepGap gap = DravonComputePeepGap(peep, rect.Counter, gameSeconds);
        const float dx = s.x1 - s.x0;
        const float dz = s.z1 - s.z0;
        if (gap.From > 0.0f)
            blockers.push_back({s.x0, s.z0, s.x0 + gap.From * dx, s.z0 + gap.From * dz});
        if (gap.To < 1.0f)
            blockers.push_back({s.x0 + gap.To * dx, s.z0 + gap.To * dz, s.x1, s.z1});
    }
    return blockers;
}

// Samples a grid over the square and a margin around it. Points too close
// to an occluder, to a ray through an occluder's end or to the square's
// edge are left out: there the answer depends on the tolerances.
void ExpectRegionMatches(const DravonVisionRegion& region, const std::vector<DravonVisionSegment>& blockers,
                         float range)
{
    constexpr float kNear = 0.03f;
    const float ex = region.GetEyeX();
    const float ez = region.GetEyeZ();
    const float half = 3.0f * range;
    const int steps = 90;
    int checked = 0;
    int wrong = 0;
    std::string first;
    for (int i = 0; i <= steps; ++i)
        for (int j = 0; j <= steps; ++j)
        {
            const float x = ex - half * 1.1f + 2.2f * half * float(i) / steps;
            const float z = ez - half * 1.1f + 2.2f * half * float(j) / steps;
            if (std::fabs(std::fabs(x - ex) - half) < kNear || std::fabs(std::fabs(z - ez) - half) < kNear)
                continue;
            bool near = false;
            for (const DravonVisionSegment& s : blockers)
            {
                const DravonVisionSegment ray{ex, ez, x, z};
                if (DistanceToSegment(x, z, s) < kNear || DistanceToSegment(s.x0, s.z0, ray) < kNear ||
                    DistanceToSegment(s.x1, s.z1, ray) < kNear)
                    near = true;
            }
            if (near)
                continue;
            bool visible = std::fabs(x - ex) <= half && std::fabs(z - ez) <= half;
            for (const DravonVisionSegment& s : blockers)
                visible = visible && !Crosses(ex, ez, x, z, s);
            ++checked;
            if (InRegion(region, x, z) != visible)
            {
                if (wrong++ == 0)
                    first = std::to_string(x) + ", " + std::to_string(z) +
                            (visible ? " should be seen" : " hidden");
            }
        }
    EXPECT_GT(checked, steps * steps / 2);
    EXPECT_EQ(wrong, 0) << "first: " << first;
}

TEST(VisionRegion, SampledPointsAreSeenExactlyWhereNoOccluderStandsBetween)
{
    struct Layout
    {
        const char* what;
        float eyeX, eyeZ, range;
        std::vector<OccluderRect> boxes;
        std::vector<OccluderRect> dynamic;
    };
    const Layout layouts[] = {
        {"nothing: the whole square", 0.0f, 1.5f, 2.0f, {}, {}},
        {"one wall to the right", 0.0f, 1.5f, 2.0f, {Rect(2.0f, 0.0f, 2.2f, 3.0f)}, {}},
        {"a floor above and one below",
         0.0f,
         1.5f,
         2.0f,
         {Rect(-4.0f, 3.9f, 4.0f, 4.0f), Rect(-5.0f, -0.1f, 5.0f, 0.0f)},
         {}},
        {"a room: walls, floor and ceiling, a gap in the ceiling",
         1.0f,
         1.5f,
         3.0f,
         {Rect(-3.0f, -0.1f, 6.0f, 0.0f), Rect(-3.0f, 0.0f, -2.8f, 4.0f), Rect(5.8f, 0.0f, 6.0f, 4.0f),
          Rect(-3.0f, 3.9f, 0.5f, 4.0f), Rect(2.5f, 3.9f, 6.0f, 4.0f)},
         {}},
        {"overlapping walls at different distances",
         0.0f,
         0.0f,
         3.0f,
         {Rect(2.0f, -1.0f, 2.2f, 1.0f), Rect(4.0f, -3.0f, 4.2f, 0.5f), Rect(1.0f, 1.5f, 5.0f, 1.6f)},
         {}},
        {"walls crossing each other",
         0.0f,
         0.0f,
         3.0f,
         {Rect(1.0f, 0.9f, 6.0f, 1.1f), Rect(3.0f, -2.0f, 3.2f, 4.0f)},
         {}},
        {"a wall through the eye's side and one behind",
         0.0f,
         0.0f,
         2.0f,
         {Rect(-0.05f, 0.5f, 0.05f, 3.0f), Rect(-3.0f, -2.1f, 3.0f, -2.0f)},
         {}},
        {"a closed door, an open one and a disabled one",
         0.0f,
         1.0f,
         2.0f,
         {Rect(-6.0f, -0.1f, 6.0f, 0.0f)},
         {Rect(2.0f, 0.0f, 2.2f, 2.5f), Rect(-2.2f, 0.0f, -2.0f, 2.5f, 0)}},
        {"many small crates",
         0.5f,
         0.5f,
         2.0f,
         {Rect(1.5f, 0.0f, 2.0f, 0.5f), Rect(2.5f, 1.0f, 3.0f, 1.5f), Rect(-1.5f, -1.0f, -1.0f, -0.5f),
          Rect(-2.5f, 2.0f, -2.0f, 2.5f), Rect(0.0f, 2.5f, 0.5f, 3.0f), Rect(3.0f, -2.0f, 3.5f, -1.5f)},
         {}},
    };
    const DravonPeepSettings peep;
    for (const Layout& layout : layouts)
    {
        SCOPED_TRACE(layout.what);
        DynarraySafe<OccluderRect> boxes;
        DynarraySafe<OccluderRect> dynamic;
        for (const OccluderRect& rect : layout.boxes)
            boxes.Add(rect);
        for (const OccluderRect& rect : layout.dynamic)
            dynamic.Add(rect);
        DravonVisionRegion region;
        DravonComputeVisionRegion(region, layout.eyeX, layout.eyeZ, layout.range, boxes, dynamic, peep, 0.0f);
        for (const DravonVisionSegment& s : region.GetBoundary())
        {
            // The eye on the left of every piece, and no piece too short.
            EXPECT_GT(Cross(s.x0 - layout.eyeX, s.z0 - layout.eyeZ, s.x1 - layout.eyeX, s.z1 - layout.eyeZ),
                      0.0f);
            EXPECT_GE((s.x1 - s.x0) * (s.x1 - s.x0) + (s.z1 - s.z0) * (s.z1 - s.z0),
                      DravonVisionRegion::kShortSegmentSquared);
        }
        ExpectRegionMatches(region, Blockers(layout.boxes, layout.dynamic, peep, 0.0f), layout.range);
    }
}

TEST(VisionRegion, WithoutOccludersTheRegionIsTheSquareAndACornerTouchStillClips)
{
    DravonVisionRegion region;
    DynarraySafe<OccluderRect> none;
    DynarraySafe<OccluderRect> boxes;
    DravonComputeVisionRegion(region, 1.0f, 2.0f, 1.0f, none, none, DravonPeepSettings(), 0.0f);
    ASSERT_EQ(region.GetBoundary().Size(), 4);
    EXPECT_FLOAT_EQ(region.GetBoundary()[0].x0, -2.0f);
    EXPECT_FLOAT_EQ(region.GetBoundary()[0].z0, -1.0f);
    EXPECT_FLOAT_EQ(region.GetBoundary()[2].x0, 4.0f);
    EXPECT_FLOAT_EQ(region.GetBoundary()[2].z0, 5.0f);

    // Touching the square only at its corner (4, 5): bounds are inclusive.
    const OccluderRect corner = Rect(4.0f, 5.0f, 6.0f, 5.1f);
    EXPECT_TRUE(DravonRectTouchesSquare(corner, 1.0f, 2.0f, 3.0f));
    EXPECT_FALSE(DravonRectTouchesSquare(Rect(4.01f, 5.0f, 6.0f, 5.1f), 1.0f, 2.0f, 3.0f));
    // A wall inside whose shadow reaches the corner changes the region.
    boxes.Add(Rect(3.0f, 3.9f, 6.0f, 4.0f));
    DravonComputeVisionRegion(region, 1.0f, 2.0f, 1.0f, boxes, none, DravonPeepSettings(), 0.0f);
    EXPECT_FALSE(InRegion(region, 3.95f, 4.5f));
    EXPECT_TRUE(InRegion(region, 0.0f, 4.9f));
}

TEST(VisionRegion, OccludingSegmentsRunAlongTheLongerMiddleLineTilted)
{
    const DravonVisionSegment floor = DravonOccludingSegment(Rect(0.0f, 3.9f, 8.0f, 4.1f));
    EXPECT_FLOAT_EQ(floor.x0, 0.0f);
    EXPECT_FLOAT_EQ(floor.z0, 4.01f);
    EXPECT_FLOAT_EQ(floor.x1, 8.0f);
    EXPECT_FLOAT_EQ(floor.z1, 3.99f);
    // A square counts as taller than wide.
    const DravonVisionSegment wall = DravonOccludingSegment(Rect(2.0f, 0.0f, 4.0f, 2.0f));
    EXPECT_FLOAT_EQ(wall.x0, 3.01f);
    EXPECT_FLOAT_EQ(wall.z0, 0.0f);
    EXPECT_FLOAT_EQ(wall.x1, 2.99f);
    EXPECT_FLOAT_EQ(wall.z1, 2.0f);
}

TEST(VisionRegion, APeepedDoorOpensItsSwayingGapAndOneOpenEndToEndClipsNothing)
{
    DravonPeepSettings peep;
    peep.Speed = 1.0f;
    peep.StartWidth = 0.1f;
    peep.CompleteWidth = 0.3f;
    peep.WidthChangeTime = 2.0f;
    peep.RangeStart = 0.0f;
    peep.RangeEnd = 1.0f;
    // The timer counts up to the change time and stays there.
    EXPECT_FLOAT_EQ(DravonAdvancePeepTimer(peep, 1.5f, 0.25f), 1.75f);
    EXPECT_FLOAT_EQ(DravonAdvancePeepTimer(peep, 1.9f, 0.25f), 2.0f);
    // Half-way through the change: w = 0.2; at game time 0 the centre sits
    // in the middle of the range shrunk by w.
    DravonPeepGap gap = DravonComputePeepGap(peep, 1.0f, 0.0f);
    EXPECT_NEAR(gap.From, 0.3f, 1e-6f);
    EXPECT_NEAR(gap.To, 0.7f, 1e-6f);
    // At sin = 1 the gap reaches the range's end.
    gap = DravonComputePeepGap(peep, 2.0f, 3.14159265f / 2.0f);
    EXPECT_NEAR(gap.From, 0.4f, 1e-5f);
    EXPECT_NEAR(gap.To, 1.0f, 1e-5f);
    // A change time of 0 opens the complete width at once.
    peep.WidthChangeTime = 0.0f;
    gap = DravonComputePeepGap(peep, 0.0f, 0.0f);
    EXPECT_NEAR(gap.To - gap.From, 0.6f, 1e-5f);

    // A door whose gap spans it whole clips nothing; a narrower gap lets
    // the eye see through the gap only.
    DynarraySafe<OccluderRect> none;
    DynarraySafe<OccluderRect> doors;
    doors.Add(Rect(2.0f, 0.0f, 2.2f, 4.0f, 1, 1));
    peep.StartWidth = peep.CompleteWidth = 0.6f;
    DravonVisionRegion region;
    DravonComputeVisionRegion(region, 0.0f, 2.0f, 2.0f, none, doors, peep, 0.0f);
    EXPECT_EQ(region.GetBoundary().Size(), 4);
    peep.StartWidth = peep.CompleteWidth = 0.1f;
    DravonComputeVisionRegion(region, 0.0f, 2.0f, 2.0f, none, doors, peep, 0.0f);
    EXPECT_TRUE(InRegion(region, 4.0f, 2.0f));
    EXPECT_FALSE(InRegion(region, 4.0f, 0.5f));
    EXPECT_FALSE(InRegion(region, 4.0f, 3.5f));
    std::vector<OccluderRect> dynamic = {doors[0]};
    ExpectRegionMatches(region, Blockers({}, dynamic, peep, 0.0f), 2.0f);
}
} // namespace visionregiontest
