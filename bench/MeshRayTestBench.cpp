// The mesh triangle test against a plain loop of the same triangle test, on
// a rolling 50 x 100 quad ground of 10,000 triangles (float positions, and
// the same ground packed as SHORT4N). Each iteration runs 1,000 segments
// dropping from above onto the ground at a slant, each tested against every
// triangle for the nearest hit: MeshTemplate::TestLOSTriangles (four
// triangles at a time) against one triangle after the other in scalar code.
// Both sides must find the same hits at the same distances.
#include "BenchPlacement.h"
#include "BenchRatio.h"
#include "core/math/Vector.h"
#include "renderer/meshes/MeshRayTest.h"
#include "renderer/meshes/MeshTemplateRenderingData.h"
#include "scene/spatial/LOSResult.h"
#include "scene/templates/MeshTemplate.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
constexpr int kColumns = 100;
constexpr int kRows = 50;
constexpr int kSegments = 1'000;
// Cells of half a unit make the ground 50 units long in x and 25 in z. kPackedOffset is the middle
// of that area, so it has to follow any change to the cell size or the counts.
constexpr float kCell = 0.5f;
// Packed positions decode with scale 64 around the ground's centre.
const Vector kPackedOffset(25.0f, 0.0f, 12.5f, 1.0f);
const Vector kPackedScale(64.0f, 64.0f, 64.0f, 1.0f);

struct Segment
{
    Vector from;
    Vector to;
};

// Quantises a value in -1 to 1, with separate factors so that both ends fit in 16 bits: -1 gives
// -32768 and 1 gives 32767. Position must divide by the same factors. For example x = 0 becomes (0
// - 25) / 64 = -0.390625, stored as -12800, which decodes to exactly 0; x = 50 is stored as 12800
// and decodes to about 50.0008.
i16 Pack(float normalised)
{
    return static_cast<i16>(normalised < 0.0f ? std::lround(normalised * 32768.0f)
                                              : std::lround(normalised * 32767.0f));
}

// Stays within -1.5 to 1.5, so segments running from y = 4 to y = -4 start above every peak and
// end below every dip.
float Height(int x, int z)
{
    return std::sin(static_cast<float>(x) * 0.3f) * std::cos(static_cast<float>(z) * 0.2f) * 1.5f;
}

// Holds one ground and its segments, with both ways of testing them. Ours and Baseline read the
// same vertex and index arrays, so a difference in their answers comes from the test and not from
// the data.
class Ground
{
public:
    explicit Ground(bool packed) : m_packed(packed)
    {
        auto* data = new MeshTemplateRenderingData();
        const u32 stride = packed ? 8 : 12;
        // 101 x 51 = 5,151 vertices, which the 16-bit indices can address. A grid of more than
        // 65,536 vertices would wrap the casts below.
        const u32 vertexCount = (kColumns + 1) * (kRows + 1);
        data->m_collisionVertices = new u8[vertexCount * stride];
        for (int z = 0; z <= kRows; ++z)
        {
            for (int x = 0; x <= kColumns; ++x)
            {
                // Rows of x follow one another, so vertex (x, z) has index z * 101 + x; the index
                // loop below relies on this order.
                u8* vertex = data->m_collisionVertices + static_cast<size_t>(z * (kColumns + 1) + x) * stride;
                const float position[3] = {static_cast<float>(x) * kCell, Height(x, z),
                                           static_cast<float>(z) * kCell};
                if (packed)
                {
                    const i16 stored[4] = {Pack((position[0] - kPackedOffset.x) / kPackedScale.x),
                                           Pack((position[1] - kPackedOffset.y) / kPackedScale.y),
                                           Pack((position[2] - kPackedOffset.z) / kPackedScale.z), 0};
                    std::memcpy(vertex, stored, sizeof(stored));
                }
                else
                {
                    std::memcpy(vertex, position, sizeof(position));
                }
            }
        }
        std::vector<u16> indices;
        for (int z = 0; z < kRows; ++z)
        {
            for (int x = 0; x < kColumns; ++x)
            {
                // The first cell has a = 0, b = 1, c = 101 and d = 102, giving triangles (0, 101,
                // 1) and (1, 101, 102). Baseline rejects back faces, so reversing this order would
                // make it miss the ground from above.
                const u16 a = static_cast<u16>(z * (kColumns + 1) + x);
                const u16 b = static_cast<u16>(a + 1);
                const u16 c = static_cast<u16>(a + kColumns + 1);
                const u16 d = static_cast<u16>(c + 1);
                // Fronts face up: segments come from above.
                for (u16 index : {a, c, b, b, c, d})
                    indices.push_back(index);
            }
        }
        data->m_collisionIndexCount = static_cast<u32>(indices.size());
        data->m_collisionIndices = new u16[indices.size()];
        std::memcpy(data->m_collisionIndices, indices.data(), indices.size() * sizeof(u16));
        data->m_collisionVertexCount = vertexCount;
        data->m_collisionVertexStride = stride;
        data->m_collisionVertexFormat =
            packed ? kMeshCollisionPositionsShort4N : kMeshCollisionPositionsFloat3;
        // Set for both layouts, though Position applies the offset and scale to packed vertices
        // only.
        data->m_positionOffset = kPackedOffset;
        data->m_positionScale = kPackedScale;

        MeshShaderPreset preset;
        preset.m_name = NameString("Default");
        MeshMaterial material;
        // The single material covers the whole index list: 30,000 indices, 10,000 triangles.
        material.m_triangleCount = static_cast<u32>(indices.size() / 3);
        preset.m_materials.Add(material);
        data->m_shaderPresets.Add(preset);
        m_template.SetMeshData(0, data);
        m_data = data;

        Placement placement(68);
        for (int i = 0; i < kSegments; ++i)
        {
            const Vector from(placement.Next(kColumns * kCell), 4.0f, placement.Next(kRows * kCell), 1.0f);
            const Vector to(from.x + placement.Next(6.0f) - 3.0f, -4.0f, from.z + placement.Next(6.0f) - 3.0f,
                            1.0f);
            Segments.push_back({from, to});
        }
    }

    // Distance along the segment of the nearest hit (above 1: none).
    float Ours(const Segment& segment) const
    {
        LOSResult result;
        // A true result means that nothing was hit, hence the 2 returned for it.
        if (m_template.TestLOSTriangles(segment.from, segment.to, 0, result, m_data->m_collisionVertexFormat,
                                        m_data->m_collisionVertices, m_data->m_collisionVertexStride,
                                        m_data->m_collisionVertexCount, 0))
            return 2.0f;
        // The fraction is recovered from height alone, which works because each segment drops by 8
        // and the divisor is never zero. A hit at y = 1 gives (1 - 4) / (-4 - 4) = 0.375.
        return (result.Point.y - segment.from.y) / (segment.to.y - segment.from.y);
    }

    // The same test written plainly: one triangle after the other.
    float Baseline(const Segment& segment) const
    {
        const Vector d = (segment.to - segment.from).XYZ0();
        // Starting at 1 limits hits to the segment's length, its far end included.
        float best = 1.0f;
        bool hit = false;
        for (u32 i = 0; i + 3 <= m_data->m_collisionIndexCount; i += 3)
        {
            const Vector p = Position(m_data->m_collisionIndices[i]);
            const Vector q = Position(m_data->m_collisionIndices[i + 1]);
            const Vector r = Position(m_data->m_collisionIndices[i + 2]);
            const Vector a = (p - segment.from).XYZ0();
            const Vector b = (q - segment.from).XYZ0();
            const Vector c = (r - segment.from).XYZ0();
            // Each product tells on which side of one edge the segment passes. A positive one
            // means outside, or a triangle seen from behind; zero is kept, so a segment through a
            // shared edge does not slip between two triangles.
            if (Vector::Dot3(d, Vector::Cross3(a, b)) > 0.0f ||
                Vector::Dot3(d, Vector::Cross3(b, c)) > 0.0f || Vector::Dot3(d, Vector::Cross3(c, a)) > 0.0f)
                continue;
            // The normal is taken with r before q, so it points away from the segment's start on a
            // front face. Both dot products below are then positive for a triangle ahead, and
            // their quotient is the fraction along d.
            const Vector n = Vector::Cross3(r - p, q - p);
            const float t = Vector::Dot3(n, a) / Vector::Dot3(n, d);
            if (t >= 0.0f && t <= best)
            {
                best = t;
                hit = true;
            }
        }
        return hit ? best : 2.0f;
    }

    std::vector<Segment> Segments;

private:
    // Undoes Pack for a packed ground and copies the floats otherwise; m_packed must therefore
    // agree with the layout the constructor wrote. The decoding is part of the baseline's measured
    // work.
    Vector Position(u16 index) const
    {
        const u8* vertex =
            m_data->m_collisionVertices + static_cast<size_t>(index) * m_data->m_collisionVertexStride;
        if (!m_packed)
        {
            float stored[3];
            std::memcpy(stored, vertex, sizeof(stored));
            return Vector(stored[0], stored[1], stored[2], 1.0f);
        }
        i16 stored[4];
        std::memcpy(stored, vertex, sizeof(stored));
        float decoded[3];
        for (int k = 0; k < 3; ++k)
        {
            const float value = static_cast<float>(stored[k]);
            decoded[k] =
                (value < 0.0f ? value / 32768.0f : value / 32767.0f) * kPackedScale[k] + kPackedOffset[k];
        }
        return Vector(decoded[0], decoded[1], decoded[2], 1.0f);
    }

    bool m_packed;
    MeshTemplate m_template;
    const MeshTemplateRenderingData* m_data = nullptr;
};

// The two lambdas write their distances into separate arrays, overwritten on each pass, so the
// comparison after the run sees the last pass of each side.
void RunGround(benchmark::State& state, bool packed)
{
    Ground ground(packed);
    std::vector<float> ours(kSegments);
    std::vector<float> baseline(kSegments);
    InterleavedRatio ratio;
    ratio.Run(
        state,
        [&]
        {
            for (int i = 0; i < kSegments; ++i)
                ours[i] = ground.Ours(ground.Segments[i]);
        },
        [&]
        {
            for (int i = 0; i < kSegments; ++i)
                baseline[i] = ground.Baseline(ground.Segments[i]);
        });
    int mismatches = 0;
    int hits = 0;
    for (int i = 0; i < kSegments; ++i)
    {
        // Misses are 2 on both sides and agree exactly, while a hit against a miss differs by
        // about 1 or more and is counted. The tolerance of 0.0001 of a segment is 0.0008 units of
        // height.
        mismatches += std::fabs(ours[i] - baseline[i]) > 1e-4f ? 1 : 0;
        hits += baseline[i] <= 1.0f ? 1 : 0;
    }
    state.counters["mismatch"] = mismatches;
    state.counters["hits"] = hits;
    // One item is one segment against one triangle: 1,000 x 10,000 = 10 million per iteration,
    // counted for one side.
    state.SetItemsProcessed(state.iterations() * kSegments * kColumns * kRows * 2);
}

void BM_MeshRayTestFloat(benchmark::State& state)
{
    RunGround(state, false);
}
// The fixed count replaces the library's own search for an iteration count, so both layouts run
// the same number of iterations.
BENCHMARK(BM_MeshRayTestFloat)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MeshRayTestPacked(benchmark::State& state)
{
    RunGround(state, true);
}
BENCHMARK(BM_MeshRayTestPacked)->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace

BENCHMARK_MAIN();
