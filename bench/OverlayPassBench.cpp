// The tactical-view overlay pass (DravonGameDelegate::TakeOverlayEntities
// and ReturnOverlayEntities) over 2,000 gathered entities, half of them
// visible in tactical view, as every frame runs it before and after the
// scene pass, against a plain swap-remove loop over a std::vector doing the
// same: the visible ones moved to a second vector, the last entry filling
// each gap, then appended back. Neither side draws (the entities have no
// rendering context) and the pass's phase calls go to a poster that does
// nothing, so what is timed is the walk. The "ratio" counter is the pass's
// time over the loop's; the goal is at most 1.5. Once warmed up the pass
// must allocate nothing: "allocations" counts what it asked for after its
// first frame on the engine heap's counters, and any is an error.
#include "BenchRatio.h"
#include "core/memory/Memory.h"
#include "game/flow/DravonGameDelegate.h"
#include "scene/entities/DebugDrawQueue.h"
#include "scene/entities/Entity.h"
#include "scene/entities/EntityConstants.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
constexpr int kGatheredEntities = 2000;
constexpr int kFramesPerStep = 50;

void OverlayBenchNoPhase(DravonGameDelegate&, u32, const DravonGameDelegate::OverlayFrameFacts&) {}

void BM_OverlayPassVsSwapRemoveLoop(benchmark::State& state)
{
    std::vector<std::unique_ptr<Entity>> entities;
    entities.reserve(kGatheredEntities);
    for (int i = 0; i < kGatheredEntities; ++i)
    {
        entities.push_back(std::make_unique<Entity>());
        // Every other one is hidden in tactical view.
        if (i % 2 == 1)
            entities.back()->SetVisibleInTacticalView(ENTITYOVERRIDETEMPLATEFLAG_FALSE);
    }
    DebugDrawQueue* savedQueue = GetDebugDrawQueue();
    SetDebugDrawQueue(nullptr);
    auto delegate = std::make_unique<DravonGameDelegate>();
    delegate->SetOverlayPhasePosterForTesting(&OverlayBenchNoPhase);

    Dynarray<Entity*> gathered;
    std::vector<Entity*> plainGathered;
    std::vector<Entity*> plainOverlay;
    plainOverlay.reserve(kGatheredEntities);
    for (const auto& entity : entities)
    {
        gathered.Add(entity.get());
        plainGathered.push_back(entity.get());
    }

    i32 ourTaken = 0;
    size_t plainTaken = 0;
    bool warmedUp = false;
    u64 allocations = 0;
    AlternatingRatio ratio;
    ratio.Run(
        state,
        [&]
        {
            // The engine heap's counters (every new and every array
            // growth) are moved aside before the frames and read after.
            MemResetFrameStats();
            for (int frame = 0; frame < kFramesPerStep; ++frame)
            {
                delegate->TakeOverlayEntities(gathered, 0);
                ourTaken = delegate->GetOverlayEntities().Size();
                benchmark::DoNotOptimize(gathered.Data);
                delegate->ReturnOverlayEntities(gathered);
            }
            MemResetFrameStats();
            if (warmedUp)
                allocations += MemGetLastFrameStats() & 0xFFFFFFFFu;
            warmedUp = true;
        },
        [&]
        {
            for (int frame = 0; frame < kFramesPerStep; ++frame)
            {
                size_t i = 0;
                while (i < plainGathered.size())
                {
                    Entity* entity = plainGathered[i];
                    if ((entity->GetBlockRenderingMask() & ENTITYBLOCKRENDERINGMASK_TACTICALVIEW) != 0)
                    {
                        ++i;
                        continue;
                    }
                    plainOverlay.push_back(entity);
                    plainGathered[i] = plainGathered.back();
                    plainGathered.pop_back();
                }
                plainTaken = plainOverlay.size();
                benchmark::DoNotOptimize(plainGathered.data());
                for (Entity* entity : plainOverlay)
                    plainGathered.push_back(entity);
                plainOverlay.clear();
            }
        });

    state.counters["taken"] = ourTaken;
    state.counters["allocations"] = static_cast<double>(allocations);
    const double oursNs = state.counters["ours_ns"].value;
    const double baselineNs = state.counters["baseline_ns"].value;
    if (oursNs > 0.0 && baselineNs > 0.0)
        state.counters["ratio"] = oursNs / baselineNs;
    if (static_cast<size_t>(ourTaken) != plainTaken || ourTaken != kGatheredEntities / 2)
        state.SkipWithError("the two sides took different entities out");
    else if (gathered.Size() != kGatheredEntities)
        state.SkipWithError("the pass did not give every entity back");
    else if (allocations != 0)
        state.SkipWithError("the pass allocated after its first frame");

    delegate.reset();
    SetDebugDrawQueue(savedQueue);
}
BENCHMARK(BM_OverlayPassVsSwapRemoveLoop);
} // namespace

BENCHMARK_MAIN();
