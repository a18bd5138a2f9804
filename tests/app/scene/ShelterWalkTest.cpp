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

// A character of the project's default scene walking over its walk map.

namespace
{
class ShelterWalk : public BuiltDataFixture
{
protected:
    void SetUp() override { BuildAndMount(testsupport::DataSourceDir()); }

    LogCapture m_log;
};
} // namespace

TEST_F(ShelterWalk, TheResidentWalksAroundTheClosedRegionToTheGoalTileCentre)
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

    // From the north-east corner to the west side: the straight line between
    // them crosses the closed region (tiles 9-10 of rows 2-3), so the route
    // has to go around it.
    const Vector start = map->GetTileCentre(11, 1);
    const Vector goal = map->GetTileCentre(0, 4);
    bool lineCrossesClosedTile = false;
    for (int i = 0; i <= 100; ++i)
    {
        const u32 tile = map->GetTile(start + (goal - start) * (static_cast<float>(i) / 100.0f));
        lineCrossesClosedTile = lineCrossesClosedTile || !map->IsTileFree(tile & 0xFFFF, tile >> 16);
    }
    ASSERT_TRUE(lineCrossesClosedTile);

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

        const Vector& at = resident->GetGlobalPosition();
        const u32 tile = map->GetTile(at);
        ASSERT_NE(tile, WalkMap::kNoTile) << "frame " << frames;
        ASSERT_TRUE(map->IsTileFree(tile & 0xFFFF, tile >> 16))
            << "frame " << frames << " at " << at.x << ", " << at.z;
    }
    ASSERT_TRUE(controller.IsIdle()) << "still walking after " << frames << " frames";

    const Vector& end = resident->GetGlobalPosition();
    EXPECT_NEAR(end.x, goal.x, 0.02f);
    EXPECT_NEAR(end.z, goal.z, 0.02f);
    EXPECT_EQ(map->GetTile(end), map->GetTile(goal));
    EXPECT_FALSE(m_log.Contains("Cannot find path")) << m_log.All();
}
