#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Vector.h"
#include "core/weak/SafePointer.h"
#include "platform/Types.h"
#include "renderer/meshes/BonePaletteMatrix.h"
#include "renderer/meshes/MeshTemplateRenderingData.h"
#include "scene/rendering/EntityRenderingContext.h"

class MeshFakeShadowDefinition;

// Sub-commands of the mesh context's deferred call (render task 39, handler
// MeshEntityRenderingContext::DispatchCommand): the handler address, the
// sub-command, the context (8), then the data the table gives.
enum MeshEntityRenderingContextCommand : u32
{
    kMeshContextCommandSetMeshData = 0,           // mesh data (8)
    kMeshContextCommandSetShaderPreset = 1,       // index (4, signed)
    kMeshContextCommandSetSkinningPreset = 2,     // index (4, signed)
    kMeshContextCommandSetOutlineIndex = 3,       // index (4, signed)
    kMeshContextCommandSetBoneMatrices = 4,       // count (4), count x 48
    kMeshContextCommandSetLightmapMapping = 5,    // scale and offset (16), lightmap id (4)
    kMeshContextCommandSetOutlineState = 6,       // state (1)
    kMeshContextCommandSetFakeShadow = 7,         // definition (8, may be null)
    kMeshContextCommandSetFakeShadowStrength = 8, // strength (4, float)
    kMeshContextCommandSetMaterialColors = 10,    // count (4), count x 16; count 0: none
};

// Render-flag bits the mesh data's switches set on its context: it casts
// shadows (the renderer's flag), it is lit by light probes (the renderer's
// flag), and the mesh-level flag 0x40.
inline constexpr u32 kMeshContextFlagMeshSwitch = 0x40;

// The render thread's copy of a mesh entity: which mesh data it draws (a weak
// pointer: retired data reads null and nothing is drawn), with which shader
// and skinning preset, its colours, outline, lightmap placement, skinning
// palette and fake shadow, and a random value that varies its texture
// animation. The mesh entity changes it only through the Post* commands; the
// render thread applies them in posting order and draws it in the scene
// passes, the shadow map, the outline channels and the fake-shadow batch.
//
// Threads as EntityRenderingContext: construction and Post* on the main
// thread, the rest on the render thread (the weak pointer too: it is set and
// read there only).
class MeshEntityRenderingContext : public EntityRenderingContext
{
public:
    // The most palette matrices one bone command carries: the command must
    // fit a block of the render task stream.
    static const u32 kMaxBoneMatricesPerCommand;

    // Category 1. `linearColor` is the entity's local colour in linear form,
    // the first colour multiplier. Posts the mesh data when there is one.
    MeshEntityRenderingContext(u32 entityId, Entity* entity, u32 creationFlags,
                               const MeshTemplateRenderingData* meshData, i32 shaderPreset,
                               i32 skinningPreset, const Vector& linearColor);
    ~MeshEntityRenderingContext() override = default;

    // ---- Main thread: one command each ----

    void PostMeshData(const MeshTemplateRenderingData* meshData);
    void PostShaderPreset(i32 index);
    void PostSkinningPreset(i32 index);
    void PostOutlineIndex(i32 index);
    // Copies `count` palette matrices into the command. A palette of more
    // than kMaxBoneMatricesPerCommand is refused (logged): nothing is posted.
    void PostBoneMatrices(const BonePaletteMatrix* matrices, u32 count);
    // The same command from packed rows: 12 floats per matrix, laid out as
    // BonePaletteMatrix, so a skeleton's palette goes in without a copy.
    void PostBoneMatrixRows(const float* rows, u32 count);
    void PostLightmapMapping(const Vector& uvMulAdd, u32 lightmapId);
    // Non-zero: the entity's meshes mark their outline channels.
    void PostOutlineState(u8 state);
    void PostFakeShadow(const MeshFakeShadowDefinition* definition);
    void PostFakeShadowStrength(float strength);
    // Copies `count` colours, one per material of the shader preset in
    // force; a count of 0 means none (the materials' own colours are used).
    void PostMaterialColors(const Vector* colors, u32 count);

    // ---- Render thread ----

    // The mesh context's handler: reads the context, then exactly the
    // sub-command's data, and applies it.
    static void DispatchCommand(u32 subCommand, RenderTaskReader& reader);
    // Draws into the open shadow map.
    void DrawWithMirror(bool mirrored, u32 flags, const Matrix& inverseLightView) override;
    // The shader preset's outline channels, with the outline override's.
    u32 GetDrawMask() const override;
    // `out` is the pass's colour (four floats, null for white), `flags` the
    // pass flags and `value` the pass kind (kMeshDraw*).
    void Draw(const Matrix& world, void* out, u32 flags, u32 value) override;
    // The outline channels enabled for the frame.
    bool DrawInCurrentPass(u32 flags) override;
    // The fake shadow's quads into the frame's batch.
    void DrawFakeShadow(const Matrix& world, u32 argument) override;
    // Takes `data` (null: none) and the render flags its switches give.
    void SetRenderingData(MeshTemplateRenderingData* data);

    // ---- Copied state ----

    // Null before the first mesh data command and once the data is retired.
    const MeshTemplateRenderingData* GetMeshData() const { return m_meshData.Get(); }
    i32 GetShaderPreset() const { return m_shaderPreset; }
    i32 GetSkinningPreset() const { return m_skinningPreset; }
    i32 GetOutlineIndex() const { return m_outlineIndex; }
    u8 GetOutlineState() const { return m_outlineState; }
    const Dynarray<BonePaletteMatrix>& GetBoneMatrices() const { return m_boneMatrices; }
    const Vector& GetLightmapUVMulAdd() const { return m_lightmapUVMulAdd; }
    u32 GetLightmapId() const { return m_lightmapId; }
    const MeshFakeShadowDefinition* GetFakeShadow() const { return m_fakeShadow; }
    float GetFakeShadowStrength() const { return m_fakeShadowStrength; }
    // Empty when the materials' own colours are used.
    const Dynarray<Vector>& GetMaterialColors() const { return m_materialColors; }
    const Vector& GetLinearLocalColor() const { return m_linearLocalColor; }
    // In [0, 1), drawn from the engine's shared generator at construction.
    float GetRandomValue() const { return m_randomValue; }

private:
    RenderTaskWriter BeginMeshCommand(u32 subCommand, u32 dataBytes);
    void ApplyCommand(u32 subCommand, RenderTaskReader& reader);
    const BonePaletteMatrix* Bones() const
    {
        return m_boneMatrices.IsEmpty() ? nullptr : m_boneMatrices.begin();
    }
    u32 BoneCount() const { return static_cast<u32>(m_boneMatrices.Size()); }

    float m_randomValue = 0.0f;
    SafePointer<MeshTemplateRenderingData> m_meshData;
    i32 m_shaderPreset = 0;
    i32 m_skinningPreset = 0;
    i32 m_outlineIndex = -1;
    u8 m_outlineState = 1;
    Dynarray<BonePaletteMatrix> m_boneMatrices;
    Vector m_lightmapUVMulAdd{1.0f, 1.0f, 0.0f, 0.0f};
    u32 m_lightmapId = 0xFFFFFFFFu;
    const MeshFakeShadowDefinition* m_fakeShadow = nullptr;
    float m_fakeShadowStrength = 1.0f;
    Dynarray<Vector> m_materialColors;
    Vector m_linearLocalColor{1.0f, 1.0f, 1.0f, 1.0f};
};
