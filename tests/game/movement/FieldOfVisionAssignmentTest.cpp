// Copying a field of vision (what a script writing gDravonFieldOfVision
// does): the region computed last and both flags become the source's; the
// line-test replacement stays the destination's. The render commands a
// switch posts name the visions, so they run before the visions go.
#include "game/movement/DravonFieldOfVision.h"
#include "game/movement/DravonVisionRegion.h"
#include "game/shelter/OccluderRect.h"
#include "rendercore/RenderTaskStream.h"

#include <gtest/gtest.h>

namespace visionassignmenttest
{
class AlwaysBlocked : public DravonSightLineTest
{
public:
    bool IsClear(const Vector&, const Vector&, bool*, Vector*) override { return false; }
};

// A region clipped by one occluder: more than the square's four segments.
void ClippedRegion(DravonVisionRegion& region, float eyeX)
{
    region.Reset(eyeX, 0.0f, 2.0f);
    region.Clip(DravonVisionSegment{eyeX + 1.0f, -0.5f, eyeX + 1.0f, 0.5f});
}

bool SameRegion(const DravonVisionRegion& a, const DravonVisionRegion& b)
{
    if (a.GetEyeX() != b.GetEyeX() || a.GetEyeZ() != b.GetEyeZ() || a.GetHalfSize() != b.GetHalfSize() ||
        a.GetBoundary().Size() != b.GetBoundary().Size())
        return false;
    for (i32 i = 0; i < a.GetBoundary().Size(); ++i)
    {
        const DravonVisionSegment& s = a.GetBoundary()[i];
        const DravonVisionSegment& t = b.GetBoundary()[i];
        if (s.x0 != t.x0 || s.z0 != t.z0 || s.x1 != t.x1 || s.z1 != t.z1)
            return false;
    }
    return true;
}

TEST(VisionRegionAssignment, ACopyTakesTheEyeSquareAndBoundaryAtTheSourcesLength)
{
    DravonVisionRegion source;
    ClippedRegion(source, 0.0f);
    ASSERT_GT(source.GetBoundary().Size(), 4);

    // A longer boundary shrinks to the source's; a shorter one grows to it.
    DravonVisionRegion longer;
    longer.Reset(5.0f, 5.0f, 1.0f);
    for (float x : {5.2f, 5.4f, 5.6f, 4.8f})
        longer.Clip(DravonVisionSegment{x, 4.0f, x, 6.0f});
    DravonVisionRegion empty;
    for (DravonVisionRegion* target : {&longer, &empty})
    {
        *target = source;
        EXPECT_TRUE(SameRegion(*target, source));
    }
    // The copy owns its segments.
    ClippedRegion(source, 9.0f);
    EXPECT_FALSE(SameRegion(empty, source));
    EXPECT_EQ(empty.GetEyeX(), 0.0f);

    DravonVisionRegion& alias = empty;
    empty = alias;
    EXPECT_EQ(empty.GetEyeX(), 0.0f);
    EXPECT_GT(empty.GetBoundary().Size(), 4);
}

TEST(FieldOfVisionAssignment, FlagsFollowTheSourceAndTheLineTestStaysTheDestinations)
{
    AlwaysBlocked blocked;
    DravonFieldOfVision target;
    target.SetLineTest(&blocked);
    DravonFieldOfVision source;
    source.Enable(true, true);

    target = source;
    EXPECT_TRUE(target.IsEnabled());
    EXPECT_TRUE(target.GetSecondFlag());
    EXPECT_FALSE(target.IsSightLineClear(Vector(0, 0, 0, 1), Vector(1, 0, 0, 1)));

    // Only the second flag differs: it moves, the enabled flag stays.
    DravonFieldOfVision enabledOnly;
    enabledOnly.Enable(true, false);
    target = enabledOnly;
    EXPECT_TRUE(target.IsEnabled());
    EXPECT_FALSE(target.GetSecondFlag());

    DravonFieldOfVision off;
    target = off;
    EXPECT_FALSE(target.IsEnabled());

    DravonFieldOfVision& alias = source;
    source = alias;
    EXPECT_TRUE(source.IsEnabled());
    EXPECT_TRUE(source.GetSecondFlag());
    target.SetLineTest(nullptr);
    RenderTaskStream::FlushTasks(true);
}
} // namespace visionassignmenttest
