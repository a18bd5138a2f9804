// Timing scopes of the profiler against a plain baseline: an unselected
// counter's scope should cost next to the empty loop (no clock read), a
// selected one about two clock reads.
#include "core/profiler/Profiler.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace
{
void BM_EmptyScopeBaseline(benchmark::State& state)
{
    u32 depth = 0;
    for (auto _ : state)
    {
        ++depth;
        benchmark::DoNotOptimize(depth);
        --depth;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EmptyScopeBaseline);

void BM_ProfilerScope(benchmark::State& state)
{
    Time::InitHardwareTimer();
    auto profiler = std::make_unique<Profiler>();
    u32 mask[Profiler::kMaskWords] = {};
    profiler->SetSelectionMask(mask);
    if (state.range(0) != 0)
        profiler->EnableProfiler("GameTick", true);
    for (auto _ : state)
    {
        profiler->BeginCounter(kCounterGameTick);
        profiler->EndCounter(kCounterGameTick);
        benchmark::ClobberMemory();
    }
    state.SetLabel(state.range(0) != 0 ? "selected" : "unselected");
}
BENCHMARK(BM_ProfilerScope)->Arg(0)->Arg(1);
} // namespace

BENCHMARK_MAIN();
