// Where a point lies among the scene's floor areas: faces count, and on an
// edge two areas share the earlier one answers.
#include "game/shelter/DravonScene.h"
#include "scene/EntityManager.h"

#include <gtest/gtest.h>

#include <memory>

namespace floorlookupstest
{
// Here z is the height and y the depth, so a floor area is a rectangle in x and z with a fixed
// depth of -2 to 2.
BoundingBox4 LookupBox(float minX, float minZ, float maxX, float maxZ)
{
    BoundingBox4 box;
    box.min = Vector(minX, -2.0f, minZ, 1.0f);
    box.max = Vector(maxX, 2.0f, maxZ, 1.0f);
    return box;
}

// Adds its areas by hand, in a fixed order, without running the build. Their indices 0, 1 and 2
// are what the cases expect, so reordering the AddFloorArea calls changes the answers on shared
// edges.
class FloorAreaLookups : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(GetEntityManager().Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f),
                                            Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        DravonScene::DestroyRunning();
        Scene = std::make_unique<DravonScene>();
        // Two rooms side by side on the ground floor and one above.
        Scene->AddFloorArea(FloorArea(LookupBox(0.0f, 0.0f, 4.0f, 4.0f), 0));
        Scene->AddFloorArea(FloorArea(LookupBox(4.0f, 0.0f, 10.0f, 4.0f), 0));
        Scene->AddFloorArea(FloorArea(LookupBox(0.0f, 4.0f, 10.0f, 8.0f), 1));
    }
    void TearDown() override
    {
        // The scene is released while the entity manager is still open.
        Scene.reset();
        GetEntityManager().Close();
    }

    std::unique_ptr<DravonScene> Scene;
};

TEST_F(FloorAreaLookups, APointBelongsToTheFirstAreaWhoseBoxHoldsItFacesIncluded)
{
    struct Case
    {
        const char* what;
        Vector point;
        i32 expected;
    };
    // Points on a face count as inside: depth 2 is a hit and 2.01 a miss. At x 4, z 2 both ground
    // areas hold the point and index 0 wins; at x 10, z 6 the height is above the ground areas'
    // top of 4, so index 2 answers.
    const Case cases[] = {
        {"inside the first", Vector(1.0f, 0.0f, 1.0f, 1.0f), 0},
        {"inside the second", Vector(7.0f, 0.0f, 1.0f, 1.0f), 1},
        {"on the left face", Vector(0.0f, 0.0f, 1.0f, 1.0f), 0},
        {"on the shared wall: the earlier area", Vector(4.0f, 0.0f, 2.0f, 1.0f), 0},
        {"on the shared floor: the earlier area", Vector(2.0f, 0.0f, 4.0f, 1.0f), 0},
        {"on the right end", Vector(10.0f, 0.0f, 6.0f, 1.0f), 2},
        {"on the depth faces", Vector(7.0f, 2.0f, 1.0f, 1.0f), 1},
        {"in front of the building", Vector(7.0f, 2.01f, 1.0f, 1.0f), -1},
        {"beside the building", Vector(10.01f, 0.0f, 1.0f, 1.0f), -1},
        {"above the roof", Vector(5.0f, 0.0f, 8.5f, 1.0f), -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Scene->FindFloorAreaIndexAt(c.point), c.expected);
        const FloorArea* area = Scene->FindFloorAreaAt(c.point);
        if (c.expected < 0)
            EXPECT_EQ(area, nullptr);
        else
            EXPECT_EQ(area, &Scene->GetFloorAreas()[c.expected]);
    }
}

TEST_F(FloorAreaLookups, WithoutABuildThereAreNoLevelsAndEveryLevelLookUpAnswersSafely)
{
    // The three areas added by hand create no levels, so the level lookups have nothing to count,
    // return null for an area, and give level 0 even for a height of 100.
    EXPECT_EQ(Scene->GetLevelCount(), 0u);
    EXPECT_EQ(Scene->GetLevelFloorAreaCount(0), 0);
    EXPECT_EQ(Scene->GetLevelFloorArea(0, 0), nullptr);
    EXPECT_EQ(Scene->GetLevelIndexAt(Vector(0.0f, 0.0f, 100.0f, 1.0f)), 0);
}
} // namespace floorlookupstest
