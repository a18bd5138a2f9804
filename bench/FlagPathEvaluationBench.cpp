// 100,000 location queries along curved flag connections (each rebuilds the
// segment's arc-length table, as flag paths do per query) against one plain
// Catmull-Rom evaluation per query at the same fractions.
// "evaluations_per_query" is our time over the baseline's: how many plain
// evaluations one query costs. Goal: at most 300 (a table of 255 samples
// plus the location).
#include "BenchRatio.h"
#include "core/math/Matrix.h"
#include "scene/FlagEntityConnection.h"
#include "scene/FlagPathTablePool.h"

#include <vector>

namespace
{
constexpr int kQueries = 100000;
constexpr int kConnections = 64;

// The engine's classic generator, so the data is the same on every run.
class Lcg
{
public:
    explicit Lcg(u32 seed) : m_state(seed) {}
    // 0..1.
    float Next()
    {
        m_state = m_state * 214013u + 2531011u;
        return static_cast<float>((m_state >> 16) & 0x7FFF) / 32767.0f;
    }

private:
    u32 m_state;
};

struct Path
{
    Vector Start;
    Vector Destination;
    FlagEntityConnection Connection;
};

// Connections of 20 units bent through three control points.
std::vector<Path> MakePaths(Lcg& random)
{
    std::vector<Path> paths(kConnections);
    for (int i = 0; i < kConnections; ++i)
    {
        Path& path = paths[static_cast<size_t>(i)];
        path.Start = Vector(static_cast<float>(i), 0.0f, 0.0f, 1.0f);
        path.Destination = path.Start + Vector(20.0f, 0.0f, 0.0f, 0.0f);
        for (int k = 1; k <= 3; ++k)
        {
            FlagEntityConnectionControlPoint point;
            point.m_position = Vector3{path.Start.x + 5.0f * static_cast<float>(k), 2.0f * random.Next(),
                                       8.0f * random.Next() - 4.0f};
            path.Connection.m_controlPoints.Add(point);
        }
        path.Connection.UpdateLength(path.Start, path.Destination);
    }
    return paths;
}

void BM_FlagPathEvaluationVsPlainCatmullRom(benchmark::State& state)
{
    Lcg random(31);
    std::vector<Path> paths = MakePaths(random);
    std::vector<float> fractions(kQueries);
    for (float& fraction : fractions)
        fraction = random.Next();
    GetFlagPathTablePool().Reset();

    float sink = 0.0f;
    InterleavedRatio ratio;
    ratio.Run(
        state,
        [&]
        {
            Matrix location;
            for (int q = 0; q < kQueries; ++q)
            {
                Path& path = paths[static_cast<size_t>(q % kConnections)];
                const float distance = fractions[static_cast<size_t>(q)] * path.Connection.GetLength();
                path.Connection.EvaluateLocation(distance, false, path.Start, path.Destination, path.Start,
                                                 path.Destination, location);
                sink += location.rows[3].x;
            }
            benchmark::DoNotOptimize(sink);
        },
        [&]
        {
            for (int q = 0; q < kQueries; ++q)
            {
                const Path& path = paths[static_cast<size_t>(q % kConnections)];
                const FlagEntityConnection& connection = path.Connection;
                Vector point;
                point.LoadCatmullRom(fractions[static_cast<size_t>(q)], path.Start, path.Start,
                                     connection.m_controlPoints[0].GetPoint(),
                                     connection.m_controlPoints[1].GetPoint());
                sink += point.x;
            }
            benchmark::DoNotOptimize(sink);
        });
    const double baseline = state.counters["baseline_ns"].value;
    state.counters["evaluations_per_query"] =
        baseline > 0.0 ? state.counters["ours_ns"].value / baseline : 0.0;
}
} // namespace

BENCHMARK(BM_FlagPathEvaluationVsPlainCatmullRom)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
