// One sight update of a character's sensor (DravonSensorComponent on
// DRAVON_EVENT_UPDATE: the grid query, the test points, the passes over its
// "SightTargets" and its hearing) with 20 candidates in its cone and five
// vision points each, against a plain loop doing the same 100 line tests
// through the same stand-in. Every candidate stays in view, so the update
// runs its steady state: every point tested, no event raised. The
// "speedup" counter is the loop's time divided by the update's; the goal is
// an update less than twice the loop's time (speedup above 0.5): the
// sensor runs for every character on every step, and its own work should
// not outweigh the line tests it cannot avoid.
#include "BenchRatio.h"
#include "core/math/BoundingBox4.h"
#include "core/math/Matrix.h"
#include "game/characters/DravonSensorComponent.h"
#include "game/characters/DravonSensorConfig.h"
#include "game/characters/DravonSightTarget.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEvents.h"
#include "game/movement/DravonFieldOfVision.h"
#include "scene/EntityManager.h"
#include "scene/MeshEntity.h"
#include "scene/entities/EntityConstants.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
constexpr int kCandidates = 20;
constexpr int kVisionPoints = 5;
constexpr int kUpdatesPerStep = 100;

// A stand-in line test with the work of a small room's: the segment met
// with 16 walls across its way in x, all above it, so that each is tested
// whole and none blocks. (The scene's own test, a grid walk and a shape test
// per entity met, costs more.) Kept out of line so that neither side can
// fold it.
class BenchWallTest : public DravonSightLineTest
{
public:
    static constexpr int kWalls = 16;

    [[gnu::noinline]] bool IsClear(const Vector& from, const Vector& to, bool* passedSeeThrough,
                                   Vector* hitPoint) override
    {
        (void)passedSeeThrough;
        ++calls;
        for (int w = 0; w < kWalls; ++w)
        {
            const float wallX = 1.0f + static_cast<float>(w);
            if ((from.x - wallX) * (to.x - wallX) > 0.0f || from.x == to.x)
                continue;
            const float t = (wallX - from.x) / (to.x - from.x);
            const float z = from.z + t * (to.z - from.z);
            if (z < 20.0f || z > 21.0f)
                continue;
            if (hitPoint != nullptr)
                *hitPoint = Vector(wallX, from.y, z, 1.0f);
            return false;
        }
        return true;
    }
    u64 calls = 0;
};

DravonGameEntity* BenchCharacter(EntityManager& manager, float x, float z, float lookX)
{
    auto* entity = new DravonGameEntity();
    entity->SetParent(manager.GetRootEntity());
    entity->SetGlobalPosition(Vector(x, 0.0f, z, 1.0f));
    auto* body = new MeshEntity();
    body->SetEntityKind(ENTITY_MESH);
    body->SetParent(entity);
    body->SetLocalBoundingBox(
        BoundingBox4{Vector(-0.25f, 0.0f, -0.25f, 1.0f), Vector(0.25f, 1.8f, 0.25f, 1.0f)});
    Matrix world = Matrix::ONE;
    world[0] = Vector(0.0f, -lookX, 0.0f, 0.0f);
    world[1] = Vector(0.0f, 0.0f, 1.0f, 0.0f);
    world[2] = Vector(-lookX, 0.0f, 0.0f, 0.0f);
    world[3] = Vector(x, 0.0f, z, 1.0f);
    body->SetGlobalLocationMatrix(world);
    return entity;
}

void BM_SensorUpdateVsLineTestLoop(benchmark::State& state)
{
    EntityManager& manager = GetEntityManager();
    if (!manager.Init(Vector(-100.0f, -20.0f, -100.0f, 1.0f), Vector(100.0f, 20.0f, 100.0f, 1.0f), 10.0f))
    {
        state.SkipWithError("no entity manager");
        return;
    }
    GetDravonMainParams().m_visionPointsCount = kVisionPoints;
    BenchWallTest lines;
    DravonSightLineTest* previous = GetDravonFieldOfVision().SetLineTest(&lines);

    DravonSensorConfig config;
    config.m_sightAngle = 120.0f;
    // Even the farthest candidate (16 m from the apex) spans enough.
    config.m_fractureOfSightAngleToSee = 0.02f;
    DravonGameEntity* observer = BenchCharacter(manager, 0.0f, 0.0f, 1.0f);
    observer->AddComponent(new DravonSensorComponent(&config));
    // Four rows of five, 3 to 15 m ahead, the rows 0.5 m apart in height:
    // all well inside the cone.
    for (int i = 0; i < kCandidates; ++i)
        BenchCharacter(manager, 3.0f + 3.0f * static_cast<float>(i % 5),
                       -0.75f + 0.5f * static_cast<float>(i / 5), -1.0f);
    observer->SendGameEvent(DRAVON_EVENT_UPDATE, nullptr, false);
    const DravonSightTargets* targets = GetSightTargetsVariable(observer->GetAIBlackboard());
    if (targets == nullptr || targets->targets.Size() != kCandidates)
    {
        state.SkipWithError("the observer does not see every candidate");
        manager.Close();
        return;
    }

    // The baseline's segments: the same eye and test points.
    std::vector<Vector> from(kCandidates * kVisionPoints, Vector(0.0f, 0.0f, 0.9f, 1.0f));
    std::vector<Vector> to;
    for (int i = 0; i < kCandidates; ++i)
        for (int p = 0; p < kVisionPoints; ++p)
            to.push_back(Vector(3.0f + 3.0f * static_cast<float>(i % 5), 0.0f,
                                -0.75f + 0.5f * static_cast<float>(i / 5) + 1.8f * (0.95f - 0.225f * p),
                                1.0f));
    DravonSightLineTest* plain = &lines;
    benchmark::DoNotOptimize(plain);

    u64 sensorCalls = 0;
    u64 plainCalls = 0;
    InterleavedRatio ratio;
    ratio.Run(
        state,
        [&]
        {
            const u64 before = lines.calls;
            for (int i = 0; i < kUpdatesPerStep; ++i)
                observer->SendGameEvent(DRAVON_EVENT_UPDATE, nullptr, false);
            sensorCalls += lines.calls - before;
        },
        [&]
        {
            const u64 before = lines.calls;
            for (int i = 0; i < kUpdatesPerStep; ++i)
            {
                for (size_t s = 0; s < to.size(); ++s)
                {
                    benchmark::DoNotOptimize(plain);
                    benchmark::DoNotOptimize(plain->IsClear(from[s], to[s], nullptr, nullptr));
                }
            }
            plainCalls += lines.calls - before;
        });
    if (sensorCalls != plainCalls)
        state.SkipWithError("the two sides did a different number of line tests");
    state.SetItemsProcessed(static_cast<i64>(state.iterations()) * kUpdatesPerStep);
    GetDravonFieldOfVision().SetLineTest(previous);
    manager.Close();
}
} // namespace

BENCHMARK(BM_SensorUpdateVsLineTestLoop);
BENCHMARK_MAIN();
