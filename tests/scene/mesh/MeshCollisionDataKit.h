#pragma once
#include "renderer/meshes/MeshTemplateRenderingData.h"

#include <cmath>
#include <cstring>
#include <vector>

// Collision copies of mesh data written by hand, as the reader leaves them:
// positions as three f32 (or four SHORT4N), optionally followed by four bone
// index bytes and four weight bytes, and the triangle index copy.
namespace meshcollisionkit
{
struct CollisionVertex
{
    float x, y, z;
    u8 bones[4] = {0, 0, 0, 0};
    u8 weights[4] = {255, 0, 0, 0};
};

struct CollisionMaterial
{
    std::vector<u16> indices;
    u32 flags = 0;
};

// A short in -32768..32767 that decodes (negative / 32768, others / 32767)
// to about `normalised`.
inline i16 QuantiseShort(float normalised)
{
    return static_cast<i16>(normalised < 0.0f ? std::lround(normalised * 32768.0f)
                                              : std::lround(normalised * 32767.0f));
}

// Mesh data with one shader preset "Default" of `materials` (their indices
// laid end to end in the index copy) over `vertices`. `packed` stores the
// positions as SHORT4N against the decode pair `offset`, `scale`;
// `blendData` adds the bone bytes.
inline MeshTemplateRenderingData* MakeCollisionMeshData(const std::vector<CollisionVertex>& vertices,
                                                        const std::vector<CollisionMaterial>& materials,
                                                        bool packed = false, bool blendData = false,
                                                        const Vector& offset = Vector(0.0f, 0.0f, 0.0f, 1.0f),
                                                        const Vector& scale = Vector(1.0f, 1.0f, 1.0f, 1.0f))
{
    auto* data = new MeshTemplateRenderingData();
    MeshShaderPreset preset;
    preset.m_name = NameString("Default");
    std::vector<u16> indices;
    for (const CollisionMaterial& source : materials)
    {
        MeshMaterial material;
        material.m_firstIndex = static_cast<u32>(indices.size());
        material.m_triangleCount = static_cast<u32>(source.indices.size() / 3);
        material.m_flags = source.flags;
        preset.m_materials.Add(material);
        indices.insert(indices.end(), source.indices.begin(), source.indices.end());
    }
    data->m_shaderPresets.Add(preset);

    const u32 positionBytes = packed ? 8 : 12;
    const u32 stride = positionBytes + (blendData ? 8 : 0);
    std::vector<u8> bytes(vertices.size() * stride);
    for (size_t i = 0; i < vertices.size(); ++i)
    {
        u8* out = bytes.data() + i * stride;
        const CollisionVertex& v = vertices[i];
        if (packed)
        {
            const i16 stored[4] = {QuantiseShort((v.x - offset.x) / scale.x),
                                   QuantiseShort((v.y - offset.y) / scale.y),
                                   QuantiseShort((v.z - offset.z) / scale.z), 0};
            std::memcpy(out, stored, sizeof(stored));
        }
        else
        {
            const float stored[3] = {v.x, v.y, v.z};
            std::memcpy(out, stored, sizeof(stored));
        }
        if (blendData)
        {
            std::memcpy(out + positionBytes, v.bones, 4);
            std::memcpy(out + positionBytes + 4, v.weights, 4);
        }
    }
    data->m_positionOffset = offset;
    data->m_positionScale = scale;
    data->m_collisionVertexFormat =
        (packed ? kMeshCollisionPositionsShort4N : kMeshCollisionPositionsFloat3) |
        (blendData ? kMeshCollisionBlendData : 0u);
    data->m_collisionVertexStride = stride;
    data->m_collisionVertexCount = static_cast<u32>(vertices.size());
    data->m_collisionVertices = new u8[bytes.size()];
    if (!bytes.empty())
        std::memcpy(data->m_collisionVertices, bytes.data(), bytes.size());
    data->m_collisionIndexCount = static_cast<u32>(indices.size());
    data->m_collisionIndices = new u16[indices.size()];
    if (!indices.empty())
        std::memcpy(data->m_collisionIndices, indices.data(), indices.size() * sizeof(u16));
    return data;
}

// A square wall in the plane x = `x` over y, z in [-0.5, 0.5], its two
// triangles wound so that a segment running towards +x meets their front.
// Appends its four vertices; answers its six indices.
inline std::vector<u16> AddWall(std::vector<CollisionVertex>& vertices, float x, u8 bone = 0)
{
    const u16 first = static_cast<u16>(vertices.size());
    for (const auto& yz : {std::pair{-0.5f, -0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}})
    {
        CollisionVertex vertex{x, yz.first, yz.second};
        vertex.bones[0] = bone;
        vertices.push_back(vertex);
    }
    return {first, static_cast<u16>(first + 1), static_cast<u16>(first + 2),
            first, static_cast<u16>(first + 3), static_cast<u16>(first + 1)};
}
} // namespace meshcollisionkit
