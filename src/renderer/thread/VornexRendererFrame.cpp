// The frame's start and end on the render thread (tasks 18, 19 and 23) and
// the small states every drawing pass sets.
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "renderer/RenderFrontEnd.h"
#include "renderer/VornexRenderer.h"
#include "renderer/lighting/RendererSceneData.h"
#include "renderer/lighting/SceneParametersWrapper.h"
#include "renderer/passes/RendererCullKinds.h"
#include "renderer/post/ChainDecisions.h"
#include "renderer/post/PostChainPasses.h"
#include "renderer/post/PostProcessor.h"

namespace
{
// The phase that draws screen elements straight into the back buffer.
constexpr u32 kScreenDrawingPhase = 14;
// Texture flags of SetTexture.
constexpr u32 kTextureFlagClampU = 0x2;
constexpr u32 kTextureFlagClampV = 0x4;
constexpr u32 kTextureFlagPoint = 0x8;
constexpr u32 kTextureFlagTrilinear = 0x800;
constexpr u32 kTextureFlagEnvironmentMap = 0x1000;
// Sampler-mode bits (clamp U, clamp V, then the filter in bits 2 and 3).
constexpr u32 kSamplerClampU = 1;
constexpr u32 kSamplerClampV = 2;
constexpr u32 kSamplerBilinear = 4;
constexpr u32 kSamplerTrilinear = 8;
} // namespace

void VornexRenderer::_BeginFrame(DeviceSwapChain* target, bool screenDrawingOnly)
{
    RenderingDeviceDirectXPC& device = *m_device;
    if (m_devicePresents)
    {
        RefreshAmbientCubeWhenChanged();
        device.BeginFrame(target);
    }
    m_frame.screenDrawingOnly = screenDrawingOnly;
    m_frame.frameOpen = true;
    m_frame.screenPhaseOpen = false;
    m_frame.sceneColourDrawn = false;
    if (m_devicePresents)
    {
        if (screenDrawingOnly)
        {
            const float transparentBlack[4] = {0.0f, 0.0f, 0.0f, 0.0f};
            device.BeginRenderPhase(kScreenDrawingPhase, transparentBlack, 0);
            m_frame.screenPhaseOpen = true;
        }
        else
        {
            // The scene pass clears the picture with its own colour; until
            // it draws, a scene frame starts black.
            device.ClearFrame(0.0f, 0.0f, 0.0f, 1.0f);
        }
    }
    m_frame.colourMultiplier = Vector(1.0f, 1.0f, 1.0f, 1.0f);
    m_frame.cameraValue = 0.0f;
}

void VornexRenderer::_EndFrame()
{
    RenderingDeviceDirectXPC& device = *m_device;
    if (m_devicePresents && m_frame.screenPhaseOpen)
        device.EndRenderPhase(kScreenDrawingPhase);
    m_frame.screenPhaseOpen = false;
    for (u32 stage = 0; stage < device.GetTextureStageCount(); ++stage)
        SetTexture(stage, nullptr, 0);
    SetPixelShader(nullptr);
    SetVertexShader(nullptr);
    if (m_devicePresents)
        device.EndFrame();
    m_frame.frameOpen = false;
    m_frame.frameEnded = true;
    // The frame's gathered contexts and lights have had their frame.
    m_sceneLists.Clear();
    // Contexts drawn from now on belong to the next frame.
    RenderFrontEnd::AdvanceFrame();
}

void VornexRenderer::_RunPostProcessing(u32 flags)
{
    if (!m_frame.screenDrawingOnly)
        m_frame.postProcessingFlags = flags;
    m_frame.colourMultiplier = Vector(1.0f, 1.0f, 1.0f, 1.0f);
    if (!m_devicePresents || !m_frame.frameOpen || m_frame.screenPhaseOpen)
        return;
    // A scene frame's picture: the post-processing chain draws it from the
    // scene colour into the back buffer (its last pass writes there). Where
    // the chain cannot draw (its shaders are missing) the scene colour is
    // copied as it stands.
    const bool scenePicture = m_frame.sceneColourDrawn && !m_frame.screenDrawingOnly;
    bool pictureDrawn = false;
    if (scenePicture)
    {
        PostProcessor& post = GetPostProcessor();
        const bool reduced = UsesReducedChain(m_device->UsesSimplifiedPipeline(), m_frame.visualisationMode);
        if (CanPostProcessingChainDraw(post, reduced))
        {
            post.Render(flags);
            pictureDrawn = true;
        }
    }
    // What follows (the UI, the profiler overlay) draws on the back buffer.
    // The chain's picture is kept: the phase then clears only depth and
    // stencil; otherwise it clears the frame black, as a scene frame starts.
    const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    m_device->BeginRenderPhase(kScreenDrawingPhase, black,
                               pictureDrawn ? RenderingDeviceDirectXPC::kScreenPhaseKeepsPicture : 0);
    m_frame.screenPhaseOpen = true;
    if (scenePicture && !pictureDrawn)
        m_device->CopySceneColourToBackBuffer();
}

void VornexRenderer::SetDepthBiasStates(float depthBias, float slopeDepthBias)
{
    m_device->SetDepthBiasStates(depthBias, slopeDepthBias);
}

void VornexRenderer::SetCullMode(u32 kind)
{
    // Kinds 1..3 are the device's cull modes 0..2.
    if (kind >= kRendererCullNone && kind <= kRendererCullCounterClockwise)
        m_device->SetCullMode(kind - kRendererCullNone);
}

void VornexRenderer::SelectDepthStencilState(u32 mode, u32 variant)
{
    m_device->SelectDepthStencilState(mode, variant);
}

u32 VornexRenderer::SamplerModeOfTextureFlags(u32 flags, bool highQuality)
{
    u32 mode = 0;
    if (flags & kTextureFlagClampU)
        mode |= kSamplerClampU;
    if (flags & kTextureFlagClampV)
        mode |= kSamplerClampV;
    if (!(flags & kTextureFlagPoint))
        mode |= ((flags & kTextureFlagTrilinear) && highQuality) ? kSamplerTrilinear : kSamplerBilinear;
    return mode;
}

void VornexRenderer::SetTexture(u32 stage, RenderingTexture* texture, u32 flags)
{
    if (flags & kTextureFlagEnvironmentMap)
    {
        const SceneParametersWrapper* scene = GetRendererSceneData().GetActiveSceneParameters();
        if (scene != nullptr && scene->EnvironmentMap != nullptr)
            texture = scene->EnvironmentMap;
    }
    m_device->SetTexture(
        stage, texture, SamplerModeOfTextureFlags(flags, m_device->GetFrameConfiguration().highQuality != 0));
}

void VornexRenderer::SetVertexShader(ShaderObject* shader)
{
    m_device->SetVertexShaderObject(shader);
}

void VornexRenderer::SetPixelShader(ShaderObject* shader)
{
    m_device->SetPixelShaderObject(shader);
}

void VornexRenderer::EnableFog(bool on)
{
    m_frame.fogParameters = on ? GetRendererSceneData().GetFogScaleOffset() : Vector(0.0f, 0.0f, 0.0f, 1.0f);
}
