#pragma once
// Eight threads that keep the cores busy with arithmetic for as long as they
// live: benchmarks that hand work between threads run beside them to show
// how their waiting holds up on a machine that has other work.
#include "platform/Types.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <thread>
#include <vector>

// Threads that keep the cores busy with arithmetic until destroyed.
class BusyNeighbours
{
public:
    explicit BusyNeighbours(u32 count)
    {
        for (u32 i = 0; i < count; ++i)
        {
            m_threads.emplace_back(
                [this, i]
                {
                    u64 value = i + 1;
                    while (!m_stop.load(std::memory_order_relaxed))
                    {
                        for (int step = 0; step < 4096; ++step)
                            value = value * 6364136223846793005ull + 1442695040888963407ull;
                        benchmark::DoNotOptimize(value);
                    }
                });
        }
    }
    ~BusyNeighbours()
    {
        m_stop.store(true, std::memory_order_relaxed);
        for (std::thread& thread : m_threads)
            thread.join();
    }
    BusyNeighbours(const BusyNeighbours&) = delete;
    BusyNeighbours& operator=(const BusyNeighbours&) = delete;

private:
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_threads;
};

inline constexpr u32 kBusyNeighbours = 8;
