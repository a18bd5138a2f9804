/*
 * Keeps a processor-side copy of a mesh's positions, with its blend data when the layout allows,
 * for the ray tests. The old copy is dropped first, then the declaration is scanned for the
 * fields, their place in the source stride is checked, and the vertices are repacked without their
 * other fields. Pointer, stride and count are set together at the end, so an early return leaves
 * them null and zero.
 */
#include "reflection/config/ProjectConfig.h"
#include "rendercore/device/D3DNumbers.h"
#include "renderer/meshes/MeshTemplateRenderingData.h"

#include <cstring>
#include <new>

namespace
{
// Bytes of the blend data copied after a position: four index bytes, then
// four weight bytes.
constexpr u32 kBlendDataBytes = 8;
} // namespace

void MeshTemplateRenderingData::_BuildCollisionVertices(const VertexDeclarationDesc& declaration,
                                                        const u8* vertexData, u32 vertexCount)
{
    m_collisionVertexStride = 0;
    m_collisionVertexCount = 0;
    delete[] m_collisionVertices;
    m_collisionVertices = nullptr;
    // Small devices may do without the copy; ray tests then find no triangles.
    if (!g_projectConfig.GetCollisionVertices())
        return;

    const VertexElement* position = nullptr;
    const VertexElement* weights = nullptr;
    const VertexElement* indices = nullptr;
    u32 weightsAt = 0;
    u32 indicesAt = 0;
    // The scan ends at the first unused element or at the table's end; a usage that occurs twice
    // leaves its last element.
    for (u32 i = 0;
         i < VertexDeclarationDesc::kMaxElements && declaration.elements[i].type != d3d::kDeclUnused; ++i)
    {
        const VertexElement& element = declaration.elements[i];
        if (element.usage == d3d::kUsagePosition)
            position = &element;
        else if (element.usage == d3d::kUsageBlendWeight)
        {
            weights = &element;
            weightsAt = i;
        }
        else if (element.usage == d3d::kUsageBlendIndices)
        {
            indices = &element;
            indicesAt = i;
        }
    }
    if (position == nullptr || vertexCount == 0 || vertexData == nullptr)
        return;

    u32 format = 0;
    u32 positionBytes = 0;
    if (position->type == d3d::kDeclFloat3)
    {
        format = kMeshCollisionPositionsFloat3;
        positionBytes = 12;
    }
    else if (position->type == d3d::kDeclShort4N)
    {
        format = kMeshCollisionPositionsShort4N;
        positionBytes = 8;
    }
    else
    {
        return;
    }
    const u32 sourceStride = declaration.stride0;
    // Fields that would lie beyond a vertex are never read.
    if (u32(position->offset) + positionBytes > sourceStride)
        return;
    // The blend data is copied as one 8-byte run, so the weights must be the element right after
    // the indices and start 4 bytes later. Indices at 12 and weights at 16 pass when the stride is
    // at least 20; with the weights first, only positions are copied.
    const bool blendData = weights != nullptr && indices != nullptr && weightsAt == indicesAt + 1 &&
                           u32(weights->offset) == u32(indices->offset) + 4 &&
                           u32(indices->offset) + kBlendDataBytes <= sourceStride;
    if (blendData)
        format |= kMeshCollisionBlendData;
    // Three floats with blend data take 20 bytes per vertex, four packed shorts 16; without it, 12
    // and 8.
    const u32 stride = positionBytes + (blendData ? kBlendDataBytes : 0);

    // A failed allocation is tolerated: the mesh then simply has no copy.
    u8* copy = new (std::nothrow) u8[size_t(stride) * vertexCount];
    if (copy == nullptr)
        return;
    for (u32 v = 0; v < vertexCount; ++v)
    {
        const u8* source = vertexData + size_t(v) * sourceStride;
        u8* target = copy + size_t(v) * stride;
        std::memcpy(target, source + position->offset, positionBytes);
        if (blendData)
            std::memcpy(target + positionBytes, source + indices->offset, kBlendDataBytes);
    }
    m_collisionVertices = copy;
    m_collisionVertexStride = stride;
    m_collisionVertexCount = vertexCount;
    m_collisionVertexFormat |= format;
}
