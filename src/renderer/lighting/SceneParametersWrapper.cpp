/*
 * Fills, resets, copies and mixes the scene's sun, post and cloud values, and keeps references to
 * the three textures that go with them. InitFromTemplate takes over authored values on the way to
 * the render thread; there RendererSceneData snapshots the current set with CopyValuesFrom and
 * moves it towards a target with Blend, or towards the defaults that Reset writes. Values and
 * textures travel apart: Reset, Blend and CopyValuesFrom leave the texture pointers and Affects
 * alone, and the setters swap one texture at a time. Sun directions and cloud matrices are derived
 * data, so code that changes their inputs has to run the matching update afterwards.
 */
#include "renderer/lighting/SceneParametersWrapper.h"

#include "rendercore/RenderingTexture.h"
#include "rendercore/device/RenderJobs.h"
#include "resources/texture/ResourceTexture.h"

namespace
{
constexpr Vector kParameterZero(0.0f, 0.0f, 0.0f, 0.0f);
constexpr Vector kParameterOne(1.0f, 1.0f, 1.0f, 1.0f);

// The render-side texture of a texture resource; null for none, for a
// resource of another kind, or for one whose load made no texture.
RenderingTexture* ParameterTextureOf(Resource* resource)
{
    // The kind has to be checked before the cast below, which is a static_cast and would take a
    // resource of another kind without complaint.
    if (resource == nullptr || resource->GetResourceType() != kResourceTexture)
        return nullptr;
    return static_cast<ResourceTexture*>(resource)->GetRenderTexture();
}

// Gives up one reference and clears the caller's pointer, so a second call on the same slot does
// nothing.
void ReleaseParameterTexture(RenderingTexture*& texture)
{
    if (texture != nullptr)
        texture->Release();
    texture = nullptr;
}

// Releases the held texture, then holds `texture` with a reference of its own.
void ReplaceParameterTexture(RenderingTexture*& held, RenderingTexture* texture)
{
    // The new reference comes first because `texture` may be the one already held: with a count of
    // 1 it goes to 2 and back to 1, where releasing first would reach 0 and could destroy the
    // texture before it is taken again.
    if (texture != nullptr)
        texture->AddRef();
    ReleaseParameterTexture(held);
    held = texture;
}

float MixParameter(float from, float to, float t)
{
    // In this form t = 1 gives exactly `to` for finite inputs, with no rounding left over from
    // `from`. Halfway values are plain: 2 to 6 at t = 0.25 is 0.75 x 2 + 0.25 x 6 = 3. `t` is not
    // clamped here; RendererSceneData::Update limits its blend fraction before easing it.
    return (1.0f - t) * from + t * to;
}

Vector MixParameter(const Vector& from, const Vector& to, float t)
{
    return from * (1.0f - t) + to * t;
}

void BlendSunParameters(SceneSunParameters& out, const SceneSunParameters& from, const SceneSunParameters& to,
                        float t)
{
    out.SunColor = MixParameter(from.SunColor, to.SunColor, t);
    out.SecondaryColor = MixParameter(from.SecondaryColor, to.SecondaryColor, t);
    out.SideColor = MixParameter(from.SideColor, to.SideColor, t);
    out.Specular = MixParameter(from.Specular, to.Specular, t);
    out.SunColorAlwaysLinear = MixParameter(from.SunColorAlwaysLinear, to.SunColorAlwaysLinear, t);
    out.SecondaryColorAlwaysLinear =
        MixParameter(from.SecondaryColorAlwaysLinear, to.SecondaryColorAlwaysLinear, t);
    out.SideColorAlwaysLinear = MixParameter(from.SideColorAlwaysLinear, to.SideColorAlwaysLinear, t);
    // Angles blend as plain numbers: a blend from 350 to 10 degrees turns
    // the long way round, as the authored values say.
    out.LightYaw = MixParameter(from.LightYaw, to.LightYaw, t);
    out.LightPitch = MixParameter(from.LightPitch, to.LightPitch, t);
    out.SpecularYaw = MixParameter(from.SpecularYaw, to.SpecularYaw, t);
    out.SpecularPitch = MixParameter(from.SpecularPitch, to.SpecularPitch, t);
    out.WrapAroundFactor = MixParameter(from.WrapAroundFactor, to.WrapAroundFactor, t);
    out.ShadowStrength = MixParameter(from.ShadowStrength, to.ShadowStrength, t);
    out.FakeShadowStrength = MixParameter(from.FakeShadowStrength, to.FakeShadowStrength, t);
    // Comes after the angles are written, so that the directions match the mixed angles and not
    // the ones `out` held before.
    out.UpdateDirections();
}

// The zoom-blur ratios: a blur fading in takes the target's ratios at once;
// one fading out keeps its blurred ratio shrinking with the strength and its
// source ratio growing towards 1, so the picture ends unblurred.
void BlendZoomBlurRatios(ScenePostParameters& out, const ScenePostParameters& from,
                         const ScenePostParameters& to, float t)
{
    // This test comes first, so when neither side blurs the target's ratios are taken as well.
    if (from.ZoomBlurStrength <= 0.0f)
    {
        out.ZoomBlurSourceRatio = to.ZoomBlurSourceRatio;
        out.ZoomBlurBlurredRatio = to.ZoomBlurBlurredRatio;
    }
    else if (to.ZoomBlurStrength <= 0.0f)
    {
        // The target's own ratios are passed over, since a set without blur may hold any: those
        // from Reset are 0 and 1, the fully blurred end. From ratios 0.4 and 0.6, t = 0.5 gives
        // 0.7 and 0.3, and t = 1 gives 1 and 0.
        out.ZoomBlurSourceRatio = (1.0f - t) * from.ZoomBlurSourceRatio + t;
        out.ZoomBlurBlurredRatio = (1.0f - t) * from.ZoomBlurBlurredRatio;
    }
    else
    {
        out.ZoomBlurSourceRatio = MixParameter(from.ZoomBlurSourceRatio, to.ZoomBlurSourceRatio, t);
        out.ZoomBlurBlurredRatio = MixParameter(from.ZoomBlurBlurredRatio, to.ZoomBlurBlurredRatio, t);
    }
}

// The sample tables are mixed index by index, which gives a sensible curve only if entry i stands
// for the same input in both sets. A field added to ScenePostParameters needs a line here too,
// mixed or following the target; otherwise `out` keeps its old value through the blend.
void BlendPostParameters(ScenePostParameters& out, const ScenePostParameters& from,
                         const ScenePostParameters& to, float t)
{
    for (u32 i = 0; i < ScenePostParameters::kToneMappingSamples; ++i)
        out.ToneMapping[i] = MixParameter(from.ToneMapping[i], to.ToneMapping[i], t);
    for (u32 i = 0; i < ScenePostParameters::kColorLookupSamples; ++i)
        out.ColorLookup[i] = MixParameter(from.ColorLookup[i], to.ColorLookup[i], t);
    out.Exposure = MixParameter(from.Exposure, to.Exposure, t);
    out.ExcludeColor0 = MixParameter(from.ExcludeColor0, to.ExcludeColor0, t);
    out.ExcludeColor1 = MixParameter(from.ExcludeColor1, to.ExcludeColor1, t);
    out.ExcludeFalloffs = MixParameter(from.ExcludeFalloffs, to.ExcludeFalloffs, t);
    out.FogColor = MixParameter(from.FogColor, to.FogColor, t);
    // RendererSceneData::Update reads x and y as the fog's start and end and works out the slope
    // after the mix. Ranges 0 to 100 and 0 to 300 at t = 0.5 therefore give 0 to 200 and a slope
    // of 1/200, not the average of the two slopes.
    out.FogAndGlow = MixParameter(from.FogAndGlow, to.FogAndGlow, t);
    out.GlowColor = MixParameter(from.GlowColor, to.GlowColor, t);
    out.NonGlowColor = MixParameter(from.NonGlowColor, to.NonGlowColor, t);
    out.Vignette = MixParameter(from.Vignette, to.Vignette, t);
    // The sky colours are mixed with alpha still separate; RendererSceneData::Update folds it in
    // over white afterwards.
    out.TopColor = MixParameter(from.TopColor, to.TopColor, t);
    out.BottomColor = MixParameter(from.BottomColor, to.BottomColor, t);
    out.LightProbeMultiplier = MixParameter(from.LightProbeMultiplier, to.LightProbeMultiplier, t);
    out.ImageLocalContrast = MixParameter(from.ImageLocalContrast, to.ImageLocalContrast, t);
    out.ImageLocalContrastVariation =
        MixParameter(from.ImageLocalContrastVariation, to.ImageLocalContrastVariation, t);
    out.ImageContrast = MixParameter(from.ImageContrast, to.ImageContrast, t);
    out.ImageSaturation = MixParameter(from.ImageSaturation, to.ImageSaturation, t);
    out.LowSpecContrastMultiplier =
        MixParameter(from.LowSpecContrastMultiplier, to.LowSpecContrastMultiplier, t);
    out.LowSpecSaturationMultiplier =
        MixParameter(from.LowSpecSaturationMultiplier, to.LowSpecSaturationMultiplier, t);
    out.SquareContrastFactor = MixParameter(from.SquareContrastFactor, to.SquareContrastFactor, t);
    out.Brightness = MixParameter(from.Brightness, to.Brightness, t);
    out.FakeDiffuseNormalScale = MixParameter(from.FakeDiffuseNormalScale, to.FakeDiffuseNormalScale, t);
    // The ratios read both strengths before the strength itself is written:
    // `out` may be `from` or `to`.
    BlendZoomBlurRatios(out, from, to, t);
    out.ZoomBlurStrength = MixParameter(from.ZoomBlurStrength, to.ZoomBlurStrength, t);
    out.SharpenStrength = MixParameter(from.SharpenStrength, to.SharpenStrength, t);
    out.BattleModeDesaturation = MixParameter(from.BattleModeDesaturation, to.BattleModeDesaturation, t);
    out.DiffuseColorMultiplier = MixParameter(from.DiffuseColorMultiplier, to.DiffuseColorMultiplier, t);
    out.NoBlurColorCorrection = MixParameter(from.NoBlurColorCorrection, to.NoBlurColorCorrection, t);
    out.LowSpecColorCorrection = MixParameter(from.LowSpecColorCorrection, to.LowSpecColorCorrection, t);
    out.SFXColorMultiplier = MixParameter(from.SFXColorMultiplier, to.SFXColorMultiplier, t);
    out.DiffuseColorMultiplierAlwaysLinear =
        MixParameter(from.DiffuseColorMultiplierAlwaysLinear, to.DiffuseColorMultiplierAlwaysLinear, t);
    for (u32 i = 0; i < 4; ++i)
        out.CustomParams[i] = MixParameter(from.CustomParams[i], to.CustomParams[i], t);
    for (u32 i = 0; i < ScenePostParameters::kRGBShiftSamples; ++i)
        out.RGBShift[i] = MixParameter(from.RGBShift[i], to.RGBShift[i], t);
    out.VignetteNoiseFrequency = MixParameter(from.VignetteNoiseFrequency, to.VignetteNoiseFrequency, t);
    out.VignetteNoiseRange = MixParameter(from.VignetteNoiseRange, to.VignetteNoiseRange, t);

    // Switches and settings with no meaningful in-between follow the target.
    out.SRGB = to.SRGB;
    // These take the target's value on the first call of a blend, whatever `t` is, so a long blend
    // still shows them switching at its start.
    out.FXAAEnabled = to.FXAAEnabled;
    out.FXAASubpixAliasing = to.FXAASubpixAliasing;
    out.FXAAEdgeThreshold = to.FXAAEdgeThreshold;
    out.FXAAEdgeThresholdMin = to.FXAAEdgeThresholdMin;
    out.ConsoleFXAASubpixAliasing = to.ConsoleFXAASubpixAliasing;
    out.ConsoleFXAAEdgeThreshold = to.ConsoleFXAAEdgeThreshold;
    out.ConsoleFXAAEdgeThresholdMin = to.ConsoleFXAAEdgeThresholdMin;
    out.SSAOIntensity = to.SSAOIntensity;
    out.SSAORadius = to.SSAORadius;
    out.SSAOUseNormalMaps = to.SSAOUseNormalMaps;
    out.SSAODecreaseWithLighting = to.SSAODecreaseWithLighting;
    out.SSAOColor = to.SSAOColor;
    out.ScreenCurveAmplitude = to.ScreenCurveAmplitude;
    out.ScreenCurveCurvature = to.ScreenCurveCurvature;
    out.ScreenCurveCoverage = to.ScreenCurveCoverage;
    out.VignetteNoiseMode = to.VignetteNoiseMode;
}
} // namespace

// The references are released directly and not through a job, so a set has to be destroyed where
// the counts live, and after the jobs posted by InitFromTemplate have run.
SceneParametersWrapper::~SceneParametersWrapper()
{
    ReleaseParameterTexture(CloudTexture);
    ReleaseParameterTexture(LayerCloudTexture);
    ReleaseParameterTexture(EnvironmentMap);
}

// For a set that holds no textures yet: the three pointers are overwritten without releasing what
// they held. Nothing is recomputed either, so `values` must arrive with its sun directions and
// cloud matrices up to date.
void SceneParametersWrapper::InitFromTemplate(const SceneParameterValues& values, bool jobFlag)
{
    Sun = values.Sun;
    Post = values.Post;
    CloudColor = values.CloudColor;
    LayerCloudColor = values.LayerCloudColor;
    Clouds = values.Clouds;
    LayerClouds = values.LayerClouds;
    Affects = values.Affects;

    // The counts live on the render thread: the references are added there,
    // by jobs that run before any task that hands this set over.
    CloudTexture = ParameterTextureOf(values.CloudTexture);
    LayerCloudTexture = ParameterTextureOf(values.LayerCloudTexture);
    EnvironmentMap = ParameterTextureOf(values.EnvironmentMap);
    // One job per slot, even if two slots share a texture, because the destructor releases once
    // per slot.
    for (RenderingTexture* texture : {CloudTexture, LayerCloudTexture, EnvironmentMap})
        RenderJobs::PostTextureAddRef(texture, jobFlag);
}

// Writes the neutral look that a blend runs to when ApplySceneParameters is given no set. Each
// group is first assigned whole, so fields not named below fall back to their member defaults;
// only then are the differing ones set.
void SceneParametersWrapper::Reset()
{
    Sun = SceneSunParameters{};
    Sun.SunColor = kParameterOne;
    Sun.SunColorAlwaysLinear = kParameterOne;
    Sun.LightPitch = 45.0f;
    Sun.UpdateDirections();

    // The vignette noise values are not defaults of their own: they stay.
    const u32 noiseMode = Post.VignetteNoiseMode;
    const float noiseFrequency = Post.VignetteNoiseFrequency;
    const float noiseRange = Post.VignetteNoiseRange;
    Post = ScenePostParameters{};
    Post.VignetteNoiseMode = noiseMode;
    Post.VignetteNoiseFrequency = noiseFrequency;
    Post.VignetteNoiseRange = noiseRange;
    for (u32 i = 0; i < ScenePostParameters::kToneMappingSamples; ++i)
    {
        // An identity curve over inputs from 0 up: sample i holds its own input, so sample 512 is
        // about 2.002 and sample 1023 is 4.
        const float input = 4.0f * static_cast<float>(i) / 1023.0f;
        Post.ToneMapping[i] = Vector(input, input, input, 0.0f);
    }
    for (u32 i = 0; i < ScenePostParameters::kColorLookupSamples; ++i)
    {
        // The same identity ramp over a 0 to 1 range: sample 21 holds 1/3 and sample 63 holds 1.
        const float input = static_cast<float>(i) / 63.0f;
        Post.ColorLookup[i] = Vector(input, input, input, 0.0f);
    }
    Post.Exposure = Vector(1.0f, 0.0f, 0.0f, 0.0f);
    Post.FogColor = kParameterOne;
    // Fog start and end are both 0 here. RendererSceneData::Update finds that range too narrow and
    // uses the constant scale 0 and offset 1 instead of dividing by it.
    Post.FogAndGlow = Vector(0.0f, 0.0f, 0.8f, 2.0f);
    Post.GlowColor = kParameterOne;
    Post.NonGlowColor = kParameterOne;
    Post.Vignette = Vector(0.0f, 0.1f, 0.8f, 0.0f);
    Post.LightProbeMultiplier = kParameterOne;
    Post.ImageLocalContrast = 1.0f;
    Post.ImageLocalContrastVariation = 0.9f;
    Post.ImageContrast = 1.0f;
    Post.ImageSaturation = 1.0f;
    Post.LowSpecContrastMultiplier = 1.0f;
    Post.LowSpecSaturationMultiplier = 1.0f;
    Post.SquareContrastFactor = 0.0f;
    Post.Brightness = 1.0f;
    Post.FakeDiffuseNormalScale = 0.5f;
    Post.ZoomBlurStrength = 0.0f;
    // With the strength at 0 these ratios are not blended with: a blend away from this set takes
    // its target's ratios, and a blur fading out towards it ends at 1 and 0.
    Post.ZoomBlurSourceRatio = 0.0f;
    Post.ZoomBlurBlurredRatio = 1.0f;
    Post.SRGB = true;
    Post.DiffuseColorMultiplier = kParameterOne;
    Post.NoBlurColorCorrection = kParameterOne;
    Post.LowSpecColorCorrection = kParameterOne;
    Post.SFXColorMultiplier = kParameterOne;
    Post.DiffuseColorMultiplierAlwaysLinear = kParameterOne;
    Post.FXAAEnabled = false;
    Post.FXAASubpixAliasing = 0.75f;
    Post.FXAAEdgeThreshold = 0.125f;
    Post.FXAAEdgeThresholdMin = 0.0625f;
    Post.ConsoleFXAASubpixAliasing = 0.5f;
    Post.ConsoleFXAAEdgeThreshold = 0.125f;
    Post.ConsoleFXAAEdgeThresholdMin = 0.05f;
    Post.SSAORadius = 15.0f;
    Post.ScreenCurveAmplitude = 1.0f;
    Post.ScreenCurveCurvature = 1.0f;
    Post.ScreenCurveCoverage = 0.0f;

    CloudColor = kParameterZero;
    LayerCloudColor = kParameterZero;
    Clouds = CloudProjection{};
    Clouds.Pitch = 60.0f;
    Clouds.Scale = 5.0f;
    // Has to follow the pitch and scale: the cloud projection is read from the matrix, not from
    // these fields.
    Clouds.UpdateMatrix();
    LayerClouds = CloudProjection{};
    LayerClouds.UpdateLayerMatrix();
}

// Mixes values only; the caller switches textures itself. `out` may be the same set as `from` or
// `to`, since a field's inputs are read before that field is written; keep this when adding fields
// that depend on each other. `t` is expected already eased. At t = 1 the mixed fields equal the
// target's, except the ratios of a zoom blur that has faded out.
void SceneParametersWrapper::Blend(SceneParametersWrapper& out, const SceneParametersWrapper& from,
                                   const SceneParametersWrapper& to, float t)
{
    BlendSunParameters(out.Sun, from.Sun, to.Sun, t);
    BlendPostParameters(out.Post, from.Post, to.Post, t);
    out.CloudColor = MixParameter(from.CloudColor, to.CloudColor, t);
    out.LayerCloudColor = MixParameter(from.LayerCloudColor, to.LayerCloudColor, t);

    // Drift is a rate: RendererSceneData::Update adds drift x step to an offset it keeps itself.
    // Mixing it changes the clouds' speed gradually and does not make them jump.
    out.Clouds.Drift = MixParameter(from.Clouds.Drift, to.Clouds.Drift, t);
    out.Clouds.Yaw = MixParameter(from.Clouds.Yaw, to.Clouds.Yaw, t);
    out.Clouds.Pitch = MixParameter(from.Clouds.Pitch, to.Clouds.Pitch, t);
    out.Clouds.Scale = MixParameter(from.Clouds.Scale, to.Clouds.Scale, t);
    out.Clouds.Rotation = MixParameter(from.Clouds.Rotation, to.Clouds.Rotation, t);
    // The matrix is rebuilt from the mixed angles because matrices do not blend well element by
    // element: halfway between rotations of 0 and 180 degrees, the cosines 1 and -1 average to 0
    // and the picture would collapse.
    out.Clouds.UpdateMatrix();

    out.LayerClouds.Drift = MixParameter(from.LayerClouds.Drift, to.LayerClouds.Drift, t);
    // The layer uses the same struct but mixes Height in place of Yaw and Pitch, and has its own
    // matrix update; the fields not mixed keep what `out` had.
    out.LayerClouds.Height = MixParameter(from.LayerClouds.Height, to.LayerClouds.Height, t);
    out.LayerClouds.Scale = MixParameter(from.LayerClouds.Scale, to.LayerClouds.Scale, t);
    out.LayerClouds.Rotation = MixParameter(from.LayerClouds.Rotation, to.LayerClouds.Rotation, t);
    out.LayerClouds.UpdateLayerMatrix();
}

// Not the same as assignment: copying the texture pointers without adding references would make
// two sets release one reference. Affects stays behind too, so a caller that wants a full copy
// sets it and the textures itself, as RendererSceneData::_SetUISceneParameters does. Directions
// and matrices are copied along with their inputs and need no update.
void SceneParametersWrapper::CopyValuesFrom(const SceneParametersWrapper& other)
{
    if (&other == this)
        return;
    Sun = other.Sun;
    Post = other.Post;
    CloudColor = other.CloudColor;
    LayerCloudColor = other.LayerCloudColor;
    Clouds = other.Clouds;
    LayerClouds = other.LayerClouds;
}

// Like the two setters below, takes a reference of its own and leaves the caller's untouched; null
// empties the slot. The count changes at once, so call it on the render thread.
void SceneParametersWrapper::SetCloudTexture(RenderingTexture* texture)
{
    ReplaceParameterTexture(CloudTexture, texture);
}

void SceneParametersWrapper::SetLayerCloudTexture(RenderingTexture* texture)
{
    ReplaceParameterTexture(LayerCloudTexture, texture);
}

void SceneParametersWrapper::SetEnvironmentMap(RenderingTexture* texture)
{
    ReplaceParameterTexture(EnvironmentMap, texture);
}
