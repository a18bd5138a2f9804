// Probe lighting of 10,000 boxes per iteration: LightProbeMap::ComputeLighting
// against a plain trilinear sampler over the same grid, written out here.
//
// The grid has 32 x 32 cells of 10 units and its four layers, one probe per
// cell and layer, colours from a fixed generator. Boxes lie at fixed spots
// with half extents of 0.5 to 3 units and move along x between the sides,
// so that each side finds every box at least 0.5 units from where it lit it
// last and no computation is kept. Ours loads the map from its file image and samples through the cell
// tables and the 18-byte probe records; the baseline holds the same colours
// already decoded, in one flat float array indexed by cell, and does the
// same seven samples per box (the centre and 0.7 half extents along each
// axis both ways) and the same gradients. "max_difference" is the largest
// difference between the two results, which should be 0.
#include "BenchPlacement.h"
#include "BenchRatio.h"
#include "core/math/BoundingBox4.h"
#include "core/math/Matrix.h"
#include "filesystem/checksum/LittleEndian.h"
#include "renderer/lighting/LightProbeMap.h"
#include "renderer/lighting/LightProbeMapFile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
constexpr u32 kSide = 32;
constexpr u32 kLayers = 4;
constexpr float kCell = 10.0f;
constexpr int kBoxes = 10'000;
constexpr float kStep = 0.25f;
constexpr float kByte = 0.007843138f;

struct Box
{
    Vector position;
    BoundingBox4 local;
};

// The plain sampler's grid: probe (x, z, layer) at ((layer * side + z) * side
// + x) * 18, the six decoded colours of three floats.
class PlainProbeGrid
{
public:
    explicit PlainProbeGrid(const std::vector<u8>& colours) : m_values(colours.size())
    {
        for (size_t i = 0; i < colours.size(); ++i)
            m_values[i] = static_cast<float>(colours[i]) * kByte;
    }

    void Sample(const Vector& p, Vector (&out)[6]) const
    {
        const float extent = kSide * kCell;
        const float x = Clamp(p.x, 0.0f, extent);
        const float z = Clamp(p.z, 0.0f, extent);
        const float y = Clamp(p.y, 5.0f, 35.0f) - 5.0f;
        const u32 cx = std::min(static_cast<u32>(x * 0.1f), kSide - 1);
        const u32 cz = std::min(static_cast<u32>(z * 0.1f), kSide - 1);
        const u32 cy = std::min(static_cast<u32>(y * 0.1f), kLayers - 1);
        const float fx = Clamp((x - kCell * cx) * 0.1f, 0.0f, 1.0f);
        const float fz = Clamp((z - kCell * cz) * 0.1f, 0.0f, 1.0f);
        const float fy = Clamp((y - kCell * cy) * 0.1f, 0.0f, 1.0f);
        const u32 xs[2] = {cx, std::min(cx + 1, kSide - 1)};
        const u32 zs[2] = {cz, std::min(cz + 1, kSide - 1)};
        const u32 ys[2] = {cy, std::min(cy + 1, kLayers - 1)};
        const float wx[2] = {1.0f - fx, fx};
        const float wz[2] = {1.0f - fz, fz};
        const float wy[2] = {1.0f - fy, fy};
        float sums[18] = {};
        for (u32 corner = 0; corner < 8; ++corner)
        {
            const u32 dx = corner & 1;
            const u32 dz = (corner >> 1) & 1;
            const u32 dy = corner >> 2;
            const float* probe = &m_values[((ys[dy] * kSide + zs[dz]) * kSide + xs[dx]) * 18];
            const float weight = wx[dx] * wz[dz] * wy[dy];
            for (u32 i = 0; i < 18; ++i)
                sums[i] += weight * probe[i];
        }
        for (u32 side = 0; side < 6; ++side)
            out[side] = Vector(sums[side * 3], sums[side * 3 + 1], sums[side * 3 + 2], 0.0f);
    }

    void Light(LightProbeLighting& result, const Box& box) const
    {
        Vector centre = (box.local.min + box.local.max) * 0.5f + box.position;
        centre.w = 1.0f;
        const Vector extent = (box.local.max - box.local.min) * 0.5f;
        Sample(centre, result.cube);
        Vector up[6];
        for (u32 side = 0; side < 6; ++side)
        {
            Vector point = centre;
            point[static_cast<int>(side / 2)] +=
                0.7f * extent[static_cast<int>(side / 2)] * ((side & 1) ? 1.0f : -1.0f);
            Vector cube[6];
            Sample(point, cube);
            up[side] = cube[3];
        }
        result.centre = centre;
        for (int axis = 0; axis < 3; ++axis)
            result.gradients[axis] = (up[2 * axis + 1] - up[2 * axis]) * (0.71428573f / extent[axis]);
    }

private:
    static float Clamp(float v, float low, float high) { return v < low ? low : (v > high ? high : v); }

    std::vector<float> m_values;
};

// The map's file image and the same colours in the plain grid's order.
void MakeProbeFile(std::vector<u8>& image, std::vector<u8>& colours)
{
    Placement placement(777);
    colours.resize(size_t{kSide} * kSide * kLayers * 18);
    for (u8& c : colours)
        c = static_cast<u8>(placement.Next(256.0f));
    AppendLE32(image, kLightProbeFileMagic);
    AppendLE16(image, kLightProbeFileVersion);
    AppendLE16(image, kLightProbeFileLayers);
    AppendLE16(image, kSide);
    AppendLE16(image, kSide);
    for (u32 layer = 0; layer < kLayers; ++layer)
        AppendLE32(image, kSide * kSide);
    for (float bound : {0.0f, 0.0f, kSide * kCell, kSide * kCell})
        AppendLEFloat(image, bound);
    for (u32 layer = 0; layer < kLayers; ++layer)
    {
        // The file lists each layer's probes backwards, the cells name them.
        for (u32 cell = 0; cell < kSide * kSide; ++cell)
            AppendLE32(image, kSide * kSide - 1 - cell);
        for (u32 probe = 0; probe < kSide * kSide; ++probe)
        {
            const u8* record = &colours[(size_t{layer} * kSide * kSide + (kSide * kSide - 1 - probe)) * 18];
            image.insert(image.end(), record, record + 18);
        }
    }
}

float Difference(const LightProbeLighting& a, const LightProbeLighting& b)
{
    float most = 0.0f;
    const auto compare = [&most](const Vector& u, const Vector& v)
    {
        for (int i = 0; i < 4; ++i)
            most = std::max(most, std::fabs(u[i] - v[i]));
    };
    for (int i = 0; i < 6; ++i)
        compare(a.cube[i], b.cube[i]);
    compare(a.centre, b.centre);
    for (int i = 0; i < 3; ++i)
        compare(a.gradients[i], b.gradients[i]);
    return most;
}

void BM_ProbeLightingOfMovingBoxesAgainstAPlainSampler(benchmark::State& state)
{
    std::vector<u8> image;
    std::vector<u8> colours;
    MakeProbeFile(image, colours);
    LightProbeMap map;
    if (!map.LoadFromMemory(image.data(), image.size()))
    {
        state.SkipWithError("the probe map did not load");
        return;
    }
    const PlainProbeGrid plain(colours);

    Placement placement(4242);
    std::vector<Box> boxes(kBoxes);
    for (Box& box : boxes)
    {
        box.position = Vector(10.0f + placement.Next(kSide * kCell - 20.0f), placement.Next(40.0f),
                              10.0f + placement.Next(kSide * kCell - 20.0f), 1.0f);
        const Vector half(0.5f + placement.Next(2.5f), 0.5f + placement.Next(2.5f),
                          0.5f + placement.Next(2.5f), 0.0f);
        box.local =
            BoundingBox4{Vector(-half.x, -half.y, -half.z, 1.0f), Vector(half.x, half.y, half.z, 1.0f)};
    }
    std::vector<LightProbeLighting> ours(kBoxes);
    std::vector<LightProbeLighting> baseline(kBoxes);

    // Before each side the boxes take the next of eight spots 0.25 units
    // apart along x: each side finds them at least 0.5 units from where it
    // lit them last.
    std::vector<float> homeX(kBoxes);
    for (int i = 0; i < kBoxes; ++i)
        homeX[i] = boxes[i].position.x;
    u32 spot = 0;
    const auto moveBoxes = [&]
    {
        spot = (spot + 1) % 8;
        for (int i = 0; i < kBoxes; ++i)
            boxes[i].position.x = homeX[i] + kStep * static_cast<float>(spot);
    };
    InterleavedRatio ratio;
    ratio.Run(
        state, moveBoxes,
        [&]
        {
            Matrix world = Matrix::ONE;
            for (int i = 0; i < kBoxes; ++i)
            {
                world.rows[3] = boxes[i].position;
                map.ComputeLighting(ours[i], boxes[i].local, world, false);
            }
            benchmark::DoNotOptimize(ours.data());
        },
        [&]
        {
            for (int i = 0; i < kBoxes; ++i)
                plain.Light(baseline[i], boxes[i]);
            benchmark::DoNotOptimize(baseline.data());
        });

    float most = 0.0f;
    Matrix world = Matrix::ONE;
    for (int i = 0; i < kBoxes; ++i)
    {
        world.rows[3] = boxes[i].position;
        map.ComputeLighting(ours[i], boxes[i].local, world, true);
        plain.Light(baseline[i], boxes[i]);
        most = std::max(most, Difference(ours[i], baseline[i]));
    }
    state.counters["max_difference"] = most;
    state.SetItemsProcessed(state.iterations() * kBoxes);
}
BENCHMARK(BM_ProbeLightingOfMovingBoxesAgainstAPlainSampler)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
