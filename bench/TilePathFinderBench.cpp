// Path searches between 200 pairs of free tiles on a 64 x 64 walk map with
// walls (the frontier stays far below the open list's cap), against a plain
// A* over a std::priority_queue with lazy deletion, the same step costs and
// the same estimate. The path costs are checked equal before timing.
// Goal: "speedup" at least 0.5 (within 2x of the plain search).
#include "BenchRatio.h"
#include "filesystem/checksum/LittleEndian.h"
#include "scene/spatial/TilePathFinder.h"
#include "scene/spatial/TilePathNeighbours.h"
#include "scene/walkmap/WalkMap.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <queue>
#include <vector>

namespace
{
constexpr u32 kSide = 64;
constexpr int kPairs = 200;
constexpr float kTileSize = 1.0f;

class Lcg
{
public:
    explicit Lcg(u32 seed) : m_state(seed) {}
    // Steps the state modulo 2^32 and answers bits 16 to 30 reduced by range, so a draw lies in 0
    // to range - 1. The range must not be zero, and only 32,768 distinct values exist before the
    // reduction.
    u32 Next(u32 range)
    {
        m_state = m_state * 214013u + 2531011u;
        return ((m_state >> 16) & 0x7FFF) % range;
    }

private:
    u32 m_state;
};

// Open ground crossed by walls with gaps, and scattered pillars.
void BuildMap(WalkMap& map, Lcg& random)
{
    std::vector<u8> tiles(kSide * kSide, WalkMap::kWalkable);
    // Walls stand at 8, 20, 32, 44 and 56. Even n blocks a column and odd n a row, so columns 8,
    // 32 and 56 cross rows 20 and 44.
    for (u32 wall = 8, n = 0; wall < kSide; wall += 12, ++n)
    {
        // The gap starts at 2 to 59 and is three tiles wide, so it ends at 61 at the latest and
        // stays inside the map.
        const u32 gap = 2 + random.Next(kSide - 6);
        for (u32 i = 0; i < kSide; ++i)
        {
            if (i < gap || i > gap + 2)
                tiles[n % 2 == 0 ? i * kSide + wall : wall * kSide + i] = 0;
        }
    }
    // Pillars may land on walls, on each other or in a gap, so some free tiles can end up with no
    // route between them.
    for (int pillar = 0; pillar < 120; ++pillar)
        tiles[random.Next(kSide) * kSide + random.Next(kSide)] = 0;
    std::vector<u8> block;
    // The block is four 32-bit values, five floats, then one byte per tile, row by row. Both
    // searches read the map built from it.
    AppendLE32(block, WalkMap::kBlockMagic);
    AppendLE32(block, WalkMap::kBlockVersion);
    AppendLE32(block, kSide);
    AppendLE32(block, kSide);
    for (const float value : {0.0f, 0.0f, 0.0f, 1.0f, kTileSize})
        AppendLEFloat(block, value);
    block.insert(block.end(), tiles.begin(), tiles.end());
    map.ReadBlock(block.data(), block.size(), true);
}

// The tile's y runs along Z: tile (3, 5) gives (3, 0, 5).
Vector Centre(u32 x, u32 y)
{
    return Vector{static_cast<float>(x) * kTileSize, 0.0f, static_cast<float>(y) * kTileSize, 1.0f};
}

// The plain search: g per tile, a closed flag, and a queue that may hold
// stale entries (skipped when popped).
class PlainAStar
{
public:
    explicit PlainAStar(const WalkMap& map) : m_map(map), m_g(kSide * kSide), m_closed(kSide * kSide) {}

    // The cost of the cheapest route, or a negative value when none.
    float Search(u32 fromX, u32 fromY, u32 toX, u32 toY)
    {
        // The arrays are allocated once and reset for each search. The large value stands for "not
        // reached", so the first cost found for a tile replaces it.
        std::fill(m_g.begin(), m_g.end(), 3.4e38f);
        std::fill(m_closed.begin(), m_closed.end(), 0);
        const Vector destination = Centre(toX, toY);
        const u8* tiles = m_map.GetTiles();
        Queue open;
        m_g[fromY * kSide + fromX] = 0.0f;
        open.push({Estimate(fromX, fromY, destination), 0.0f, fromY * kSide + fromX});
        const u32 goal = toY * kSide + toX;
        while (!open.empty())
        {
            const Node node = open.top();
            open.pop();
            // A tile is pushed again whenever a cheaper way to it turns up. Its estimate is the
            // same each time, so the cheapest copy pops first: with costs 2.0 and 3.0 queued, 2.0
            // closes the tile and 3.0 is skipped here.
            if (m_closed[node.index] != 0)
                continue;
            m_closed[node.index] = 1;
            // The answer is taken when the goal is popped, not when it is first pushed, since a
            // cheaper entry may still be waiting then.
            if (node.index == goal)
                return node.g;
            const int x = static_cast<int>(node.index % kSide);
            const int y = static_cast<int>(node.index / kSide);
            for (const TilePathNeighbour& step : kTilePathNeighbours)
            {
                // Signed arithmetic lets a step off the left or top edge show as -1 for the test
                // below.
                const int nx = x + step.dx;
                const int ny = y + step.dy;
                if (nx < 0 || ny < 0 || nx >= static_cast<int>(kSide) || ny >= static_cast<int>(kSide))
                    continue;
                const u32 index = static_cast<u32>(ny) * kSide + static_cast<u32>(nx);
                // Only the tile stepped onto is tested. A diagonal step does not look at the two
                // tiles beside it.
                if (m_closed[index] != 0 || (tiles[index] & 3) != WalkMap::kWalkable)
                    continue;
                const float cost = node.g + kTileSize * step.weight;
                if (cost < m_g[index])
                {
                    m_g[index] = cost;
                    open.push({cost + Estimate(static_cast<u32>(nx), static_cast<u32>(ny), destination), cost,
                               index});
                }
            }
        }
        return -1.0f;
    }

private:
    struct Node
    {
        float f;
        float g;
        u32 index;
        // With std::greater this puts the smallest f on top of the queue, which would otherwise
        // hold the largest.
        bool operator>(const Node& other) const { return f > other.f; }
    };
    using Queue = std::priority_queue<Node, std::vector<Node>, std::greater<Node>>;

    static float Estimate(u32 x, u32 y, const Vector& destination)
    {
        return (Centre(x, y) - destination).Length3();
    }

    const WalkMap& m_map;
    std::vector<float> m_g;
    std::vector<u8> m_closed;
};

struct Pair
{
    u32 fromX, fromY, toX, toY;
};

// Runs the finder to its end and adds up the cost from the tiles of the built path, so the timed
// work includes building and walking that path. Either failure gives -1.
float OursSearch(TilePathFinder& finder, WalkMap& map, const Pair& pair, Dynarray<TilePathPoint>& path)
{
    if (!finder.Begin(&map, Centre(pair.fromX, pair.fromY), Centre(pair.toX, pair.toY), 0, 1.0e9f))
        return -1.0f;
    while (finder.Run(2048))
    {
    }
    if (!finder.BuildPath(path))
        return -1.0f;
    float cost = 0.0f;
    for (i32 i = 1; i < path.Size(); ++i)
    {
        // A tile number packs two 16-bit coordinates, and a step is diagonal when both halves
        // change: 0x00050003 to 0x00060004 is diagonal, to 0x00060003 straight. The sum is right
        // only while neighbouring points are one step apart.
        const bool diagonal = (path[i].tile & 0xFFFF) != (path[i - 1].tile & 0xFFFF) &&
                              (path[i].tile >> 16) != (path[i - 1].tile >> 16);
        cost += kTileSize * (diagonal ? kTilePathDiagonalWeight : 1.0f);
    }
    return cost;
}

void BM_TilePathFinderVsPriorityQueueAStar(benchmark::State& state)
{
    // The fixed seed gives the same map and pairs on every call. The map draws first, so changing
    // BuildMap's draws changes the pairs too.
    Lcg random(140);
    WalkMap map;
    BuildMap(map, random);
    PlainAStar plain(map);
    TilePathFinder finder;
    Dynarray<TilePathPoint> path;

    std::vector<Pair> pairs;
    while (static_cast<int>(pairs.size()) < kPairs)
    {
        const Pair pair{random.Next(kSide), random.Next(kSide), random.Next(kSide), random.Next(kSide)};
        if (!map.IsTileFree(pair.fromX, pair.fromY) || !map.IsTileFree(pair.toX, pair.toY))
            continue;
        const float expected = plain.Search(pair.fromX, pair.fromY, pair.toX, pair.toY);
        // Pairs without a route are dropped, so the timed loops hold only searches that succeed.
        if (expected < 0.0f)
            continue;
        const float ours = OursSearch(finder, map, pair, path);
        // The tolerance absorbs float rounding. A failed search of ours gives -1 against an
        // expected cost of at least 0, so it is caught here as well.
        if (std::fabs(ours - expected) > 1.0e-3f)
        {
            std::fprintf(stderr, "path costs differ: %f against %f\n", static_cast<double>(ours),
                         static_cast<double>(expected));
            std::abort();
        }
        pairs.push_back(pair);
    }

    // Both sides add their costs here, which keeps the compiler from discarding the searches.
    float sink = 0.0f;
    InterleavedRatio ratio;
    ratio.Run(
        state,
        [&]
        {
            for (const Pair& pair : pairs)
                sink += OursSearch(finder, map, pair, path);
            benchmark::DoNotOptimize(sink);
        },
        [&]
        {
            for (const Pair& pair : pairs)
                sink += plain.Search(pair.fromX, pair.fromY, pair.toX, pair.toY);
            benchmark::DoNotOptimize(sink);
        });
}
} // namespace

BENCHMARK(BM_TilePathFinderVsPriorityQueueAStar)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
