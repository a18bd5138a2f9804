// The scene grid against the plain loops it replaces, on a 1,000 x 1,000
// scene of 10-unit cells holding 20,000 entities (2 x 2 x 2 boxes, placed by a
// fixed generator):
// - radius queries of 1% of the scene's area (radius 56.4) through the
//   gatherer, against testing every entity's distance; both keep the same
//   weak references to the entities found;
// - 5,000 entities moving one cell along X (and back on the next iteration),
//   listed incrementally, against applying the same moves by emptying every
//   cell list and listing all entities again.
#include "BenchPlacement.h"
#include "BenchRatio.h"
#include "core/math/Matrix.h"
#include "scene/entities/Entity.h"
#include "scene/entities/EntityServices.h"
#include "scene/spatial/EntityGrid.h"
#include "scene/spatial/EntityGridMembership.h"
#include "scene/spatial/NearEntitiesGatherer.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
constexpr int kEntities = 20'000;
constexpr int kMovers = 5'000;
constexpr float kExtent = 1000.0f;
constexpr float kCellSize = 10.0f;
constexpr float kQueryRadius = 56.4f; // pi r^2 = 1% of 1,000 x 1,000
constexpr int kQueries = 64;
constexpr u32 kGroup = 1;

// Ids in creation order; the benchmark keeps the grid itself, so the
// entities' own location changes do not touch it.
class BenchServices : public EntityServices
{
public:
    Entity* GetRootEntity() override { return nullptr; }
    Entity* FindEntityByGUID(const SimpleGUID&) override { return nullptr; }
    Entity* FindEntityByName(const char*) override { return nullptr; }
    void AddToNameIndex(Entity&) override {}
    void RemoveFromNameIndex(Entity&) override {}
    void AddToGUIDIndex(Entity&) override {}
    void RemoveFromGUIDIndex(Entity&) override {}
    u32 OnEntityConstructed(Entity&) override { return m_nextId++; }
    void OnEntityDestroyed(Entity&, u32) override {}
    u32 GetCreatedSinceNewScene() override { return m_nextId; }
    void DestroyEntity(Entity& entity) override { delete &entity; }
    void NetDestroyWalk(Entity&) override {}
    void UpdateGridMembership(Entity&, const BoundingBox4&) override {}
    void RemoveFromGrid(Entity&) override {}
    bool IsLayerVisibleInGame(u8 layer) override { return layer == 1; }
    u8 GetCurrentLayer() override { return 1; }
    void MarkForReplication(Entity&) override {}
    void OnEntityTornOff(Entity&) override {}

private:
    u32 m_nextId = 0;
};

BoundingBox4 BoxAt(const Vector& position)
{
    const Vector half(1.0f, 1.0f, 1.0f, 0.0f);
    return BoundingBox4{position - half, position + half};
}

class Scene
{
public:
    Scene()
    {
        EntityServices::Install(&m_services);
        Grid.Rebuild(BoundingBox4{Vector(0.0f, -10.0f, 0.0f, 1.0f), Vector(kExtent, 10.0f, kExtent, 1.0f)},
                     kCellSize);
        Placement placement;
        for (int i = 0; i < kEntities; ++i)
        {
            Entities.push_back(std::make_unique<Entity>());
            Entity& entity = *Entities.back();
            entity.SetGroup(kGroup);
            // Movers stay a cell away from the far edge so they never leave.
            const Vector position(placement.Next(kExtent - 2.0f * kCellSize) + 1.0f, 0.0f,
                                  placement.Next(kExtent - 2.0f) + 1.0f, 1.0f);
            Matrix location = Matrix::ONE;
            location.rows[3] = position;
            entity.SetGlobalLocationMatrix(location);
            Positions.push_back(position);
            UpdateGridMembership(Grid, entity, BoxAt(position));
        }
    }
    ~Scene()
    {
        for (auto& entity : Entities)
            RemoveFromGrid(Grid, *entity);
        Entities.clear();
        EntityServices::Install(nullptr);
    }

    // Empties every cell list and lists every entity again at its position.
    void RebuildAllLists()
    {
        for (i32 x = 0; x < Grid.GetCountX(); ++x)
        {
            for (i32 z = 0; z < Grid.GetCountZ(); ++z)
            {
                Grid.GetCell(x, z).QueryEntries.SetSize(0);
                Grid.GetCell(x, z).RenderEntries.SetSize(0);
            }
        }
        for (size_t i = 0; i < Entities.size(); ++i)
        {
            Entity& entity = *Entities[i];
            const GridCellRange range = Grid.GetCellRange(BoxAt(Positions[i]));
            const EntityGridEntry entry{entity.GetReusableId(), &entity, 0, entity.GetGroup()};
            for (i32 x = range.x0; x < range.x1; ++x)
            {
                for (i32 z = range.z0; z < range.z1; ++z)
                {
                    InsertGridEntry(Grid.GetCell(x, z).QueryEntries, entry);
                    InsertGridEntry(Grid.GetCell(x, z).RenderEntries, entry);
                }
            }
        }
    }

    EntityGrid Grid;
    std::vector<std::unique_ptr<Entity>> Entities;
    std::vector<Vector> Positions;

private:
    BenchServices m_services;
};

void BM_RadiusQueryAgainstLinearScan(benchmark::State& state)
{
    Scene scene;
    Placement centres;
    std::vector<Vector> queries;
    for (int i = 0; i < kQueries; ++i)
        queries.emplace_back(centres.Next(kExtent), 0.0f, centres.Next(kExtent), 1.0f);
    NearEntitiesGatherer gatherer(scene.Grid);
    DynarraySafe<SafePointer<Entity>> scanned;
    const float radiusSquared = kQueryRadius * kQueryRadius;
    i64 found = 0;
    InterleavedRatio ratio;
    ratio.Run(
        state,
        [&]
        {
            for (const Vector& centre : queries)
            {
                gatherer.Init(kGroup, centre, kQueryRadius);
                found += gatherer.GetEntitiesNumber();
            }
        },
        [&]
        {
            for (const Vector& centre : queries)
            {
                scanned.SetSize(0);
                for (const auto& entity : scene.Entities)
                {
                    if ((entity->GetGroup() & kGroup) == 0)
                        continue;
                    const Vector& position = entity->GetGlobalLocationMatrix().rows[3];
                    const float dx = position.x - centre.x;
                    const float dz = position.z - centre.z;
                    if (dx * dx + dz * dz <= radiusSquared)
                        scanned.Add(SafePointer<Entity>(entity.get()));
                }
                found -= scanned.Size();
            }
        });
    // Both sides find the same entities, so the tally returns to zero.
    state.counters["mismatch"] = static_cast<double>(found);
    state.SetItemsProcessed(state.iterations() * kQueries);
}
BENCHMARK(BM_RadiusQueryAgainstLinearScan)->Unit(benchmark::kMicrosecond);

void BM_OneCellMovesAgainstRebuildingEveryList(benchmark::State& state)
{
    Scene incremental;
    Scene rebuilt;
    float step = kCellSize;
    InterleavedRatio ratio;
    ratio.Run(
        state,
        [&]
        {
            for (int i = 0; i < kMovers; ++i)
            {
                incremental.Positions[i].x += step;
                UpdateGridMembership(incremental.Grid, *incremental.Entities[i],
                                     BoxAt(incremental.Positions[i]));
            }
        },
        [&]
        {
            for (int i = 0; i < kMovers; ++i)
                rebuilt.Positions[i].x += step;
            rebuilt.RebuildAllLists();
            // The next iteration moves everything back.
            step = -step;
        });
    state.SetItemsProcessed(state.iterations() * kMovers);
}
BENCHMARK(BM_OneCellMovesAgainstRebuildingEveryList)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
