// Route searches over a shelter-sized walking graph: 960 nodes on two
// storeys, each storey a front and a back walkway (depths 1 and 3) of 240
// nodes one unit apart, joined across every eight units, a door every 30,
// stairs every 60 and a ladder every 60 between the storeys. FindPath with
// the game's edge evaluator (no walker, the link kinds' cost factors of the
// main parameters, stairs at 1.5), 64 queries between points on both
// storeys, against a plain Dijkstra with a binary heap over adjacency
// arrays of the same costs, settling the whole graph from the same start
// node as the search does (it does not stop at the goal). The costs are
// checked equal before timing. Goal: "ratio" (FindPath's time over the
// plain search's) at most 2. GetPathCost between the same points is
// reported beside it against the same plain search.
#include "BenchRatio.h"
#include "core/math/BoundingBox4.h"
#include "core/math/Matrix.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonRoomEntity.h"
#include "game/entities/DravonRoomEntityTemplate.h"
#include "game/movement/Dravon.h"
#include "game/movement/DravonNewMovementComponentEdgeEvaluator.h"
#include "game/movement/DravonPathLinkTypes.h"
#include "game/movement/DravonPathSearch.h"
#include "scene/CompoundEntity.h"
#include "scene/EntityManager.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <queue>
#include <vector>

namespace
{
constexpr i32 kLength = 240;
constexpr float kStoreyHeight = 4.0f;
constexpr float kFrontDepth = 1.0f;
constexpr float kBackDepth = 3.0f;
constexpr int kQueries = 64;

class PathBenchLcg
{
public:
    explicit PathBenchLcg(u32 seed) : m_state(seed) {}
    u32 Next(u32 range)
    {
        m_state = m_state * 214013u + 2531011u;
        return ((m_state >> 16) & 0x7FFF) % range;
    }

private:
    u32 m_state;
};

// The world object over one room box with the graph laid by hand.
class PathBenchWorld
{
public:
    PathBenchWorld()
    {
        GetDravonMainParams().m_cellSizeX = 1.0f;
        GetDravonMainParams().m_cellSizeZ = 1.0f;
        GetDravonMainParams().m_stairsMoveCostMult = 1.5f;
        GetEntityManager().Init(Vector(-500, -100, -500, 1), Vector(500, 100, 500, 1), 8.0f);
        BoundingBox4 local;
        local.min = Vector(-125, -2, -5, 1);
        local.max = Vector(125, 2, 5, 1);
        m_template = std::make_unique<DravonRoomEntityTemplate>();
        m_template->SetStaticBounds(local);
        m_room = new DravonRoomEntity();
        m_room->InitFromTemplate(m_template.get(), CompoundEntity::kCreationFlagNoParts);
        m_room->SetName("BenchBlock");
        m_room->SetParent(GetEntityManager().GetRootEntity());
        m_room->SetLocalBoundingBox(local);
        Matrix placed = Matrix::ONE;
        placed[3] = Vector(120, 2, 3, 1);
        m_room->SetGlobalLocationMatrix(placed);
        DynarraySafe<SafePointer<DravonRoomEntity>> rooms;
        rooms.Add(SafePointer<DravonRoomEntity>(m_room));
        m_world = std::make_unique<Dravon>();
        m_world->RecalculateWalkingGraph(rooms);
        Lay();
    }
    ~PathBenchWorld()
    {
        // The world object first, then the entities, then their template.
        m_world.reset();
        GetEntityManager().Close();
        m_template.reset();
    }

    const Dravon& world() const { return *m_world; }

    // Node of walkway `back` on `storey` at x.
    i32 At(i32 storey, bool back, i32 x) const
    {
        return m_nodes[((storey * 2) + (back ? 1 : 0)) * kLength + x];
    }

private:
    void Link(i32 a, i32 b, u32 type, i32 id)
    {
        for (const i32 from : {a, b})
        {
            DravonWalkingNode& node = *m_world->GetNode(from);
            if (node.LinkCount >= DravonWalkingNode::kMaxLinks)
                std::abort();
            DravonWalkingLink& link = node.Links[node.LinkCount++];
            link = DravonWalkingLink();
            link.Target = from == a ? b : a;
            link.Type = type;
            link.LinkId = id;
        }
    }

    void Lay()
    {
        for (i32 storey = 0; storey < 2; ++storey)
            for (const bool back : {false, true})
                for (i32 x = 0; x < kLength; ++x)
                    m_nodes.push_back(m_world->FindOrCreateNode(static_cast<float>(x),
                                                                back ? kBackDepth : kFrontDepth,
                                                                static_cast<float>(storey) * kStoreyHeight));
        i32 id = 0;
        for (i32 storey = 0; storey < 2; ++storey)
        {
            for (const bool back : {false, true})
                for (i32 x = 0; x + 1 < kLength; ++x)
                    Link(At(storey, back, x), At(storey, back, x + 1), DRAVON_LINKKIND_SIMPLE, id++);
            for (i32 x = 4; x < kLength; x += 8)
                Link(At(storey, false, x), At(storey, true, x), DRAVON_LINKKIND_SIMPLE, id++);
        }
        // Stairs rise from the back walkway over four pieces to a landing
        // of the upper one; the shared id of each flight.
        for (i32 x = 10; x + 5 < kLength; x += 60)
        {
            i32 previous = At(0, true, x);
            for (i32 k = 1; k < 4; ++k)
            {
                const i32 step = m_world->FindOrCreateNode(static_cast<float>(x + k), kBackDepth + 1.0f,
                                                           static_cast<float>(k));
                Link(previous, step, DRAVON_LINKKIND_STAIRS, id);
                previous = step;
            }
            Link(previous, At(1, true, x + 4), DRAVON_LINKKIND_STAIRS, id++);
        }
        for (i32 x = 40; x < kLength; x += 60)
            Link(At(0, false, x), At(1, false, x), DRAVON_LINKKIND_LADDER, id++);
        for (i32 x = 25; x < kLength; x += 30)
            for (i32 storey = 0; storey < 2; ++storey)
                m_doorNodes.push_back(At(storey, false, x));
        for (const i32 node : m_doorNodes)
            MakeDoor(node);
    }

    // The door conversion the scene makes for a door entity.
    void MakeDoor(i32 node)
    {
        DravonWalkingNode& door = *m_world->GetNode(node);
        for (u16 l = 0; l < door.LinkCount; ++l)
        {
            DravonWalkingLink& out = door.Links[l];
            if (out.Type != DRAVON_LINKKIND_SIMPLE)
                continue;
            out.Type = DRAVON_LINKKIND_DOOROUT;
            out.Mask |= DravonWalkingLink::kDoorMask;
            out.Mandatory = 1;
            DravonWalkingNode& next = *m_world->GetNode(out.Target);
            for (u16 k = 0; k < next.LinkCount; ++k)
            {
                if (next.Links[k].Target == node)
                {
                    next.Links[k].Type = DRAVON_LINKKIND_DOORIN;
                    next.Links[k].Mask |= DravonWalkingLink::kDoorMask;
                    next.Links[k].Mandatory = 1;
                }
            }
        }
    }

    std::unique_ptr<DravonRoomEntityTemplate> m_template;
    DravonRoomEntity* m_room = nullptr;
    std::unique_ptr<Dravon> m_world;
    std::vector<i32> m_nodes;
    std::vector<i32> m_doorNodes;
};

// The plain search: the graph copied into adjacency arrays with every
// link's cost (its factor x (the evaluator's factor x its kind's cost), as
// the search weighs it), disabled nodes and masks left out, and Dijkstra
// over a binary heap with lazy deletion that settles every node it reaches.
class PlainDijkstra
{
public:
    PlainDijkstra(const Dravon& world, DravonEdgeEvaluator& evaluator)
    {
        const DravonPathLinkTypes::Table types = DravonPathLinkTypes::Read();
        const i32 count = world.GetNodeCount();
        m_first.assign(static_cast<size_t>(count) + 1, 0);
        for (i32 n = 0; n < count; ++n)
        {
            const DravonWalkingNode& node = *world.GetNode(n);
            m_first[static_cast<size_t>(n)] = static_cast<i32>(m_target.size());
            for (u16 l = 0; l < node.LinkCount; ++l)
            {
                const DravonWalkingLink& link = node.Links[l];
                const DravonWalkingNode& to = *world.GetNode(link.Target);
                if (!evaluator.CanPass(link, node, to))
                    continue;
                m_target.push_back(link.Target);
                m_cost.push_back(link.CostFactor *
                                 (evaluator.GetCostMultiplier(link, node, to) * types.CostOf(link.Type)));
            }
        }
        m_first[static_cast<size_t>(count)] = static_cast<i32>(m_target.size());
        m_distance.resize(static_cast<size_t>(count));
        m_settled.resize(static_cast<size_t>(count));
    }

    // The goal's distance from the start once every reachable node is
    // settled; negative when it was not reached.
    float Search(i32 start, i32 goal)
    {
        std::fill(m_distance.begin(), m_distance.end(), 3.4e38f);
        std::fill(m_settled.begin(), m_settled.end(), 0);
        Queue open;
        m_distance[static_cast<size_t>(start)] = 0.0f;
        open.push({0.0f, start});
        while (!open.empty())
        {
            const Entry entry = open.top();
            open.pop();
            if (m_settled[static_cast<size_t>(entry.node)] != 0)
                continue;
            m_settled[static_cast<size_t>(entry.node)] = 1;
            for (i32 e = m_first[static_cast<size_t>(entry.node)];
                 e < m_first[static_cast<size_t>(entry.node) + 1]; ++e)
            {
                const i32 target = m_target[static_cast<size_t>(e)];
                const float reached = entry.distance + m_cost[static_cast<size_t>(e)];
                if (reached < m_distance[static_cast<size_t>(target)])
                {
                    m_distance[static_cast<size_t>(target)] = reached;
                    open.push({reached, target});
                }
            }
        }
        return m_settled[static_cast<size_t>(goal)] != 0 ? m_distance[static_cast<size_t>(goal)] : -1.0f;
    }

private:
    struct Entry
    {
        float distance;
        i32 node;
        bool operator>(const Entry& other) const { return distance > other.distance; }
    };
    using Queue = std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>>;

    std::vector<i32> m_first;
    std::vector<i32> m_target;
    std::vector<float> m_cost;
    std::vector<float> m_distance;
    std::vector<u8> m_settled;
};

// A query: two points beside the walkways, and the nodes the route search
// runs between (found once, untimed, for the plain search).
struct PathBenchQuery
{
    Vector from;
    Vector to;
    i32 start;
    i32 goal;
};

std::vector<PathBenchQuery> PathBenchQueries(const PathBenchWorld& bench)
{
    PathBenchLcg random(115);
    std::vector<PathBenchQuery> queries;
    while (static_cast<int>(queries.size()) < kQueries)
    {
        auto point = [&random]
        {
            const float x = static_cast<float>(random.Next(kLength - 1)) + 0.3f;
            const float depth = random.Next(2) == 0 ? kFrontDepth : kBackDepth;
            return Vector(x, depth, static_cast<float>(random.Next(2)) * kStoreyHeight, 1.0f);
        };
        PathBenchQuery query{point(), point(), -1, -1};
        const DravonPointNodes start =
            DravonPathSearch::FindNodesForPoint(bench.world(), query.from, true, false);
        const DravonPointNodes goal =
            DravonPathSearch::FindNodesForPoint(bench.world(), query.to, false, true);
        if (start.Source < 0 || goal.Source < 0 || start.Source == goal.Source)
            continue;
        query.start = start.Source;
        query.goal = goal.Source;
        queries.push_back(query);
    }
    return queries;
}

float PathBenchFindPath(const Dravon& world, const PathBenchQuery& query, Dynarray<DravonRoutePoint>& route)
{
    DravonNewMovementComponentEdgeEvaluator evaluator;
    route.SetSize(0);
    float cost = -1.0f;
    if (!DravonPathSearch::FindPath(world, query.from, query.to, route, 0, -1.0f, false, false, &evaluator,
                                    -1, &cost, false))
        return -1.0f;
    return cost;
}

void PathBenchCheck(float ours, float plain, const char* what)
{
    if (std::fabs(ours - plain) > 1.0e-3f * (1.0f + std::fabs(plain)))
    {
        std::fprintf(stderr, "%s: costs differ: %f against %f\n", what, static_cast<double>(ours),
                     static_cast<double>(plain));
        std::abort();
    }
}

void PathBenchReportRatio(benchmark::State& state)
{
    const double oursNs = state.counters["ours_ns"].value;
    const double baselineNs = state.counters["baseline_ns"].value;
    if (oursNs > 0.0 && baselineNs > 0.0)
        state.counters["ratio"] = oursNs / baselineNs;
}

void BM_FindPathVsPlainDijkstra(benchmark::State& state)
{
    PathBenchWorld bench;
    DravonNewMovementComponentEdgeEvaluator costs;
    PlainDijkstra plain(bench.world(), costs);
    const std::vector<PathBenchQuery> queries = PathBenchQueries(bench);
    Dynarray<DravonRoutePoint> route;
    for (const PathBenchQuery& query : queries)
        PathBenchCheck(PathBenchFindPath(bench.world(), query, route), plain.Search(query.start, query.goal),
                       "FindPath");
    state.counters["nodes"] = static_cast<double>(Dravon::kNodeCount - bench.world().FreeNodes.Size());

    float sink = 0.0f;
    AlternatingRatio ratio;
    ratio.Run(
        state,
        [&]
        {
            for (const PathBenchQuery& query : queries)
                sink += PathBenchFindPath(bench.world(), query, route);
            benchmark::DoNotOptimize(sink);
        },
        [&]
        {
            for (const PathBenchQuery& query : queries)
                sink += plain.Search(query.start, query.goal);
            benchmark::DoNotOptimize(sink);
        });
    PathBenchReportRatio(state);
}

// The cost-only query between the same points, masked links closed (none
// is masked but the doors', and their mask is not asked for here).
void BM_GetPathCostVsPlainDijkstra(benchmark::State& state)
{
    PathBenchWorld bench;
    DravonNewMovementComponentEdgeEvaluator costs;
    PlainDijkstra plain(bench.world(), costs);
    std::vector<PathBenchQuery> queries = PathBenchQueries(bench);
    for (PathBenchQuery& query : queries)
    {
        query.start = DravonPathSearch::FindNodesForPoint(
                          bench.world(), Vector(query.from.x, 1.0f, query.from.z, 1.0f), true, true)
                          .Source;
        query.goal = DravonPathSearch::FindNodesForPoint(
                         bench.world(), Vector(query.to.x, 0.0f, query.to.z, 1.0f), true, true)
                         .Source;
        DravonNewMovementComponentEdgeEvaluator evaluator;
        const float ours = DravonPathSearch::GetPathCost(bench.world(), query.from.x, query.from.z,
                                                         query.to.x, query.to.z, 0, &evaluator);
        PathBenchCheck(ours, query.start == query.goal ? 0.0f : plain.Search(query.start, query.goal),
                       "GetPathCost");
    }

    float sink = 0.0f;
    AlternatingRatio ratio;
    ratio.Run(
        state,
        [&]
        {
            for (const PathBenchQuery& query : queries)
            {
                DravonNewMovementComponentEdgeEvaluator evaluator;
                sink += DravonPathSearch::GetPathCost(bench.world(), query.from.x, query.from.z, query.to.x,
                                                      query.to.z, 0, &evaluator);
            }
            benchmark::DoNotOptimize(sink);
        },
        [&]
        {
            for (const PathBenchQuery& query : queries)
                sink += query.start == query.goal ? 0.0f : plain.Search(query.start, query.goal);
            benchmark::DoNotOptimize(sink);
        });
    PathBenchReportRatio(state);
}
} // namespace

BENCHMARK(BM_FindPathVsPlainDijkstra)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetPathCostVsPlainDijkstra)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
