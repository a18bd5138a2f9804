// Tone mapping with colour grading, full and reduced.
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "renderer/RendererDelegate.h"
#include "renderer/VornexRenderer.h"
#include "renderer/lighting/RendererSceneData.h"
#include "renderer/lighting/SceneParametersWrapper.h"
#include "renderer/post/ChainDecisions.h"
#include "renderer/post/PostChainPasses.h"
#include "renderer/post/PostPassHelpers.h"
#include "renderer/post/PostProcessor.h"
#include "renderer/post/ToneMappingConstants.h"

using namespace postpass;

namespace
{
// Clamp, bilinear: the lookups; wrap, bilinear: the cloud texture.
constexpr u32 kToneMapLookupSamplerMode = 7;
// The cloud texture repeats across the sky layer, so it wraps, where the lookups clamp at their
// ends.
constexpr u32 kCloudSamplerMode = 4;
constexpr u32 kColourLookupStage = 3;
constexpr u32 kToneCurveStage = 4;
constexpr u32 kCloudStage = 5;
// The overlay the shader lays over the scene colour: premultiplied colour,
// reduced size, clamp and bilinear.
constexpr u32 kOverlayStage = 6;
constexpr u32 kOverlaySamplerMode = 7;
} // namespace

// Draws the tone-mapping quad with the variant the decisions chose. The delegate may alter the
// custom parameters after the constants are computed and before they are uploaded, so the order of
// these three steps matters.
void RenderToneMapping(PostProcessor& post, const FullChainDecisions& decisions, const Vector& colour)
{
    if (!post._ApplyEntry(kPostEntryStandardFirst + decisions.toneMapVariant))
        return;
    VornexRenderer& renderer = GetVornexRenderer();
    RenderingDeviceDirectXPC& device = renderer.GetDevice();
    RendererSceneData& sceneData = GetRendererSceneData();
    const SceneParametersWrapper& scene = *sceneData.GetActiveSceneParameters();
    // Without effects the three stages are left alone; the chain has not refreshed the lookup
    // tables in that case either.
    if (decisions.effects)
    {
        device.SetTexture(kColourLookupStage, post.GetColourLookup().texture, kToneMapLookupSamplerMode);
        device.SetTexture(kToneCurveStage, post.GetToneCurve().texture, kToneMapLookupSamplerMode);
        device.SetTexture(kCloudStage, scene.CloudTexture, kCloudSamplerMode);
    }

    ToneMapFrame frame;
    frame.width = ViewportWidth(device);
    frame.height = ViewportHeight(device);
    TargetSize(device, RenderingDeviceBase::kTargetReducedSize, frame.reducedWidth, frame.reducedHeight);
    frame.texel = device.GetTexelCenterOffset();
    frame.colour = colour;
    frame.lowSpec = decisions.lowSpec;
    // Matrix and position are this frame's, because the chain refreshed them before any pass.
    frame.clipToWorld = post.GetClipToWorld();
    frame.cameraPosition = post.GetCameraPosition();
    frame.layerCloudMatrix = sceneData.GetLayerCloudMatrix();
    frame.layerCloudOffset = sceneData.GetLayerCloudOffset();
    frame.layerCloudHeight = scene.LayerClouds.Height;
    frame.layerCloudColour = scene.LayerCloudColor;

    TonemapParams vertexCustom;
    TonemapParams pixelCustom;
    // Vertex and pixel parameters start as equal copies of the scene's four; the delegate can then
    // change one set without the other.
    for (u32 i = 0; i < 4; ++i)
        vertexCustom.params[i] = pixelCustom.params[i] = scene.Post.CustomParams[i];
    ToneMapConstants constants;
    ComputeToneMapConstants(scene.Post, frame, vertexCustom, pixelCustom, constants);
    // The shader always reads the overlay stage: it holds a transparent
    // texel unless the delegate's hook below binds an overlay of its own.
    device.SetTexture(kOverlayStage, post.GetEmptyOverlay(), kOverlaySamplerMode);
    // Without a delegate the constants go up as computed.
    if (RendererDelegate* delegate = renderer.GetRendererDelegate())
    {
        // The vignette scale is passed straight from the computed constants, so the hook must come
        // after the computation.
        delegate->AdjustTonemapParams(&vertexCustom, &pixelCustom, constants.vignetteScale);
        for (u32 i = 0; i < 4; ++i)
        {
            // The constants were filled before the hook ran, so the adjusted parameters are copied
            // over their registers; without this the shader would see the unadjusted ones.
            constants.vertex[ToneMapConstants::kVertexCustomFirst + i] = vertexCustom.params[i];
            constants.pixel[ToneMapConstants::kPixelCustomFirst + i] = pixelCustom.params[i];
        }
    }
    UploadVertex(device, constants.vertex, ToneMapConstants::kVertexRegisters);
    UploadPixel(device, constants.pixel, ToneMapConstants::kPixelRegisters);
    post._DrawScreenQuad();
}

// The reduced chain's one full-screen draw, made in a phase its caller has opened. It binds no
// textures and offers the delegate no hook; glow and RGB shift reach it through the decisions.
void RenderReducedToneMapping(PostProcessor& post, const ScenePostParameters& parameters,
                              const ReducedChainDecisions& decisions)
{
    // The variant is an offset from the first mobile entry; if that entry is not ready the image
    // is not drawn, though the caller still goes on to the outlines.
    if (!post._ApplyEntry(kPostEntryMobileFirst + decisions.variant))
        return;
    RenderingDeviceDirectXPC& device = GetVornexRenderer().GetDevice();
    float reducedWidth = 0.0f;
    float reducedHeight = 0.0f;
    TargetSize(device, RenderingDeviceBase::kTargetReducedSize, reducedWidth, reducedHeight);
    ReducedToneMapConstants constants;
    // Viewport and reduced size are both passed, since the image drawn and the reduced targets
    // differ in size.
    ComputeReducedToneMapConstants(parameters, ViewportWidth(device), ViewportHeight(device), reducedWidth,
                                   reducedHeight, device.GetTexelCenterOffset(), decisions.rgbShift,
                                   constants);
    // Six vertex and five pixel registers, which must agree with the arrays in
    // ReducedToneMapConstants.
    UploadVertex(device, constants.vertex, 6);
    UploadPixel(device, constants.pixel, 5);
    post._DrawScreenQuad();
}
