// The post-processing chain: full and reduced.
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/shaders/ShaderConstantRegistry.h"
#include "rendercore/thread/RenderThread.h"
#include "renderer/RendererDelegate.h"
#include "renderer/VornexRenderer.h"
#include "renderer/lighting/RendererSceneData.h"
#include "renderer/lighting/SceneParametersWrapper.h"
#include "renderer/passes/RendererCullKinds.h"
#include "renderer/post/ChainDecisions.h"
#include "renderer/post/OutlineGate.h"
#include "renderer/post/PostChainPasses.h"
#include "renderer/post/PostPassHelpers.h"
#include "renderer/post/PostProcessor.h"
#include "renderer/post/ToneMappingConstants.h"

using namespace postpass;

namespace
{
// Draws one frame's post-processing in a fixed order: camera rows, outlines taken from the
// stencil, glow source and blur, then tone mapping and the passes after it. Render picks one of
// two chains, and both dereference the active scene parameters that it has checked for null. The
// full chain gathers its inputs, turns them into decisions and a pass plan, and opens and closes a
// render phase for each step. The reduced chain does its tone mapping and outline composite in a
// single phase.
constexpr u32 kGlowSourcePhase = 6;
constexpr u32 kFirstPassPhase = 4;
// Clamp, bilinear.
constexpr u32 kLookupSamplerMode = 7;
constexpr u32 kToneCurveGlowStage = 1;
// The reduced chain's single pass is the last one: it writes the back
// buffer.
constexpr u32 kLastPassArgument = 0;
// Size 1 and offset 0 make the blur cover the whole target.
constexpr float kWholeScreenSize[2] = {1.0f, 1.0f};
constexpr float kWholeScreenOffset[2] = {0.0f, 0.0f};

// Culling off, no depth test or write, no depth bias.
void SetChainStates(VornexRenderer& renderer)
{
    // The outline passes bind their own depth-stencil states and cull mode, so both chains call
    // this after generating outlines.
    renderer.SetCullMode(kRendererCullNone);
    renderer.SelectDepthStencilState(0, 0);
    renderer.SetDepthBias(0.0f);
}

// The bright parts of the scene into reduced target 0 (phase 6), read
// through the tone curve on stage 1. Without the entry the phase is not
// opened and the reduced target keeps what it held.
void RenderGlowSource(PostProcessor& post, RenderingDeviceDirectXPC& device, const ScenePostParameters& scene)
{
    if (!post.IsEntryReady(kPostEntryGlowSource))
        return;
    device.BeginRenderPhase(kGlowSourcePhase, nullptr, 0);
    if (post._ApplyEntry(kPostEntryGlowSource))
    {
        device.SetTexture(kToneCurveGlowStage, post.GetToneCurve().texture, kLookupSamplerMode);
        float width = 0.0f;
        float height = 0.0f;
        // The constants are worked out from the render size, although this phase writes a reduced
        // target.
        TargetSize(device, RenderingDeviceBase::kTargetRenderSize, width, height);
        GlowSourceConstants constants;
        ComputeGlowSourceConstants(scene, width, height, device.GetTexelCenterOffset(), constants);
        UploadVertex(device, constants.vertex, 2);
        UploadPixel(device, constants.pixel, 1);
        post._DrawScreenQuad();
    }
    device.EndRenderPhase(kGlowSourcePhase);
}

} // namespace

// Tells beforehand whether the chosen chain could draw its tone mapping. Glow, FXAA, RGB shift,
// zoom blur and outlines are not asked about, because those passes skip themselves when their
// entry is missing.
bool CanPostProcessingChainDraw(const PostProcessor& post, bool reducedChain)
{
    if (GetRendererSceneData().GetActiveSceneParameters() == nullptr)
        return false;
    // One variant is enough here: without the full-screen effects flag the reduced chain returns
    // before its tone mapping.
    if (reducedChain)
        return post.IsEntryReady(static_cast<u32>(kPostEntryMobileFirst) + kMobileVariantEnabled);
    return post.IsEntryReady(kPostEntryStandardFirst) &&
           post.IsEntryReady(static_cast<u32>(kPostEntryStandardFirst) + kToneMapVariantEnabled);
}

void PostProcessor::Render(u32 flags)
{
    VornexRenderer& renderer = GetVornexRenderer();
    // Both chains use this pointer unchecked, so the test has to come before either is entered.
    if (GetRendererSceneData().GetActiveSceneParameters() == nullptr)
        return;
    if (UsesReducedChain(renderer.GetDevice().UsesSimplifiedPipeline(),
                         renderer.GetFrameState().visualisationMode))
        _RenderReducedChain(flags);
    else
        _RenderFullChain(flags);
}

// Tone mapping reads these two members through GetClipToWorld and GetCameraPosition, so each chain
// refreshes them before it draws.
void PostProcessor::_RefreshCameraRows()
{
    const RendererCamera& camera = GetVornexRenderer().GetRenderCamera();
    // Clip coordinates go through the inverse projection first, then the
    // inverse view.
    m_clipToWorld.Mul(camera.GetInverseView(), camera.GetInverseProjection());
    // Row 3 of the inverse view is its translation, which is the camera's place in the world.
    m_cameraPosition = camera.GetInverseView()[3];
}

void PostProcessor::_RenderFullChain(u32 flags)
{
    VornexRenderer& renderer = GetVornexRenderer();
    RenderingDeviceDirectXPC& device = renderer.GetDevice();
    RendererSceneData& sceneData = GetRendererSceneData();
    SceneParametersWrapper& scene = *sceneData.GetActiveSceneParameters();
    const ScenePostParameters& parameters = scene.Post;
    const bool effects = (flags & kPostFlagFullScreenEffects) != 0;
    // The same gate the scene pass built the outline grid with.
    const bool outlinesEnabled = AreOutlinesEnabled(renderer);

    _RefreshCameraRows();
    if (effects)
    {
        // The dilated outlines must exist before the tone-mapping step, whose composite reads
        // them.
        if (outlinesEnabled)
            GenerateOutlinesFromStencil(flags, m_outlineParameters);
        // Freshly created textures are marked dirty, so they are filled here even if the scene has
        // not changed. Both tables are uploaded together, since one changed flag stands for the
        // two of them.
        if (sceneData.IsChanged() || m_toneCurve.dirty || m_colourLookup.dirty)
        {
            LookupTexture::Upload(m_toneCurve, parameters.ToneMapping,
                                  ScenePostParameters::kToneMappingSamples, false);
            LookupTexture::Upload(m_colourLookup, parameters.ColorLookup,
                                  ScenePostParameters::kColorLookupSamples, true);
            // Cleared only on this branch: a change that arrives while the effects are off stays
            // pending until a frame that has them.
            sceneData.ClearChanged();
        }
    }
    SetChainStates(renderer);

    if (effects)
    {
        RenderGlowSource(*this, device, parameters);
        const float softness = parameters.FogAndGlow.w;
        // Two blur runs with the factors 1 and 2; the reduced chain makes only the first.
        GaussBlur(softness, 1.0f, true, kWholeScreenSize, kWholeScreenOffset);
        GaussBlur(softness, 2.0f, true, kWholeScreenSize, kWholeScreenOffset);
    }

    FullChainInputs inputs;
    inputs.flags = flags;
    inputs.outlinesEnabled = outlinesEnabled;
    // Read after the outline generation above; RenderOutlines tests the same bits again before it
    // draws.
    inputs.outlineGridPresentBits = m_outlineGrid.GetPresentBits();
    inputs.sceneFXAAEnabled = parameters.FXAAEnabled;
    inputs.qualityLevel = renderer.GetEffectsQualityLevel();
    inputs.rgbShiftTable = parameters.RGBShift;
    inputs.engineSeconds = GetRenderThread().GetFrameTiming().systemSeconds;
    inputs.cameraValue = renderer.GetFrameState().cameraValue;
    inputs.zoomBlurStrength = parameters.ZoomBlurStrength;
    inputs.imageLocalContrast = parameters.ImageLocalContrast;
    const FullChainDecisions decisions = DecideFullChain(inputs);
    // With zoom blur on, tone mapping gets plain white, so NoBlurColorCorrection takes effect only
    // in frames without that blur.
    const Vector colour =
        decisions.zoomBlur ? Vector(1.0f, 1.0f, 1.0f, 1.0f) : parameters.NoBlurColorCorrection;

    const ChainPassPlan plan = PlanFullChainPasses(decisions);
    for (u32 i = 0; i < plan.count; ++i)
    {
        const ChainPassStep& step = plan.steps[i];
        // The phase is opened before the pass checks its shader entry, so a pass that is not ready
        // leaves an empty phase but still a balanced begin and end.
        device.BeginRenderPhase(step.phase, nullptr, step.argument);
        switch (step.kind)
        {
        case kChainPassToneMap:
            RenderToneMapping(*this, decisions, colour);
            // Drawn before the phase ends, because the composite is added onto the image that tone
            // mapping has just written.
            if (decisions.outlineComposite)
                RenderOutlines(false, decisions.fxaa, decisions.lowSpec);
            break;
        case kChainPassFXAA:
            RenderFXAAPass(*this, parameters);
            break;
        case kChainPassRGBShift:
            RenderRGBShiftPass(*this, decisions.rgbShiftAmount);
            break;
        case kChainPassZoomBlur:
            RenderZoomBlurPass(*this, parameters);
            break;
        default:
            break;
        }
        device.EndRenderPhase(step.phase);
    }
}

void PostProcessor::_RenderReducedChain(u32 flags)
{
    VornexRenderer& renderer = GetVornexRenderer();
    RenderingDeviceDirectXPC& device = renderer.GetDevice();
    const ScenePostParameters& parameters = GetRendererSceneData().GetActiveSceneParameters()->Post;
    const bool effects = (flags & kPostFlagFullScreenEffects) != 0;

    _RefreshCameraRows();
    // The added flag selects the mobile dilation entry, which gets no colours; the low-end
    // composite supplies them later.
    if (effects && AreOutlinesEnabled(renderer))
        GenerateOutlinesFromStencil(flags | kPostFlagSimplifiedOutlines, m_outlineParameters);
    SetChainStates(renderer);
    // Without effects the frame ends here: camera rows and chain states are set, but nothing is
    // drawn to the screen.
    if (!effects)
        return;

    // May be null, so every use below is guarded.
    RendererDelegate* delegate = renderer.GetRendererDelegate();
    ReducedChainInputs inputs;
    inputs.flags = flags;
    inputs.zoomBlurStrength = parameters.ZoomBlurStrength;
    inputs.cameraValue = renderer.GetFrameState().cameraValue;
    inputs.glowColour = parameters.GlowColor;
    // The delegate is asked only when the scene's glow colour is black.
    if (!HasGlowColour(parameters.GlowColor) && delegate != nullptr)
        inputs.delegateWantsGlow = delegate->WantsGlow();
    const ReducedChainDecisions decisions = DecideReducedChain(inputs);

    if (decisions.glow)
    {
        RenderGlowSource(*this, device, parameters);
        GaussBlur(parameters.FogAndGlow.w, 1.0f, true, kWholeScreenSize, kWholeScreenOffset);
        // The delegate hears of the glow once it is blurred, and before the tone-mapping phase
        // opens.
        if (delegate != nullptr)
            delegate->OnGlowRendered();
    }

    const float black[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    device.BeginRenderPhase(kFirstPassPhase, black, kLastPassArgument);
    RenderReducedToneMapping(*this, parameters, decisions);
    // No decision gates this call: RenderOutlines itself returns when the grid has no present bits
    // or the mobile entry is not ready.
    RenderOutlines(true, false, false);
    device.EndRenderPhase(kFirstPassPhase);
}
