/*
 * Drives a controller frame by frame over small text-drawn walk maps and checks planning, walking,
 * reachability tests and the ways a route can end. A request only starts a search; the next Tick
 * completes it on these maps and later Ticks walk the path. Frame therefore advances the timers
 * first and then ticks the controller, while TickClocks alone lets time pass unseen by it. The
 * fixture installs global services, clocks and, on demand, a config, and its destructor undoes
 * this in an order that keeps the objects alive while they are used.
 */
#include "scene/spatial/VerySimpleCharacterController.h"

#include "core/clock/GameTimer.h"
#include "filesystem/checksum/LittleEndian.h"
#include "reflection/config/EngineConfig.h"
#include "renderer/PathDebugGeometry.h"
#include "scene/animation/AnimationClocks.h"
#include "scene/entities/Entity.h"
#include "scene/spatial/GridTestScene.h"
#include "scene/walkmap/WalkMap.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// Walking a controller along routes planned over a hand-built walk map.

namespace
{
// At the default speed of 1 unit per second one frame walks 0.1 units.
constexpr float kFrame = 0.1f;

// Grid services that also answer the scene's walk map.
class WalkMapServices : public gridtest::GridServices
{
public:
    WalkMapServices(EntityGrid& grid, WalkMap& map) : GridServices(grid), m_map(&map) {}
    WalkMap* GetSceneWalkMap() override { return m_map; }
    // A scene change: the scene answers another map from now on.
    void ReplaceWalkMap(WalkMap* map) { m_map = map; }

private:
    // A pointer and not a reference, so that a test can exchange the map while a search is
    // pending.
    WalkMap* m_map;
};

// Rows run along world Z, one character per tile along X: '.' walkable, '#'
// closed. Tiles are 1 unit wide with tile (0, 0) centred on (0.5, 0, 0.5), so
// tile (x, y) covers [x, x + 1] x [y, y + 1].
void BuildMap(WalkMap& map, const std::vector<std::string>& rows)
{
    std::vector<u8> block;
    AppendLE32(block, WalkMap::kBlockMagic);
    AppendLE32(block, WalkMap::kBlockVersion);
    // The width is taken from the first row, so the other rows must be equally long.
    AppendLE32(block, static_cast<u32>(rows[0].size()));
    AppendLE32(block, static_cast<u32>(rows.size()));
    // The centre of tile (0, 0) as x, y, z, followed by the tile size on both axes.
    for (float value : {0.5f, 0.0f, 0.5f, 1.0f, 1.0f})
        AppendLEFloat(block, value);
    for (const std::string& row : rows)
        for (char tile : row)
            block.push_back(tile == '.' ? WalkMap::kWalkable : 0);
    // The whole block must be consumed: for the 10 by 8 map that is 16 bytes of integers, 20 of
    // floats and 80 tiles, 116 in all.
    ASSERT_EQ(map.ReadBlock(block.data(), block.size(), true), block.size());
}

Vector FollowTileCentre(float x, float z)
{
    return Vector(x + 0.5f, 0.0f, z + 0.5f, 1.0f);
}

class ControllerPathFollowing : public ::testing::Test
{
protected:
    ControllerPathFollowing()
        : m_services(m_grid, m_map),
          m_clocks(AnimationClockSet{nullptr, &m_gameplay, &m_smoothGame, &m_smoothGameplay, nullptr})
    {
        m_grid.Rebuild(BoundingBox4{Vector(0.0f, -10.0f, 0.0f, 1.0f), Vector(100.0f, 10.0f, 100.0f, 1.0f)},
                       10.0f);
        // Comes before the entity is created, so that the entity finds the grid and the map from
        // the start.
        EntityServices::Install(&m_services);
        m_previousConfig = CoreConfig::GetCoreConfig();
        // The debug path is global and could still hold the route of an earlier test.
        PathDebugGeometry::ClearPath();
        BuildMap(m_map, {
                            "..........",
                            "..........",
                            "..........",
                            "..........",
                            "..........",
                            "..........",
                            "..........",
                            "..........",
                        });
        m_entity = new Entity();
        // No radius is passed, and the default turns out as 0.25: the smoothing test finds the
        // path starting at that height.
        m_controller = std::make_unique<VerySimpleCharacterController>(m_entity);
        m_controller->SetPosition(FollowTileCentre(1, 1));
    }
    ~ControllerPathFollowing() override
    {
        // The controller goes before the entity it refers to, and the entity leaves the grid
        // before it is deleted.
        m_controller.reset();
        ::RemoveFromGrid(m_grid, *m_entity);
        delete m_entity;
        PathDebugGeometry::ClearPath();
        // The global config may point at m_config, a member that dies with this fixture, so the
        // previous one is put back here.
        CoreConfig::SetCoreConfig(m_previousConfig);
        EntityServices::Install(nullptr);
    }

    // One frame on every timer, without the controller.
    void TickClocks(float seconds = kFrame)
    {
        m_gameplay.Tick(seconds);
        m_smoothGame.Tick(seconds);
        m_smoothGameplay.Tick(seconds);
    }
    void Frame()
    {
        TickClocks();
        m_controller->Tick();
    }
    // Frames until the controller is idle; false when it never gets there.
    bool RunUntilIdle(int maxFrames = 500)
    {
        // The idle check comes first, so a controller that is already idle gets no frame. The
        // limit of 500 frames is 50 seconds, enough for 50 units at the default speed, and keeps a
        // route that never ends from hanging the test.
        for (int i = 0; i < maxFrames && !m_controller->IsIdle(); ++i)
            Frame();
        return m_controller->IsIdle();
    }
    // The entity's position, one radius below the sphere centre that the controller itself
    // reports.
    Vector Standing() const { return m_entity->GetGlobalPosition(); }
    void EnablePathDebug(bool on)
    {
        m_config.m_renderPathfinderDebug = on;
        CoreConfig::SetCoreConfig(&m_config);
    }

    // Members are built in this order and destroyed in reverse: the services refer to the grid and
    // the map, and the clocks to the three timers, so those must be declared first.
    EntityGrid m_grid;
    WalkMap m_map;
    WalkMapServices m_services;
    GameTimer m_gameplay;
    GameTimer m_smoothGame;
    GameTimer m_smoothGameplay;
    ScopedAnimationClocks m_clocks;
    EngineConfig m_config;
    CoreConfig* m_previousConfig = nullptr;
    Entity* m_entity = nullptr;
    std::unique_ptr<VerySimpleCharacterController> m_controller;
    LogCapture m_log;
};
} // namespace

TEST_F(ControllerPathFollowing, RequestsBeforeInitPathfinderDoNothing)
{
    m_controller->MoveToPoint(FollowTileCentre(6, 1));
    m_controller->TestReachability(FollowTileCentre(6, 1));
    EXPECT_TRUE(m_controller->IsIdle());
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_TRUE(m_controller->IsIdle());
    EXPECT_FALSE(m_controller->GetReachabilityTestResult());
    EXPECT_FLOAT_EQ(Standing().x, 1.5f);
    // The requests are dropped silently, without even a log line.
    EXPECT_TRUE(m_log.Lines().empty()) << m_log.All();
}

TEST_F(ControllerPathFollowing, WalksAStraightRouteFacingItsWayAndEndsOnTheGoalCentre)
{
    m_controller->InitPathfinder();
    m_controller->MoveToPoint(FollowTileCentre(6, 1));
    EXPECT_EQ(m_controller->GetPathState(), VerySimpleCharacterController::kPathPlanning);

    // This frame finishes the search and does not walk yet. The two frames further down add 0.1
    // each, which takes x from 1.5 to 1.7.
    Frame();
    ASSERT_EQ(m_controller->GetPathState(), VerySimpleCharacterController::kPathFollowing);
    // The planning start, then one point per tile; smoothing keeps a straight
    // route straight.
    ASSERT_EQ(m_controller->GetPath().Size(), 6);
    for (const TilePathPoint& point : m_controller->GetPath())
        EXPECT_NEAR(point.z, 1.5f, 1e-5f);

    Frame();
    Frame();
    EXPECT_NEAR(Standing().x, 1.7f, 1e-4f) << "1 unit per second";
    EXPECT_NEAR(m_controller->GetLastPathSegmentDirection().x, 1.0f, 1e-5f);
    EXPECT_NEAR(m_entity->GetGlobalRotation().y, 90.0f, 1e-3f) << "facing +X";
    EXPECT_TRUE(m_controller->HasBeenFollowingPathRecently());

    ASSERT_TRUE(RunUntilIdle());
    EXPECT_NEAR(Standing().x, 6.5f, 0.011f);
    EXPECT_NEAR(Standing().z, 1.5f, 1e-4f);
    EXPECT_NEAR(Standing().y, 0.0f, 1e-4f) << "no ground: raise and settle cancel";
    EXPECT_EQ(m_controller->GetPath().Size(), 0);
    EXPECT_FLOAT_EQ(m_controller->GetLastPathSegmentDirection().LengthSquared3(), 0.0f);

    // Half a second lies beyond the default window for recent progress but within the window of
    // one second asked for afterwards.
    TickClocks(0.5f);
    EXPECT_FALSE(m_controller->HasBeenFollowingPathRecently());
    EXPECT_TRUE(m_controller->HasBeenFollowingPathRecently(1.0f));
}

TEST_F(ControllerPathFollowing, ATargetOnItsOwnTileGivesAOnePointPathThatEndsAtOnce)
{
    m_controller->InitPathfinder();
    // Inside tile (1, 1), where the controller already stands, but off its centre: the path holds
    // only the start, so the controller does not move to x = 1.7.
    m_controller->MoveToPoint(Vector(1.7f, 0.0f, 1.4f, 1.0f));
    Frame();
    ASSERT_EQ(m_controller->GetPathState(), VerySimpleCharacterController::kPathFollowing);
    ASSERT_EQ(m_controller->GetPath().Size(), 1);
    EXPECT_FLOAT_EQ(m_controller->GetPath()[0].x, 1.5f) << "the planning start";

    Frame();
    EXPECT_TRUE(m_controller->IsIdle());
    EXPECT_FLOAT_EQ(Standing().x, 1.5f);
    EXPECT_FLOAT_EQ(Standing().z, 1.5f);
}

TEST_F(ControllerPathFollowing, SmoothingRoundsACornerAndKeepsTheEnds)
{
    // A wall from the top edge down to row 5 in column 4: the route from
    // (1, 6) to (7, 6) climbs around its lower end.
    BuildMap(m_map, {
                        "....#.....",
                        "....#.....",
                        "....#.....",
                        "....#.....",
                        "....#.....",
                        "....#.....",
                        "..........",
                        "..........",
                    });
    // From tile (1, 2), left of the wall, to tile (7, 2) on its right. Column 4 is closed in rows
    // 0 to 5, so the route has to pass through row 6 or 7.
    m_controller->SetPosition(FollowTileCentre(1, 2));
    m_controller->InitPathfinder();
    m_controller->TestReachability(FollowTileCentre(7, 2));
    ASSERT_TRUE(RunUntilIdle());
    ASSERT_TRUE(m_controller->GetReachabilityTestResult());

    // A tested path stays available once the controller is idle, whereas a walked one is emptied
    // on arrival.
    const Dynarray<TilePathPoint>& path = m_controller->GetPath();
    ASSERT_GT(path.Size(), 4);
    // Planned from the sphere centre, which stands a radius above the entity.
    EXPECT_FLOAT_EQ(path[0].y, 0.25f);
    EXPECT_FLOAT_EQ(path[0].x, 1.5f);
    EXPECT_FLOAT_EQ(path[path.Size() - 1].x, 7.5f);
    EXPECT_FLOAT_EQ(path[path.Size() - 1].z, 2.5f);
    EXPECT_FLOAT_EQ(m_controller->GetReachablePoint().x, 7.5f);
    EXPECT_FLOAT_EQ(m_controller->GetReachablePoint().w, 1.0f);
    // The deepest point of the detour is a tile centre before smoothing
    // (z = 6.5); averaging with the points before and after lifts it.
    float deepest = 0.0f;
    // Rows run along +Z, so the lowest row on the map is the largest z.
    for (const TilePathPoint& point : path)
        deepest = std::max(deepest, point.z);
    EXPECT_LT(deepest, 6.5f - 0.1f);
    EXPECT_GT(deepest, 5.0f) << "still below the end of the wall";
}

TEST_F(ControllerPathFollowing, FollowsExactlyTheTestedRouteAfterAReachabilityTest)
{
    m_controller->InitPathfinder();
    m_controller->TestReachability(FollowTileCentre(5, 4));
    EXPECT_EQ(m_controller->GetPathState(), VerySimpleCharacterController::kPathTestingReachability);
    ASSERT_TRUE(RunUntilIdle());
    ASSERT_TRUE(m_controller->GetReachabilityTestResult());
    // A copy, because GetPath refers to the controller's own list, which following may change and
    // finally empties.
    std::vector<Vector> tested;
    for (const TilePathPoint& point : m_controller->GetPath())
        tested.push_back(Vector(point.x, point.y, point.z, 1.0f));
    EXPECT_FLOAT_EQ(Standing().x, 1.5f) << "testing does not move";

    m_controller->MoveToLastReachablePoint();
    // It goes straight to following with no planning state in between, so the stored route is used
    // and not searched again.
    EXPECT_EQ(m_controller->GetPathState(), VerySimpleCharacterController::kPathFollowing);
    EXPECT_FALSE(m_controller->GetReachabilityTestResult()) << "cleared by the call";
    ASSERT_EQ(m_controller->GetPath().Size(), static_cast<i32>(tested.size()));
    for (size_t i = 0; i < tested.size(); ++i)
        EXPECT_FLOAT_EQ(m_controller->GetPath()[static_cast<i32>(i)].x, tested[i].x) << i;

    ASSERT_TRUE(RunUntilIdle());
    EXPECT_NEAR(Standing().x, 5.5f, 0.011f);
    EXPECT_NEAR(Standing().z, 4.5f, 0.011f);

    // A second call has no result to follow.
    m_controller->MoveToLastReachablePoint();
    EXPECT_TRUE(m_controller->IsIdle());
}

TEST_F(ControllerPathFollowing, AFailedReachabilityTestAnswersFalse)
{
    m_controller->InitPathfinder();
    // A successful test comes first, so that the later false must come from the failed request and
    // not from the initial value.
    m_controller->TestReachability(FollowTileCentre(4, 4));
    ASSERT_TRUE(RunUntilIdle());
    ASSERT_TRUE(m_controller->GetReachabilityTestResult());

    // Far outside the 10 by 8 map, so the request fails at once, without a frame in between.
    m_controller->TestReachability(Vector(500.0f, 0.0f, 500.0f, 1.0f));
    EXPECT_TRUE(m_controller->IsIdle());
    EXPECT_FALSE(m_controller->GetReachabilityTestResult());
    EXPECT_TRUE(m_log.Contains("Destination tile cannot be found")) << m_log.All();
}

TEST_F(ControllerPathFollowing, APausedGameplayTimerHoldsTheControllerButKeepsItsProgressFresh)
{
    m_controller->InitPathfinder();
    m_controller->MoveToPoint(FollowTileCentre(6, 1));
    for (int i = 0; i < 3; ++i)
        Frame();
    const float before = Standing().x;

    // Only the gameplay timer stops; the two smooth timers go on. Ten frames make a full second,
    // longer than the 0.5 seconds that count as stale without Tick, so ticking while paused has to
    // renew the progress time.
    m_gameplay.Pause(true);
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_FLOAT_EQ(Standing().x, before);
    EXPECT_EQ(m_controller->GetPathState(), VerySimpleCharacterController::kPathFollowing);
    EXPECT_TRUE(m_controller->HasBeenFollowingPathRecently()) << "a second of pause";

    m_gameplay.Pause(false);
    Frame();
    // A single normal step: the paused second is not caught up.
    EXPECT_NEAR(Standing().x, before + 0.1f, 1e-4f);
}

TEST_F(ControllerPathFollowing, AtVelocityZeroItFollowsWithoutMoving)
{
    m_controller->SetPathMovementVelocity(0.0f);
    m_controller->InitPathfinder();
    m_controller->MoveToPoint(FollowTileCentre(6, 1));
    for (int i = 0; i < 20; ++i)
        Frame();
    // Standing still is not taken for arrival or failure, so the route stays active for all twenty
    // frames.
    EXPECT_EQ(m_controller->GetPathState(), VerySimpleCharacterController::kPathFollowing);
    EXPECT_FLOAT_EQ(Standing().x, 1.5f);
    EXPECT_FLOAT_EQ(Standing().z, 1.5f);
}

TEST_F(ControllerPathFollowing, ReplanningWalksTheOldRouteOnlyWhileProgressIsRecent)
{
    struct Case
    {
        float idleSeconds; // time without Tick before the new request
        bool walksOldRoute;
    };
    for (const Case& c : {Case{0.1f, true}, Case{0.5f, false}})
    {
        // Ends whatever the previous case left and returns to the common start.
        m_controller->SetPosition(FollowTileCentre(1, 1));
        m_controller->InitPathfinder();
        m_controller->MoveToPoint(FollowTileCentre(6, 1));
        for (int i = 0; i < 3; ++i)
            Frame();
        const float before = Standing().x;
        // Time passes without the controller's Tick, so its last progress grows older by this much
        // before the new request.
        TickClocks(c.idleSeconds);

        m_controller->MoveToPoint(FollowTileCentre(1, 6));
        EXPECT_EQ(m_controller->GetPathState(), VerySimpleCharacterController::kPathPlanning);
        Frame();
        // The old route runs along X and the new one along Z, so a step in x during the planning
        // frame can only come from the old route. After 0.1 seconds of idling it is still walked;
        // after 0.5 it is not.
        EXPECT_NEAR(Standing().x, c.walksOldRoute ? before + 0.1f : before, 1e-4f) << c.idleSeconds;
        EXPECT_EQ(m_controller->GetPathState(), VerySimpleCharacterController::kPathFollowing);

        ASSERT_TRUE(RunUntilIdle());
        EXPECT_NEAR(Standing().z, 6.5f, 0.011f) << "the new route";
    }
}

TEST_F(ControllerPathFollowing, AFailedRequestStopsARunningRoute)
{
    m_controller->InitPathfinder();
    m_controller->MoveToPoint(FollowTileCentre(6, 1));
    Frame();
    Frame();
    ASSERT_EQ(m_controller->GetPathState(), VerySimpleCharacterController::kPathFollowing);

    // The new target replaces the running route even though it cannot be planned: the controller
    // stops where it is and does not walk on to the old goal.
    m_controller->MoveToPoint(Vector(500.0f, 0.0f, 500.0f, 1.0f));
    EXPECT_TRUE(m_log.Contains("Cannot find path. Destination tile cannot be found")) << m_log.All();
    EXPECT_TRUE(m_controller->IsIdle());
    EXPECT_EQ(m_controller->GetPath().Size(), 0);
    const float stopped = Standing().x;
    Frame();
    EXPECT_FLOAT_EQ(Standing().x, stopped);

    // From idle a failed request changes nothing.
    m_controller->MoveToPoint(Vector(-50.0f, 0.0f, 1.5f, 1.0f));
    EXPECT_TRUE(m_controller->IsIdle());
}

TEST_F(ControllerPathFollowing, AnUnreachableTargetIsApproachedAsCloseAsTheMapAllows)
{
    BuildMap(m_map, {
                        "......#...",
                        "......#...",
                        "......#...",
                        "......#...",
                        "......#...",
                    });
    m_controller->InitPathfinder();
    // Tile (8, 2) is walkable, but column 6 is closed in every row. The route ends in tile (5, 2),
    // the closest one on this side, whose centre is (5.5, 2.5).
    m_controller->MoveToPoint(FollowTileCentre(8, 2));
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_NEAR(Standing().x, 5.5f, 0.011f);
    EXPECT_NEAR(Standing().z, 2.5f, 0.011f);
}

TEST_F(ControllerPathFollowing, ThePlannedRouteIsShownOnlyWhenTheDebugSwitchIsOn)
{
    m_controller->InitPathfinder();

    // Installs the fixture's config with the switch off, so the first half does not depend on the
    // config that was active before.
    EnablePathDebug(false);
    m_controller->MoveToPoint(FollowTileCentre(4, 3));
    Frame();
    EXPECT_EQ(PathDebugGeometry::GetPath().Size(), 0);
    ASSERT_TRUE(RunUntilIdle());

    EnablePathDebug(true);
    m_controller->MoveToPoint(FollowTileCentre(1, 1));
    Frame();
    const Dynarray<TilePathPoint>& path = m_controller->GetPath();
    // Both names refer to live lists and are compared at once, before arrival empties them.
    const Dynarray<Vector>& shown = PathDebugGeometry::GetPath();
    ASSERT_GT(path.Size(), 1);
    ASSERT_EQ(shown.Size(), path.Size());
    for (i32 i = 0; i < path.Size(); ++i)
    {
        EXPECT_FLOAT_EQ(shown[i].x, path[i].x) << i;
        EXPECT_FLOAT_EQ(shown[i].z, path[i].z) << i;
    }

    // Reaching the end clears it.
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(PathDebugGeometry::GetPath().Size(), 0);

    // So does Stop.
    m_controller->MoveToPoint(FollowTileCentre(6, 6));
    Frame();
    ASSERT_GT(PathDebugGeometry::GetPath().Size(), 0);
    // Stopped in mid-route, so the clearing comes from Stop and not from arrival.
    m_controller->Stop();
    EXPECT_TRUE(m_controller->IsIdle());
    EXPECT_EQ(PathDebugGeometry::GetPath().Size(), 0);
}

TEST_F(ControllerPathFollowing, ASearchOverAWalkMapTheSceneReplacedIsDropped)
{
    m_controller->InitPathfinder();
    // An empty map is enough, since only the change of the scene's map matters here.
    WalkMap next;
    for (bool reachability : {false, true})
    {
        // Puts the original map back for the second round, as the first one ended with the other.
        m_services.ReplaceWalkMap(&m_map);
        if (reachability)
            m_controller->TestReachability(FollowTileCentre(6, 1));
        else
            m_controller->MoveToPoint(FollowTileCentre(6, 1));
        ASSERT_FALSE(m_controller->IsIdle());
        // Exchanged after the request and before the first Tick, while the search is still pending
        // on the old map. The next Tick must drop it without moving or reporting the goal as
        // reachable.
        m_services.ReplaceWalkMap(&next);
        Frame();
        EXPECT_TRUE(m_controller->IsIdle()) << reachability;
        EXPECT_FALSE(m_controller->GetReachabilityTestResult());
        EXPECT_FLOAT_EQ(Standing().x, 1.5f);
    }
}
