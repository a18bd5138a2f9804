#pragma once
#include "core/math/Vector.h"
#include "platform/Types.h"

// Segment against indexed triangles, for line-of-sight queries on the
// processor's copies of a mesh (MeshTemplateRenderingData's collision
// vertices and indices, or a skinned copy of them).
//
// The segment runs from `start` to start + `direction`; a hit lies at start
// + t x direction with 0 <= t <= best, so the end point itself (t = 1) hits
// and anything behind the start misses. Per triangle P, Q, R (its three
// indices in order), with a = P - start, b = Q - start, c = R - start and
// d = direction:
//   s0 = d . (a x b), s1 = d . (b x c), s2 = d . (c x a);
//   one-sided: the segment may pass only when none of them is positive;
//   two-sided: when none or all three are;
//   n = (R - P) x (Q - P), t = (n . a) / (n . d).
// An accepted triangle leaves n (not normalised) as the normal and t as the
// best, which a test stopping at the first hit keeps, so that the hit point
// is the accepted triangle's even when it is not the nearest. Triangles are
// taken in index order, so with equal distances the later one's normal
// stands.

// The corners a run of triangles reads. Float positions are three f32 at
// the start of each vertex; packed ones four SHORT4N values, normalised
// (negative / 32768, others / 32767) and decoded as value x scale + offset.
struct MeshRayVertices
{
    const u8* data = nullptr;
    // Bytes per vertex; one shorter than a position (12 float, 8 packed)
    // makes every run test nothing.
    u32 stride = 0;
    // Vertices readable at `data`: a triangle using a later one is skipped.
    u32 count = 0;
    Vector decodeOffset{0.0f, 0.0f, 0.0f, 1.0f};
    Vector decodeScale{1.0f, 1.0f, 1.0f, 1.0f};
};

// The indices of a mesh: `count` u16 at `data`; a run reaching past the
// count is cut at it.
struct MeshRayIndices
{
    const u16* data = nullptr;
    u32 count = 0;
};

// The segment and what the tests found so far.
struct MeshRayTestState
{
    Vector start{0.0f, 0.0f, 0.0f, 1.0f};
    Vector direction{0.0f, 0.0f, 0.0f, 0.0f};
    // Distance of the accepted triangle along the direction (the nearest one
    // unless the test stops at the first); starts at the end point.
    float best = 1.0f;
    // Stop at the first accepted triangle instead of looking for the nearest.
    bool stopAtFirstHit = false;
    bool hit = false;
    // The accepted triangle's n (w = 0).
    Vector normal{0.0f, 0.0f, 0.0f, 0.0f};
    // Triangles whose corners were tested.
    u32 tested = 0;
};

// Tests triangles [firstIndex / 3, firstIndex / 3 + triangleCount) of
// `indices` (from index `firstIndex` on). Answer: true when the test stopped
// at a hit (stopAtFirstHit), so that the caller stops too. Four triangles at
// a time.
bool RayTestTrianglesFloat(const MeshRayIndices& indices, u32 firstIndex, u32 triangleCount,
                           const MeshRayVertices& vertices, MeshRayTestState& state);
bool RayTestTrianglesFloatTwoSided(const MeshRayIndices& indices, u32 firstIndex, u32 triangleCount,
                                   const MeshRayVertices& vertices, MeshRayTestState& state);
bool RayTestTrianglesPacked(const MeshRayIndices& indices, u32 firstIndex, u32 triangleCount,
                            const MeshRayVertices& vertices, MeshRayTestState& state);
bool RayTestTrianglesPackedTwoSided(const MeshRayIndices& indices, u32 firstIndex, u32 triangleCount,
                                    const MeshRayVertices& vertices, MeshRayTestState& state);

// One packed position as the packed kernels decode it (w = 1).
Vector DecodePackedPosition(const u8* vertex, const Vector& offset, const Vector& scale);
