// The animation graph entity's path search (MeshAnimationGraphSearch: a
// breadth-first search over the template's states and transitions, with a
// visited bit set, that yields the interned names of the states along the
// chain) on a graph of 200 states with three transitions each, against a
// plain breadth-first search over an adjacency list of the same graph
// (std::vector of successor indexes, a parent table, the path as indexes).
// One iteration searches from state 0 to each of the 200 states.
//
// "speedup" is the plain search's time over ours. Goal: at least 0.5
// (within 2x).
#include "BenchRatio.h"
#include "scene/MeshAnimationGraphSearch.h"
#include "scene/templates/MeshAnimationGraphTemplate.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
constexpr int kStateCount = 200;

// Successors of state i: the next state and two scattered ones.
std::vector<std::vector<int>> Successors()
{
    std::vector<std::vector<int>> successors(kStateCount);
    for (int i = 0; i < kStateCount; ++i)
        successors[i] = {(i + 1) % kStateCount, (i * 7 + 3) % kStateCount, (i * 13 + 5) % kStateCount};
    return successors;
}

// The same graph as definition text, states numbered so that the template
// lists them in index order.
std::string Definition(const std::vector<std::vector<int>>& successors)
{
    std::string text;
    for (int i = 0; i < kStateCount; ++i)
        text += "s" + std::to_string(i) + " s" + std::to_string((i + 1) % kStateCount) + " warmup\n";
    for (int i = 0; i < kStateCount; ++i)
    {
        for (size_t t = 1; t < successors[i].size(); ++t)
            text += "s" + std::to_string(i) + " s" + std::to_string(successors[i][t]) + " go\n";
    }
    return text;
}

// Breadth-first over an adjacency list; the path from `to` back to the
// state after `from`, as the graph entity queues it.
class PlainSearch
{
public:
    explicit PlainSearch(const std::vector<std::vector<int>>& successors) : m_successors(successors) {}

    bool Find(int from, int to, std::vector<int>& path)
    {
        m_parent.assign(m_successors.size(), -2);
        m_queue.clear();
        m_queue.push_back(from);
        m_parent[from] = -1;
        for (size_t next = 0; next < m_queue.size(); ++next)
        {
            const int state = m_queue[next];
            if (state == to)
            {
                for (int at = to; m_parent[at] >= 0; at = m_parent[at])
                    path.push_back(at);
                return true;
            }
            for (const int successor : m_successors[state])
            {
                if (m_parent[successor] != -2)
                    continue;
                m_parent[successor] = state;
                m_queue.push_back(successor);
            }
        }
        return false;
    }

private:
    const std::vector<std::vector<int>>& m_successors;
    std::vector<int> m_parent;
    std::vector<int> m_queue;
};

void BM_AnimationGraphSearch(benchmark::State& state)
{
    const std::vector<std::vector<int>> successors = Successors();
    MeshAnimationGraphTemplate graph;
    if (!graph.SetPropertyFromString("Definition", Definition(successors).c_str()))
        std::abort();
    graph.OnPropertyChanged("Definition");
    if (graph.GetStateCount() != kStateCount)
        std::abort();

    MeshAnimationGraphSearch ours;
    DynarraySafe<NameString> queue;
    PlainSearch plain(successors);
    std::vector<int> path;

    // Both sides find chains of the same lengths.
    for (int to = 0; to < kStateCount; ++to)
    {
        queue.Clear();
        path.clear();
        if (!ours.FindStateQueue(graph.GetStates(), 0, to, queue) || !plain.Find(0, to, path) ||
            queue.Size() != static_cast<i32>(path.size()))
            std::abort();
    }

    InterleavedRatio ratio;
    ratio.Run(
        state,
        [&]
        {
            for (int to = 0; to < kStateCount; ++to)
            {
                queue.Clear();
                benchmark::DoNotOptimize(ours.FindStateQueue(graph.GetStates(), 0, to, queue));
            }
            benchmark::ClobberMemory();
        },
        [&]
        {
            for (int to = 0; to < kStateCount; ++to)
            {
                path.clear();
                benchmark::DoNotOptimize(plain.Find(0, to, path));
            }
            benchmark::ClobberMemory();
        });
}
BENCHMARK(BM_AnimationGraphSearch);
} // namespace

BENCHMARK_MAIN();
