// The mesh draw operations: a shader preset in a scene pass, the shadow map,
// the outline channels and the debug edges. Render thread only; every
// operation tolerates missing device objects, states and bones by drawing
// less (nothing is logged: these run every frame).
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/shaders/ShaderConstantRegistry.h"
#include "rendercore/states/RenderingPipelineState.h"
#include "rendercore/thread/RenderThread.h"
#include "renderer/VornexRenderer.h"
#include "renderer/meshes/MeshTemplateRenderingData.h"
#include "renderer/passes/ForwardLightConstants.h"
#include "renderer/thread/RefractionQuality.h"

#include <cstring>

namespace
{
// Auto-constant kinds of the device (RenderingDeviceBase::ResolveAutoConstants).
constexpr u32 kAutoModelViewProjection = 1;
constexpr u32 kAutoModel = 3;
constexpr u32 kAutoInverseTransposeModel = 5;

// The per-object block of the material shaders: the model matrix, its
// inverse transpose and the depth scaling (left zero).
constexpr u32 kMeshObjectBlockBytes = 144;
// Pairs of auto-constant kind and byte offset, ended by a zero kind: the model matrix goes to byte
// 0 and its inverse transpose to byte 64. Two 64-byte matrices end at 128, so the last 16 bytes of
// the 144-byte block are not filled by the device.
constexpr u32 kMeshObjectAuto[] = {kAutoModel, 0, kAutoInverseTransposeModel, 64, 0};
// Blocks that start with the model-view-projection matrix.
constexpr u32 kViewProjectionAuto[] = {kAutoModelViewProjection, 0, 0};
constexpr u32 kMatrixBytes = 64;
constexpr u32 kVectorBytes = 16;

// The material pixel block's words that the shadow shaders read as their
// alpha-test vector (the 22nd and 23rd).
constexpr u32 kShadowAlphaTestWord = 21;

// Device cull-table indices: 0 none, 1 and 2 the two windings.
constexpr u32 kMaxMaterialCullMode = 2;
// Lies just above the u8 range in which bone indices are passed (0 to 0xFF), so the first material
// that gets as far as the comparison differs from it and has its matrix worked out.
constexpr u32 kNoPreviousBone = 0x100;
constexpr u32 kStencilReference = 0xFF;
constexpr u32 kMaxOutlineChannel = 4;
// The edges' depth-stencil table entry.
constexpr u32 kEdgeDepthMode = 2;
constexpr u32 kEdgeDepthVariant = 1;
constexpr u32 kTimeIndexGame = 1;
constexpr u32 kTimeIndexGameplay = 2;

RenderingDeviceDirectXPC& Device()
{
    return GetVornexRenderer().GetDevice();
}

// A palette entry (transposed 3 x 4 rows) as a row-vector matrix.
Matrix PaletteMatrix(const BonePaletteMatrix& bone)
{
    Matrix m;
    // Transposes the entry: element [column][row] of the palette becomes [row][column] here. The
    // fourth value of each stored row, its translation part, thus lands in row 3, and the added
    // last column is 0, 0, 0, 1.
    for (int row = 0; row < 4; ++row)
        m.rows[row] = Vector(bone.rows[0][row], bone.rows[1][row], bone.rows[2][row], row == 3 ? 1.0f : 0.0f);
    return m;
}

// The world matrix of a material: the entity's, or for a material that
// follows a bone that bone's pose first. Bones at or beyond `boneCount` are
// never read.
Matrix MaterialWorld(const Matrix& world, u8 boneIndex, const BonePaletteMatrix* bones, u32 boneCount)
{
    // Without a usable bone the material is still drawn, placed by the entity's matrix alone.
    if (boneIndex == kMeshMaterialNoBone || bones == nullptr || boneIndex >= boneCount)
        return world;
    Matrix placed;
    // The later transform is the first argument: a vertex goes through the bone's pose and then
    // through the entity's matrix.
    placed.Mul(world, PaletteMatrix(bones[boneIndex]));
    return placed;
}

// The cull-table index of a material, the windings swapped for a mirrored
// entity; a mode outside the table draws both sides.
u32 MaterialCullMode(const MeshMaterial& material, bool mirrored)
{
    const u32 mode = material.m_cullMode;
    if (mode == 0 || mode > kMaxMaterialCullMode)
        return 0;
    // Swaps the two windings: mode 1 becomes 3 - 1 = 2 and mode 2 becomes 1. Mode 0 has returned
    // above, since 3 - 0 would leave the table.
    return mirrored ? 3 - mode : mode;
}

// The state of `preferred`, or of `fallback` when that one is missing.
RenderingPipelineStateBase* Either(RenderingPipelineStateBase* preferred,
                                   RenderingPipelineStateBase* fallback)
{
    return preferred != nullptr ? preferred : fallback;
}

// The skinning preset at `index`; null when there is none.
const MeshSkinningPreset* SkinningPresetAt(const DynarraySafe<MeshSkinningPreset>& presets, i32 index)
{
    // A negative index is a valid way to ask for no preset, and SkinningPresetExcludes takes the
    // resulting null as excluding nothing.
    return index >= 0 && index < presets.Size() ? &presets[index] : nullptr;
}

// A material beyond the end of the preset's switch list counts as not excluded, so a list shorter
// than the material list leaves the later materials skinned.
bool SkinningPresetExcludes(const MeshSkinningPreset* preset, i32 materialIndex)
{
    return preset != nullptr && materialIndex < preset->m_switches.Size() &&
           preset->m_switches[materialIndex] != 0;
}

// The clock of a draw's time index, in seconds.
float TimeOfIndex(float timeIndex)
{
    const RenderFrameTiming& timing = GetRenderThread().GetFrameTiming();
    // The index arrives as a float and is truncated, so 1.0 and 1.5 both select the game clock.
    // Zero, negative values and NaN fail the comparison and become 0; that and indices above 2 end
    // at the system clock.
    const u32 index = timeIndex > 0.0f ? static_cast<u32>(timeIndex) : 0;
    if (index == kTimeIndexGame)
        return timing.gameSeconds;
    if (index == kTimeIndexGameplay)
        return timing.gameplaySeconds;
    return timing.systemSeconds;
}

void UploadObjectMatrix(RenderingDeviceDirectXPC& device, const Matrix& world)
{
    // The block is passed zeroed and the device writes both matrices from `world`, as the auto
    // table tells it. What the table does not cover, the depth scaling, therefore stays zero.
    alignas(16) u8 block[kMeshObjectBlockBytes] = {};
    device.SetVertexShaderConstants(kShaderBlockPerObject, block, kMeshObjectBlockBytes, kMeshObjectAuto,
                                    world);
}

// The forward-lighting block ("MeshPixelPerObject") of one draw: in a scene
// pass's solid non-deferred and forward draws, the pass's sun part and the
// lights that reach the entity's box (`bounds`, local, placed by `world`;
// without one the entity's origin stands for it); at every other time only
// the switches, which tell the shader to leave the colour unlit.
void UploadForwardLighting(RenderingDeviceDirectXPC& device, const VornexRenderer& renderer, u32 kind,
                           const Matrix& world, const BoundingBox4* bounds)
{
    const ForwardLightingConstants* pass = renderer._GetForwardLighting();
    // G-buffer draws and draws of all materials take the unlit branch even while the pass has
    // lighting constants.
    if (pass == nullptr || (kind != kMeshDrawForward && kind != kMeshDrawSolid))
    {
        alignas(16) Vector unlit(kForwardUnlit, 0.0f, 0.0f, 0.0f);
        device.SetPixelShaderConstants(kShaderBlockPerObject, &unlit, kVectorBytes, nullptr, Matrix::ONE);
        return;
    }
    // The lights are filled into a copy because they belong to one entity; the pass's constants
    // stay as they are for the next draw to start from.
    alignas(16) ForwardLightingConstants constants = *pass;
    BoundingBox4 box;
    if (bounds != nullptr && bounds->IsValid())
    {
        bounds->Transform3D(box, world);
    }
    else
    {
        // Row 3 of a row-vector matrix holds the translation. Using it for both corners gives a
        // box without extent, so the lights are chosen for that single point.
        const Vector origin(world[3].x, world[3].y, world[3].z, 1.0f);
        box = BoundingBox4{origin, origin};
    }
    const SceneLists& lists = renderer.GetSceneLists();
    const u32 count = lists.GetLightCount();
    const RendererLightData* const* lights = lists.GetLights();
    u32 chosen[kForwardLightSlots] = {};
    const u32 taken = SelectForwardLights(lights, count, box, chosen);
    // `i` is the slot in the shader block, while chosen[i] is an index into the scene's light
    // list; the two must not be mixed up. With lights 4 and 9 chosen, slots 0 and 1 are filled and
    // switches.y becomes 2.
    for (u32 i = 0; i < taken; ++i)
        constants.lights[i] = BuildForwardLight(*lights[chosen[i]], renderer._GetForwardLightDesaturation());
    constants.switches.y = static_cast<float>(taken);
    device.SetPixelShaderConstants(kShaderBlockPerObject, &constants, sizeof(constants), nullptr,
                                   Matrix::ONE);
}

// Sets only the stages the material lists; other stages are not cleared here. An entry whose stage
// is outside the device's range is skipped.
void BindTextures(RenderingDeviceDirectXPC& device, const MeshMaterial& material)
{
    for (const MeshMaterialTexture& texture : material.m_textures)
    {
        if (texture.stage < RenderingDeviceBase::kTextureStages)
            device.SetTexture(texture.stage, texture.renderTexture, texture.samplerMode);
    }
}
} // namespace

// ---- Shared steps ---------------------------------------------------------

bool MeshTemplateRenderingData::_HasGeometry() const
{
    // The line index buffer is left out on purpose of this test: DrawEdges checks that one itself
    // and does not need the triangle buffer.
    return m_vertexBuffer != nullptr && m_vertexDeclaration != nullptr && m_triangleIndexBuffer != nullptr;
}

// The answer tells the caller which variant to prefer: true only after the palette has been handed
// to the device, false when the mesh should be drawn rigid. Call it before choosing states, since
// the skinned ones read what it uploads.
bool MeshTemplateRenderingData::_UploadBones(const BonePaletteMatrix* bones, u32 boneCount) const
{
    // The shaders hold 64 palette entries; a palette shorter than the mesh's
    // bones would leave some vertices on stale registers.
    if (m_boneCount == 0 || m_boneCount > kMaxSkinningBones || bones == nullptr || boneCount < m_boneCount)
        return false;
    // Uploads the mesh's own bone count, not the caller's, so surplus entries in a longer palette
    // are ignored. The cast relies on the palette entries being plain consecutive floats.
    Device().SetSkinningMatrices(reinterpret_cast<const float*>(bones), m_boneCount);
    return true;
}

bool MeshTemplateRenderingData::_MaterialFitsIndices(const MeshMaterial& material) const
{
    // Without the index copy the buffer's length is not known here; the
    // reader already refused ranges beyond the index data.
    if (m_collisionIndexCount == 0)
        return true;
    // Both terms are widened to 64 bits first, since the index range of a large material could
    // wrap in 32 bits and seem to fit. A material starting at index 30 with 10 triangles ends at
    // 60: it fits a copy of 60 indices and is refused with 59.
    const u64 end = static_cast<u64>(material.m_firstIndex) + static_cast<u64>(material.m_triangleCount) * 3;
    return end <= m_collisionIndexCount;
}

// ---- Scene passes -----------------------------------------------------------

void MeshTemplateRenderingData::DrawPreset(const Matrix& world, const Vector& colorMultiplier, bool mirrored,
                                           u8 outlineState, i32 outlineOverride, i32 presetIndex,
                                           i32 skinningPresetIndex, const BonePaletteMatrix* bones,
                                           u32 boneCount, u32 kind, u32 passFlags, float visibility,
                                           float randomValue, const Dynarray<Vector>* materialColors,
                                           const BoundingBox4* localBounds)
{
    // Looked up here rather than through GetShaderPreset, which returns a const preset: the loop
    // below writes the animated texture transform into the materials.
    MeshShaderPreset* preset =
        presetIndex >= 0 && presetIndex < m_shaderPresets.Size() ? &m_shaderPresets[presetIndex] : nullptr;
    if (preset == nullptr || !_HasGeometry())
        return;
    VornexRenderer& renderer = GetVornexRenderer();
    RenderingDeviceDirectXPC& device = renderer.GetDevice();
    // The geometry is bound once for the whole preset; materials differ only in index range,
    // states, constants and textures.
    device.SetMeshGeometry(m_vertexDeclaration, m_vertexBuffer, nullptr, m_triangleIndexBuffer);
    const bool skinning = _UploadBones(bones, boneCount);
    const MeshSkinningPreset* skinningPreset = SkinningPresetAt(m_skinningPresets, skinningPresetIndex);
    const bool refractionTarget = device.GetTargetTexture(RenderingDeviceDirectXPC::kTargetExtra) != nullptr;
    const u32 refractionLevel = GetRefractionQualityLevel();
    const float time = TimeOfIndex(visibility);
    u32 previousBone = kNoPreviousBone;
    // Done once before the loop because the lighting depends on the entity and the pass kind, not
    // on the material. The pixel constants set inside the loop go to the per-draw-call block, a
    // different one.
    UploadForwardLighting(device, renderer, kind, world, localBounds);

    for (i32 i = 0; i < preset->m_materials.Size(); ++i)
    {
        MeshMaterial& material = preset->m_materials[i];
        if (material.m_triangleCount == 0 || (material.m_flags & kMeshMaterialNotInScenePasses) != 0 ||
            !_MaterialFitsIndices(material))
            continue;
        // Three conditions must agree: the palette was uploaded, the material is flagged as
        // skinned, and the skinning preset does not switch it off. The shadow and outline passes
        // do not look at the material's flag.
        const bool skinned = skinning && (material.m_flags & kMeshMaterialSkinned) != 0 &&
                             !SkinningPresetExcludes(skinningPreset, i);
        RenderingPipelineStateBase* const* states = material.m_states;
        // When the wanted variant was not made, the other one stands in; the material is skipped
        // further down only if both are missing.
        RenderingPipelineStateBase* state = skinned
                                                ? Either(states[kMeshStateSkinned], states[kMeshStatePlain])
                                                : Either(states[kMeshStatePlain], states[kMeshStateSkinned]);
        const u32 category = material.GetCategory();
        if (kind == kMeshDrawForward)
        {
            if (category != kMeshMaterialCategoryForward)
                continue;
            RenderingPipelineStateBase* refraction =
                skinned ? Either(states[kMeshStateRefractionSkinned], states[kMeshStateRefraction])
                        : Either(states[kMeshStateRefraction], states[kMeshStateRefractionSkinned]);
            // Refraction needs its state, a bound extra target and a high enough quality level.
            // With a threshold of 2, level 1 keeps the ordinary state chosen above and level 2
            // switches to the refraction state.
            if (refraction != nullptr && refractionTarget &&
                refractionLevel >= material.m_refractionThreshold)
            {
                // The scene copy has to be refreshed before this material is drawn, as its shader
                // reads it. Without a box no copy is made here, yet the refraction state is still
                // used.
                if (localBounds != nullptr)
                    renderer.UpdateRefraction(*localBounds, world);
                state = refraction;
            }
        }
        else if ((kind == kMeshDrawGBuffer && category != kMeshMaterialCategoryGBuffer) ||
                 (kind == kMeshDrawSolid && category != kMeshMaterialCategorySolid) ||
                 (kind != kMeshDrawGBuffer && kind != kMeshDrawSolid && kind != kMeshDrawAll))
        {
            // Reached when the material's category does not belong to the pass, and for a kind
            // outside the kMeshDraw* values, which therefore draws nothing. kMeshDrawAll lets each
            // category through, with the plain or skinned state and no refraction.
            continue;
        }
        if (state == nullptr)
            continue;

        // Consecutive materials on the same bone share one upload. This stands after the last
        // `continue`, so previousBone names the bone whose matrix was really uploaded; moved above
        // the skips it would still hold, but would upload matrices for materials that are not
        // drawn.
        if (material.m_boneIndex != previousBone)
        {
            previousBone = material.m_boneIndex;
            UploadObjectMatrix(device, MaterialWorld(world, material.m_boneIndex, bones, boneCount));
        }
        renderer.SetDepthBias(material.m_depthBias);
        device.ApplyPipelineState(state);
        // Set after the pipeline state, so that the material's winding, swapped for mirrored
        // entities, is the one in force for the draw.
        device.SetCullMode(MaterialCullMode(material, mirrored));
        // Also has to follow ApplyPipelineState, because it replaces the depth-stencil state. With
        // the flag set, this step is left out and no stencil marking is selected here.
        if ((passFlags & kMeshPassKeepDepthStencil) == 0)
            _SelectMarkingState(material, state, outlineState, outlineOverride);
        BindTextures(device, material);

        // Fresh values for each material; neither is read again after the call, so no transform is
        // carried from one draw to the next.
        Vector previous(0.0f, 0.0f, 0.0f, 0.0f);
        float blend = 1.0f;
        // The transform stays in the material: the shadow pass uploads it.
        material.ComputeUVTransform(material.m_vertexConstants[1], previous, blend, time, randomValue);
        // The tint goes into a copy: the main thread reads the material's
        // colour (the start of its entities' colour variation) while this
        // thread draws.
        alignas(16) Vector drawCall[MeshMaterial::kVertexBlockVectors];
        std::memcpy(static_cast<void*>(drawCall), material.m_vertexConstants, sizeof(drawCall));
        // The entity's colour replaces the material's own in vector 2 of the block. A colour list
        // shorter than the material list leaves the later materials with their own colour.
        if ((material.m_flags & kMeshMaterialColorVariation) != 0 && materialColors != nullptr &&
            i < materialColors->Size())
            drawCall[2] = (*materialColors)[i];
        // Applied after the replacement, so the multiplier tints both kinds of colour. A component
        // of 0.5 with a multiplier of 0.5 is sent as 0.25, while the material keeps 0.5 and the
        // next draw does not darken further.
        drawCall[2] = Vector::Mul4(drawCall[2], colorMultiplier);
        device.SetVertexShaderConstants(kShaderBlockPerDrawCall, drawCall, sizeof(drawCall), nullptr,
                                        Matrix::ONE);
        device.SetPixelShaderConstants(kShaderBlockPerDrawCall, material.m_pixelConstants,
                                       sizeof(material.m_pixelConstants), nullptr, Matrix::ONE);
        device.DrawIndexed(d3d::kTriangleList, m_vertexCount, material.m_firstIndex,
                           material.m_triangleCount);
    }
}

// Replaces the depth-stencil state of the applied pipeline state by one that also marks the
// stencil. The table entry is chosen from three things: the outline channel, whether the material
// reads depth and whether it writes depth. `state` must not be null, which DrawPreset has checked.
void MeshTemplateRenderingData::_SelectMarkingState(const MeshMaterial& material,
                                                    const RenderingPipelineStateBase* state, u8 outlineState,
                                                    i32 outlineOverride) const
{
    // By default depth is written only under blend mode 0. The material can overrule this: its
    // mode 1 turns writing off, 2 turns it on, and other values keep the default.
    bool depthWrite = state->GetKey().blendMode == 0;
    if (material.m_depthWriteMode == 1)
        depthWrite = false;
    else if (material.m_depthWriteMode == 2)
        depthWrite = true;
    u32 channel = 0;
    // A non-negative override wins over the material's own channel: with material channel 3, an
    // override of 2 gives 2 and -1 gives 3. The sign is tested before the cast, which would turn
    // -1 into a huge number. An outline state of 0 leaves channel 0 whatever the override says.
    if (outlineState != 0)
        channel = outlineOverride >= 0 ? static_cast<u32>(outlineOverride) : material.m_outlineIndex;
    // An outline channel the table has no group for marks nothing but the
    // deferred-geometry bit.
    if (channel > kMaxOutlineChannel)
        channel = 0;
    DepthStencilStateBase* marking = GetVornexRenderer().GetPipelineStateSets().GetStencilMarkingState(
        PipelineStateSets::StencilMarkingIndex(channel, material.m_depthRead != 0, depthWrite));
    // Without a table entry the depth-stencil state and the reference are left untouched, and the
    // material is drawn with what is already set.
    if (marking == nullptr)
        return;
    RenderingDeviceDirectXPC& device = Device();
    // The reference is the same for all channels, so what tells them apart is the chosen table
    // entry alone.
    device.SetStencilRef(kStencilReference);
    device.SetDepthStencilState(marking);
}

// ---- Shadow map ---------------------------------------------------------------

void MeshTemplateRenderingData::DrawShadow(const Matrix& world, bool mirrored, i32 presetIndex,
                                           i32 skinningPresetIndex, const BonePaletteMatrix* bones,
                                           u32 boneCount)
{
    // Shadows are drawn with the materials' own windings.
    (void)mirrored;
    const MeshShaderPreset* preset = GetShaderPreset(presetIndex);
    if (preset == nullptr || !_HasGeometry())
        return;
    RenderingDeviceDirectXPC& device = Device();
    device.SetMeshGeometry(m_vertexDeclaration, m_vertexBuffer, nullptr, m_triangleIndexBuffer);
    const bool skinning = _UploadBones(bones, boneCount);
    const MeshSkinningPreset* skinningPreset = SkinningPresetAt(m_skinningPresets, skinningPresetIndex);
    u32 previousBone = kNoPreviousBone;
    // Kept across the loop and recomputed only when the bone changes. Unlike in DrawPreset, it is
    // still uploaded for each drawn material, because its block also carries that material's own
    // vectors.
    Matrix materialWorld = world;

    for (i32 i = 0; i < preset->m_materials.Size(); ++i)
    {
        const MeshMaterial& material = preset->m_materials[i];
        // Either of the two no-shadow flags is enough to keep the material out of the shadow map.
        if (material.m_triangleCount == 0 ||
            (material.m_flags & (kMeshMaterialNoShadow | kMeshMaterialNoShadowToo)) != 0 ||
            !_MaterialFitsIndices(material))
            continue;
        const bool skinned = skinning && !SkinningPresetExcludes(skinningPreset, i);
        RenderingPipelineStateBase* const* states = material.m_states;
        // As in the scene passes, a missing variant is replaced by the other one, and the material
        // casts no shadow only when both are missing.
        RenderingPipelineStateBase* state =
            skinned ? Either(states[kMeshStateShadowSkinned], states[kMeshStateShadow])
                    : Either(states[kMeshStateShadow], states[kMeshStateShadowSkinned]);
        if (state == nullptr)
            continue;
        device.ApplyPipelineState(state);
        device.SetCullMode(MaterialCullMode(material, false));
        if (material.m_boneIndex != previousBone)
        {
            previousBone = material.m_boneIndex;
            materialWorld = MaterialWorld(world, material.m_boneIndex, bones, boneCount);
        }
        // 96 bytes: 64 left zero for the matrix that the device writes, then the first two vectors
        // of the material's vertex constants. The second is the texture transform, which
        // DrawPreset computes and stores; this pass does not compute it, so the shadow uses the
        // one last stored there.
        alignas(16) u8 vertexBlock[kMatrixBytes + 2 * kVectorBytes] = {};
        std::memcpy(vertexBlock + kMatrixBytes, material.m_vertexConstants, 2 * kVectorBytes);
        device.SetVertexShaderConstants(kShaderBlockPerObject, vertexBlock, sizeof(vertexBlock),
                                        kViewProjectionAuto, materialWorld);
        // Two floats fill the first 8 bytes of the 16-byte vector; the other two stay zero.
        alignas(16) u8 pixelBlock[kVectorBytes] = {};
        std::memcpy(pixelBlock, material.m_pixelConstants + kShadowAlphaTestWord * 4, 2 * sizeof(float));
        device.SetPixelShaderConstants(kShaderBlockPerObject, pixelBlock, sizeof(pixelBlock), nullptr,
                                       Matrix::ONE);
        // The textures are needed here too, since the alpha test set up above works on what the
        // shader samples.
        BindTextures(device, material);
        device.DrawIndexed(d3d::kTriangleList, m_vertexCount, material.m_firstIndex,
                           material.m_triangleCount);
    }
}

// ---- Outlines -------------------------------------------------------------------

bool MeshTemplateRenderingData::DrawOutlines(const Matrix& world, i32 presetIndex, i32 skinningPresetIndex,
                                             const BonePaletteMatrix* bones, u32 boneCount)
{
    const MeshShaderPreset* preset = GetShaderPreset(presetIndex);
    const u32 channels = GetVornexRenderer().GetFrameState().outlineMask;
    // Both masks number their bits by channel, so one AND tells whether the preset has something
    // to draw before the device is touched. A preset with only channel 2 has mask 4; against a
    // frame mask of 8 (channel 3) the result is 0 and nothing is drawn.
    if (preset == nullptr || (preset->m_outlineMask & channels) == 0 || !_HasGeometry())
        return false;
    RenderingDeviceDirectXPC& device = Device();
    device.SetMeshGeometry(m_vertexDeclaration, m_vertexBuffer, nullptr, m_triangleIndexBuffer);
    const bool skinning = _UploadBones(bones, boneCount);
    const MeshSkinningPreset* skinningPreset = SkinningPresetAt(m_skinningPresets, skinningPresetIndex);
    bool drawn = false;

    for (i32 i = 0; i < preset->m_materials.Size(); ++i)
    {
        const MeshMaterial& material = preset->m_materials[i];
        const u32 channel = material.m_outlineIndex;
        // The range test must come first: it keeps the shift below the width of the mask and the
        // `channel - 1` indexing below inside the four-entry state arrays. Channel 0 means no
        // outline, so such materials are skipped.
        if (channel < 1 || channel > kMaxOutlineChannel || (channels & (1u << channel)) == 0 ||
            material.m_triangleCount == 0 || !_MaterialFitsIndices(material))
            continue;
        // Channels count from 1 and the arrays from 0: channel 1 uses entry 0 and channel 4 entry
        // 3.
        RenderingPipelineStateBase* plain = m_outlineStates[channel - 1];
        RenderingPipelineStateBase* skinnedState = m_skinnedOutlineStates[channel - 1];
        // A material that follows a single bone gets its pose through MaterialWorld below, so it
        // prefers the plain state even when the palette is uploaded.
        const bool skinned = skinning && !SkinningPresetExcludes(skinningPreset, i) &&
                             material.m_boneIndex == kMeshMaterialNoBone;
        RenderingPipelineStateBase* state =
            skinned ? Either(skinnedState, plain) : Either(plain, skinnedState);
        if (state == nullptr)
            continue;
        device.ApplyPipelineState(state);
        alignas(16) u8 block[kMatrixBytes + 2 * kVectorBytes] = {};
        // The outline states belong to the mesh, not to a material, so the position decoding comes
        // from the mesh's own fields: the offset at byte 64 and the scale at byte 80, behind the
        // matrix the device fills in.
        std::memcpy(block + kMatrixBytes, &m_positionOffset, kVectorBytes);
        std::memcpy(block + kMatrixBytes + kVectorBytes, &m_positionScale, kVectorBytes);
        device.SetVertexShaderConstants(kShaderBlockPerDrawCall, block, sizeof(block), kViewProjectionAuto,
                                        MaterialWorld(world, material.m_boneIndex, bones, boneCount));
        device.SetCullMode(MaterialCullMode(material, false));
        device.DrawIndexed(d3d::kTriangleList, m_vertexCount, material.m_firstIndex,
                           material.m_triangleCount);
        // Set only once a material has really been drawn. Matching masks alone do not make the
        // answer true, since the matching materials may lack triangles or a state.
        drawn = true;
    }
    return drawn;
}

// ---- Debug edges ------------------------------------------------------------------

void MeshTemplateRenderingData::DrawEdges(const Matrix& matrix, const Vector& color,
                                          const BonePaletteMatrix* bones, u32 boneCount)
{
    if (m_drawnInGBufferPass == 0 && m_drawnInForwardPass == 0 && m_drawnInSolidNonDeferredPass == 0)
        return;
    // Needs the line index buffer in place of the triangle one, hence this separate check instead
    // of _HasGeometry.
    if (m_vertexBuffer == nullptr || m_vertexDeclaration == nullptr || m_lineIndexBuffer == nullptr ||
        m_lineCount == 0)
        return;
    VornexRenderer& renderer = GetVornexRenderer();
    RenderingDeviceDirectXPC& device = renderer.GetDevice();
    renderer.SetDepthBias(0.0f);
    device.SelectDepthStencilState(kEdgeDepthMode, kEdgeDepthVariant);
    device.SetMeshGeometry(m_vertexDeclaration, m_vertexBuffer, nullptr, m_lineIndexBuffer);
    // The condition also does the work: it uploads the palette, and its result picks the variant
    // to prefer. The other variant serves as the fallback.
    RenderingPipelineStateBase* state = _UploadBones(bones, boneCount)
                                            ? Either(m_skinnedWireframeState, m_wireframeState)
                                            : Either(m_wireframeState, m_skinnedWireframeState);
    if (state == nullptr)
        return;
    device.ApplyPipelineState(state);
    alignas(16) u8 matrixBlock[kMatrixBytes] = {};
    device.SetVertexShaderConstants(kShaderBlockPerObject, matrixBlock, sizeof(matrixBlock),
                                    kViewProjectionAuto, matrix);
    // Gives the vertex shader's per-draw-call block a defined zero vector, rather than relying on
    // what an earlier draw put there.
    alignas(16) Vector placeholder(0.0f, 0.0f, 0.0f, 0.0f);
    device.SetVertexShaderConstants(kShaderBlockPerDrawCall, &placeholder, kVectorBytes, nullptr,
                                    Matrix::ONE);
    alignas(16) Vector edgeColor = color;
    device.SetPixelShaderConstants(kShaderBlockPerDrawCall, &edgeColor, kVectorBytes, nullptr, Matrix::ONE);
    // The last argument counts primitives, which are lines here and triangles in the other draws.
    // With an m_lineCount of 12 the draw reads 24 indices, starting at index 0, so the edges of
    // all materials are drawn at once.
    device.DrawIndexed(d3d::kLineList, m_vertexCount, 0, m_lineCount);
}
