#pragma once
// Mesh data for drawing tests, made as the mesh data reader makes it: the
// declaration, vertex and index buffers created by the render-side creation
// jobs (posted and waited for), the triangle index copy kept, and materials
// whose pipeline states a test makes itself on the render thread. Retiring
// the data (Destroy) releases its device objects on the render thread; the
// kit's states are the test's and are taken out of the data first.
#include "rendercore/device/BufferCreationJobs.h"
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/shaders/ShaderObject.h"
#include "rendercore/states/PipelineStateKey.h"
#include "rendercore/states/RenderingPipelineState.h"
#include "rendercore/states/VertexDeclaration.h"
#include "rendercore/states/VertexDeclarationDesc.h"
#include "renderer/ShaderManager.h"
#include "renderer/VornexRenderer.h"
#include "renderer/meshes/MeshTemplateRenderingData.h"
#include "renderer/passes/DeviceObjectRelease.h"
#include "renderer/shaders/ResourceShader.h"
#include "resources/Resource.h"
#include "support/RunningRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace meshdrawtest
{
// Position, normal, texture coordinates, four bone indices and four weights
// (bytes, the weights normalised).
struct MeshVertex
{
    float position[3] = {};
    float normal[3] = {0.0f, 1.0f, 0.0f};
    float uv[2] = {};
    u8 bones[4] = {};
    u8 weights[4] = {255, 0, 0, 0};
};
static_assert(sizeof(MeshVertex) == 40);

inline VertexDeclarationDesc MeshDeclaration()
{
    VertexDeclarationDesc description;
    description.Init();
    description.elements[0] = VertexElement::Make(0, 0, d3d::kDeclFloat3, d3d::kUsagePosition);
    description.elements[1] = VertexElement::Make(0, 12, d3d::kDeclFloat3, d3d::kUsageNormal);
    description.elements[2] = VertexElement::Make(0, 24, d3d::kDeclFloat2, d3d::kUsageTexCoord);
    description.elements[3] = VertexElement::Make(0, 32, d3d::kDeclUByte4, d3d::kUsageBlendIndices);
    description.elements[4] = VertexElement::Make(0, 36, d3d::kDeclUByte4N, d3d::kUsageBlendWeight);
    description.stride0 = sizeof(MeshVertex);
    return description;
}

struct MeshGeometry
{
    std::vector<MeshVertex> vertices;
    std::vector<u16> triangles;
    std::vector<u16> lines;
};

// A unit cube around the origin (-0.5..0.5), four vertices per face with the
// face's normal, wound clockwise seen from outside under a left-handed view
// (the device's front faces), the whole texture on each face; every vertex
// on bone 0.
inline MeshGeometry CubeGeometry()
{
    MeshGeometry cube;
    // Each face's normal and one axis across it; the other axis is n x u, so
    // the corners a, a+u, a+u+v, a+v run clockwise seen from outside.
    const float faces[6][2][3] = {
        {{1, 0, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, -1}}, {{0, 1, 0}, {1, 0, 0}},
        {{0, -1, 0}, {1, 0, 0}}, {{0, 0, 1}, {-1, 0, 0}},  {{0, 0, -1}, {1, 0, 0}},
    };
    for (const auto& face : faces)
    {
        const float* n = face[0];
        const float* u = face[1];
        const float v[3] = {n[1] * u[2] - n[2] * u[1], n[2] * u[0] - n[0] * u[2], n[0] * u[1] - n[1] * u[0]};
        const u16 first = static_cast<u16>(cube.vertices.size());
        const float corners[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
        for (const auto& c : corners)
        {
            MeshVertex vertex;
            for (int k = 0; k < 3; ++k)
            {
                vertex.position[k] = 0.5f * n[k] + c[0] * u[k] + c[1] * v[k];
                vertex.normal[k] = n[k];
            }
            vertex.uv[0] = c[0] + 0.5f;
            vertex.uv[1] = 0.5f - c[1];
            cube.vertices.push_back(vertex);
        }
        for (u16 index : {0, 1, 2, 0, 2, 3})
            cube.triangles.push_back(static_cast<u16>(first + index));
        for (u16 index : {0, 1, 1, 2, 2, 3, 3, 0})
            cube.lines.push_back(static_cast<u16>(first + index));
    }
    return cube;
}

// Mesh data drawing `geometry` with `boneCount` skinning bones and no
// presets yet.
inline MeshTemplateRenderingData* BuildMesh(const MeshGeometry& geometry, u32 boneCount)
{
    auto* data = new MeshTemplateRenderingData();
    data->m_vertexDeclarationDesc = MeshDeclaration();
    VornexRendererNewVertexDeclarationCreationJob declaration(false, data->m_vertexDeclarationDesc);
    declaration.Post(true);
    data->m_vertexDeclaration = declaration.GetDeclaration();

    const u32 vertexBytes = static_cast<u32>(geometry.vertices.size() * sizeof(MeshVertex));
    VornexRendererVertexBufferCreationJob vertices(
        false, vertexBytes, kBufferUsageWriteOnly, 0, kBufferPoolManaged,
        const_cast<MeshVertex*>(geometry.vertices.data()), vertexBytes, false, nullptr, false);
    vertices.Post(true);
    data->m_vertexBuffer = vertices.GetBuffer();

    const u32 indexBytes = static_cast<u32>(geometry.triangles.size() * sizeof(u16));
    VornexRendererIndexBufferCreationJob triangles(
        false, indexBytes, kBufferUsageWriteOnly, d3d::kFormatIndex16, kBufferPoolManaged,
        const_cast<u16*>(geometry.triangles.data()), indexBytes, false);
    triangles.Post(true);
    data->m_triangleIndexBuffer = triangles.GetBuffer();
    data->m_collisionIndices = new u16[geometry.triangles.size()];
    std::copy(geometry.triangles.begin(), geometry.triangles.end(), data->m_collisionIndices);
    data->m_collisionIndexCount = static_cast<u32>(geometry.triangles.size());

    if (!geometry.lines.empty())
    {
        const u32 lineBytes = static_cast<u32>(geometry.lines.size() * sizeof(u16));
        VornexRendererIndexBufferCreationJob lines(false, lineBytes, kBufferUsageWriteOnly,
                                                   d3d::kFormatIndex16, kBufferPoolManaged,
                                                   const_cast<u16*>(geometry.lines.data()), lineBytes, false);
        lines.Post(true);
        data->m_lineIndexBuffer = lines.GetBuffer();
        data->m_lineCount = static_cast<u32>(geometry.lines.size() / 2);
    }
    data->m_vertexCount = static_cast<u32>(geometry.vertices.size());
    data->m_triangleIndexCount = static_cast<u32>(geometry.triangles.size());
    data->m_boneCount = boneCount;
    return data;
}

// A material over `triangleCount` triangles from `firstIndex`, white, with
// the identity texture mapping.
inline MeshMaterial MakeMaterial(u32 flags, u32 firstIndex, u32 triangleCount)
{
    MeshMaterial material;
    material.m_flags = flags;
    material.m_firstIndex = firstIndex;
    material.m_triangleCount = triangleCount;
    material.m_vertexConstants[2] = Vector(1.0f, 1.0f, 1.0f, 1.0f);
    return material;
}

inline MeshShaderPreset& AddPreset(MeshTemplateRenderingData& data, const char* name)
{
    MeshShaderPreset preset;
    preset.m_name = NameString(name);
    data.m_shaderPresets.Add(preset);
    return data.m_shaderPresets[data.m_shaderPresets.Size() - 1];
}

// Render thread: a pipeline state of the mesh's layout with the given
// shaders (null allowed: draws with it are recorded but not rasterised).
inline RenderingPipelineStateBase* MakeState(const VertexDeclarationDesc& layout, ShaderObject* vertex,
                                             ShaderObject* pixel, u32 blendMode, u8 stateFlag,
                                             u32 colorMask = 15)
{
    PipelineStateKey key;
    key.vertexShader = vertex;
    key.pixelShader = pixel;
    key.blendMode = blendMode;
    key.stateFlag = stateFlag;
    key.SetColorWriteMask(colorMask);
    return GetVornexRenderer().GetDevice().GetPipelineState(key, layout, "MeshTest");
}

// Retires `data`: takes every pipeline state out of it (the test made
// them) and gives back the declaration and buffers the kit made, on the
// render thread, then Destroy. A declaration left referenced would outlive
// the device in its cache, with a vertex array of a context that is gone.
inline void RetireMesh(MeshTemplateRenderingData* data)
{
    if (data == nullptr)
        return;
    testsupport::RenderThreadCall release(
        [data]
        {
            ReleaseStateObject(data->m_vertexDeclaration);
            ReleaseStateObject(data->m_instancingDeclaration);
            ReleaseDeviceBuffer(data->m_vertexBuffer);
            ReleaseDeviceBuffer(data->m_triangleIndexBuffer);
            ReleaseDeviceBuffer(data->m_lineIndexBuffer);
        });
    for (MeshShaderPreset& preset : data->m_shaderPresets)
        for (MeshMaterial& material : preset.m_materials)
            std::fill(std::begin(material.m_states), std::end(material.m_states), nullptr);
    data->m_wireframeState = nullptr;
    data->m_skinnedWireframeState = nullptr;
    std::fill(std::begin(data->m_outlineStates), std::end(data->m_outlineStates), nullptr);
    std::fill(std::begin(data->m_skinnedOutlineStates), std::end(data->m_skinnedOutlineStates), nullptr);
    data->Destroy(true, false);
}

// A variant of a shader family, loaded on the resource worker while the
// caller waits (main thread); Release gives both resources back.
struct LoadedShaders
{
    Resource* vertex = nullptr;
    Resource* pixel = nullptr;

    VertexShaderObject* VertexObject() const
    {
        return vertex != nullptr ? static_cast<ResourceShader*>(vertex)->GetVertexShaderObject() : nullptr;
    }
    PixelShaderObject* PixelObject() const
    {
        return pixel != nullptr ? static_cast<ResourceShader*>(pixel)->GetPixelShaderObject() : nullptr;
    }
    void Release()
    {
        for (Resource** resource : {&vertex, &pixel})
        {
            if (*resource != nullptr)
                (*resource)->Release();
            *resource = nullptr;
        }
    }
};

inline LoadedShaders LoadShaders(const char* family, const char* options)
{
    LoadedShaders shaders;
    GetShaderManager().GetShader(family, options, shaders.vertex, shaders.pixel, true, true, 0);
    return shaders;
}

// Two palette entries that leave every point where it is.
inline const BonePaletteMatrix* IdentityPalette()
{
    static const BonePaletteMatrix kIdentity[2] = {
        {{Vector(1.0f, 0.0f, 0.0f, 0.0f), Vector(0.0f, 1.0f, 0.0f, 0.0f), Vector(0.0f, 0.0f, 1.0f, 0.0f)}},
        {{Vector(1.0f, 0.0f, 0.0f, 0.0f), Vector(0.0f, 1.0f, 0.0f, 0.0f), Vector(0.0f, 0.0f, 1.0f, 0.0f)}},
    };
    return kIdentity;
}

// A palette entry from a row-vector matrix (the form the skinning registers
// take: its first three columns as rows).
inline BonePaletteMatrix PaletteOf(const Matrix& m)
{
    BonePaletteMatrix bone;
    m.GetTransposed3x4(bone.rows);
    return bone;
}

// A point placed by a palette entry, as the shaders skin it.
inline Vector ApplyPalette(const BonePaletteMatrix& bone, const Vector& p)
{
    const Vector point(p.x, p.y, p.z, 1.0f);
    return Vector(Vector::Dot4(bone.rows[0], point), Vector::Dot4(bone.rows[1], point),
                  Vector::Dot4(bone.rows[2], point), 1.0f);
}
} // namespace meshdrawtest
