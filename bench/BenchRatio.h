#pragma once
// Times our code and its plain baseline in the same benchmark iterations, so
// that both see the same machine state, and reports "speedup" = baseline
// time / our time (above 1: ours is faster), with "ours_ns" and
// "baseline_ns" per iteration.
#include "platform/Types.h"

#include <benchmark/benchmark.h>
#include <chrono>

class BenchRatioTimes
{
protected:
    template <typename Work> static double Time(Work& work)
    {
        const auto start = std::chrono::steady_clock::now();
        work();
        return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    }

    void Report(benchmark::State& state) const
    {
        state.counters["ours_ns"] = benchmark::Counter(m_ours, benchmark::Counter::kAvgIterations);
        state.counters["baseline_ns"] = benchmark::Counter(m_baseline, benchmark::Counter::kAvgIterations);
        state.counters["speedup"] = m_ours > 0 ? m_baseline / m_ours : 0.0;
    }

    double m_ours = 0;
    double m_baseline = 0;
};

// Ours, then the baseline, in every iteration.
class InterleavedRatio : private BenchRatioTimes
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
        Report(state);
    }
};

// One untimed run of each side first, then both in every iteration, the one
// that goes first swapping each time. For work whose first run costs more
// than the rest (a software rasteriser compiling code for each new state,
// say), which would otherwise be charged to whichever side runs first, and
// for work where going second is cheaper (caches the first side warmed).
class AlternatingRatio : private BenchRatioTimes
{
public:
    template <typename Ours, typename Baseline>
    void Run(benchmark::State& state, Ours&& ours, Baseline&& baseline)
    {
        Run(
            state, [] {}, ours, baseline);
    }

    // As above, with `prepare` run untimed before each run of either side.
    template <typename Prepare, typename Ours, typename Baseline>
    void Run(benchmark::State& state, Prepare&& prepare, Ours&& ours, Baseline&& baseline)
    {
        prepare();
        ours();
        prepare();
        baseline();
        bool oursFirst = true;
        for (auto _ : state)
        {
            prepare();
            if (oursFirst)
            {
                m_ours += Time(ours);
                prepare();
                m_baseline += Time(baseline);
            }
            else
            {
                m_baseline += Time(baseline);
                prepare();
                m_ours += Time(ours);
            }
            oursFirst = !oursFirst;
        }
        Report(state);
    }
};

// Our frame and the baseline frame of an open drawing scene, alternately
// (AlternatingRatio); both draw counts become counters, and a run whose two
// sides drew in different numbers of draws is refused with `mismatch`: they
// did not do the same work. The scene offers OurFrame, BaselineFrame and
// DrawsOfLastFrame.
template <typename Scene> void RunDrawnFrames(benchmark::State& state, Scene& scene, const char* mismatch)
{
    AlternatingRatio ratio;
    u32 ourDraws = 0;
    u32 baselineDraws = 0;
    ratio.Run(
        state,
        [&]
        {
            scene.OurFrame();
            ourDraws = scene.DrawsOfLastFrame();
        },
        [&]
        {
            scene.BaselineFrame();
            baselineDraws = scene.DrawsOfLastFrame();
        });
    state.counters["our_draws"] = ourDraws;
    state.counters["baseline_draws"] = baselineDraws;
    if (ourDraws != baselineDraws)
        state.SkipWithError(mismatch);
}

// After RunDrawnFrames of a frame bench: "ratio" = our frame time / the
// baseline's and "fps" = frames of ours a second, when both sides ran.
inline void ReportFrameRatio(benchmark::State& state)
{
    const double oursNs = state.counters["ours_ns"].value;
    const double baselineNs = state.counters["baseline_ns"].value;
    if (oursNs > 0.0 && baselineNs > 0.0)
    {
        state.counters["ratio"] = oursNs / baselineNs;
        state.counters["fps"] = static_cast<double>(state.iterations()) * 1e9 / oursNs;
    }
}
