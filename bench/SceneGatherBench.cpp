// Visible-entity gathering through the scene grid against testing every
// entity: a 1,000 x 1,000 scene of 10-unit cells holding 20,000 entities
// (2 x 2 x 2 boxes, placed by a fixed generator), seen by a camera whose
// frustum and ground rectangle cover 5% of the scene (a 223.6-unit square).
// Both sides apply the same rules (layer mask, exclusion flags, entity box in
// the frustum, block mask, quality) and fill a list of the same entities.
#include "BenchPlacement.h"
#include "BenchRatio.h"
#include "core/math/Matrix.h"
#include "renderer/RenderFrontEnd.h"
#include "renderer/VornexRenderer.h"
#include "scene/EntityManager.h"
#include "scene/entities/Entity.h"
#include "scene/layers/EntityLayerSystem.h"

#include <benchmark/benchmark.h>

#include <span>
#include <vector>

namespace
{
constexpr int kEntities = 20'000;
constexpr float kExtent = 1000.0f;
constexpr float kCellSize = 10.0f;
constexpr float kViewSide = 223.6f; // 5% of the scene's area
constexpr float kViewStart = 400.0f;

MainSideCamera ViewCamera()
{
    const float low = kViewStart;
    const float high = kViewStart + kViewSide;
    MainSideCamera camera;
    camera.FrustumPlanes[0] = Vector(1.0f, 0.0f, 0.0f, -low);
    camera.FrustumPlanes[1] = Vector(-1.0f, 0.0f, 0.0f, high);
    camera.FrustumPlanes[2] = Vector(0.0f, 1.0f, 0.0f, 10.0f);
    camera.FrustumPlanes[3] = Vector(0.0f, -1.0f, 0.0f, 10.0f);
    camera.FrustumPlanes[4] = Vector(0.0f, 0.0f, 1.0f, -low);
    camera.FrustumPlanes[5] = Vector(0.0f, 0.0f, -1.0f, high);
    camera.FrustumBox = BoundingBox4{Vector(low, -10.0f, low, 1.0f), Vector(high, 10.0f, high, 1.0f)};
    return camera;
}

// The plain way: every live entity through the same tests.
void GatherLinearly(const std::vector<Entity*>& entities, const MainSideCamera& camera,
                    std::vector<Entity*>& out)
{
    const LayerMask layers = EntityLayerSystem::GetVisibleInGameLayersMask();
    const u8 quality = RenderFrontEnd::GetQualityLevel();
    const std::span<const Vector, 6> frustum(camera.FrustumPlanes);
    out.clear();
    for (Entity* entity : entities)
    {
        if (!layers.Test(entity->GetLayer()) || entity->CheckFlag(ENTITYFLAG_HIDDEN) != 0)
            continue;
        if (entity->GetBlockRenderingMask() != 0 || quality < entity->GetMinimumQualityLevel())
            continue;
        BoundingBox4 box;
        entity->GetLocalBounds().Transform3D(box, entity->GetGlobalLocationMatrix());
        box.min.w = 1.0f;
        box.max.w = 1.0f;
        if (box.IsInFrustum(frustum))
            out.push_back(entity);
    }
}

void BM_GatherVisibleEntities(benchmark::State& state)
{
    EntityManager manager;
    manager.Init(Vector(0.0f, -10.0f, 0.0f, 1.0f), Vector(kExtent, 10.0f, kExtent, 1.0f), kCellSize);
    std::vector<Entity*> entities;
    entities.reserve(kEntities);
    Placement placement;
    for (int i = 0; i < kEntities; ++i)
    {
        Entity* entity = new Entity();
        Matrix location = Matrix::ONE;
        location.rows[3] = Vector(placement.Next(kExtent), 0.0f, placement.Next(kExtent), 1.0f);
        entity->SetGlobalLocationMatrix(location);
        entities.push_back(entity);
    }
    const MainSideCamera camera = ViewCamera();
    GetVornexRenderer().SetMainCamera(camera);

    std::vector<Entity*> linear;
    linear.reserve(kEntities);
    InterleavedRatio ratio;
    ratio.Run(
        state,
        [&]
        {
            manager.ClearFrameLists();
            manager.GatherVisibleEntities(false, 0, 0);
            benchmark::DoNotOptimize(manager.GetVisibleEntities().Size());
        },
        [&]
        {
            GatherLinearly(entities, camera, linear);
            benchmark::DoNotOptimize(linear.size());
        });
    state.counters["visible"] = static_cast<double>(manager.GetVisibleEntities().Size());
    state.counters["visible_linear"] = static_cast<double>(linear.size());

    manager.ClearFrameLists();
    for (Entity* entity : entities)
        delete entity;
    manager.Close();
}
BENCHMARK(BM_GatherVisibleEntities)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
