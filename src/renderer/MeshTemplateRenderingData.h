#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "platform/Types.h"

class Resource;

// Material flag: the entity's colour variation tints this material.
inline constexpr u32 kMeshMaterialColorVariation = 0x100000;

// Vertex format bits of the collision copy of the positions.
inline constexpr u32 kMeshCollisionPositionsFloat3 = 0x1;
inline constexpr u32 kMeshCollisionBlendData = 0x2;
inline constexpr u32 kMeshCollisionPositionsShort4N = 0x4;

// One range of a mesh's triangles and how it is drawn, as far as the scene
// reads it. The textures are references the material holds; the scene only
// forwards resource flags to them.
struct MeshMaterial
{
    static constexpr u32 kTextureSlots = 4;

    u32 m_flags = 0;
    Vector m_baseColor{1.0f, 1.0f, 1.0f, 1.0f};
    Vector m_secondColor{1.0f, 1.0f, 1.0f, 1.0f};
    // Negative: collision tests skip this material's triangles.
    i8 m_collisionFlag = 0;
    u32 m_firstIndex = 0;
    u32 m_triangleCount = 0;
    Resource* m_textures[kTextureSlots] = {};
};

// A named set of materials an entity may draw its mesh with.
struct MeshShaderPreset
{
    MeshShaderPreset() = default;
    // Copies the materials too (an allocation failure leaves none).
    MeshShaderPreset(const MeshShaderPreset& other) : m_name(other.m_name)
    {
        m_materials.Assign(other.m_materials);
    }
    MeshShaderPreset& operator=(const MeshShaderPreset& other)
    {
        if (this != &other)
        {
            m_name = other.m_name;
            m_materials.Assign(other.m_materials);
        }
        return *this;
    }
    MeshShaderPreset(MeshShaderPreset&&) noexcept = default;
    MeshShaderPreset& operator=(MeshShaderPreset&&) noexcept = default;

    NameString m_name;
    DynarraySafe<MeshMaterial> m_materials;
};

// A named skinning set an entity may draw its mesh with.
struct MeshSkinningPreset
{
    NameString m_name;
};

// The drawable data of one detail level of a mesh template, as the scene
// reads it: the shader and skinning presets, the mesh's render switches and
// the system copies of positions and indices that collision tests use.
//
// This is the least form the scene needs: it has no reader or writer yet and
// draws nothing, so it is filled directly by whoever builds one; its ray test
// never reports a hit. Main thread.
class MeshTemplateRenderingData
{
public:
    MeshTemplateRenderingData() = default;
    ~MeshTemplateRenderingData();
    MeshTemplateRenderingData(const MeshTemplateRenderingData&) = delete;
    MeshTemplateRenderingData& operator=(const MeshTemplateRenderingData&) = delete;

    // Retires an instance its owner no longer uses (null is ignored). Owners
    // call this rather than deleting, because the drawing side will need to
    // release its device objects first.
    static void Destroy(MeshTemplateRenderingData* data);

    // ORs `flags` into every texture resource of every material of every
    // shader preset (ResourceManager::AddResourceFlags).
    void AddResourceFlags(u32 flags);

    // Tests the segment `from` -> `to` (mesh space) against the triangles.
    // True on a hit, with the hit point and the triangle's (not normalised)
    // normal. The triangle test is not here yet: always false.
    bool TestRay(const Vector& from, const Vector& to, u32 flags, Vector& hitPoint, Vector& hitNormal) const;

    // Index of the first shader preset whose name equals `name` ignoring
    // case; -1 for null or when none does.
    i32 FindShaderPresetNoCase(const char* name) const;

    DynarraySafe<MeshShaderPreset> m_shaderPresets;
    DynarraySafe<MeshSkinningPreset> m_skinningPresets;

    // Render switches, copied into the entity's render flags.
    u8 m_drawnInGBufferPass = 0;
    u8 m_drawnInForwardPass = 0;
    u8 m_drawnInSolidNonDeferredPass = 0;
    u8 m_hasOutlines = 0;
    // Switches of the drawing context.
    u8 m_castsShadows = 0;
    u8 m_contextFlag40 = 0;
    u8 m_litByLightProbes = 0;

    // "Face" collision: a 16-bit position p (normalised to -1..1) decodes
    // as p * scale + offset.
    Vector m_positionOffset{0.0f, 0.0f, 0.0f, 1.0f};
    Vector m_positionScale{1.0f, 1.0f, 1.0f, 1.0f};
    // Owned copies (freed with the object).
    u8* m_collisionVertices = nullptr;
    u32 m_collisionVertexStride = 0;
    u32 m_collisionVertexFormat = 0;
    // Vertices in m_collisionVertices: indices at or beyond it are ignored.
    u32 m_collisionVertexCount = 0;
    u32 m_triangleCount = 0;
    // Three per triangle.
    u16* m_collisionIndices = nullptr;
};
