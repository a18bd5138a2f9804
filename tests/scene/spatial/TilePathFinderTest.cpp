#include "scene/spatial/TilePathFinder.h"
#include "scene/spatial/AsciiWalkMap.h"
#include "scene/walkmap/WalkMap.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <queue>
#include <string>
#include <vector>

using walkmaptest::LoadAsciiWalkMap;
using walkmaptest::LoadOpenWalkMap;
using walkmaptest::PackTile;

namespace
{
constexpr u32 kSlice = 2048;
constexpr float kDiagonal = 1.4142099f;

Vector PathTileCentre(u32 x, u32 y, float tileSize = 1.0f)
{
    return Vector{static_cast<float>(x) * tileSize, 0.0f, static_cast<float>(y) * tileSize, 1.0f};
}

// Runs a begun search to its end in slices of `slice` + 1 expansions and
// answers how many calls it took (0 when it did not end within `maxCalls`).
int RunToEnd(TilePathFinder& finder, u32 slice = kSlice, int maxCalls = 100000)
{
    for (int calls = 1; calls <= maxCalls; ++calls)
    {
        if (!finder.Run(slice))
            return calls;
    }
    return 0;
}

std::vector<TilePathPoint> Plan(TilePathFinder& finder, WalkMap& map, const Vector& from, const Vector& to,
                                u32 options = 0, float costLimit = 1.0e6f)
{
    std::vector<TilePathPoint> points;
    if (!finder.Begin(&map, from, to, options, costLimit))
        return points;
    EXPECT_NE(0, RunToEnd(finder));
    Dynarray<TilePathPoint> path;
    if (finder.BuildPath(path))
        points.assign(path.begin(), path.end());
    return points;
}

u32 TileOf(const TilePathPoint& point)
{
    return point.tile;
}

// Every step of the route moves to one of the eight neighbours onto a free
// tile, and every tile point stands on its tile's centre. Answers the cost
// the search charged for it (tile size per straight step, the diagonal
// weight per diagonal one).
float CheckRouteAndCost(const WalkMap& map, const std::vector<TilePathPoint>& points)
{
    float cost = 0.0f;
    for (size_t i = 1; i < points.size(); ++i)
    {
        const u32 a = TileOf(points[i - 1]);
        const u32 b = TileOf(points[i]);
        const int dx = static_cast<int>(b & 0xFFFF) - static_cast<int>(a & 0xFFFF);
        const int dy = static_cast<int>(b >> 16) - static_cast<int>(a >> 16);
        EXPECT_TRUE(std::abs(dx) <= 1 && std::abs(dy) <= 1 && (dx != 0 || dy != 0)) << "step " << i;
        EXPECT_TRUE(map.IsTileFree(b & 0xFFFF, b >> 16)) << "step " << i;
        const Vector centre = map.GetTileCentrePacked(b);
        EXPECT_EQ(centre.x, points[i].x);
        EXPECT_EQ(centre.z, points[i].z);
        cost += map.GetTileSize() * (dx != 0 && dy != 0 ? kDiagonal : 1.0f);
    }
    return cost;
}

// The cheapest cost between two free tiles by uniform-cost search with the
// same step costs, to check the routes are shortest.
float CheapestCost(const WalkMap& map, u32 from, u32 to)
{
    const u32 width = map.GetWidth();
    std::vector<float> best(static_cast<size_t>(width) * map.GetHeight(), 1.0e30f);
    using Entry = std::pair<float, u32>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    best[(from >> 16) * width + (from & 0xFFFF)] = 0.0f;
    open.push({0.0f, from});
    while (!open.empty())
    {
        const auto [g, tile] = open.top();
        open.pop();
        if (tile == to)
            return g;
        const int x = static_cast<int>(tile & 0xFFFF);
        const int y = static_cast<int>(tile >> 16);
        if (g > best[static_cast<size_t>(y) * width + x])
            continue;
        for (int dy = -1; dy <= 1; ++dy)
        {
            for (int dx = -1; dx <= 1; ++dx)
            {
                if ((dx == 0 && dy == 0) ||
                    !map.IsTileFree(static_cast<u32>(x + dx), static_cast<u32>(y + dy)))
                    continue;
                const float cost = g + map.GetTileSize() * (dx != 0 && dy != 0 ? kDiagonal : 1.0f);
                float& slot = best[static_cast<size_t>(y + dy) * width + (x + dx)];
                if (cost < slot)
                {
                    slot = cost;
                    open.push({cost, PackTile(static_cast<u32>(x + dx), static_cast<u32>(y + dy))});
                }
            }
        }
    }
    return -1.0f;
}
} // namespace

TEST(TilePathFinder, FreeDestinationRouteIsShortestAndEndsOnItsCentre)
{
    // Size 2 with an origin off zero, so tile and world units differ.
    WalkMap map;
    LoadAsciiWalkMap(map,
                     {
                         "..........",
                         "..#####...",
                         "......#...",
                         "..###.#.#.",
                         "......#...",
                         "..........",
                     },
                     2.0f, Vector{-3.0f, 1.0f, 5.0f, 1.0f});
    const Vector source{-2.6f, 1.0f, 5.3f, 1.0f};       // on tile (0, 0)
    const Vector destination{12.4f, 1.0f, 12.6f, 1.0f}; // on tile (8, 4), off its centre
    TilePathFinder finder;
    const std::vector<TilePathPoint> points = Plan(finder, map, source, destination);
    ASSERT_GE(points.size(), 2u);

    EXPECT_EQ(source.x, points.front().x);
    EXPECT_EQ(source.z, points.front().z);
    EXPECT_EQ(PackTile(0, 0), points.front().tile);
    EXPECT_EQ(PackTile(8, 4), points.back().tile);
    EXPECT_EQ(PackTile(8, 4), finder.GetGoalTile());
    EXPECT_NEAR(CheapestCost(map, PackTile(0, 0), PackTile(8, 4)), CheckRouteAndCost(map, points), 1.0e-3f);
}

TEST(TilePathFinder, SourceAndDestinationOnOneTileGiveTheSourcePointAlone)
{
    WalkMap map;
    LoadOpenWalkMap(map, 4, 4);
    TilePathFinder finder;
    const Vector source{1.2f, 0.5f, 1.1f, 1.0f};
    const std::vector<TilePathPoint> points = Plan(finder, map, source, Vector{0.8f, 0.0f, 0.9f, 1.0f});
    ASSERT_EQ(1u, points.size());
    EXPECT_EQ(source.x, points[0].x);
    EXPECT_EQ(source.y, points[0].y);
    EXPECT_EQ(PackTile(1, 1), points[0].tile);
}

// Slices change when the search ends, not what it finds.
TEST(TilePathFinder, SlicesOfNPlusOneExpansionsFindTheSameRoute)
{
    WalkMap map;
    LoadAsciiWalkMap(map, {
                              "............",
                              ".#########..",
                              ".........#..",
                              "########.#..",
                              "............",
                          });
    const Vector from = PathTileCentre(0, 2);
    const Vector to = PathTileCentre(0, 4);

    TilePathFinder whole;
    const std::vector<TilePathPoint> expected = Plan(whole, map, from, to);
    ASSERT_FALSE(expected.empty());

    TilePathFinder firstStep;
    ASSERT_TRUE(firstStep.Begin(&map, from, to, 0, 1.0e6f));
    EXPECT_TRUE(firstStep.Run(0));
    // One expansion: the start's two free neighbours pushed after it.
    EXPECT_EQ(1u + 2u, firstStep.GetPushCount());

    for (const u32 slice : {0u, 1u, 7u})
    {
        TilePathFinder finder;
        ASSERT_TRUE(finder.Begin(&map, from, to, 0, 1.0e6f));
        EXPECT_GT(RunToEnd(finder, slice), 1) << slice;
        Dynarray<TilePathPoint> path;
        ASSERT_TRUE(finder.BuildPath(path));
        ASSERT_EQ(static_cast<i32>(expected.size()), path.Size()) << slice;
        for (i32 i = 0; i < path.Size(); ++i)
            EXPECT_EQ(expected[static_cast<size_t>(i)].tile, path[i].tile) << slice << " point " << i;
        EXPECT_FALSE(finder.Run(kSlice)) << "a finished search stays finished";
    }
}

// The free tiles around the obstacle holding the destination become goals;
// the first one reached hands the goal to the one nearest the destination
// among those connected to it.
TEST(TilePathFinder, BlockedDestinationAimsAtNearestBorderingTile)
{
    WalkMap map;
    LoadAsciiWalkMap(map, {
                              "...........",
                              "...........",
                              "...........",
                              "....###....",
                              "....###....",
                              "....###....",
                              "...........",
                              "...........",
                              "...........",
                          });
    // Inside the obstacle, near its east side: tile (7, 4) borders it there.
    const Vector destination{6.3f, 0.0f, 4.1f, 1.0f};
    TilePathFinder finder;
    ASSERT_TRUE(finder.Begin(&map, PathTileCentre(0, 4), destination, 0, 1.0e6f));
    // Every obstacle tile was visited by the flood; every free tile of the
    // ring around it (and only those) is a goal.
    for (u32 y = 0; y < 9; ++y)
    {
        for (u32 x = 0; x < 11; ++x)
        {
            const bool obstacle = x >= 4 && x <= 6 && y >= 3 && y <= 5;
            const bool ring = !obstacle && x >= 3 && x <= 7 && y >= 2 && y <= 6;
            const u16 state = finder.GetTileState(x, y);
            EXPECT_EQ(obstacle, (state & TilePathFinder::kStateClosed) != 0) << x << "," << y;
            EXPECT_EQ(ring, (state & TilePathFinder::kStateGoal) != 0) << x << "," << y;
        }
    }

    ASSERT_NE(0, RunToEnd(finder));
    EXPECT_EQ(PackTile(7, 4), finder.GetGoalTile());
    Dynarray<TilePathPoint> path;
    ASSERT_TRUE(finder.BuildPath(path));
    EXPECT_EQ(PackTile(7, 4), path.Last().tile);
    EXPECT_EQ(7.0f, path.Last().x);
    EXPECT_EQ(4.0f, path.Last().z);
}

TEST(TilePathFinder, ExactDestinationOptionRefusesBlockedDestinations)
{
    WalkMap map;
    LoadAsciiWalkMap(map, {
                              ".....",
                              "..x..",
                              ".....",
                          });
    LogCapture log;
    TilePathFinder finder;
    EXPECT_FALSE(finder.Begin(&map, PathTileCentre(0, 0), PathTileCentre(2, 1),
                              TilePathFinder::kOptionExactDestination, 1.0e6f));
    ASSERT_EQ(1u, log.Lines().size());
    EXPECT_EQ("Cannot find path. Destination tile cannot be found at position 2.000000,0.000000,1.000000",
              log.Lines()[0].text);
    EXPECT_EQ(4u, log.Lines()[0].severity);
    EXPECT_EQ(2u, log.Lines()[0].channel);

    // Without the option the same destination is reached beside the block.
    EXPECT_FALSE(Plan(finder, map, PathTileCentre(0, 0), PathTileCentre(2, 1)).empty());
}

// A destination walled off from the source: the route ends on the expanded
// tile nearest to it, unless only the exact destination will do.
TEST(TilePathFinder, UnreachableGoalFallsBackToTheClosestExpandedTile)
{
    WalkMap map;
    LoadAsciiWalkMap(map, {
                              "....#...",
                              "....#...",
                              "....#...",
                              "....#...",
                          });
    const Vector destination{6.0f, 0.0f, 1.2f, 1.0f};
    struct Case
    {
        u32 options;
        bool routed;
    };
    for (const Case& c : {Case{0, true}, Case{TilePathFinder::kOptionExactDestination, false}})
    {
        TilePathFinder finder;
        ASSERT_TRUE(finder.Begin(&map, PathTileCentre(0, 3), destination, c.options, 1.0e6f));
        ASSERT_NE(0, RunToEnd(finder));
        EXPECT_EQ(PackTile(3, 1), finder.GetClosestTile());
        Dynarray<TilePathPoint> path;
        EXPECT_EQ(c.routed, finder.BuildPath(path)) << c.options;
        if (c.routed)
        {
            EXPECT_EQ(PackTile(3, 1), finder.GetGoalTile());
            EXPECT_EQ(PackTile(3, 1), path.Last().tile);
        }
        else
        {
            EXPECT_EQ(TilePathFinder::kNoTile, finder.GetGoalTile());
            EXPECT_EQ(0, path.Size());
        }
    }
}

// Tiles are expanded only while their cost is below the limit; the tiles
// pushed from them are still popped, so the fallback may stand one step
// beyond it.
TEST(TilePathFinder, CostLimitStopsExpansion)
{
    WalkMap map;
    LoadOpenWalkMap(map, 16, 5);
    struct Case
    {
        float limit;
        u32 goalX;
    };
    for (const Case& c : {Case{0.0f, 1}, Case{2.5f, 4}, Case{2.0f, 3}})
    {
        TilePathFinder finder;
        const Vector source = PathTileCentre(1, 2);
        ASSERT_TRUE(finder.Begin(&map, source, PathTileCentre(14, 2), 0, c.limit));
        ASSERT_NE(0, RunToEnd(finder));
        EXPECT_EQ(PackTile(c.goalX, 2), finder.GetGoalTile()) << c.limit;
        Dynarray<TilePathPoint> path;
        ASSERT_TRUE(finder.BuildPath(path));
        EXPECT_EQ(static_cast<i32>(c.goalX), path.Size()) << c.limit;
        if (c.limit == 0.0f)
        {
            // Nothing pushed besides the start: the route is the source.
            EXPECT_EQ(1u, finder.GetPushCount());
            EXPECT_EQ(source.x, path[0].x);
        }
    }
}

TEST(TilePathFinder, SourceErrors)
{
    WalkMap map;
    std::vector<std::string> rows(14, std::string(14, '#'));
    rows[0][0] = '.';
    rows[0][10] = '.';
    rows[13][13] = '.';
    LoadAsciiWalkMap(map, rows);

    struct Case
    {
        const char* name;
        Vector source;
        bool starts;
        u32 startTile;
    };
    const Case cases[] = {
        {"off the map", Vector{-2.0f, 0.0f, 3.0f, 1.0f}, false, 0},
        {"no free tile within five", PathTileCentre(7, 6), false, 0},
        {"free tile at the window's corner", PathTileCentre(8, 8), true, PackTile(13, 13)},
        {"equal distances: the first found", PathTileCentre(5, 5), true, PackTile(0, 0)},
        {"nearest of two", PathTileCentre(6, 4), true, PackTile(10, 0)},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        TilePathFinder finder;
        EXPECT_EQ(c.starts, finder.Begin(&map, c.source, PathTileCentre(0, 0), 0, 1.0e6f)) << c.name;
        if (c.starts)
        {
            EXPECT_EQ(c.startTile, finder.GetStartTile()) << c.name;
            EXPECT_TRUE(log.Lines().empty()) << c.name;
            continue;
        }
        ASSERT_EQ(1u, log.Lines().size()) << c.name;
        char expected[128];
        std::snprintf(expected, sizeof(expected),
                      "Cannot find path. Source tile cannot be found at position %f,%f,%f",
                      static_cast<double>(c.source.x), static_cast<double>(c.source.y),
                      static_cast<double>(c.source.z));
        EXPECT_EQ(expected, log.Lines()[0].text) << c.name;
        EXPECT_EQ(4u, log.Lines()[0].severity);
        EXPECT_EQ(2u, log.Lines()[0].channel);
    }

    LogCapture log;
    TilePathFinder finder;
    EXPECT_FALSE(finder.Begin(nullptr, PathTileCentre(0, 0), PathTileCentre(0, 0), 0, 1.0e6f));
    EXPECT_TRUE(log.Lines().empty()) << "no map is not an error";
    Dynarray<TilePathPoint> path;
    EXPECT_FALSE(finder.BuildPath(path));
}

// On a wide open map a destination shut in a pocket makes the search flood
// the whole map outward from beside the pocket, with a frontier longer than
// the open list: the nodes that land in the last slot are dropped, and the
// search still ends with a route.
TEST(TilePathFinder, OverflowingOpenListStillTerminates)
{
    const u32 side = 400;
    std::vector<std::string> rows(side, std::string(side, '.'));
    for (u32 y = 196; y <= 204; ++y)
    {
        for (u32 x = 196; x <= 204; ++x)
            rows[y][x] = (x == 196 || x == 204 || y == 196 || y == 204) ? '#' : 'x';
    }
    rows[200][200] = '.';
    WalkMap map;
    LoadAsciiWalkMap(map, rows);

    TilePathFinder finder;
    // The pocket's tile is the only goal: exact destination.
    ASSERT_TRUE(finder.Begin(&map, PathTileCentre(190, 200), PathTileCentre(200, 200),
                             TilePathFinder::kOptionExactDestination, 1.0e9f));
    i32 largestOpen = 0;
    bool running = true;
    for (int calls = 0; running && calls < 100000; ++calls)
    {
        running = finder.Run(63);
        largestOpen = std::max(largestOpen, finder.GetOpenCount());
    }
    EXPECT_FALSE(running);
    EXPECT_EQ(TilePathFinder::kMaxOpenNodes, largestOpen);
    Dynarray<TilePathPoint> path;
    EXPECT_FALSE(finder.BuildPath(path));

    // Without the option the route ends beside the pocket's wall, on one of
    // the four tiles nearest to its centre.
    const std::vector<TilePathPoint> points = Plan(finder, map, PathTileCentre(190, 200), PathTileCentre(200, 200));
    ASSERT_FALSE(points.empty());
    CheckRouteAndCost(map, points);
    const TilePathPoint& last = points.back();
    EXPECT_EQ(5.0f, std::hypot(last.x - 200.0f, last.z - 200.0f));
}
