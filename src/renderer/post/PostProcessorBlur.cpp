// The two-stage Gaussian blur of the glow and the UI's blurred backgrounds.
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "renderer/VornexRenderer.h"
#include "renderer/post/GaussKernel.h"
#include "renderer/post/PostPassHelpers.h"
#include "renderer/post/PostProcessor.h"

namespace
{
// The reduced-size phases: 9 and 10 blur a region of the back buffer (9
// copies it into the first reduced target first), 7 and 8 blur the first
// reduced target as it is. The first of each pair blurs vertically.
constexpr u32 kPhaseBlurVertical = 7;
constexpr u32 kPhaseBlurHorizontal = 8;
constexpr u32 kPhaseRegionBlurVertical = 9;
constexpr u32 kPhaseRegionBlurHorizontal = 10;

// The quad reaches this far past the blurred area on every side (clip
// units), and the copied region half as far (normalised units), so that
// the edge pixels blur with what lies beside them.
constexpr float kQuadMargin = 0.02f;
constexpr float kRegionMargin = 0.01f;

// "PostprocessGaussBlurVertexPerDrawCall".
struct GaussBlurVertexConstants
{
    Vector posToUv;
    Vector kernelStep;
    Vector uvGenParams[2];
};
static_assert(sizeof(GaussBlurVertexConstants) == 64, "four registers");

// One direction of the blur: the quad drawn into `phase` with the step.
void DrawBlurStage(PostProcessor& post, RenderingDeviceDirectXPC& device, u32 phase,
                   const GaussKernel& kernel, const float (&quad)[4][3], float step, bool vertical)
{
    device.BeginRenderPhase(phase, nullptr, 0);
    if (post._ApplyEntry(kPostEntryGaussBlur) && post.GetPositionDeclaration() != nullptr)
    {
        const float texel = device.GetTexelCenterOffset();
        const float inverseWidth = 1.0f / postpass::ViewportWidth(device);
        const float inverseHeight = 1.0f / postpass::ViewportHeight(device);
        GaussBlurVertexConstants vertexConstants;
        vertexConstants.posToUv =
            Vector(0.5f, -0.5f, 0.5f + texel * inverseWidth, 0.5f + texel * inverseHeight);
        vertexConstants.kernelStep = vertical ? Vector(0.0f, step * inverseHeight, 0.0f, 0.0f)
                                              : Vector(step * inverseWidth, 0.0f, 0.0f, 0.0f);
        vertexConstants.uvGenParams[0] =
            Vector(-5.0f - kernel.offset56, -3.0f - kernel.offset34, -1.0f - kernel.offset12, 0.0f);
        vertexConstants.uvGenParams[1] =
            Vector(1.0f + kernel.offset12, 3.0f + kernel.offset34, 5.0f + kernel.offset56, 0.0f);
        Vector pixelConstants(kernel.pair56, kernel.pair34, kernel.pair12, kernel.weights[0]);
        postpass::UploadVertexBlock(device, &vertexConstants, sizeof(vertexConstants));
        postpass::UploadPixel(device, &pixelConstants, 1);
        device.SetClientQuadGeometry(post.GetPositionDeclaration(), quad);
        device.DrawIndexed(d3d::kTriangleList, 4, 0, 2);
    }
    device.EndRenderPhase(phase);
}
} // namespace

void PostProcessor::GaussBlur(float sigma, float step, bool secondStage, const float size[2],
                              const float offset[2])
{
    RenderingDeviceDirectXPC& device = GetVornexRenderer().GetDevice();
    const GaussKernel kernel = ComputeGaussKernel(sigma);

    // The area (offset, size in normalised units, rows from the top) in clip
    // units, with the margin.
    const float left = 2.0f * offset[0] - 1.0f - kQuadMargin;
    const float right = left + 2.0f * size[0] + 2.0f * kQuadMargin;
    const float top = 1.0f - (2.0f * offset[1] - kQuadMargin);
    const float bottom = top - (2.0f * size[1] + 2.0f * kQuadMargin);
    const float quad[4][3] = {
        {left, top, 0.0f},
        {right, top, 0.0f},
        {right, bottom, 0.0f},
        {left, bottom, 0.0f},
    };

    if (!secondStage)
    {
        // {width, height, x, y}: the part of the back buffer phase 9 copies.
        float* region = device.GetNormalizedRegion();
        region[0] = size[0] + 2.0f * kRegionMargin;
        region[1] = size[1] + 2.0f * kRegionMargin;
        region[2] = offset[0] - kRegionMargin;
        region[3] = offset[1] - kRegionMargin;
    }
    DrawBlurStage(*this, device, secondStage ? kPhaseBlurVertical : kPhaseRegionBlurVertical, kernel, quad,
                  step, true);
    DrawBlurStage(*this, device, secondStage ? kPhaseBlurHorizontal : kPhaseRegionBlurHorizontal, kernel,
                  quad, step, false);
}

void PostProcessor::BlurScreenQuad(float sigma, u32 iterations, const float offset[2], const float size[2])
{
    // The first blur copies the region in, so even no iterations make one:
    // the reader of the result finds the region, blurred once.
    GaussBlur(sigma, 1.0f, false, size, offset);
    for (u32 i = 1; i < iterations; ++i)
        GaussBlur(sigma, 1.0f, true, size, offset);
}
