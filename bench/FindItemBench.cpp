// One evaluation of the find-item task (a character looking for a free bed:
// "ActionTag", "NotReservedItem", nearest first) over a running scene of
// 500 item entities (listed in an order unrelated to where they stand), as
// every evaluation of such a branch runs it for every character, against one plain pass over the same entities computing their
// squared distances to the character and keeping the nearest. One in five
// items has the tagged action, one in three of those is reserved by
// another character. The "speedup" counter is the plain pass's time divided
// by the task's; the goal is the task within 3 times the pass's time
// (speedup at least 0.33). A second run searches a bounded box ("Range" 6)
// of the entity grid instead of the scene's whole list.
#include "BenchRatio.h"
#include "ai/nodes/BehaviourTreeInstance.h"
#include "ai/trees/BehaviourTreeEntity.h"
#include "core/math/BoundingBox4.h"
#include "game/bt/DravonTaskVariables.h"
#include "game/bt/tasks/FindItemTask.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/shelter/DravonScene.h"
#include "scene/EntityManager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr int kItems = 500;
constexpr int kEvaluationsPerStep = 20;

void RunFindItemBench(benchmark::State& state, const char* range, bool byActionTag, bool byItemTag)
{
    EntityManager& manager = GetEntityManager();
    if (!manager.Init(Vector(-100.0f, -20.0f, -100.0f, 1.0f), Vector(100.0f, 20.0f, 100.0f, 1.0f), 8.0f))
    {
        state.SkipWithError("the entity manager did not start");
        return;
    }
    DravonScene& scene = DravonScene::StartNew();
    const NameString sleep("Sleep");
    auto* other = new DravonGameEntity();
    other->SetParent(manager.GetRootEntity());
    // Rows of 25 along x, 20 storeys of 3 along z.
    std::vector<DravonItemEntity*> items;
    for (int i = 0; i < kItems; ++i)
    {
        auto* item = new DravonItemEntity();
        item->SetName(("Item" + std::to_string(i)).c_str());
        item->SetParent(manager.GetRootEntity());
        item->SetLocalBoundingBox(
            BoundingBox4{Vector(-0.5f, -0.5f, 0.0f, 1.0f), Vector(0.5f, 0.5f, 1.0f, 1.0f)});
        item->SetGlobalPosition(
            Vector(static_cast<float>(i % 25) * 3.0f - 36.0f, 0.0f, static_cast<float>(i / 25) * 3.0f - 30.0f, 1.0f));
        item->RefreshWorldBounds();
        VCDravonItemAction* action = item->AddAction("BedAction", Vector(0.0f, 0.0f, 0.0f, 0.0f));
        if (action != nullptr && i % 5 == 0)
        {
            action->AddTag(sleep);
            item->AddTag(NameString("Bed"));
            if (i % 3 == 0)
                action->Reserve(other);
        }
        items.push_back(item);
    }
    // The scene lists items in the order they were made, which has nothing
    // to do with where they stand: a fixed shuffle stands for that.
    u32 shuffle = 12345u;
    for (size_t i = items.size() - 1; i > 0; --i)
    {
        shuffle = shuffle * 214013u + 2531011u;
        std::swap(items[i], items[(shuffle >> 16) % (i + 1)]);
    }
    for (DravonItemEntity* item : items)
        scene.AddItemEntity(item);
    auto* agent = new DravonItemEntity();
    agent->SetName("Sleeper");
    agent->SetParent(manager.GetRootEntity());
    agent->SetGlobalPosition(Vector(-5.0f, 0.0f, 1.0f, 1.0f));

    auto task = std::make_unique<BTTaskDravonFindItem>();
    if (byActionTag)
        task->SetPropertyFromString("ActionTag", "Sleep");
    if (byItemTag)
        task->SetPropertyFromString("ItemTag", "Bed");
    task->SetPropertyFromString("NotReservedItem", byActionTag || byItemTag ? "1" : "0");
    task->SetPropertyFromString("Range", range);
    auto treeEntity = std::make_unique<BehaviourTreeEntity>();
    treeEntity->SetParent(agent);
    auto instance = std::make_unique<BehaviourTreeInstance>(treeEntity.get());
    if (!instance->Build(task.get()))
        state.SkipWithError("the tree did not build");

    const Vector origin = agent->GetGlobalPosition();
    DravonGameEntity* plainNearest = nullptr;
    i32 failures = 0;
    AlternatingRatio ratio;
    ratio.Run(
        state,
        [&]
        {
            for (int e = 0; e < kEvaluationsPerStep; ++e)
                failures += task->Condition(*instance, 0);
            benchmark::ClobberMemory();
        },
        [&]
        {
            for (int e = 0; e < kEvaluationsPerStep; ++e)
            {
                float best = 3.4e38f;
                plainNearest = nullptr;
                for (const SafePointer<DravonItemEntity>& slot : scene.GetItemEntities())
                {
                    DravonItemEntity* item = slot.Get();
                    if (item == nullptr)
                        continue;
                    const Vector offset = item->GetGlobalPosition() - origin;
                    const float d2 = offset.x * offset.x + offset.y * offset.y + offset.z * offset.z;
                    if (d2 < best)
                    {
                        best = d2;
                        plainNearest = item;
                    }
                }
                benchmark::DoNotOptimize(plainNearest);
            }
            benchmark::ClobberMemory();
        });
    if (failures != 0)
        state.SkipWithError("the task found no bed");
    const DravonFoundItems* found =
        GetFoundItemsVariable(agent->GetAIBlackboard(), kBlackboardConditionFoundItems);
    state.counters["found"] = found != nullptr ? found->count : 0;

    task->ReleaseInstanceData(*instance, 0);
    instance.reset();
    treeEntity->SetParent(nullptr);
    treeEntity.reset();
    DravonScene::DestroyRunning();
    manager.Close();
}

// The nearest free bed by its tagged action (the pointer chase into every
// item's actions is what costs).
void BM_FindItemByActionTagVsPlainPass(benchmark::State& state)
{
    RunFindItemBench(state, "-1", true, false);
}
BENCHMARK(BM_FindItemByActionTagVsPlainPass);

// The nearest free bed by the item's own tag.
void BM_FindItemByItemTagVsPlainPass(benchmark::State& state)
{
    RunFindItemBench(state, "-1", false, true);
}
BENCHMARK(BM_FindItemByItemTagVsPlainPass);

// The nearest item, no filter: the task's fixed cost over the pass.
void BM_FindNearestItemVsPlainPass(benchmark::State& state)
{
    RunFindItemBench(state, "-1", false, false);
}
BENCHMARK(BM_FindNearestItemVsPlainPass);

// A bounded box of the grid ("Range" 6) instead of the scene's list.
void BM_FindItemInABoxVsPlainPass(benchmark::State& state)
{
    RunFindItemBench(state, "6", true, false);
}
BENCHMARK(BM_FindItemInABoxVsPlainPass);
} // namespace

BENCHMARK_MAIN();
