#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Vector.h"
#include "platform/Types.h"
#include "renderer/meshes/BonePaletteMatrix.h"
#include "scene/rendering/EntityRenderingContext.h"

class MeshFakeShadowDefinition;
class MeshTemplateRenderingData;

// Sub-commands of the mesh context's deferred call (render task 39, handler
// MeshEntityRenderingContext::DispatchCommand): the handler address, the
// sub-command, the context (8), then the data the table gives.
enum MeshEntityRenderingContextCommand : u32
{
    kMeshContextCommandSetMeshData = 0,           // mesh data (8)
    kMeshContextCommandSetShaderPreset = 1,       // index (1)
    kMeshContextCommandSetSkinningPreset = 2,     // index (4, signed)
    kMeshContextCommandSetOutlineIndex = 3,       // index (4, signed)
    kMeshContextCommandSetBoneMatrices = 4,       // count (4), count x 48
    kMeshContextCommandSetLightmapMapping = 5,    // scale and offset (16), lightmap id (4)
    kMeshContextCommandSetOutlineState = 6,       // state (4, signed)
    kMeshContextCommandSetFakeShadow = 7,         // definition (8, may be null)
    kMeshContextCommandSetFakeShadowStrength = 8, // strength (4, float)
    kMeshContextCommandSetMaterialColors = 10,    // count (4), count x 16; count 0: none
};

// The render thread's copy of a mesh entity: which mesh data it draws, with
// which shader and skinning preset, its colours, outline, lightmap placement,
// skinning palette and fake shadow. The mesh entity changes it only through
// the Post* commands; the render thread applies them in posting order.
//
// This is the least form the scene needs: it keeps what it is told and draws
// nothing yet. The pointers it receives (mesh data, fake shadow definition)
// belong to the mesh template, which outlives its entities' contexts.
//
// Threads as EntityRenderingContext: construction and Post* on the main
// thread, the rest on the render thread.
class MeshEntityRenderingContext : public EntityRenderingContext
{
public:
    // Category 1. `linearColor` is the entity's local colour in linear form.
    MeshEntityRenderingContext(u32 entityId, Entity* entity, u32 creationFlags,
                               const MeshTemplateRenderingData* meshData, u8 shaderPreset, i32 skinningPreset,
                               const Vector& linearColor);
    ~MeshEntityRenderingContext() override = default;

    // ---- Main thread: one command each ----

    void PostMeshData(const MeshTemplateRenderingData* meshData);
    void PostShaderPreset(u8 index);
    void PostSkinningPreset(i32 index);
    void PostOutlineIndex(i32 index);
    // Copies `count` palette matrices into the command.
    void PostBoneMatrices(const BonePaletteMatrix* matrices, u32 count);
    // The same command from packed rows: 12 floats per matrix, laid out as
    // BonePaletteMatrix, so a skeleton's palette goes in without a copy.
    void PostBoneMatrixRows(const float* rows, u32 count);
    void PostLightmapMapping(const Vector& uvMulAdd, u32 lightmapId);
    void PostOutlineState(i32 state);
    void PostFakeShadow(const MeshFakeShadowDefinition* definition);
    void PostFakeShadowStrength(float strength);
    // Copies `count` colours, one per material of the shader preset in
    // force; a count of 0 means none (the materials' own colours are used).
    void PostMaterialColors(const Vector* colors, u32 count);

    // ---- Render thread ----

    // The mesh context's handler: reads the context, then exactly the
    // sub-command's data, and applies it.
    static void DispatchCommand(u32 subCommand, RenderTaskReader& reader);

    // ---- Copied state ----

    const MeshTemplateRenderingData* GetMeshData() const { return m_meshData; }
    u8 GetShaderPreset() const { return m_shaderPreset; }
    i32 GetSkinningPreset() const { return m_skinningPreset; }
    i32 GetOutlineIndex() const { return m_outlineIndex; }
    i32 GetOutlineState() const { return m_outlineState; }
    const Dynarray<BonePaletteMatrix>& GetBoneMatrices() const { return m_boneMatrices; }
    const Vector& GetLightmapUVMulAdd() const { return m_lightmapUVMulAdd; }
    u32 GetLightmapId() const { return m_lightmapId; }
    const MeshFakeShadowDefinition* GetFakeShadow() const { return m_fakeShadow; }
    float GetFakeShadowStrength() const { return m_fakeShadowStrength; }
    // Empty when the materials' own colours are used.
    const Dynarray<Vector>& GetMaterialColors() const { return m_materialColors; }
    const Vector& GetLinearLocalColor() const { return m_linearLocalColor; }

private:
    RenderTaskWriter BeginMeshCommand(u32 subCommand, u32 dataBytes);
    void ApplyCommand(u32 subCommand, RenderTaskReader& reader);

    const MeshTemplateRenderingData* m_meshData = nullptr;
    u8 m_shaderPreset = 0;
    i32 m_skinningPreset = 0;
    i32 m_outlineIndex = -1;
    i32 m_outlineState = 0;
    Dynarray<BonePaletteMatrix> m_boneMatrices;
    Vector m_lightmapUVMulAdd{1.0f, 1.0f, 0.0f, 0.0f};
    u32 m_lightmapId = 0xFFFFFFFFu;
    const MeshFakeShadowDefinition* m_fakeShadow = nullptr;
    float m_fakeShadowStrength = 1.0f;
    Dynarray<Vector> m_materialColors;
    Vector m_linearLocalColor{1.0f, 1.0f, 1.0f, 1.0f};
};
