#include "renderer/meshes/MeshRayTest.h"

#include <cstring>

// Four triangles at a time: their corners are gathered lane by lane (lane k
// holds triangle k of the batch) and the sign and distance tests run on all
// four at once. Only a batch with a candidate goes through its lanes one by
// one, in index order, against the best distance as it shrinks, so the
// result is that of taking the triangles one after the other.

namespace meshraykernels
{
using Lanes = float __attribute__((vector_size(16)));
using LaneMask = i32 __attribute__((vector_size(16)));

constexpr u32 kBatch = 4;

inline Lanes Splat(float value)
{
    return Lanes{value, value, value, value};
}

inline Lanes LoadLanes(const float* values)
{
    Lanes lanes;
    std::memcpy(&lanes, values, sizeof(lanes));
    return lanes;
}

// x, y, z of one position (w = 1 in lane 3 for packed data).
inline Lanes DecodePacked(const u8* vertex, const Lanes& offset, const Lanes& scale)
{
    i16 stored[4];
    std::memcpy(stored, vertex, sizeof(stored));
    const Lanes raw = {static_cast<float>(stored[0]), static_cast<float>(stored[1]),
                       static_cast<float>(stored[2]), static_cast<float>(stored[3])};
    const LaneMask negative = raw < Splat(0.0f);
    const Lanes divisor = negative ? Splat(32768.0f) : Splat(32767.0f);
    return raw / divisor * scale + offset;
}

// The corners of up to four triangles, one lane each.
struct CornerBatch
{
    alignas(16) float coords[9][kBatch];
    u32 size = 0;
};

template <bool Packed> class CornerReader
{
public:
    explicit CornerReader(const MeshRayVertices& vertices)
        : m_vertices(vertices), m_offset(LoadLanes(&vertices.decodeOffset.x)),
          m_scale(LoadLanes(&vertices.decodeScale.x))
    {
    }

    // Appends the triangle to the batch; false (nothing added) when one of
    // its corners lies beyond the readable vertices.
    bool Add(const u16* corner, CornerBatch& batch) const
    {
        if (corner[0] >= m_vertices.count || corner[1] >= m_vertices.count || corner[2] >= m_vertices.count)
            return false;
        const u32 lane = batch.size;
        for (u32 k = 0; k < 3; ++k)
        {
            const u8* vertex = m_vertices.data + static_cast<size_t>(corner[k]) * m_vertices.stride;
            if constexpr (Packed)
            {
                const Lanes position = DecodePacked(vertex, m_offset, m_scale);
                batch.coords[k * 3 + 0][lane] = position[0];
                batch.coords[k * 3 + 1][lane] = position[1];
                batch.coords[k * 3 + 2][lane] = position[2];
            }
            else
            {
                float position[3];
                std::memcpy(position, vertex, sizeof(position));
                batch.coords[k * 3 + 0][lane] = position[0];
                batch.coords[k * 3 + 1][lane] = position[1];
                batch.coords[k * 3 + 2][lane] = position[2];
            }
        }
        ++batch.size;
        return true;
    }

private:
    const MeshRayVertices& m_vertices;
    Lanes m_offset;
    Lanes m_scale;
};

// Tests the batch; true when a hit stops the search.
template <bool TwoSided> bool TestBatch(CornerBatch& batch, MeshRayTestState& state)
{
    const u32 size = batch.size;
    if (size == 0)
        return false;
    // Unused lanes repeat lane 0 and are never read back.
    for (u32 lane = size; lane < kBatch; ++lane)
        for (auto& row : batch.coords)
            row[lane] = row[0];
    batch.size = 0;
    state.tested += size;

    const Lanes ox = Splat(state.start.x), oy = Splat(state.start.y), oz = Splat(state.start.z);
    const Lanes dx = Splat(state.direction.x), dy = Splat(state.direction.y), dz = Splat(state.direction.z);
    const Lanes px = LoadLanes(batch.coords[0]), py = LoadLanes(batch.coords[1]),
                pz = LoadLanes(batch.coords[2]);
    const Lanes qx = LoadLanes(batch.coords[3]), qy = LoadLanes(batch.coords[4]),
                qz = LoadLanes(batch.coords[5]);
    const Lanes rx = LoadLanes(batch.coords[6]), ry = LoadLanes(batch.coords[7]),
                rz = LoadLanes(batch.coords[8]);

    const Lanes ax = px - ox, ay = py - oy, az = pz - oz;
    const Lanes bx = qx - ox, by = qy - oy, bz = qz - oz;
    const Lanes cx = rx - ox, cy = ry - oy, cz = rz - oz;

    // s = d . (u x v) for the three corner pairs.
    auto tripleWithDirection = [&](Lanes ux, Lanes uy, Lanes uz, Lanes vx, Lanes vy, Lanes vz)
    {
        const Lanes crossX = uy * vz - uz * vy;
        const Lanes crossY = uz * vx - ux * vz;
        const Lanes crossZ = ux * vy - uy * vx;
        return dx * crossX + dy * crossY + dz * crossZ;
    };
    const Lanes s0 = tripleWithDirection(ax, ay, az, bx, by, bz);
    const Lanes s1 = tripleWithDirection(bx, by, bz, cx, cy, cz);
    const Lanes s2 = tripleWithDirection(cx, cy, cz, ax, ay, az);
    const Lanes zero = Splat(0.0f);
    const LaneMask positive0 = s0 > zero, positive1 = s1 > zero, positive2 = s2 > zero;
    LaneMask facing = ~(positive0 | positive1 | positive2);
    if constexpr (TwoSided)
        facing |= positive0 & positive1 & positive2;

    // n = (R - P) x (Q - P).
    const Lanes ex = rx - px, ey = ry - py, ez = rz - pz;
    const Lanes fx = qx - px, fy = qy - py, fz = qz - pz;
    const Lanes nx = ey * fz - ez * fy;
    const Lanes ny = ez * fx - ex * fz;
    const Lanes nz = ex * fy - ey * fx;
    const Lanes t = (nx * ax + ny * ay + nz * az) / (nx * dx + ny * dy + nz * dz);

    const LaneMask candidate = facing & (t >= zero) & (t <= Splat(state.best));
    if ((candidate[0] | candidate[1] | candidate[2] | candidate[3]) == 0)
        return false;
    for (u32 lane = 0; lane < size; ++lane)
    {
        // The best may have shrunk at an earlier lane of this batch.
        if (candidate[lane] == 0 || t[lane] > state.best)
            continue;
        state.hit = true;
        state.normal = Vector(nx[lane], ny[lane], nz[lane], 0.0f);
        state.best = t[lane];
        if (state.stopAtFirstHit)
            return true;
    }
    return false;
}

template <bool Packed, bool TwoSided>
bool TestRun(const MeshRayIndices& indices, u32 firstIndex, u32 triangleCount,
             const MeshRayVertices& vertices, MeshRayTestState& state)
{
    // A stride shorter than a position would read the last vertex past the
    // copy.
    constexpr u32 kPositionBytes = Packed ? 8 : 12;
    if (indices.data == nullptr || vertices.data == nullptr || vertices.stride < kPositionBytes)
        return false;
    const CornerReader<Packed> reader(vertices);
    CornerBatch batch;
    const u64 end = static_cast<u64>(firstIndex) + static_cast<u64>(triangleCount) * 3;
    for (u64 at = firstIndex; at + 3 <= end && at + 3 <= indices.count; at += 3)
    {
        if (!reader.Add(indices.data + at, batch) || batch.size < kBatch)
            continue;
        if (TestBatch<TwoSided>(batch, state))
            return true;
    }
    return TestBatch<TwoSided>(batch, state);
}
} // namespace meshraykernels

bool RayTestTrianglesFloat(const MeshRayIndices& indices, u32 firstIndex, u32 triangleCount,
                           const MeshRayVertices& vertices, MeshRayTestState& state)
{
    return meshraykernels::TestRun<false, false>(indices, firstIndex, triangleCount, vertices, state);
}

bool RayTestTrianglesFloatTwoSided(const MeshRayIndices& indices, u32 firstIndex, u32 triangleCount,
                                   const MeshRayVertices& vertices, MeshRayTestState& state)
{
    return meshraykernels::TestRun<false, true>(indices, firstIndex, triangleCount, vertices, state);
}

bool RayTestTrianglesPacked(const MeshRayIndices& indices, u32 firstIndex, u32 triangleCount,
                            const MeshRayVertices& vertices, MeshRayTestState& state)
{
    return meshraykernels::TestRun<true, false>(indices, firstIndex, triangleCount, vertices, state);
}

bool RayTestTrianglesPackedTwoSided(const MeshRayIndices& indices, u32 firstIndex, u32 triangleCount,
                                    const MeshRayVertices& vertices, MeshRayTestState& state)
{
    return meshraykernels::TestRun<true, true>(indices, firstIndex, triangleCount, vertices, state);
}

Vector DecodePackedPosition(const u8* vertex, const Vector& offset, const Vector& scale)
{
    const meshraykernels::Lanes decoded = meshraykernels::DecodePacked(
        vertex, meshraykernels::LoadLanes(&offset.x), meshraykernels::LoadLanes(&scale.x));
    return Vector(decoded[0], decoded[1], decoded[2], 1.0f);
}
