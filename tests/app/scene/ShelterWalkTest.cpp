#include "support/BuiltDataFixture.h"
#include "support/SourcePaths.h"

#include "core/clock/GameTimer.h"
#include "scene/EntityManager.h"
#include "scene/animation/AnimationClocks.h"
#include "scene/entities/Entity.h"
#include "scene/loading/BinarySceneFormat.h"
#include "scene/spatial/VerySimpleCharacterController.h"
#include "scene/walkmap/WalkMap.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

// A character of the project's default scene walking over its walk map, which
// covers the side view's cross-section: down from the upper room to the store.

namespace
{
class ShelterWalk : public BuiltDataFixture
{
protected:
    void SetUp() override { BuildAndMount(testsupport::DataSourceDir()); }

    // Whether the packed tile or one of its eight neighbours is free.
    static bool TouchesAFreeTile(const WalkMap& map, u32 tile)
    {
        const int x = static_cast<int>(tile & 0xFFFF);
        const int y = static_cast<int>(tile >> 16);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (x + dx >= 0 && y + dy >= 0 &&
                    map.IsTileFree(static_cast<u32>(x + dx), static_cast<u32>(y + dy)))
                    return true;
        return false;
    }

    LogCapture m_log;
};
} // namespace

TEST_F(ShelterWalk, TheResidentClimbsDownTheLadderToTheGoalTileCentre)
{
    Manager.NewScene();
    ASSERT_TRUE(Manager.LoadBinaryScene("Shelter", "scenes", kSceneLoadGame, 0, kSceneFilterAll))
        << m_log.All();
    const WalkMap* map = Manager.GetWalkMap();
    ASSERT_NE(map, nullptr);
    Entity* resident = Manager.FindEntityByName("Resident");
    ASSERT_NE(resident, nullptr);

    GameTimer gameplay;
    GameTimer smoothGame;
    GameTimer smoothGameplay;
    ScopedAnimationClocks clocks(
        AnimationClockSet{nullptr, &gameplay, &smoothGame, &smoothGameplay, nullptr});

    // From the upper room, east of the guard post, down to the store's floor:
    // the straight line between them crosses the closed tiles between the
    // storeys, so the route has to go along the upper floor to the ladder,
    // down its column and back along the ground floor.
    const u32 startTile = map->GetTile(Vector(12.5f, 0.0f, 4.0f, 1.0f));
    const u32 goalTile = map->GetTile(Vector(8.5f, 0.0f, 0.0f, 1.0f));
    ASSERT_TRUE(map->IsTileFree(startTile & 0xFFFF, startTile >> 16));
    ASSERT_TRUE(map->IsTileFree(goalTile & 0xFFFF, goalTile >> 16));
    const Vector start = map->GetTileCentrePacked(startTile);
    const Vector goal = map->GetTileCentrePacked(goalTile);
    bool lineCrossesClosedTile = false;
    for (int i = 0; i <= 100; ++i)
    {
        const u32 tile = map->GetTile(start + (goal - start) * (static_cast<float>(i) / 100.0f));
        lineCrossesClosedTile = lineCrossesClosedTile || !map->IsTileFree(tile & 0xFFFF, tile >> 16);
    }
    ASSERT_TRUE(lineCrossesClosedTile);
    bool climbedTheLadder = false;

    VerySimpleCharacterController controller(resident);
    controller.SetPosition(start);
    controller.SetPathMovementVelocity(2.0f);
    controller.InitPathfinder();
    controller.MoveToPoint(goal);
    ASSERT_FALSE(controller.IsIdle()) << m_log.All();

    int frames = 0;
    for (; frames < 1000 && !controller.IsIdle(); ++frames)
    {
        gameplay.Tick(1.0f / 30.0f);
        smoothGame.Tick(1.0f / 30.0f);
        smoothGameplay.Tick(1.0f / 30.0f);
        controller.Tick();

        // The smoothed route rounds the corners of the one tile wide ways
        // (onto the ladder and off it) a little into the closed tiles beside
        // them, but never strays further: every frame's tile is free or
        // touches a free one.
        const Vector& at = resident->GetGlobalPosition();
        const u32 tile = map->GetTile(at);
        ASSERT_NE(tile, WalkMap::kNoTile) << "frame " << frames;
        ASSERT_TRUE(TouchesAFreeTile(*map, tile)) << "frame " << frames << " at " << at.x << ", " << at.z;
        climbedTheLadder = climbedTheLadder || (at.z > 1.0f && at.z < 3.0f && at.x > 13.0f);
    }
    ASSERT_TRUE(controller.IsIdle()) << "still walking after " << frames << " frames";

    const Vector& end = resident->GetGlobalPosition();
    EXPECT_NEAR(end.x, goal.x, 0.02f);
    EXPECT_NEAR(end.z, goal.z, 0.02f);
    EXPECT_EQ(map->GetTile(end), map->GetTile(goal));
    EXPECT_TRUE(climbedTheLadder) << "the route did not go down the ladder";
    EXPECT_FALSE(m_log.Contains("Cannot find path")) << m_log.All();
}
