// The day flow's inventory counters (DravonInventoryCounters::Publish) on an
// unchanged inventory of 50 stacks over an item configuration of 200
// definitions, as every frame of a day runs them, against a plain loop
// computing the same counters: every definition's name with a total, the
// stacks' counts summed into their definition's total. Publish must write
// nothing: a frame whose stock did not change
// sets no UI property. The "speedup" counter is the loop's time divided by
// Publish's; the goal is Publish within twice the loop's time (speedup at
// least 0.5).
#include "BenchRatio.h"
#include "game/flow/DravonInventoryCounters.h"
#include "game/items/DravonInventoryContainer.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "ui/UIProperties.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
constexpr int kDefinitions = 200;
constexpr int kStacks = 50;
constexpr int kPublishesPerStep = 100;

void BM_InventoryCountersUnchangedVsSummingLoop(benchmark::State& state)
{
    DynarraySafe<DravonItemElementConfig>& definitions = GetDravonItemConfig().GetEntries();
    definitions.Free();
    for (int i = 0; i < kDefinitions; ++i)
    {
        DravonItemElementConfig definition;
        char name[32];
        std::snprintf(name, sizeof(name), "BenchItem%03d", i);
        definition.m_name.Set(name);
        definitions.Add(definition);
    }
    DravonInventoryContainer inventory;
    for (int i = 0; i < kStacks; ++i)
        inventory.AddItems(definitions[(i * 7) % kDefinitions].m_name, 1 + i % 5);

    UIProperties properties;
    DravonInventoryCounters counters("GlobalInventory_");
    if (!counters.Publish(inventory, GetDravonItemConfig(), properties))
    {
        state.SkipWithError("the first publish wrote nothing");
        return;
    }

    struct PlainCounter
    {
        const char* name;
        int count;
    };
    std::vector<PlainCounter> totals(kDefinitions);
    const DravonItemElementConfig* first = &definitions[0];
    int writes = 0;
    InterleavedRatio ratio;
    ratio.Run(
        state,
        [&]
        {
            for (int i = 0; i < kPublishesPerStep; ++i)
                writes += counters.Publish(inventory, GetDravonItemConfig(), properties) ? 1 : 0;
        },
        [&]
        {
            for (int i = 0; i < kPublishesPerStep; ++i)
            {
                for (int d = 0; d < kDefinitions; ++d)
                    totals[static_cast<size_t>(d)] = PlainCounter{definitions[d].m_name.GetText(), 0};
                const DynarraySafe<DravonInventoryElement>& stacks = inventory.GetElements();
                for (int s = 0; s < stacks.Size(); ++s)
                    totals[static_cast<size_t>(stacks[s].GetDefinition() - first)].count +=
                        stacks[s].GetCount();
                benchmark::DoNotOptimize(totals.data());
                benchmark::ClobberMemory();
            }
        });
    if (writes != 0)
        state.SkipWithError("an unchanged inventory was published again");
    state.counters["writes"] = writes;
    definitions.Free();
}
BENCHMARK(BM_InventoryCountersUnchangedVsSummingLoop);
} // namespace

BENCHMARK_MAIN();
