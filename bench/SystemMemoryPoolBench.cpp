// The sound memory pool's best-fit chunks against malloc/free on the same
// sequence: 10,000 allocations of mixed sizes (64 bytes to 64 KiB, spread
// evenly over the powers of two), each followed, once 256 blocks are held,
// by the free of a block chosen at random, then the free of the rest. The
// "speedup" counter is malloc's time divided by the pool's.
#include "BenchRatio.h"
#include "audio/resources/SoundMemoryPool.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <vector>

namespace
{
constexpr u32 kPairs = 10000;
constexpr u32 kHeld = 256;

struct Step
{
    u32 size;
    u32 victim; // index among the held blocks, taken modulo their count
};

std::vector<Step> MakeSteps()
{
    std::vector<Step> steps(kPairs);
    u32 state = 12345;
    auto next = [&state]
    {
        state = state * 214013u + 2531011u;
        return (state >> 16) & 0x7FFF;
    };
    for (Step& step : steps)
    {
        const u32 power = 6 + next() % 11; // 64 B .. 64 KiB
        step.size = (1u << power) + next() % (1u << power);
        step.victim = next();
    }
    return steps;
}

template <typename Allocate, typename Release>
void RunSequence(const std::vector<Step>& steps, std::vector<void*>& held, Allocate allocate, Release release)
{
    held.clear();
    for (const Step& step : steps)
    {
        held.push_back(allocate(step.size));
        if (held.size() > kHeld)
        {
            const size_t victim = step.victim % held.size();
            release(held[victim]);
            held[victim] = held.back();
            held.pop_back();
        }
    }
    for (void* block : held)
        release(block);
    held.clear();
}

void BM_SoundPoolVsMalloc(benchmark::State& state)
{
    const std::vector<Step> steps = MakeSteps();
    SoundMemoryPool pool;
    if (!pool.Init(128ull << 20, SoundMemoryPool::kAlignment, 0))
    {
        state.SkipWithError("the pool cannot be reserved");
        return;
    }
    std::vector<void*> held;
    held.reserve(kHeld + 1);
    InterleavedRatio ratio;
    ratio.Run(
        state,
        [&]
        {
            RunSequence(
                steps, held, [&](u32 size) -> void* { return pool.Allocate(size); },
                [&](void* chunk) { pool.Free(static_cast<SystemMemoryChunk*>(chunk)); });
        },
        [&]
        {
            RunSequence(
                steps, held, [](u32 size) { return std::malloc(size); },
                [](void* block) { std::free(block); });
        });
    state.SetItemsProcessed(static_cast<i64>(state.iterations()) * kPairs);
}
} // namespace

BENCHMARK(BM_SoundPoolVsMalloc)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
