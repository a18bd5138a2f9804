// Screen-space ambient occlusion: between the scene's lighting and its
// composition, an occlusion estimate from the G-buffer's depth (and
// normals) into the scene colour target, blurred along x into the extra
// target and along y into the light target, multiplied into the light.
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "renderer/SceneParameterValues.h"
#include "renderer/VornexRenderer.h"
#include "renderer/passes/RendererCullKinds.h"
#include "renderer/post/AmbientOcclusionConstants.h"
#include "renderer/post/PostPassHelpers.h"
#include "renderer/post/PostProcessor.h"
#include "renderer/thread/DeviceSettings.h"

namespace aopass
{
// Render phases: the estimate (scene colour target), the blur along x
// (extra target, reading the estimate and the light), the blur along y
// (multiplied into the light target).
constexpr u32 kPhasePrepare = 19;
constexpr u32 kPhaseBlurX = 20;
constexpr u32 kPhaseBlurY = 21;

// The default depth-stencil table entry: no depth test, no writes.
constexpr u32 kDefaultDepthMode = 0;
constexpr u32 kDefaultDepthVariant = 0;

// The scene pass blurs by whole pixels.
constexpr float kBlurStepScale = 1.0f;

// Depth bias 0 and no culling for a screen pass.
void PrepareScreenPassStates(VornexRenderer& renderer)
{
    renderer.SetDepthBias(0.0f);
    renderer.SetCullMode(kRendererCullNone);
}
} // namespace aopass

void PostProcessor::RenderAmbientOcclusion(const ScenePostParameters& parameters)
{
    GetVornexRenderer().GetDevice().SelectDepthStencilState(aopass::kDefaultDepthMode,
                                                            aopass::kDefaultDepthVariant);
    // Without an estimate the blurs would multiply whatever the scene colour
    // target last held into the light.
    if (!_PrepareAmbientOcclusion(parameters.SSAOUseNormalMaps, parameters.SSAOIntensity,
                                  parameters.SSAORadius))
        return;
    _BlurAmbientOcclusion(parameters.SSAODecreaseWithLighting, parameters.SSAOColor, aopass::kBlurStepScale);
}

bool PostProcessor::_PrepareAmbientOcclusion(bool useNormalMaps, float intensity, float radius)
{
    VornexRenderer& renderer = GetVornexRenderer();
    RenderingDeviceDirectXPC& device = renderer.GetDevice();
    const u32 entry = useNormalMaps ? kPostEntrySSAOPrepareNormalMaps : kPostEntrySSAOPrepare;

    device.BeginRenderPhase(aopass::kPhasePrepare, nullptr, 0);
    aopass::PrepareScreenPassStates(renderer);
    const bool drawn = _ApplyEntry(entry);
    if (drawn)
    {
        const Matrix& inverseProjection = renderer.GetRenderCamera().GetInverseProjection();
        AmbientOcclusionPrepareInputs in;
        in.radius = radius;
        in.intensity = intensity;
        in.screenHeight = static_cast<float>(renderer.GetRenderSettings().renderHeight);
        in.viewportWidth = postpass::ViewportWidth(device);
        in.viewportHeight = postpass::ViewportHeight(device);
        in.inverseProjection11 = inverseProjection[0].x;
        in.inverseProjection22 = inverseProjection[1].y;
        AmbientOcclusionPrepareConstants constants = ComputeAmbientOcclusionPrepareConstants(in);
        postpass::UploadPixelBlock(device, &constants, sizeof(constants));
        _DrawScreenQuad();
    }
    device.EndRenderPhase(aopass::kPhasePrepare);
    return drawn;
}

void PostProcessor::_BlurAmbientOcclusion(float decreaseWithLighting, const Vector& colour, float stepScale)
{
    if (!IsEntryReady(kPostEntrySSAOBlur) || !IsEntryReady(kPostEntrySSAOBlurFinal))
        return;
    VornexRenderer& renderer = GetVornexRenderer();
    RenderingDeviceDirectXPC& device = renderer.GetDevice();

    const u32 phases[2] = {aopass::kPhaseBlurX, aopass::kPhaseBlurY};
    const u32 entries[2] = {kPostEntrySSAOBlur, kPostEntrySSAOBlurFinal};
    for (u32 pass = 0; pass < 2; ++pass)
    {
        device.BeginRenderPhase(phases[pass], nullptr, 0);
        aopass::PrepareScreenPassStates(renderer);
        if (_ApplyEntry(entries[pass]))
        {
            const float width = postpass::ViewportWidth(device);
            const float height = postpass::ViewportHeight(device);
            Vector uvOffsets = postpass::ViewportUVOffsets(device);
            postpass::UploadVertex(device, &uvOffsets, 1);
            AmbientOcclusionBlurConstants constants = ComputeAmbientOcclusionBlurConstants(
                pass == 1, stepScale, decreaseWithLighting, colour, width, height);
            postpass::UploadPixelBlock(device, &constants, sizeof(constants));
            _DrawScreenQuad();
        }
        device.EndRenderPhase(phases[pass]);
    }
}
