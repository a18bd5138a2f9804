// 50 characters walking two-storey routes over the running scene's walking
// graph for 600 updates of 1/60 s: the movement component's walking states
// (the route started link by link, the look-ahead, the speed ramp, the
// locomotion requests and the curve of each link), against a hand-written
// walker taking the same Catmull-Rom arc-length steps (99 chords a curve)
// over the same routes at the same speed. The graph is the tests' two
// storeys: a ground floor G0 to G8, stairs of four pieces up from G8 to the
// upper floor's U12, and the upper floor U2 to U12. Half the characters
// walk up the stairs and along the upper floor, the others the way down,
// each starting a few nodes further along; they share the stairs (no one
// waits for the exclusive link). Both ways turn round once (at the top of
// the stairs, to the other side), which takes the rest of that frame; the
// hand-written walker turns where ours does. The characters carry no body:
// both sides do only the walking. Goal: "ratio" (ours over the walker's
// time) at most 2. "gap" is the largest distance between where a character
// of ours and its hand-written twin stand at the end of one untimed run; a
// gap above 0.01 refuses the run (the two sides did not do the same work).
#include "BenchRatio.h"
#include "core/clock/GameTimer.h"
#include "core/math/BoundingBox4.h"
#include "core/math/Matrix.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonRoomEntity.h"
#include "game/entities/DravonRoomEntityTemplate.h"
#include "game/movement/Dravon.h"
#include "game/movement/DravonMovementOccupancy.h"
#include "game/movement/DravonNewMovementComponent.h"
#include "game/movement/MovementComponentTestAccess.h"
#include "game/shelter/DravonScene.h"
#include "scene/CompoundEntity.h"
#include "scene/EntityManager.h"
#include "scene/animation/AnimationClocks.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
using Access = DravonNewMovementComponentTestAccess;

constexpr int kCharacters = 50;
constexpr int kUpdates = 600;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kDepth = 1.0f;
constexpr float kStoreyHeight = 4.0f;
constexpr i32 kChords = 99;
constexpr float kReach = 0.009f;
constexpr float kSmallestSlice = 0.001f;
constexpr int kMostSlices = 64;
// Facing the next point less than this (dot product), a walker turns round.
constexpr float kTurnAlignment = -0.1f;
// The half step in curve parameter over which the walker reads its
// direction.
constexpr float kTangentStep = 0.001f;
// How far apart a character and its plain twin may end up (rounding).
constexpr float kMostGap = 0.01f;

struct WalkBenchPoint
{
    Vector position;
    i32 node;
    i32 linkType;
    i32 linkId;
};
using WalkBenchRoute = std::vector<WalkBenchPoint>;

// The scene's world over one room with the two storeys laid by hand.
class WalkBenchWorld
{
public:
    WalkBenchWorld()
    {
        GetDravonMainParams().m_cellSizeX = 1.0f;
        GetDravonMainParams().m_cellSizeZ = 1.0f;
        GetEntityManager().Init(Vector(-500, -100, -500, 1), Vector(500, 100, 500, 1), 8.0f);
        m_clocks.game = &m_timer;
        m_clocks.gameplay = &m_timer;
        m_clocks.smoothGame = &m_timer;
        m_clocks.smoothGameplay = &m_timer;
        m_clocks.system = &m_timer;
        m_timer.ResetTime(Time::FromSeconds(1.0));
        AnimationClocks::Set(m_clocks);
        m_scene = &DravonScene::StartNew();

        BoundingBox4 local;
        local.min = Vector(-10, -3, -1, 1);
        local.max = Vector(10, 3, 8, 1);
        m_template = std::make_unique<DravonRoomEntityTemplate>();
        m_template->SetStaticBounds(local);
        m_room = new DravonRoomEntity();
        m_room->InitFromTemplate(m_template.get(), CompoundEntity::kCreationFlagNoParts);
        m_room->SetName("WalkBenchBlock");
        m_room->SetParent(GetEntityManager().GetRootEntity());
        m_room->SetLocalBoundingBox(local);
        Matrix placed = Matrix::ONE;
        placed[3] = Vector(6, 1, 0, 1);
        m_room->SetGlobalLocationMatrix(placed);
        DynarraySafe<SafePointer<DravonRoomEntity>> rooms;
        rooms.Add(SafePointer<DravonRoomEntity>(m_room));
        World().RecalculateWalkingGraph(rooms);
        Lay();
    }
    ~WalkBenchWorld()
    {
        m_characters.clear();
        DravonScene::StartNew();
        GetEntityManager().Close();
        m_template.reset();
        AnimationClocks::Set(AnimationClockSet());
    }

    Dravon& World() const { return *m_scene->GetDravonObject(); }
    void Tick() { m_timer.Tick(kFrame); }

    // The route up (G2 ... G8, the stairs, U12 ... U2) or down (the
    // reverse), from its `skip`th point on.
    WalkBenchRoute Route(bool up, i32 skip) const
    {
        std::vector<i32> nodes;
        for (i32 x = 2; x <= 8; ++x)
            nodes.push_back(m_ground[x]);
        for (i32 k = 1; k <= 3; ++k)
            nodes.push_back(m_stairs[k]);
        for (i32 x = 12; x >= 2; --x)
            nodes.push_back(m_upper[x]);
        if (!up)
            std::reverse(nodes.begin(), nodes.end());
        nodes.erase(nodes.begin(), nodes.begin() + skip);
        WalkBenchRoute route;
        for (size_t i = 0; i < nodes.size(); ++i)
        {
            const float* p = World().GetNode(nodes[i])->Position;
            WalkBenchPoint point{Vector(p[0], p[1], p[2], 1.0f), nodes[i], 0, -1};
            if (i > 0)
            {
                const DravonWalkingNode& from = *World().GetNode(nodes[i - 1]);
                for (u16 l = 0; l < from.LinkCount; ++l)
                {
                    if (from.Links[l].Target == nodes[i])
                    {
                        point.linkType = static_cast<i32>(from.Links[l].Type);
                        point.linkId = from.Links[l].LinkId;
                    }
                }
            }
            route.push_back(point);
        }
        return route;
    }

    // A character without a body and its movement, standing at `position`.
    DravonNewMovementComponent& AddCharacter(const Vector& position)
    {
        auto* entity = new DravonGameEntity();
        entity->SetParent(GetEntityManager().GetRootEntity());
        entity->SetGlobalPosition(position);
        auto* movement = new DravonNewMovementComponent(nullptr);
        entity->AddComponent(movement);
        m_characters.push_back(entity);
        return *movement;
    }

private:
    void Link(i32 a, i32 b, u32 type, i32 id)
    {
        for (const i32 from : {a, b})
        {
            DravonWalkingNode& node = *World().GetNode(from);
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
        Dravon& world = World();
        for (i32 x = 0; x <= 8; ++x)
            m_ground[x] = world.FindOrCreateNode(static_cast<float>(x), kDepth, 0);
        for (i32 x = 2; x <= 12; ++x)
            m_upper[x] = world.FindOrCreateNode(static_cast<float>(x), kDepth, kStoreyHeight);
        for (i32 k = 1; k <= 3; ++k)
            m_stairs[k] = world.FindOrCreateNode(static_cast<float>(8 + k), kDepth, static_cast<float>(k));
        i32 id = 0;
        for (i32 x = 0; x < 8; ++x)
            Link(m_ground[x], m_ground[x + 1], DRAVON_LINKKIND_SIMPLE, id++);
        for (i32 x = 2; x < 12; ++x)
            Link(m_upper[x], m_upper[x + 1], DRAVON_LINKKIND_SIMPLE, id++);
        Link(m_ground[8], m_stairs[1], DRAVON_LINKKIND_STAIRS, 500);
        Link(m_stairs[1], m_stairs[2], DRAVON_LINKKIND_STAIRS, 500);
        Link(m_stairs[2], m_stairs[3], DRAVON_LINKKIND_STAIRS, 500);
        Link(m_stairs[3], m_upper[12], DRAVON_LINKKIND_STAIRS, 500);
    }

    GameTimer m_timer;
    AnimationClockSet m_clocks;
    DravonScene* m_scene = nullptr;
    std::unique_ptr<DravonRoomEntityTemplate> m_template;
    DravonRoomEntity* m_room = nullptr;
    std::vector<DravonGameEntity*> m_characters;
    i32 m_ground[9] = {};
    i32 m_upper[13] = {};
    i32 m_stairs[4] = {};
};

// The hand-written walker: from one route point to the next along the
// same curve (Catmull-Rom in x and y through the point two back, where the
// link began, the point and the next one; the height linear), measured in
// 99 chords, the leftover of each curve spent on the next.
class PlainWalker
{
public:
    void Start(const WalkBenchRoute& route, float speed)
    {
        m_route = &route;
        m_speed = speed;
        m_position = route.front().position;
        m_facingX = 1.0f;
        m_index = 0;
        m_linkStart = m_position;
        m_t = 0.0f;
    }

    void Update(float frame)
    {
        float time = frame;
        for (int slice = 0; time > kSmallestSlice && slice < kMostSlices; ++slice)
        {
            const i32 size = static_cast<i32>(m_route->size());
            if (m_index >= size)
                return;
            if ((m_position - (*m_route)[static_cast<size_t>(m_index)].position).XYZ0().LengthSquared3() <
                kReach * kReach)
            {
                ++m_index;
                m_linkStart = m_position;
                m_t = 0.0f;
                if (m_index >= size)
                    return;
            }
            Vector p[4];
            p[1] = m_linkStart.XYZ0();
            p[2] = (*m_route)[static_cast<size_t>(m_index)].position.XYZ0();
            p[0] = m_index > 1 ? (*m_route)[static_cast<size_t>(m_index - 2)].position.XYZ0()
                               : p[1] * 2.0f - p[2];
            if (m_index + 1 < size)
                p[3] = (*m_route)[static_cast<size_t>(m_index + 1)].position.XYZ0();
            else
            {
                p[3] = p[2];
                p[0] = p[0] + (p[2] - p[1]);
            }
            // Facing away from the point, the character turns round: the
            // turn takes the rest of the frame.
            Vector toPoint = (p[2] - m_position).XYZ0();
            toPoint = toPoint * (1.0f / std::max(toPoint.Length3(), kReach));
            if (m_facingX * toPoint.x < kTurnAlignment)
            {
                m_facingX = -m_facingX;
                return;
            }
            float length = 0.0f;
            Vector previous = Point(p, 0.0f);
            for (i32 k = 1; k <= kChords; ++k)
            {
                const Vector sample = Point(p, static_cast<float>(k) / static_cast<float>(kChords));
                length += (sample - previous).Length3();
                previous = sample;
            }
            const float w = time * m_speed;
            float leftover = 0.0f;
            m_t += length > 1e-6f ? w / length : 1.0f;
            if (m_t > 1.0f)
            {
                leftover = (m_t - 1.0f) * length / m_speed;
                m_t = 1.0f;
            }
            const Vector at = Point(p, m_t);
            m_position = Vector(at.x, at.y, at.z, 1.0f);
            // The side faced follows the curve's direction along x.
            const float tangentX = Point(p, std::min(m_t + kTangentStep, 1.0f)).x -
                                   Point(p, std::max(m_t - kTangentStep, 0.0f)).x;
            if (std::fabs(tangentX) > kTangentStep * kTangentStep)
                m_facingX = tangentX > 0.0f ? 1.0f : -1.0f;
            time = leftover;
        }
    }

    const Vector& Position() const { return m_position; }

private:
    static Vector Point(const Vector (&p)[4], float t)
    {
        Vector point;
        point.LoadCatmullRom(t, p[0], p[1], p[2], p[3]);
        point.z = p[1].z + (p[2].z - p[1].z) * t;
        return point;
    }

    const WalkBenchRoute* m_route = nullptr;
    float m_speed = 0.0f;
    Vector m_position;
    i32 m_index = 0;
    Vector m_linkStart;
    float m_t = 0.0f;
    // Characters start facing +x.
    float m_facingX = 1.0f;
};

void BM_MovementWalkVsPlainWalker(benchmark::State& state)
{
    WalkBenchWorld bench;
    std::vector<WalkBenchRoute> routes;
    std::vector<DravonNewMovementComponent*> movements;
    for (int i = 0; i < kCharacters; ++i)
    {
        routes.push_back(bench.Route(i % 2 == 0, (i / 2) % 5));
        movements.push_back(&bench.AddCharacter(routes.back().front().position));
    }
    std::vector<PlainWalker> walkers(static_cast<size_t>(kCharacters));
    const float speed = Access::GetLocomotionSpeed(*movements.front(), DravonLocomotion::Walk);

    // Every run starts all characters standing at the start of their route.
    auto prepare = [&]
    {
        DravonMovementOccupancy::Clear();
        for (int i = 0; i < kCharacters; ++i)
        {
            DravonNewMovementComponent& movement = *movements[static_cast<size_t>(i)];
            const WalkBenchRoute& route = routes[static_cast<size_t>(i)];
            Access::StopMovement(movement, false, false, false, true);
            Access::GetEntity(movement)->SetGlobalPosition(route.front().position);
            Dynarray<DravonRoutePoint>& points = Access::route(movement);
            points.Clear();
            for (const WalkBenchPoint& point : route)
            {
                DravonRoutePoint added;
                added.Position = point.position;
                added.Node = point.node;
                added.LinkType = point.linkType;
                added.LinkIndex = point.linkId;
                points.Add(added);
            }
            Access::routeIndex(movement) = -1;
            // The stairs are an exclusive link: taken one at a time, the
            // characters would queue there, which the plain walkers do not.
            Access::oneAtATime(movement) = false;
            Access::goToMode(movement) = DravonGoToMode::WALK;
            Access::isFollowingRoute(movement) = true;
            Access::SetMovementState(movement, DravonMovementState::RouteStart);
            walkers[static_cast<size_t>(i)].Start(route, speed);
        }
    };
    auto ours = [&]
    {
        for (int update = 0; update < kUpdates; ++update)
        {
            bench.Tick();
            for (DravonNewMovementComponent* movement : movements)
                Access::UpdateMovement(*movement, 0.0f);
        }
    };
    auto plain = [&]
    {
        for (int update = 0; update < kUpdates; ++update)
        {
            for (PlainWalker& walker : walkers)
                walker.Update(kFrame);
        }
        benchmark::DoNotOptimize(walkers.data());
    };

    // Once untimed: both sides must end where the other does.
    prepare();
    ours();
    plain();
    float gap = 0.0f;
    for (int i = 0; i < kCharacters; ++i)
    {
        const Vector at = Access::GetEntity(*movements[static_cast<size_t>(i)])->GetGlobalPosition();
        gap = std::max(gap, (at - walkers[static_cast<size_t>(i)].Position()).XYZ0().Length3());
    }

    InterleavedRatio ratio;
    ratio.Run(state, prepare, ours, plain);
    state.counters["gap"] = gap;
    // Characters that did not walk where the plain walkers walked did other
    // work: the times would compare nothing.
    if (!(gap <= kMostGap))
        state.SkipWithError("the characters did not walk the plain walkers' routes");
    const double oursNs = state.counters["ours_ns"].value;
    const double baselineNs = state.counters["baseline_ns"].value;
    if (oursNs > 0.0 && baselineNs > 0.0)
        state.counters["ratio"] = oursNs / baselineNs;
}
} // namespace

BENCHMARK(BM_MovementWalkVsPlainWalker)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
