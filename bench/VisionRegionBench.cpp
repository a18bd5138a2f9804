// The field of vision's regions: three eyes among 40 occluders (the floors
// and walls of a three-storey house and crates on its floors), each region
// computed by clipping the eye's square by every occluding segment
// (DravonComputeVisionRegion), against a plain visibility polygon of the
// same eyes and segments: a ray cast to every segment end and square corner
// (and one a hair to either side of it), each met with every segment for
// its nearest hit, the hits sorted by angle. The "speedup" counter is the
// plain polygon's time divided by ours; the goal is ours at most 1.5 times
// the plain one's (speedup 0.67 or more): the regions are recomputed for
// every dweller on every frame.
#include "BenchRatio.h"
#include "game/movement/DravonVisionRegion.h"
#include "game/shelter/OccluderRect.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
constexpr int kOccluders = 40;
constexpr int kEyes = 3;
constexpr float kRange = 5.0f;
constexpr float kRayNudge = 1e-4f;

struct BenchEye
{
    float x;
    float z;
};

OccluderRect BenchRect(float minX, float minZ, float maxX, float maxZ)
{
    OccluderRect rect;
    rect.MinX = minX;
    rect.MinZ = minZ;
    rect.MaxX = maxX;
    rect.MaxZ = maxZ;
    return rect;
}

// Three storeys of four rooms: floors with a stairwell gap, walls with
// door gaps, and crates.
DynarraySafe<OccluderRect> BenchHouse()
{
    DynarraySafe<OccluderRect> rects;
    for (int storey = 0; storey < 4; ++storey)
    {
        const float z = 4.0f * static_cast<float>(storey);
        rects.Add(BenchRect(-1.0f, z - 0.1f, 6.0f, z));
        rects.Add(BenchRect(8.0f, z - 0.1f, 24.0f, z));
    }
    for (int storey = 0; storey < 3; ++storey)
    {
        const float z = 4.0f * static_cast<float>(storey);
        for (int wall = 0; wall < 5; ++wall)
        {
            const float x = 6.0f * static_cast<float>(wall) - 0.1f;
            // Outer walls whole, inner ones with a door below 2.2.
            const float bottom = wall == 0 || wall == 4 ? z : z + 2.2f;
            rects.Add(BenchRect(x, bottom, x + 0.2f, z + 3.9f));
        }
    }
    // Crates, placed by a fixed sequence until there are 40 rectangles.
    u32 seed = 12345;
    while (rects.Size() < kOccluders)
    {
        seed = seed * 1664525u + 1013904223u;
        const float x = 0.5f + static_cast<float>((seed >> 8) % 2200) / 100.0f;
        const float storey = static_cast<float>((seed >> 20) % 3);
        const float size = 0.4f + static_cast<float>((seed >> 4) % 5) * 0.15f;
        rects.Add(BenchRect(x, 4.0f * storey, x + size, 4.0f * storey + size));
    }
    return rects;
}

// The plain visibility polygon of one eye: rays to every end, the nearest
// hit of each, sorted by angle.
struct PlainPolygon
{
    struct Hit
    {
        float angle;
        float x;
        float z;
    };
    std::vector<DravonVisionSegment> segments;
    std::vector<Hit> hits;

    void Compute(float ex, float ez, float range, const DynarraySafe<OccluderRect>& rects)
    {
        const float half = 3.0f * range;
        segments.clear();
        segments.push_back({ex - half, ez - half, ex + half, ez - half});
        segments.push_back({ex + half, ez - half, ex + half, ez + half});
        segments.push_back({ex + half, ez + half, ex - half, ez + half});
        segments.push_back({ex - half, ez + half, ex - half, ez - half});
        for (const OccluderRect& rect : rects)
        {
            if (DravonRectTouchesSquare(rect, ex, ez, half))
                segments.push_back(DravonOccludingSegment(rect));
        }
        hits.clear();
        for (const DravonVisionSegment& end : segments)
        {
            for (const float* point : {&end.x0, &end.x1})
            {
                const float base = std::atan2(point[1] - ez, point[0] - ex);
                for (const float nudge : {-kRayNudge, 0.0f, kRayNudge})
                    Cast(ex, ez, base + nudge);
            }
        }
        std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.angle < b.angle; });
    }

    void Cast(float ex, float ez, float angle)
    {
        const float dx = std::cos(angle);
        const float dz = std::sin(angle);
        float nearest = 1e30f;
        for (const DravonVisionSegment& s : segments)
        {
            const float sx = s.x1 - s.x0;
            const float sz = s.z1 - s.z0;
            const float determinant = dx * sz - dz * sx;
            if (std::fabs(determinant) < 1e-9f)
                continue;
            const float qx = s.x0 - ex;
            const float qz = s.z0 - ez;
            const float t = (qx * sz - qz * sx) / determinant;
            const float u = (qx * dz - qz * dx) / determinant;
            if (t > 0.0f && u >= 0.0f && u <= 1.0f && t < nearest)
                nearest = t;
        }
        if (nearest < 1e30f)
            hits.push_back({angle, ex + dx * nearest, ez + dz * nearest});
    }
};

void BM_VisionRegionsVsPlainVisibilityPolygon(benchmark::State& state)
{
    const DynarraySafe<OccluderRect> house = BenchHouse();
    const DynarraySafe<OccluderRect> none;
    const BenchEye eyes[kEyes] = {{3.0f, 1.6f}, {14.0f, 5.6f}, {20.0f, 9.6f}};
    const DravonPeepSettings peep;
    DravonVisionRegion region;
    PlainPolygon plain;
    u64 ourSegments = 0;
    u64 plainHits = 0;
    InterleavedRatio ratio;
    ratio.Run(
        state,
        [&]
        {
            for (const BenchEye& eye : eyes)
            {
                DravonComputeVisionRegion(region, eye.x, eye.z, kRange, house, none, peep, 0.0f);
                ourSegments += static_cast<u64>(region.GetBoundary().Size());
                benchmark::DoNotOptimize(region.GetBoundary().begin());
            }
        },
        [&]
        {
            for (const BenchEye& eye : eyes)
            {
                plain.Compute(eye.x, eye.z, kRange, house);
                plainHits += plain.hits.size();
                benchmark::DoNotOptimize(plain.hits.data());
            }
        });
    if (ourSegments == 0 || plainHits == 0)
        state.SkipWithError("a side computed nothing");
    state.counters["segments_per_region"] =
        benchmark::Counter(static_cast<double>(ourSegments) / kEyes, benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(static_cast<i64>(state.iterations()) * kEyes);
}
} // namespace

BENCHMARK(BM_VisionRegionsVsPlainVisibilityPolygon);
BENCHMARK_MAIN();
