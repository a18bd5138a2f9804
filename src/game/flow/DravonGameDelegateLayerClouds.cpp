// The cloud layer's rows from tone mapping's custom vectors, on the render
// thread where its drift state lives.
#include "game/flow/DravonGameDelegate.h"
#include "rendercore/RenderingTarget.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "renderer/VornexRenderer.h"
#include "renderer/lighting/RendererSceneData.h"
#include "renderer/lighting/SceneParametersWrapper.h"
#include "renderer/post/PostProcessor.h"
#include "renderer/post/TonemapParams.h"

void DravonGameDelegate::AdjustTonemapParams(TonemapParams* vertexSide, TonemapParams* pixelSide,
                                             float vignetteScale)
{
    LuaGameDelegate::AdjustTonemapParams(vertexSide, pixelSide, vignetteScale);
    if (vertexSide == nullptr || pixelSide == nullptr)
        return;
    UpdateLayerClouds(vertexSide->params, pixelSide->params);
}

void DravonGameDelegate::UpdateLayerClouds(Vector* first, Vector* second)
{
    const PostProcessor& post = GetPostProcessor();
    DravonLayerCloudFrame frame;
    frame.clipToWorld = post.GetClipToWorld();
    frame.eye = post.GetCameraPosition();
    frame.now = Now();
    if (const SceneParametersWrapper* scene = GetRendererSceneData().GetActiveSceneParameters())
    {
        frame.flickerMode = scene->LayerCloudFlicker.Mode;
        frame.flickerSpeed = scene->LayerCloudFlicker.Speed;
        frame.flickerAmplitude = scene->LayerCloudFlicker.Amplitude;
    }
    frame.crossFadeAllowed = m_renderSideFacts.sceneRunning && m_renderSideFacts.firstIntSetting == 0;
    ComputeLayerCloudRows(frame, m_cloudDrift, first, second);

    RenderingDeviceDirectXPC& device = GetVornexRenderer().GetDevice();
    if (m_overlayTarget != nullptr && device.HasDevice())
        device.SetTexture(kOverlayTextureStage, m_overlayTarget->GetTexture(), kOverlaySamplerMode);
}
