#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/shaders/ShaderConstantRegistry.h"
#include "renderer/VornexRenderer.h"
#include "renderer/screen/ScreenQuadBatch.h"
#include "ui/UIElement.h"

#include <cstring>

namespace
{
// Device cull indices, as the quad batches use them.
constexpr u32 kDrawRectCullClockwise = 1;
constexpr u32 kDrawRectCullCounterClockwise = 2;
// Auto-constant lists: the model-view-projection matrix (kind 1) at offset
// 0 of the block, from the camera and an identity object matrix.
constexpr u32 kDrawRectMatrixAuto[] = {1, 0, 0};
constexpr u32 kDrawRectMatrixBytes = 64;
// The draw techniques whose constants differ from the plain "UI" ones.
constexpr i32 kDrawRectTechniqueVideo = 2;
constexpr i32 kDrawRectTechniqueBlur = 3;
constexpr i32 kDrawRectTechniqueBlurSaturation = 4;
constexpr i32 kDrawRectTechniqueBlurAsColour = 6;

void StoreDrawRectVector(u8* block, u32 offset, const Vector& value)
{
    const float floats[4] = {value.x, value.y, value.z, value.w};
    std::memcpy(block + offset, floats, sizeof(floats));
}

// The constant blocks the technique's shader declares: "UI" reads
// UIVertexPerObject and UIPixelPerObject's MiscParams; "Video"
// VideoVertexPerObject, whose UVOffsets map the quad's texture coordinates
// onto the planes unchanged; "BlurComposition" its per-draw-call blocks, the
// screen-to-blurred-image mapping followed by the saturation.
void UploadDrawRectConstants(RenderingDeviceDirectXPC& device, i32 technique, const Vector& blurMapping,
                             const Vector& pixelConstant)
{
    alignas(16) u8 vertexBlock[kDrawRectMatrixBytes + 16] = {};
    alignas(16) u8 pixelBlock[32] = {};
    if (technique == kDrawRectTechniqueBlur || technique == kDrawRectTechniqueBlurSaturation)
    {
        device.SetVertexShaderConstants(kShaderBlockPerDrawCall, vertexBlock, kDrawRectMatrixBytes,
                                        kDrawRectMatrixAuto, Matrix::ONE);
        StoreDrawRectVector(pixelBlock, 0, blurMapping);
        StoreDrawRectVector(pixelBlock, 16, pixelConstant);
        device.SetPixelShaderConstants(kShaderBlockPerDrawCall, pixelBlock, 32, nullptr, Matrix::ONE);
        return;
    }
    u32 vertexBytes = kDrawRectMatrixBytes;
    if (technique == kDrawRectTechniqueVideo)
    {
        StoreDrawRectVector(vertexBlock, kDrawRectMatrixBytes, Vector(1.0f, 1.0f, 0.0f, 0.0f));
        vertexBytes += 16;
    }
    device.SetVertexShaderConstants(kShaderBlockPerObject, vertexBlock, vertexBytes, kDrawRectMatrixAuto,
                                    Matrix::ONE);
    StoreDrawRectVector(pixelBlock, 0,
                        technique == kDrawRectTechniqueBlurAsColour ? blurMapping : pixelConstant);
    device.SetPixelShaderConstants(kShaderBlockPerObject, pixelBlock, 16, nullptr, Matrix::ONE);
}
} // namespace

void UIElement::Render(const Matrix& anchoredMatrix, const Vector& color, u8 parity)
{
    _AddFlatQuad(anchoredMatrix, color, parity, m_render.blendMode, m_render.drawTechnique);
}

Matrix UIElement::_QuadMatrix(const Matrix& anchoredMatrix) const
{
    Matrix sizeScale;
    sizeScale.LoadScale(Vector(m_render.size.x, m_render.size.y, 1.0f, 1.0f));
    Matrix quadMatrix;
    quadMatrix.Mul(anchoredMatrix, sizeScale);
    return quadMatrix;
}

void UIElement::_AddFlatQuad(const Matrix& anchoredMatrix, const Vector& color, u8 parity, i32 blendMode,
                             i32 technique) const
{
    VornexRenderer& renderer = GetVornexRenderer();
    ScreenQuadBatch& batch = renderer.GetQuadBatch(0);
    renderer._SetQuadBatchState(batch, blendMode, technique, nullptr, 0, nullptr, 0);
    renderer._AddQuad(batch, _QuadMatrix(anchoredMatrix), color, parity != 0, Vector2{1.0f, 1.0f},
                      Vector2{0.0f, 0.0f});
}

void UIElement::GetCorners(Vector (&corners)[4]) const
{
    const float w = m_render.size.x;
    const float h = m_render.size.y;
    corners[0] = Vector(0.0f, 0.0f, 0.0f, 1.0f);
    corners[1] = Vector(w, 0.0f, 0.0f, 1.0f);
    corners[2] = Vector(w, h, 0.0f, 1.0f);
    corners[3] = Vector(0.0f, h, 0.0f, 1.0f);
}

void UIElement::_DrawRect(const Matrix& anchoredMatrix, const Vector& color, u8 parity,
                          RenderingTexture* texture, u32 samplerMode, const Vector& mappingScale,
                          const Vector& mappingOffset, const Vector& pixelConstant)
{
    VornexRenderer& renderer = GetVornexRenderer();
    const i32 technique = m_render.drawTechnique;
    RenderingPipelineStateBase* state =
        m_render.blendMode < 0 || technique < 0
            ? nullptr
            : renderer._GetUIPipelineState(static_cast<u32>(m_render.blendMode), static_cast<u32>(technique));
    VertexDeclarationBase* declaration = renderer.GetQuadDeclaration();
    if (state == nullptr || declaration == nullptr)
        return;

    // The quad comes from client memory at the draw; it lives until then.
    ScreenQuadVertex quad[ScreenQuadBatch::kVerticesPerQuad];
    VornexRenderer::_BuildQuad(quad, _QuadMatrix(anchoredMatrix), color, parity != 0,
                               Vector2{mappingScale.x, mappingScale.y},
                               Vector2{mappingOffset.x, mappingOffset.y});

    RenderingDeviceDirectXPC& device = renderer.GetDevice();
    renderer.SetDepthBias(0.0f);
    device.ApplyPipelineState(state);
    if (texture != nullptr)
        device.SetTexture(0, texture, samplerMode);
    UploadDrawRectConstants(device, technique, renderer._GetBlurTextureMapping(), pixelConstant);
    device.SetClientQuadGeometry(declaration, quad);
    // As in the quad batches: a mirrored parity already reversed the corner
    // order, so the faces kept are those that face the camera.
    device.SetCullMode(renderer.GetRenderCamera().IsMirrored() ? kDrawRectCullCounterClockwise
                                                               : kDrawRectCullClockwise);
    device.DrawIndexed(d3d::kTriangleList, ScreenQuadBatch::kVerticesPerQuad, 0, 2);
}
