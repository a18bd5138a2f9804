/*
 * Starts a controller on a route over an open walk map, interrupts it with a direct operation and
 * checks that it goes idle and stays where that operation left it. The grid, map and timers are
 * locals that the controller reaches through the installed services and clocks, so these are set
 * up before the entity is created.
 */
#include "core/clock/GameTimer.h"
#include "scene/animation/AnimationClocks.h"
#include "scene/entities/Entity.h"
#include "scene/spatial/AsciiWalkMap.h"
#include "scene/spatial/GridTestScene.h"
#include "scene/spatial/VerySimpleCharacterController.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
class OpenMapServices : public gridtest::GridServices
{
public:
    OpenMapServices(EntityGrid& grid, WalkMap& map) : GridServices(grid), m_map(map) {}
    WalkMap* GetSceneWalkMap() override { return &m_map; }

private:
    WalkMap& m_map;
};
} // namespace

// Direct movement takes over from a route: every direct operation, even a
// move at zero velocity, leaves the controller idle.
TEST(ControllerDirectMovement, EndsRouteFollowing)
{
    EntityGrid grid;
    grid.Rebuild(BoundingBox4{Vector(0, -10, 0, 1), Vector(100, 10, 100, 1)}, 10.0f);
    WalkMap map;
    walkmaptest::LoadOpenWalkMap(map, 20, 20);
    OpenMapServices services(grid, map);
    EntityServices::Install(&services);
    GameTimer gameplay;
    GameTimer smoothGame;
    GameTimer smoothGameplay;
    ScopedAnimationClocks clocks(
        AnimationClockSet{nullptr, &gameplay, &smoothGame, &smoothGameplay, nullptr});

    Entity* entity = new Entity();
    {
        // The inner block ends the controller's life before its entity is deleted.
        VerySimpleCharacterController controller(entity);
        controller.InitPathfinder();
        struct Case
        {
            const char* what;
            std::function<void()> operation;
            Vector expectedCentre; // (0, 0, 0, 0): where the route had got to
        };
        const Case cases[] = {
            {"a move at zero velocity", [&] { controller.Move(Vector(0, 0, 0, 0)); }, Vector(0, 0, 0, 0)},
            {"SetPosition", [&] { controller.SetPosition(Vector(4, 0, 3, 1)); }, Vector(4, 0.25f, 3, 1)},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.what);
            // Also puts the controller back at the same start for the second case.
            controller.SetPosition(Vector(2, 0, 2, 1));
            controller.MoveToPoint(Vector(15, 0, 15, 1));
            // The early frames are needed to plan the route and get under way; the two assertions
            // after the loop make sure that there is a walk to interrupt.
            for (int frame = 0; frame < 5; ++frame)
            {
                gameplay.Tick(0.1f);
                smoothGame.Tick(0.1f);
                smoothGameplay.Tick(0.1f);
                controller.Tick();
            }
            ASSERT_FALSE(controller.IsIdle());
            const Vector reached = controller.GetPosition();
            ASSERT_NE(reached, Vector(2, 0.25f, 2, 1)) << "the route was being walked";

            c.operation();
            EXPECT_TRUE(controller.IsIdle());
            controller.Tick();
            // A w of 0 cannot be a real position, so it marks the case that expects the place
            // reached before the operation. The comparison is exact: a move at zero velocity may
            // not shift the sphere at all.
            const Vector expected = c.expectedCentre.w == 0.0f ? reached : c.expectedCentre;
            EXPECT_EQ(controller.GetPosition(), expected) << "no further route steps";
        }
    }
    ::RemoveFromGrid(grid, *entity);
    delete entity;
    // The services object is a local, so the global pointer to it is cleared before it goes out of
    // scope, and only after the entity is gone.
    EntityServices::Install(nullptr);
}
