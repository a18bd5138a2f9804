// The blob shadows of the phone and tablet visualisation modes: every
// deferred context adds its quads to the fake-shadow batch, which is drawn
// over the terrain lightmap into the light target and emptied. Render
// thread.
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/shaders/ShaderConstantRegistry.h"
#include "renderer/RenderingContextBase.h"
#include "renderer/ShaderManager.h"
#include "renderer/VornexRenderer.h"
#include "renderer/passes/FakeShadowBatch.h"
#include "renderer/passes/RendererCullKinds.h"

namespace
{
// The light target, cleared white: shadows darken it.
constexpr u32 kFakeShadowPhase = 11;
constexpr float kFakeShadowClear[4] = {1.0f, 1.0f, 1.0f, 1.0f};
// Clamp and point: the shadow texture's border stays clear.
constexpr u32 kShadowTextureSamplerMode = 3;
// "MobileFakeShadowVertexPerObject": the view-projection, filled by the
// device (the quads are in world space).
constexpr u32 kFakeShadowObjectAuto[] = {1, 0, 0};
constexpr u32 kFakeShadowObjectBytes = 64;
} // namespace

void VornexRenderer::_RenderFakeShadows()
{
    FakeShadowBatch& batch = GetFakeShadowBatch();
    for (u32 i = 0; i < m_sceneLists.GetDeferredCount(); ++i)
    {
        const SceneContextEntry& entry = m_sceneLists.GetDeferred(i);
        if (entry.context != nullptr)
            entry.context->_RenderFakeShadow(entry.flags);
    }

    RenderingDeviceDirectXPC& device = *m_device;
    device.BeginRenderPhase(kFakeShadowPhase, kFakeShadowClear, 0);
    // The lightmap and the shadows alike: no depth test, bias or culling.
    SelectDepthStencilState(0, 0);
    SetDepthBias(0.0f);
    SetCullMode(kRendererCullNone);
    batch.DrawLightmapComposition(*this);
    if (batch.GetQuadCount(0) != 0 || batch.GetQuadCount(1) != 0)
    {
        device.SetTexture(0, GetShaderManager().GetBuiltInTexture(kTextureFakeShadow),
                          kShadowTextureSamplerMode);
        alignas(16) u8 constants[kFakeShadowObjectBytes] = {};
        device.SetVertexShaderConstants(kShaderBlockPerObject, constants, kFakeShadowObjectBytes,
                                        kFakeShadowObjectAuto, Matrix::ONE);
        for (u32 index = 0; index < FakeShadowBatch::kBatches; ++index)
        {
            const u32 quads = batch.GetQuadCount(index);
            RenderingPipelineStateBase* state = batch.GetBatchState(index);
            if (quads == 0 || state == nullptr)
                continue;
            device.SetClientQuadGeometry(batch.GetDeclaration(), batch.GetVertices(index));
            device.ApplyPipelineState(state);
            device.DrawIndexed(d3d::kTriangleList, quads * FakeShadowBatch::kVerticesPerQuad, 0, quads * 2);
        }
    }
    batch.Clear();
    device.EndRenderPhase(kFakeShadowPhase);
}
