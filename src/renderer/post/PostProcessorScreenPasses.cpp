// The passes after tone mapping: FXAA, RGB shift and zoom blur.
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "renderer/RendererDelegate.h"
#include "renderer/VornexRenderer.h"
#include "renderer/lighting/RendererSceneData.h"
#include "renderer/lighting/SceneParametersWrapper.h"
#include "renderer/post/ChainDecisions.h"
#include "renderer/post/PostChainPasses.h"
#include "renderer/post/PostProcessor.h"
#include "renderer/post/ToneMappingConstants.h"

using namespace postchain;

// Draws the full-screen passes that the full chain may plan after tone mapping. Each function runs
// inside a phase its caller has opened, and follows the same path: apply the shader entry, work
// out constants from the viewport, a target size and the texel centre offset, upload them, and
// draw the screen quad. An entry that is not ready ends the pass before any upload or draw, so the
// phase stays empty.
void RenderFXAAPass(PostProcessor& post, const ScenePostParameters& parameters)
{
    if (!post._ApplyEntry(kPostEntryFXAA))
        return;
    RenderingDeviceDirectXPC& device = GetVornexRenderer().GetDevice();
    float renderWidth = 0.0f;
    float renderHeight = 0.0f;
    TargetSize(device, RenderingDeviceBase::kTargetRenderSize, renderWidth, renderHeight);
    FXAAConstants constants;
    ComputeFXAAConstants(parameters, ViewportWidth(device), ViewportHeight(device), renderWidth, renderHeight,
                         device.GetTexelCenterOffset(), constants);
    UploadVertex(device, constants.vertex, 1);
    UploadPixel(device, constants.pixel, 7);
    post._DrawScreenQuad();
}

// The amount comes from the chain's decisions, not from the scene parameters as in the two other
// passes.
void RenderRGBShiftPass(PostProcessor& post, float amount)
{
    if (!post._ApplyEntry(kPostEntryRGBShift))
        return;
    RenderingDeviceDirectXPC& device = GetVornexRenderer().GetDevice();
    float backBufferWidth = 0.0f;
    float backBufferHeight = 0.0f;
    // Measured against the back buffer, where FXAA and zoom blur use the render size.
    TargetSize(device, RenderingDeviceBase::kTargetBackBufferSize, backBufferWidth, backBufferHeight);
    RGBShiftConstants constants;
    ComputeRGBShiftConstants(amount, ViewportWidth(device), ViewportHeight(device), backBufferWidth,
                             backBufferHeight, device.GetTexelCenterOffset(), constants);
    UploadVertex(device, constants.vertex, 1);
    UploadPixel(device, constants.pixel, 1);
    post._DrawScreenQuad();
}

// Takes its strength and the rest of its settings from the scene; the decision to run at all was
// made earlier by the chain.
void RenderZoomBlurPass(PostProcessor& post, const ScenePostParameters& parameters)
{
    if (!post._ApplyEntry(kPostEntryZoomBlur))
        return;
    RenderingDeviceDirectXPC& device = GetVornexRenderer().GetDevice();
    float renderWidth = 0.0f;
    float renderHeight = 0.0f;
    TargetSize(device, RenderingDeviceBase::kTargetRenderSize, renderWidth, renderHeight);
    ZoomBlurConstants constants;
    ComputeZoomBlurConstants(parameters, ViewportWidth(device), ViewportHeight(device), renderWidth,
                             renderHeight, device.GetTexelCenterOffset(), constants);
    // The counts must match the constants' arrays: two vertex registers here, one in the other
    // passes.
    UploadVertex(device, constants.vertex, 2);
    UploadPixel(device, constants.pixel, 1);
    post._DrawScreenQuad();
}
