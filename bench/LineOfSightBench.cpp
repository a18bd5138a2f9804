// Line of sight through the scene grid against testing every entity, on a
// 1,000 x 1,000 scene of 10-unit cells holding 5,000 mesh entities whose
// templates collide as 2 x 2 x 2 boxes (placed by a fixed generator). Each
// iteration runs 10,000 segments of up to 60 units: the manager's query
// against asking every mesh entity's box test and keeping the nearest hit.
// Both sides must agree on every blocker.
#include "BenchPlacement.h"
#include "BenchRatio.h"
#include "core/math/Matrix.h"
#include "renderer/meshes/MeshTemplateRenderingData.h"
#include "scene/EntityManager.h"
#include "scene/MeshEntity.h"
#include "scene/entities/EntityConstants.h"
#include "scene/spatial/LOSResult.h"
#include "scene/templates/MeshTemplate.h"

#include <benchmark/benchmark.h>

#include <cfloat>
#include <vector>

namespace
{
constexpr int kMeshes = 5'000;
constexpr int kQueries = 10'000;
constexpr float kExtent = 1000.0f;
constexpr float kCellSize = 10.0f;
constexpr float kMaxSegment = 60.0f;

Matrix At(float x, float z)
{
    Matrix location = Matrix::ONE;
    location.rows[3] = Vector(x, 0.0f, z, 1.0f);
    return location;
}

struct Segment
{
    Vector from;
    Vector to;
};

class Scene
{
public:
    Scene()
    {
        m_manager.Init(Vector(0.0f, -10.0f, 0.0f, 1.0f), Vector(kExtent, 10.0f, kExtent, 1.0f), kCellSize);
        m_template.SetTypeId(ENTITY_MESH);
        m_template.SetMeshData(0, new MeshTemplateRenderingData());
        m_template.SetPropertyFromString("Rough LOS collision type", "1");
        m_template.SetPropertyFromString("Collision bounding box non source", "-1 -1 -1 1 1 1 1 1");
        Placement placement;
        for (int i = 0; i < kMeshes; ++i)
        {
            const float x = placement.Next(kExtent - 2.0f) + 1.0f;
            const float z = placement.Next(kExtent - 2.0f) + 1.0f;
            Entity* entity =
                m_manager._CreateEntity(&m_template, nullptr, At(x, z),
                                        ENTITYCREATION_DONOTCREATERENDERINGCONTEXT, SafePointer<Player>());
            if (entity != nullptr)
                Meshes.push_back(entity);
        }
        Placement ends(777);
        for (int i = 0; i < kQueries; ++i)
        {
            const Vector from(ends.Next(kExtent), 0.0f, ends.Next(kExtent), 1.0f);
            Vector to(from.x + ends.Next(2.0f * kMaxSegment) - kMaxSegment, 0.0f,
                      from.z + ends.Next(2.0f * kMaxSegment) - kMaxSegment, 1.0f);
            Segments.push_back({from, to});
        }
    }
    ~Scene() { m_manager.Close(); }

    // The blocker nearest to the segment's start, asking every mesh.
    Entity* NearestByEveryBox(const Segment& segment)
    {
        const Vector direction = Vector::Normalized3(segment.to - segment.from);
        float best = FLT_MAX;
        Entity* nearest = nullptr;
        LOSResult result;
        for (Entity* mesh : Meshes)
        {
            if (mesh->TestLOS(segment.from, segment.to, 0, 0, result))
                continue;
            const float along = Vector::Dot3(result.Point - segment.from, direction);
            if (along < best)
            {
                best = along;
                nearest = mesh;
            }
        }
        return nearest;
    }

    Entity* NearestByGrid(const Segment& segment)
    {
        LOSResult result;
        m_manager.LOS(segment.from, segment.to, 0, result, 0, nullptr, nullptr);
        return result.Entity.Get();
    }

    std::vector<Entity*> Meshes;
    std::vector<Segment> Segments;

private:
    // Declared first, destroyed last: the entities hold uses of it.
    MeshTemplate m_template;
    EntityManager m_manager;
};

void BM_LineOfSightAgainstEveryBox(benchmark::State& state)
{
    Scene scene;
    std::vector<Entity*> ours(kQueries);
    std::vector<Entity*> baseline(kQueries);
    InterleavedRatio ratio;
    ratio.Run(
        state,
        [&]
        {
            for (int i = 0; i < kQueries; ++i)
                ours[i] = scene.NearestByGrid(scene.Segments[i]);
        },
        [&]
        {
            for (int i = 0; i < kQueries; ++i)
                baseline[i] = scene.NearestByEveryBox(scene.Segments[i]);
        });
    int mismatches = 0;
    int blocked = 0;
    for (int i = 0; i < kQueries; ++i)
    {
        mismatches += ours[i] != baseline[i] ? 1 : 0;
        blocked += ours[i] != nullptr ? 1 : 0;
    }
    state.counters["mismatch"] = mismatches;
    state.counters["blocked"] = blocked;
    state.SetItemsProcessed(state.iterations() * kQueries);
}
BENCHMARK(BM_LineOfSightAgainstEveryBox)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace

BENCHMARK_MAIN();
