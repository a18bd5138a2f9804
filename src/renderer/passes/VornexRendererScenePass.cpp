// The scene pass (render task 41): the lists gathered since task 40 drawn
// through the deferred passes (G-buffer, lighting, composition, solid
// non-deferred) and the forward categories, then the window closed and full
// lists reported. Render thread.
#include "core/log/GameConsole.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/shaders/ShaderConstantRegistry.h"
#include "renderer/RendererDelegate.h"
#include "renderer/RenderingContextBase.h"
#include "renderer/ShaderManager.h"
#include "renderer/VornexRenderer.h"
#include "renderer/lighting/RendererSceneData.h"
#include "renderer/lighting/SceneParametersWrapper.h"
#include "renderer/passes/LightVolume.h"
#include "renderer/passes/RendererCullKinds.h"
#include "renderer/passes/SunLightConstants.h"
#include "renderer/passes/VisualisationModes.h"
#include "renderer/post/OutlineGate.h"
#include "renderer/post/PostProcessor.h"

namespace
{
// Render phases of the scene pass.
constexpr u32 kPhaseScene = 1;
constexpr u32 kPhaseGBuffer = 15;
constexpr u32 kPhaseLighting = 16;

// The pass depth-stencil states, in their creation order.
constexpr u32 kPassStateComposition = 2;
constexpr u32 kPassStateGBuffer = 3;
constexpr u32 kPassStateForwardFirst = 4;

// Every mesh pixel of the G-buffer marks stencil bit 0; the composition and
// the lights read it with this reference.
constexpr u32 kSceneStencilReference = 255;
// Category 0 marks its own stencil bit (0x10) where it draws.
constexpr u32 kForwardFirstStencilReference = 16;
constexpr u32 kForwardFirstExtraFlag = 0x800000;
constexpr u32 kForwardLastCategory = SceneLists::kForwardCategories - 1;

constexpr float kAmbientOcclusionThreshold = 0.001f;
// Where the material shaders read the ambient cube (wrap, bilinear) and the
// sun's shadow map (clamped, bilinear), as the deferred passes bind them.
constexpr u32 kAmbientCubeStage = 5;
constexpr u32 kAmbientCubeSamplerMode = 4;
constexpr u32 kShadowMapStage = 12;
constexpr u32 kShadowMapSamplerMode = 7;
// Wrap and bilinear: the refraction noise tiles the screen.
constexpr u32 kRefractionNoiseStage = 8;
constexpr u32 kRefractionNoiseSamplerMode = 4;

// "DeferredCompositionPixelPerDrawCall": ViewSpaceSpread (2), FogParamMul,
// FogParamAdd.
struct CompositionPixelConstants
{
    Vector spread[2];
    Vector fogMul;
    Vector fogAdd;
};
static_assert(sizeof(CompositionPixelConstants) == 64);

// The scene's "Diffuse color multiplier"; white without scene parameters.
Vector SceneDiffuseMultiplier()
{
    const SceneParametersWrapper* scene = GetRendererSceneData().GetActiveSceneParameters();
    return scene != nullptr ? scene->Post.DiffuseColorMultiplier : Vector(1.0f, 1.0f, 1.0f, 1.0f);
}

// Every deferred entry carrying `flag`, in list order.
void RenderDeferredEntries(const SceneLists& lists, u32 flag, const Vector& colour, u32 pass)
{
    for (u32 i = 0; i < lists.GetDeferredCount(); ++i)
    {
        const SceneContextEntry& entry = lists.GetDeferred(i);
        if ((entry.flags & flag) != 0 && entry.context != nullptr)
            entry.context->_Render(colour, entry.flags, pass);
    }
}

void ReportFullLists(const SceneLists& lists)
{
    if (lists.GetDeferredCount() == SceneLists::kDeferredCapacity)
        GameConsole::PrintErrorMessage(
            kChannelRenderer,
            "Too many deferred meshes visible at once. Please kick the nearest programmer's butt and ask "
            "him to increase the buffer size or develop a better solution.");
    if (lists.GetOutlinedCount() == SceneLists::kOutlinedCapacity)
        GameConsole::PrintErrorMessage(
            kChannelRenderer,
            "Too many outlined entities visible at once. Please kick the nearest programmer's butt and "
            "ask him to increase the buffer size or develop a better solution.");
    if (lists.HasForwardOverflow())
        GameConsole::PrintErrorMessage(kChannelRenderer,
                                       "Too many gathered render tasks. Certain objects will not display at "
                                       "all.");
}
} // namespace

void VornexRenderer::_RenderScenePass(u32 flags, const Vector& clearColour)
{
    if ((flags & kScenePassNoOutlineGridOrFakeShadows) == 0)
    {
        OutlineCoverageGrid& grid = GetPostProcessor().GetOutlineGrid();
        grid.SetView(OutlineGridView::FromRenderer(*this));
        const u32 outlined = m_sceneLists.GetOutlinedCount();
        grid.Build(AreOutlinesEnabled(*this) ? m_frame.outlineMask : 0u, outlined,
                   outlined != 0 ? &m_sceneLists.GetOutlined(0) : nullptr);
        if (IsMobileVisualisation(m_frame.visualisationMode))
            _RenderFakeShadows();
    }

    m_sceneFogVector = (flags & kScenePassFogOff) != 0 ? Vector(0.0f, 1.0f, 0.0f, 0.0f)
                                                       : GetRendererSceneData().GetFogScaleOffset();

    const bool deferred = (flags & kScenePassNoDeferred) == 0;
    _PrepareForwardLighting(deferred, flags);
    if (m_rendererDelegate != nullptr)
        m_rendererDelegate->OnSceneRenderBegin(deferred);
    m_device->SetStencilRef(kSceneStencilReference);
    if (deferred)
    {
        if (m_frame.frontToBackSorting)
            _SortDeferredByDepth();
        _RenderDeferredPasses(flags, clearColour);
    }
    if (m_rendererDelegate != nullptr)
        m_rendererDelegate->OnSceneRenderOpaqueDone();

    m_sceneLists.BucketForwardItems();
    _BindForwardLightingTextures();
    m_forwardLightingActive = m_forwardLightingPrepared;
    _RenderForwardItems();
    m_forwardLightingActive = false;

    m_sceneLists.EndGathering();
    ReportFullLists(m_sceneLists);
    if (m_rendererDelegate != nullptr)
        m_rendererDelegate->OnSceneRenderEnd();
    if (deferred)
        m_device->EndRenderPhase(kPhaseScene);
}

void VornexRenderer::_RenderDeferredPasses(u32 flags, const Vector& clearColour)
{
    RenderingDeviceDirectXPC& device = *m_device;
    const Vector colour = SceneDiffuseMultiplier();
    const float clear[4] = {clearColour.x, clearColour.y, clearColour.z, clearColour.w};
    if (device.UsesSimplifiedPipeline())
    {
        device.BeginRenderPhase(kPhaseScene, clear, 0);
        m_frame.sceneColourDrawn = true;
    }
    else
    {
        // G-buffer. Each pass starts without depth bias: a context drawn
        // after a biased material would otherwise inherit it.
        SetDepthBias(0.0f);
        device.BeginRenderPhase(kPhaseGBuffer, nullptr, 0);
        device.SetDepthStencilState(GetPassDepthStencilState(kPassStateGBuffer));
        RenderDeferredEntries(m_sceneLists, kSceneFlagGBuffer, colour, kScenePassGBuffer);
        if (m_rendererDelegate != nullptr)
            m_rendererDelegate->OnGBufferDone();
        device.EndRenderPhase(kPhaseGBuffer);

        // Lighting.
        device.BeginRenderPhase(kPhaseLighting, nullptr, 0);
        _RenderLightFinal((flags & kScenePassShadowlessMask) == 0);
        device.EndRenderPhase(kPhaseLighting);

        const SceneParametersWrapper* scene = GetRendererSceneData().GetActiveSceneParameters();
        if (device.GetFrameConfiguration().ambientOcclusion != 0 &&
            (flags & kScenePassAmbientOcclusion) != 0 && m_frame.visualisationMode == kVisualisationModePc &&
            scene != nullptr && scene->Post.SSAOIntensity > kAmbientOcclusionThreshold)
            GetPostProcessor().RenderAmbientOcclusion(scene->Post);

        _ComposeDeferredScene(clear);
        if (m_rendererDelegate != nullptr)
            m_rendererDelegate->OnCompositionDone();
    }

    SetDepthBias(0.0f);
    _BindForwardLightingTextures();
    m_forwardLightingActive = m_forwardLightingPrepared;
    RenderDeferredEntries(m_sceneLists, kSceneFlagSolidNonDeferred, colour, kScenePassSolidNonDeferred);
    m_forwardLightingActive = false;
}

void VornexRenderer::_PrepareForwardLighting(bool deferred, u32 flags)
{
    // The phone and tablet looks light nothing in the deferred passes
    // either.
    m_forwardLightingPrepared = !IsMobileVisualisation(m_frame.visualisationMode);
    const SceneParametersWrapper* scene = GetRendererSceneData().GetActiveSceneParameters();
    const RenderingDeviceDirectXPC& device = *m_device;
    ForwardSunInputs inputs;
    inputs.sun = scene != nullptr ? &scene->Sun : nullptr;
    inputs.shadowMapSize = device.GetFrameConfiguration().shadowMapSize;
    // The map is this scene's when a deferred part draws the shadowed sun.
    inputs.shadowed =
        deferred && !device.UsesSimplifiedPipeline() &&
        IsSunPassShadowed((flags & kScenePassShadowlessMask) == 0, m_renderSettings.shadowMapEnabled,
                          inputs.shadowMapSize, scene != nullptr ? scene->Sun.ShadowStrength : 0.0f);
    inputs.shadowFiltering = m_renderSettings.shadowMapFiltering;
    inputs.filterKernelSize = m_renderSettings.shadowFilterKernelSize;
    inputs.qualityLevel = m_renderSettings.graphicsQualityLevel;
    m_forwardLighting = BuildForwardSunConstants(inputs);
    m_forwardLightingDesaturation = scene != nullptr ? scene->Post.BattleModeDesaturation : 0.0f;
}

void VornexRenderer::_BindForwardLightingTextures()
{
    if (!m_forwardLightingPrepared)
        return;
    RenderingDeviceDirectXPC& device = *m_device;
    device.SetTexture(kAmbientCubeStage,
                      device.GetTargetTexture(RenderingDeviceDirectXPC::kTargetAmbientCube),
                      kAmbientCubeSamplerMode);
    if (m_forwardLighting.switches.z != 0.0f)
        device.SetTexture(kShadowMapStage,
                          device.GetTargetTexture(RenderingDeviceDirectXPC::kTargetShadowMap),
                          kShadowMapSamplerMode);
}

void VornexRenderer::_ComposeDeferredScene(const float* clearColour)
{
    RenderingDeviceDirectXPC& device = *m_device;
    device.BeginRenderPhase(kPhaseScene, clearColour, 0);
    m_frame.sceneColourDrawn = true;
    RenderingPipelineStateBase* state = GetCompositionState();
    if (state == nullptr)
        return;
    device.ApplyPipelineState(state);
    device.SetStencilRef(kSceneStencilReference);
    device.SetDepthStencilState(GetPassDepthStencilState(kPassStateComposition));
    SetCullMode(kRendererCullNone);

    // The view-space points of the top-left and bottom-right corners on the
    // far plane: the shader scales them by a pixel's depth to rebuild its
    // view-space position. Fog thickens with height: its row takes a view
    // position to the world's y times the fog scale.
    const Matrix& inverseProjection = m_renderCamera.GetInverseProjection();
    const Matrix& cameraToWorld = m_renderCamera.GetInverseView();
    CompositionPixelConstants constants{};
    ComputeReconstructionCorners(inverseProjection, constants.spread);
    const float fogScale = m_sceneFogVector.x;
    constants.fogMul =
        Vector(cameraToWorld[0].y, cameraToWorld[1].y, cameraToWorld[2].y, cameraToWorld[3].y) * fogScale;
    constants.fogAdd = Vector(m_sceneFogVector.y, 0.0f, 0.0f, 0.0f);
    device.SetPixelShaderConstants(kShaderBlockPerDrawCall, &constants, sizeof(constants), nullptr,
                                   Matrix::ONE);
    DrawScreenRect(-1.0f, 1.0f, 1.0f, -1.0f, 0.0f, 0.0f, 1.0f, 1.0f);
}

void VornexRenderer::_RenderForwardItems()
{
    RenderingDeviceDirectXPC& device = *m_device;
    device.SetTexture(kRefractionNoiseStage, GetShaderManager().GetBuiltInTexture(kTextureRefractionNoise),
                      kRefractionNoiseSamplerMode);
    if (m_sceneLists.GetForwardCount() == 0)
        return;
    SetDepthBias(0.0f);
    const Vector colour = SceneDiffuseMultiplier();
    for (u32 category = 0; category < SceneLists::kForwardCategories; ++category)
    {
        const u32 count = m_sceneLists.GetCategoryCount(category);
        if (count == 0)
            continue;
        u32 extraFlags = 0;
        if (category == 0)
        {
            device.SetStencilRef(kForwardFirstStencilReference);
            device.SetDepthStencilState(GetPassDepthStencilState(kPassStateForwardFirst));
            extraFlags = kForwardFirstExtraFlag;
        }
        else if (category == kForwardLastCategory)
        {
            device.SelectDepthStencilState(0, 0);
        }
        // Every category is sorted, the last one too: whether it was could
        // otherwise depend on what an earlier category left behind.
        m_sceneLists.SortForwardCategory(category);
        const u32 start = m_sceneLists.GetCategoryStart(category);
        for (u32 slot = start; slot < start + count; ++slot)
        {
            const SceneForwardItem& item =
                m_sceneLists.GetForwardItem(m_sceneLists.GetCategoryRecord(slot).index);
            if (item.context != nullptr)
                item.context->_Render(colour, item.flags | extraFlags, kScenePassForward);
        }
        if (category == 0)
            device.SelectDepthStencilState(0, 0);
        else if (category == kForwardLastCategory)
            device.SelectDepthStencilState(2, 1);
    }
}

void VornexRenderer::_SortDeferredByDepth()
{
    m_sceneLists.SortDeferredByDepth(_GetSceneViewPoint());
}
