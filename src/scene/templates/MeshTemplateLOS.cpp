/*
 * Tests a line segment against the collision triangles of detail level 0, with vertex positions
 * supplied by the caller. The return value is true for a clear line and false for a hit, and input
 * that cannot be tested counts as clear. The result is written only on a hit.
 */
#include "core/profiler/Profiler.h"
#include "renderer/meshes/MeshRayTest.h"
#include "renderer/meshes/MeshTemplateRenderingData.h"
#include "scene/spatial/LOSResult.h"
#include "scene/templates/MeshTemplate.h"

namespace
{
using MeshRayKernel = bool (*)(const MeshRayIndices&, u32, u32, const MeshRayVertices&, MeshRayTestState&);

// The kernel for the positions' layout; null for one the kernels cannot
// read.
MeshRayKernel ChooseRayKernel(u32 format, bool twoSided)
{
    // Other format bits are masked off. With both position bits set, or neither, no case matches
    // and the result is null.
    switch (format & (kMeshCollisionPositionsFloat3 | kMeshCollisionPositionsShort4N))
    {
    case kMeshCollisionPositionsFloat3:
        return twoSided ? &RayTestTrianglesFloatTwoSided : &RayTestTrianglesFloat;
    case kMeshCollisionPositionsShort4N:
        return twoSided ? &RayTestTrianglesPackedTwoSided : &RayTestTrianglesPacked;
    default:
        return nullptr;
    }
}
} // namespace

bool MeshTemplate::TestLOSTriangles(const Vector& start, const Vector& end, u32 flags, LOSResult& result,
                                    u32 format, const u8* vertices, u32 stride, u32 vertexCount,
                                    i32 shaderPresetIndex) const
{
    const MeshTemplateRenderingData* mesh = GetMeshData(0);
    if (mesh == nullptr || vertices == nullptr || vertexCount == 0 || mesh->m_collisionIndices == nullptr)
        return true;
    const MeshShaderPreset* preset = mesh->GetShaderPreset(shaderPresetIndex);
    const MeshRayKernel kernel = ChooseRayKernel(format, (flags & LOSFLAG_FORCETWOSIDED) != 0);
    if (preset == nullptr || kernel == nullptr)
        return true;

    const MeshRayIndices indices{mesh->m_collisionIndices, mesh->m_collisionIndexCount};
    MeshRayVertices positions;
    positions.data = vertices;
    positions.stride = stride;
    positions.count = vertexCount;
    positions.decodeOffset = mesh->m_positionOffset;
    positions.decodeScale = mesh->m_positionScale;
    MeshRayTestState state;
    state.start = start;
    state.direction = (end - start).XYZ0();
    // A binary query only needs to know whether something is in the way, so the material loop ends
    // at the first hit.
    state.stopAtFirstHit = (flags & LOSFLAG_BINARY) != 0;

    const bool skipExcluded = (flags & (LOSFLAG_QUERYWALKMAP | LOSFLAG_ALLOWCOLLISIONDISABLE)) != 0;
    for (const MeshMaterial& material : preset->m_materials)
    {
        if (skipExcluded && (material.m_flags & kMeshMaterialNoWalkMapCollision) != 0)
            continue;
        // One state passes through all the calls, so what a material's triangles yield is carried
        // on to the next material.
        kernel(indices, material.m_firstIndex, material.m_triangleCount, positions, state);
        if (state.hit && state.stopAtFirstHit)
            break;
    }
    // Counted before the hit check, so clear lines add to the counter too.
    GetProfiler().AddCounterValue(kCounterLOSTriangles, static_cast<float>(state.tested));
    if (!state.hit)
        return true;

    // The hit is a fraction of the segment: from x = 0 to x = 8, a best of 0.25 gives x = 2.
    result.Point = start + (end - start) * state.best;
    result.Point.w = 1.0f;
    result.Normal = state.normal;
    return false;
}
