// The fake-shadow batch's device objects and the terrain lightmap
// composition drawn under the blob shadows. Render thread.
#include "core/math/BoundingBox4.h"
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/shaders/ShaderConstantRegistry.h"
#include "rendercore/shaders/ShaderObject.h"
#include "rendercore/states/PipelineStateKey.h"
#include "rendercore/states/RenderingPipelineState.h"
#include "rendercore/states/VertexDeclaration.h"
#include "rendercore/states/VertexDeclarationDesc.h"
#include "renderer/ShaderManager.h"
#include "renderer/VornexRenderer.h"
#include "renderer/lighting/RendererSceneData.h"
#include "renderer/lighting/SceneParametersWrapper.h"
#include "renderer/passes/DeviceObjectRelease.h"
#include "renderer/passes/FakeShadowBatch.h"

#include <algorithm>

namespace
{
// Blend mode 8 keeps the darker of the shadow and what is there; 0 writes.
constexpr u32 kFakeShadowBlendMinimum = 8;
constexpr u32 kLightmapBlendOpaque = 0;
constexpr u32 kWriteAllChannels = 15;
constexpr u32 kWriteRedOnly = 1;
// The ground box a lightmap tile is tested with: this thin around y = 0.
constexpr float kLightmapTileHalfHeight = 0.1f;
// The cloud texture without clamping or filtering.
constexpr u32 kCloudStage = 1;
constexpr u32 kCloudSamplerMode = 0;
// "MobileLightmapCompositionVertexPerObject": the model-view-projection
// matrix (filled by the device from the tile matrix), then the two cloud
// projection rows.
constexpr u32 kLightmapObjectAuto[] = {1, 0, 0};
// Filled on the CPU and sent as one block, so member order and size are part of the shader's
// interface: 64 bytes of matrix, then two rows of 16.
struct LightmapObjectConstants
{
    Matrix modelViewProjection;
    Vector cloudProjection[2];
};
static_assert(sizeof(LightmapObjectConstants) == 96);

// Describes FakeShadowVertex to the device: the position at byte 0, then u, v and strength
// together as one three-component texture coordinate at byte 12. A change to the struct's fields
// must be repeated here; the stride follows by itself.
VertexDeclarationDesc FakeShadowDeclarationDescription()
{
    VertexDeclarationDesc description;
    description.Init();
    description.elements[0] = VertexElement::Make(0, 0, d3d::kDeclFloat3, d3d::kUsagePosition);
    description.elements[1] = VertexElement::Make(0, 12, d3d::kDeclFloat3, d3d::kUsageTexCoord);
    description.stride0 = sizeof(FakeShadowVertex);
    return description;
}

// Answers null when the shader pair is not ready, and callers store that null as it is. Otherwise
// the state comes from the device, and FakeShadowBatch::Release later drops the reference.
RenderingPipelineStateBase* FakeShadowState(RenderingDeviceBase& device, u32 shader,
                                            const VertexDeclarationDesc& declaration, u32 blendMode,
                                            u32 writeMask, const char* name)
{
    const ShaderPair& pair = GetShaderManager().GetBuiltInShader(shader);
    if (!pair.IsReady())
        return nullptr;
    PipelineStateKey key;
    key.vertexShader = pair.vertexObject;
    key.pixelShader = pair.pixelObject;
    key.blendMode = blendMode;
    key.SetColorWriteMask(writeMask);
    return device.GetPipelineState(key, declaration, name);
}
} // namespace

void FakeShadowBatch::Create(RenderingDeviceBase& device)
{
    // Releasing first keeps a repeated Create from overwriting pointers whose references were
    // never dropped.
    Release(device);
    const VertexDeclarationDesc declaration = FakeShadowDeclarationDescription();
    m_declaration = device.GetVertexDeclaration(declaration);
    // The first two states share shaders, layout and blending and differ only in the channels they
    // write. Their positions must match the batch numbers, since GetBatchState indexes the array
    // with them.
    m_states[0] = FakeShadowState(device, kShaderMobileFakeShadow, declaration, kFakeShadowBlendMinimum,
                                  kWriteAllChannels, "MobileFakeShadow");
    m_states[1] = FakeShadowState(device, kShaderMobileFakeShadow, declaration, kFakeShadowBlendMinimum,
                                  kWriteRedOnly, "MobileFakeShadow");
    // The composition draws the unit quad mesh rather than the batch's vertices, hence the
    // position-texture layout.
    m_states[kBatches] = FakeShadowState(
        device, kShaderMobileLightmapComposition,
        PipelineStateSets::DeclarationDescription(PipelineStateSets::kDeclarationPositionTexture),
        kLightmapBlendOpaque, kWriteRedOnly, "MobileLightmapComposition");
}

void FakeShadowBatch::Release(RenderingDeviceBase& device)
{
    (void)device;
    // Covers all three states, the composition included. The loop variable is a reference to the
    // pointer, so the array entry itself becomes null and a second call finds nothing to release.
    for (RenderingPipelineStateBase*& state : m_states)
        ReleaseStateObject(state);
    ReleaseStateObject(m_declaration);
}

u32 FakeShadowBatch::CollectLightmapTiles(const Vector& positionBox, std::span<const Vector, 6> frustumPlanes,
                                          Matrix (&tiles)[kLightmapTiles])
{
    // The box holds x0, z0, x1, z1 in x, y, z, w, so z - x is the extent along x and w - y the
    // extent along z. A box (0, 0, 300, 300) has tiles of 100 by 100, and row 1, column 2 starts
    // at x = 200, z = 100.
    const float width = (positionBox.z - positionBox.x) / static_cast<float>(kLightmapTilesPerSide);
    const float depth = (positionBox.w - positionBox.y) / static_cast<float>(kLightmapTilesPerSide);
    u32 count = 0;
    for (u32 row = 0; row < kLightmapTilesPerSide; ++row)
    {
        for (u32 column = 0; column < kLightmapTilesPerSide; ++column)
        {
            const float x = positionBox.x + width * static_cast<float>(column);
            const float z = positionBox.y + depth * static_cast<float>(row);
            // A box given from its far corner still spans the same ground.
            BoundingBox4 ground;
            // Width or depth is negative for a reversed box, so the corners are sorted for the
            // frustum test. The tile matrix below keeps the signed sizes and still covers the same
            // ground.
            ground.min =
                Vector(std::min(x, x + width), -kLightmapTileHalfHeight, std::min(z, z + depth), 1.0f);
            ground.max =
                Vector(std::max(x, x + width), kLightmapTileHalfHeight, std::max(z, z + depth), 1.0f);
            if (!ground.IsInFrustum(frustumPlanes))
                continue;
            // Visible tiles are packed from the front and entries past the returned count stay
            // untouched. The loops run nine times, so the array cannot overflow.
            Matrix& tile = tiles[count++];
            // Maps the quad's x to world x and its y to world z: corner (1, 1) lands on (x +
            // width, 0, z + depth). The zero third row flattens the tile onto y = 0 and leaves the
            // matrix without an inverse.
            tile.rows[0] = Vector(width, 0.0f, 0.0f, 0.0f);
            tile.rows[1] = Vector(0.0f, 0.0f, depth, 0.0f);
            tile.rows[2] = Vector(0.0f, 0.0f, 0.0f, 0.0f);
            tile.rows[3] = Vector(x, 0.0f, z, 1.0f);
        }
    }
    return count;
}

void FakeShadowBatch::DrawLightmapComposition(VornexRenderer& renderer) const
{
    RenderingPipelineStateBase* state = GetCompositionState();
    const PipelineStateSets::MeshBuffers& quad =
        renderer.GetPipelineStateSets().GetMesh(PipelineStateSets::kMeshUnitQuad);
    // Tested before the first device call, so a missing state or mesh leaves the device's bindings
    // as they were.
    if (state == nullptr || quad.vertices == nullptr)
        return;
    RenderingDeviceDirectXPC& device = renderer.GetDevice();
    const RendererSceneData& sceneData = GetRendererSceneData();
    const SceneParametersWrapper* scene = sceneData.GetActiveSceneParameters();
    // Texture, buffers and pipeline state are the same for all tiles and are set once; only the
    // constants change from draw to draw.
    device.SetTexture(kCloudStage, scene != nullptr ? scene->CloudTexture : nullptr, kCloudSamplerMode);
    device.SetGeometryBuffers(quad.declaration, quad.vertices, nullptr, 0, 0);
    device.ApplyPipelineState(state);

    Matrix tiles[kLightmapTiles];
    const u32 count =
        CollectLightmapTiles(sceneData.GetTerrainLightmapPosBox(),
                             std::span<const Vector, 6>(renderer.GetFrameState().frustumPlanes), tiles);
    // At most nine draws, and none when no tile meets the view.
    for (u32 i = 0; i < count; ++i)
    {
        Matrix cloud;
        cloud.Mul(sceneData.GetCloudProjectionMatrix(), tiles[i]); // the tile acts first
        // The matrix member stays zero here; the tile matrix goes to the call separately, and the
        // device fills the member from it.
        LightmapObjectConstants constants{};
        // The product differs for each tile, so it is rebuilt every time; only its first two rows
        // are sent.
        constants.cloudProjection[0] = cloud.rows[0];
        constants.cloudProjection[1] = cloud.rows[1];
        device.SetVertexShaderConstants(kShaderBlockPerObject, &constants, sizeof(constants),
                                        kLightmapObjectAuto, tiles[i]);
        // Each tile is two triangles over the quad's four vertices.
        device.DrawIndexed(d3d::kTriangleList, 4, 0, 2);
    }
}
