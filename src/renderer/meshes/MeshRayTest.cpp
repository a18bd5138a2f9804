#include "renderer/meshes/MeshRayTest.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Four triangles at a time: the corners of four consecutive triangles are
// gathered lane by lane (lane k holds triangle k) and the sign and distance
// tests run on all four at once. Only a batch with a candidate goes through
// its lanes one by one, in index order, against the best distance as it
// shrinks, so the result is that of taking the triangles one after the
// other. A batch with a corner beyond the readable vertices, and the last
// triangles of a run, take the one-triangle path, which computes exactly as
// a lane does.

namespace meshraykernels
{
using Lanes = float __attribute__((vector_size(16)));
using LaneMask = i32 __attribute__((vector_size(16)));

constexpr u32 kBatch = 4;

inline Lanes Splat(float value)
{
    return Lanes{value, value, value, value};
}

inline bool AnyLane(LaneMask mask)
{
#if defined(__SSE2__)
    return _mm_movemask_ps(reinterpret_cast<__m128>(mask)) != 0;
#else
    return (mask[0] | mask[1] | mask[2] | mask[3]) != 0;
#endif
}

// A packed value normalised to -1..1, then decoded with the pair; lane-wise.
template <typename T> inline T DecodeValue(T raw, T offset, T scale);

template <> inline Lanes DecodeValue(Lanes raw, Lanes offset, Lanes scale)
{
    const LaneMask negative = raw < Splat(0.0f);
    const Lanes divisor = negative ? Splat(32768.0f) : Splat(32767.0f);
    return raw / divisor * scale + offset;
}

template <> inline float DecodeValue(float raw, float offset, float scale)
{
    const float divisor = raw < 0.0f ? 32768.0f : 32767.0f;
    return raw / divisor * scale + offset;
}

// The three coordinates of one corner as stored: floats, or the packed
// shorts converted to float (not yet decoded).
template <bool Packed> inline void ReadStored(const u8* vertex, float out[3])
{
    if constexpr (Packed)
    {
        i16 stored[3];
        std::memcpy(stored, vertex, sizeof(stored));
        out[0] = static_cast<float>(stored[0]);
        out[1] = static_cast<float>(stored[1]);
        out[2] = static_cast<float>(stored[2]);
    }
    else
    {
        std::memcpy(out, vertex, 3 * sizeof(float));
    }
}

// The test of one triangle or four at once: T is float or Lanes, M the
// matching comparison result.
// The test of one triangle or four at once (T is float or Lanes), in two
// halves: the signs, and the normal and distance, which only a triangle
// passing the signs needs.
template <typename T> struct Signs
{
    T ax, ay, az;
    T s0, s1, s2;
};

template <typename T> struct Distance
{
    T nx, ny, nz;
    T t;
};

template <typename T> inline Signs<T> ComputeSigns(const T (&corner)[9], T ox, T oy, T oz, T dx, T dy, T dz)
{
    Signs<T> g;
    g.ax = corner[0] - ox;
    g.ay = corner[1] - oy;
    g.az = corner[2] - oz;
    const T bx = corner[3] - ox, by = corner[4] - oy, bz = corner[5] - oz;
    const T cx = corner[6] - ox, cy = corner[7] - oy, cz = corner[8] - oz;
    // s = d . (u x v) for the three corner pairs.
    auto tripleWithDirection = [&](T ux, T uy, T uz, T vx, T vy, T vz)
    {
        const T crossX = uy * vz - uz * vy;
        const T crossY = uz * vx - ux * vz;
        const T crossZ = ux * vy - uy * vx;
        return dx * crossX + dy * crossY + dz * crossZ;
    };
    g.s0 = tripleWithDirection(g.ax, g.ay, g.az, bx, by, bz);
    g.s1 = tripleWithDirection(bx, by, bz, cx, cy, cz);
    g.s2 = tripleWithDirection(cx, cy, cz, g.ax, g.ay, g.az);
    return g;
}

template <typename T>
inline Distance<T> ComputeDistance(const T (&corner)[9], const Signs<T>& signs, T dx, T dy, T dz)
{
    // n = (R - P) x (Q - P).
    const T ex = corner[6] - corner[0], ey = corner[7] - corner[1], ez = corner[8] - corner[2];
    const T fx = corner[3] - corner[0], fy = corner[4] - corner[1], fz = corner[5] - corner[2];
    Distance<T> g;
    g.nx = ey * fz - ez * fy;
    g.ny = ez * fx - ex * fz;
    g.nz = ex * fy - ey * fx;
    g.t = (g.nx * signs.ax + g.ny * signs.ay + g.nz * signs.az) / (g.nx * dx + g.ny * dy + g.nz * dz);
    return g;
}

#if defined(__SSE2__)
// Coordinates x, y, z of four corners (x, y, z, anything) to three lanes.
inline void Transpose(Lanes r0, Lanes r1, Lanes r2, Lanes r3, Lanes& x, Lanes& y, Lanes& z)
{
    const __m128 t0 = _mm_unpacklo_ps(reinterpret_cast<__m128>(r0), reinterpret_cast<__m128>(r1));
    const __m128 t1 = _mm_unpacklo_ps(reinterpret_cast<__m128>(r2), reinterpret_cast<__m128>(r3));
    const __m128 t2 = _mm_unpackhi_ps(reinterpret_cast<__m128>(r0), reinterpret_cast<__m128>(r1));
    const __m128 t3 = _mm_unpackhi_ps(reinterpret_cast<__m128>(r2), reinterpret_cast<__m128>(r3));
    x = reinterpret_cast<Lanes>(_mm_movelh_ps(t0, t1));
    y = reinterpret_cast<Lanes>(_mm_movehl_ps(t1, t0));
    z = reinterpret_cast<Lanes>(_mm_movelh_ps(t2, t3));
}

// One corner's stored coordinates as (x, y, z, anything), reading only the
// position's own bytes.
template <bool Packed> inline Lanes LoadCorner(const u8* vertex)
{
    if constexpr (Packed)
    {
        const __m128i shorts = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(vertex));
        // Sign-extended by shifting each short into the top half of a lane.
        const __m128i ints = _mm_srai_epi32(_mm_unpacklo_epi16(shorts, shorts), 16);
        return reinterpret_cast<Lanes>(_mm_cvtepi32_ps(ints));
    }
    else
    {
        const __m128 xy = _mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double*>(vertex)));
        const __m128 z = _mm_load_ss(reinterpret_cast<const float*>(vertex) + 2);
        return reinterpret_cast<Lanes>(_mm_movelh_ps(xy, z));
    }
}
#endif

// The highest of `count` indices (0 for none).
inline u16 HighestIndex(const u16* indices, u32 count)
{
    u32 i = 0;
    u16 highest = 0;
#if defined(__SSE2__)
    // Signed maxima of the indices biased by 0x8000 order them as unsigned.
    const __m128i bias = _mm_set1_epi16(static_cast<short>(0x8000));
    __m128i first = bias;
    __m128i second = bias;
    for (; i + 16 <= count; i += 16)
    {
        const __m128i* at = reinterpret_cast<const __m128i*>(indices + i);
        first = _mm_max_epi16(first, _mm_xor_si128(_mm_loadu_si128(at), bias));
        second = _mm_max_epi16(second, _mm_xor_si128(_mm_loadu_si128(at + 1), bias));
    }
    __m128i lanes = _mm_max_epi16(first, second);
    lanes = _mm_max_epi16(lanes, _mm_srli_si128(lanes, 8));
    lanes = _mm_max_epi16(lanes, _mm_srli_si128(lanes, 4));
    lanes = _mm_max_epi16(lanes, _mm_srli_si128(lanes, 2));
    highest = static_cast<u16>(_mm_cvtsi128_si32(lanes) ^ 0x8000);
#endif
    for (; i < count; ++i)
        highest = indices[i] > highest ? indices[i] : highest;
    return highest;
}

template <bool Packed, bool TwoSided> class Runner
{
public:
    Runner(const MeshRayVertices& vertices, MeshRayTestState& state) : m_vertices(vertices), m_state(state) {}

    // True when a hit stops the search.
    bool TestOne(const u16* corners)
    {
        if (corners[0] >= m_vertices.count || corners[1] >= m_vertices.count ||
            corners[2] >= m_vertices.count)
            return false;
        float corner[9];
        for (u32 k = 0; k < 3; ++k)
        {
            ReadStored<Packed>(Vertex(corners[k]), &corner[k * 3]);
            if constexpr (Packed)
            {
                for (u32 c = 0; c < 3; ++c)
                    corner[k * 3 + c] =
                        DecodeValue(corner[k * 3 + c], m_vertices.decodeOffset[static_cast<int>(c)],
                                    m_vertices.decodeScale[static_cast<int>(c)]);
            }
        }
        ++m_state.tested;
        const Vector& o = m_state.start;
        const Vector& d = m_state.direction;
        const Signs<float> signs = ComputeSigns<float>(corner, o.x, o.y, o.z, d.x, d.y, d.z);
        const bool positive0 = signs.s0 > 0.0f, positive1 = signs.s1 > 0.0f, positive2 = signs.s2 > 0.0f;
        bool facing = !positive0 && !positive1 && !positive2;
        if constexpr (TwoSided)
            facing = facing || (positive0 && positive1 && positive2);
        if (!facing)
            return false;
        const Distance<float> g = ComputeDistance<float>(corner, signs, d.x, d.y, d.z);
        if (!(g.t >= 0.0f) || !(g.t <= m_state.best))
            return false;
        return Accept(g.t, g.nx, g.ny, g.nz);
    }

    // Four consecutive triangles at `corners` (12 indices), every corner
    // readable. True when a hit stops the search.
    bool TestFour(const u16* corners)
    {
        // corner[k * 3 + c]: coordinate c of corner k of every triangle.
        Lanes corner[9];
        Gather(corners, corner);
        if constexpr (Packed)
        {
            for (u32 k = 0; k < 3; ++k)
            {
                for (u32 c = 0; c < 3; ++c)
                    corner[k * 3 + c] = DecodeValue(corner[k * 3 + c], m_offset[c], m_scale[c]);
            }
        }
        m_state.tested += kBatch;
        const Lanes dx = Splat(m_state.direction.x), dy = Splat(m_state.direction.y),
                    dz = Splat(m_state.direction.z);
        const Signs<Lanes> signs = ComputeSigns<Lanes>(corner, Splat(m_state.start.x), Splat(m_state.start.y),
                                                       Splat(m_state.start.z), dx, dy, dz);
        const Lanes zero = Splat(0.0f);
        const LaneMask positive0 = signs.s0 > zero, positive1 = signs.s1 > zero, positive2 = signs.s2 > zero;
        LaneMask facing = ~(positive0 | positive1 | positive2);
        if constexpr (TwoSided)
            facing |= positive0 & positive1 & positive2;
        if (!AnyLane(facing))
            return false;
        const Distance<Lanes> g = ComputeDistance<Lanes>(corner, signs, dx, dy, dz);
        const LaneMask candidate = facing & (g.t >= zero) & (g.t <= Splat(m_state.best));
        if (!AnyLane(candidate))
            return false;
        for (u32 lane = 0; lane < kBatch; ++lane)
        {
            // The best may have shrunk at an earlier lane of this batch.
            if (candidate[lane] != 0 && g.t[lane] <= m_state.best &&
                Accept(g.t[lane], g.nx[lane], g.ny[lane], g.nz[lane]))
                return true;
        }
        return false;
    }

private:
    const u8* Vertex(u16 index) const
    {
        return m_vertices.data + static_cast<size_t>(index) * m_vertices.stride;
    }

    bool Accept(float t, float nx, float ny, float nz)
    {
        m_state.hit = true;
        m_state.normal = Vector(nx, ny, nz, 0.0f);
        m_state.best = t;
        return m_state.stopAtFirstHit;
    }

    // The stored coordinates of the batch's corners (not yet decoded).
    [[gnu::always_inline]] void Gather(const u16* corners, Lanes (&corner)[9]) const
    {
#if defined(__SSE2__)
        for (u32 k = 0; k < 3; ++k)
            Transpose(LoadCorner<Packed>(Vertex(corners[k])), LoadCorner<Packed>(Vertex(corners[3 + k])),
                      LoadCorner<Packed>(Vertex(corners[6 + k])), LoadCorner<Packed>(Vertex(corners[9 + k])),
                      corner[k * 3], corner[k * 3 + 1], corner[k * 3 + 2]);
#else
        float stored[kBatch * 3][3];
        for (u32 i = 0; i < kBatch * 3; ++i)
            ReadStored<Packed>(Vertex(corners[i]), stored[i]);
        for (u32 k = 0; k < 3; ++k)
        {
            for (u32 c = 0; c < 3; ++c)
                corner[k * 3 + c] = Lanes{stored[k][c], stored[3 + k][c], stored[6 + k][c], stored[9 + k][c]};
        }
#endif
    }

    const MeshRayVertices& m_vertices;
    MeshRayTestState& m_state;
    Lanes m_offset[3] = {Splat(m_vertices.decodeOffset.x), Splat(m_vertices.decodeOffset.y),
                         Splat(m_vertices.decodeOffset.z)};
    Lanes m_scale[3] = {Splat(m_vertices.decodeScale.x), Splat(m_vertices.decodeScale.y),
                        Splat(m_vertices.decodeScale.z)};
};

template <bool Packed, bool TwoSided>
bool TestRun(const MeshRayIndices& indices, u32 firstIndex, u32 triangleCount,
             const MeshRayVertices& vertices, MeshRayTestState& state)
{
    // A stride shorter than a position would read the last vertex past the
    // copy.
    constexpr u32 kPositionBytes = Packed ? 8 : 12;
    if (indices.data == nullptr || vertices.data == nullptr || vertices.stride < kPositionBytes ||
        firstIndex >= indices.count)
        return false;
    // The run, cut at the end of the index copy.
    const u64 available = (indices.count - firstIndex) / 3;
    const u32 count = static_cast<u32>(triangleCount < available ? triangleCount : available);
    const u16* corners = indices.data + firstIndex;
    Runner<Packed, TwoSided> runner(vertices, state);
    u32 triangle = 0;
    // Data whose indices all reach readable vertices (the rule) goes four
    // at a time without looking at each batch's indices.
    const bool allReadable = HighestIndex(corners, count * 3) < vertices.count;
    for (; triangle + kBatch <= count; triangle += kBatch)
    {
        const u16* batch = corners + triangle * 3;
        if (allReadable || HighestIndex(batch, kBatch * 3) < vertices.count)
        {
            if (runner.TestFour(batch))
                return true;
            continue;
        }
        for (u32 k = 0; k < kBatch; ++k)
        {
            if (runner.TestOne(batch + k * 3))
                return true;
        }
    }
    for (; triangle < count; ++triangle)
    {
        if (runner.TestOne(corners + triangle * 3))
            return true;
    }
    return false;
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
    float stored[3];
    meshraykernels::ReadStored<true>(vertex, stored);
    return Vector(meshraykernels::DecodeValue(stored[0], offset.x, scale.x),
                  meshraykernels::DecodeValue(stored[1], offset.y, scale.y),
                  meshraykernels::DecodeValue(stored[2], offset.z, scale.z), 1.0f);
}
