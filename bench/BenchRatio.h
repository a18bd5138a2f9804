#pragma once
// Times our code and its plain baseline interleaved in the same benchmark
// iterations, so that both see the same machine state, and reports
// "speedup" = baseline time / our time (above 1: ours is faster).
#include <benchmark/benchmark.h>
#include <chrono>

class InterleavedRatio
{
public:
    template <typename Ours, typename Baseline>
    void Run(benchmark::State& state, Ours&& ours, Baseline&& baseline)
    {
        Run(
            state, [] {}, ours, baseline);
    }

    // As above, with `prepare` run untimed before each side of each
    // iteration (to drop a file's cached pages for cold runs, say).
    template <typename Prepare, typename Ours, typename Baseline>
    void Run(benchmark::State& state, Prepare&& prepare, Ours&& ours, Baseline&& baseline)
    {
        for (auto _ : state)
        {
            prepare();
            m_ours += Time(ours);
            prepare();
            m_baseline += Time(baseline);
        }
        state.counters["ours_ns"] = benchmark::Counter(m_ours, benchmark::Counter::kAvgIterations);
        state.counters["baseline_ns"] = benchmark::Counter(m_baseline, benchmark::Counter::kAvgIterations);
        state.counters["speedup"] = m_ours > 0 ? m_baseline / m_ours : 0.0;
    }

private:
    template <typename Work> static double Time(Work& work)
    {
        const auto start = std::chrono::steady_clock::now();
        work();
        return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    }

    double m_ours = 0;
    double m_baseline = 0;
};
