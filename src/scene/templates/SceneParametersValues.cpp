/*
 * Turns the template's edited values into the plain set that the render-side copy is built from.
 * FillParameterValues is the entry point: it copies the "affects" flags and runs four helpers that
 * write separate parts of the same SceneParameterValues, then adds the texture pointers. Colours
 * pass through small conversion helpers on the way, and the three curves are sampled into
 * fixed-size tables. Nothing in the template changes, so the result depends on the current fields
 * and on the textures held at the time of the call.
 */
#include "renderer/SceneParameterValues.h"
#include "scene/templates/SceneParametersTemplate.h"

#include <algorithm>

namespace
{
// Input steps between the samples of the three tables.
constexpr float kToneMappingStep = 4.0f / 1023.0f;
// Samples start at input 0, so the 64th one lands on 1, the end of the range.
constexpr float kColorLookupStep = 1.0f / 63.0f;
// About 0.079 a step: 64 samples cover an input of 5, wrapped at the curve's length.
constexpr float kRGBShiftStep = 5.0f / 63.0f;

Vector Linear(const HDRColor& color)
{
    Vector out;
    color.ToLinearVector(out);
    return out;
}

// Goes through a different HDRColor conversion than Linear. The sun colours and the diffuse
// multiplier are stored both ways side by side, so a change to one of them has to reach both
// results.
Vector AlwaysLinear(const HDRColor& color)
{
    Vector out;
    color.GammaToLinearVector(out);
    return out;
}

// Used for the colour lookup table and the exclude colours, which therefore stay in the same space
// as each other, unlike the other post colours, which go through Linear.
Vector Gamma(const HDRColor& color)
{
    Vector out;
    color.ToVector(out);
    return out;
}

Vector Clamped01(const Vector& v)
{
    return Vector(std::clamp(v.x, 0.0f, 1.0f), std::clamp(v.y, 0.0f, 1.0f), std::clamp(v.z, 0.0f, 1.0f),
                  std::clamp(v.w, 0.0f, 1.0f));
}

// Mixes all four components, w included. `t` is not clamped: 0 gives `a`, 1 gives `b`, and a value
// above 1 runs past `b`.
Vector Blend(const Vector& a, const Vector& b, float t)
{
    return Vector(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t);
}
} // namespace

// The "affects" flags are passed on beside the values and do not gate them: every group is filled
// even when its flag is off. The cloud and layer textures must already be taken, because
// FillClouds picks its colours by whether they are there.
void SceneParametersTemplate::FillParameterValues(SceneParameterValues& values) const
{
    values.Affects.Sun = m_affectsSun;
    values.Affects.TextureAndColor = m_affectsTextureAndColor;
    values.Affects.Projection = m_affectsProjection;
    values.Affects.LayerTexture = m_affectsLayerTexture;
    values.Affects.LayerProjection = m_affectsLayerProjection;
    values.Affects.EnvironmentMap = m_affectsEnvironmentMap;
    FillSunParameters(values);
    FillPostParameters(values);
    FillCurveTables(values);
    FillClouds(values);
    values.CloudTexture = m_cloudTexture;
    values.LayerCloudTexture = m_layerTexture;
    values.EnvironmentMap = m_envMapTexture;
}

void SceneParametersTemplate::FillSunParameters(SceneParameterValues& values) const
{
    SceneSunParameters& sun = values.Sun;
    sun.LightYaw = m_lightYaw;
    sun.LightPitch = m_lightPitch;
    sun.SunColor = Linear(m_color);
    sun.SunColorAlwaysLinear = AlwaysLinear(m_color);
    // Without separate specular parameters the highlight follows the sun's own colour and angles.
    // In both cases w carries the source colour's intensity instead of its alpha, and the
    // multiplier applies.
    if (m_separateSpecularParams)
    {
        const Vector specular = Linear(m_specularColor);
        sun.Specular =
            Vector(specular.x, specular.y, specular.z, m_specularColor.intensity) * m_specularMultiplier;
        sun.SpecularYaw = m_specularYaw;
        sun.SpecularPitch = m_specularPitch;
    }
    else
    {
        // Reads the converted sun colour, so SunColor has to be set before this branch.
        sun.Specular =
            Vector(sun.SunColor.x, sun.SunColor.y, sun.SunColor.z, m_color.intensity) * m_specularMultiplier;
        sun.SpecularYaw = m_lightYaw;
        sun.SpecularPitch = m_lightPitch;
    }
    sun.WrapAroundFactor = m_wrapAroundFactor;
    sun.ShadowStrength = m_shadowStrength;
    sun.FakeShadowStrength = m_fakeShadowStrength;

    const Vector zero(0.0f, 0.0f, 0.0f, 0.0f);
    // Modes other than 1 and 2 keep these zeros, and the side colour blend further down starts
    // from them.
    sun.SecondaryColor = zero;
    sun.SecondaryColorAlwaysLinear = zero;
    sun.SideColor = zero;
    sun.SideColorAlwaysLinear = zero;
    if (m_twoSidedMode == 1 || m_twoSidedMode == 2)
    {
        sun.SecondaryColor = Linear(m_secondaryColor);
        sun.SecondaryColorAlwaysLinear = AlwaysLinear(m_secondaryColor);
    }
    if (m_twoSidedMode == 2)
    {
        // Mode 2 starts the side colour halfway between sun and secondary: 1.0 and 0.25 in a
        // channel give 0.625. The secondary colours must be set by now.
        sun.SideColor = Blend(sun.SunColor, sun.SecondaryColor, 0.5f);
        sun.SideColorAlwaysLinear = Blend(sun.SunColorAlwaysLinear, sun.SecondaryColorAlwaysLinear, 0.5f);
    }
    // The side colour's alpha weighs it against what the mode gave.
    const Vector side = Linear(m_sideColor);
    // A w of 0 keeps the mode's colour and 1 replaces it. Going on from 0.625, a side channel of
    // 1.0 with w 0.5 gives 0.8125. In mode 0 the same side colour gives 0.5, since it is mixed
    // with zero.
    sun.SideColor = Blend(sun.SideColor, side, side.w);
    const Vector sideAlwaysLinear = AlwaysLinear(m_sideColor);
    sun.SideColorAlwaysLinear = Blend(sun.SideColorAlwaysLinear, sideAlwaysLinear, sideAlwaysLinear.w);

    // Comes last so that it sees the final light and specular angles.
    sun.UpdateDirections();
}

// Mostly a straight copy, with some scalars packed into vectors whose component order is part of
// the contract with the reader. Normal and low-spec settings are both handed over; no choice
// between them is made here.
void SceneParametersTemplate::FillPostParameters(SceneParameterValues& values) const
{
    ScenePostParameters& post = values.Post;
    post.Exposure = Vector(m_exposition, 0.0f, 0.0f, 0.0f);
    post.ExcludeColor0 = Gamma(m_excludeColor0);
    post.ExcludeColor1 = Gamma(m_excludeColor1);
    post.ExcludeFalloffs = Vector(m_excludeColor0FalloffStart, m_excludeColor0FalloffEnd,
                                  m_excludeColor1FalloffStart, m_excludeColor1FalloffEnd);
    post.FogColor = Linear(m_fogColor);
    // Packed as fog start, fog end, glow threshold, glow softness; the defaults give (700, 1500,
    // 0.8, 2).
    post.FogAndGlow = Vector(m_fogStart, m_fogEnd, m_glowThreshold, m_glowSoftness);
    post.GlowColor = Linear(m_glowColor);
    post.NonGlowColor = Linear(m_nonGlowColor);
    post.Vignette = Vector(m_vignetteStart, m_vignetteEnd, m_vignetteAspect, 0.0f);
    post.TopColor = Linear(m_topColor);
    post.BottomColor = Linear(m_bottomColor);
    post.LightProbeMultiplier = Linear(m_lightProbeMultiplier);
    post.ImageLocalContrast = m_imageLocalContrast;
    post.ImageLocalContrastVariation = m_imageLocalContrastVariation;
    post.ImageContrast = m_imageContrast;
    post.ImageSaturation = m_imageSaturation;
    post.LowSpecContrastMultiplier = m_lowSpecContrastMultiplier;
    post.LowSpecSaturationMultiplier = m_lowSpecSaturationMultiplier;
    post.SquareContrastFactor = m_iPad2SquareContrastFactor;
    post.Brightness = m_iPad2Brightness;
    post.FakeDiffuseNormalScale = m_fakeDiffuseNormalScale;
    post.ZoomBlurStrength = m_zoomBlurStrength;
    post.ZoomBlurSourceRatio = m_zoomBlurSourceRatio;
    post.ZoomBlurBlurredRatio = m_zoomBlurBlurredRatio;
    post.SharpenStrength = m_sharpenStrength;
    post.BattleModeDesaturation = m_battleModeDesaturation;
    post.SRGB = m_srgb;
    post.DiffuseColorMultiplier = Linear(m_diffuseColorMultiplier);
    post.NoBlurColorCorrection = Linear(m_noBlurColorCorrection);
    post.LowSpecColorCorrection = Linear(m_lowSpecColorCorrection);
    post.SFXColorMultiplier = Linear(m_sfxColorMultiplier);
    post.DiffuseColorMultiplierAlwaysLinear = AlwaysLinear(m_diffuseColorMultiplier);
    post.CustomParams[0] = m_param1;
    post.CustomParams[1] = m_param2;
    post.CustomParams[2] = m_param3;
    post.CustomParams[3] = m_param4;
    post.FXAAEnabled = m_fxaaEnabled;
    post.FXAASubpixAliasing = m_fxaaSubpixAliasing;
    post.FXAAEdgeThreshold = m_fxaaEdgeThreshold;
    post.FXAAEdgeThresholdMin = m_fxaaEdgeThresholdMin;
    post.ConsoleFXAASubpixAliasing = m_consoleFxaaSubpixAliasing;
    post.ConsoleFXAAEdgeThreshold = m_consoleFxaaEdgeThreshold;
    post.ConsoleFXAAEdgeThresholdMin = m_consoleFxaaEdgeThresholdMin;
    post.SSAOIntensity = m_ssaoIntensity;
    post.SSAORadius = m_ssaoRadius;
    post.SSAOUseNormalMaps = m_ssaoUseNormalMaps;
    post.SSAODecreaseWithLighting = m_ssaoDecreaseWithLighting;
    post.SSAOColor = Linear(m_ssaoColor);
    post.ScreenCurveAmplitude = m_screenCurveAmplitude;
    post.ScreenCurveCurvature = m_screenCurveCurvature;
    post.ScreenCurveCoverage = m_screenCurveCoverage;
    post.VignetteNoiseMode = m_vignetteNoiseMode;
    post.VignetteNoiseFrequency = m_vignetteNoiseFrequency;
    post.VignetteNoiseRange = m_vignetteNoiseRange;
}

// The curves share one EnvelopeState, so each must be rewound before its first sample. Every loop
// samples before it advances, which puts the start of the curve in entry 0.
void SceneParametersTemplate::FillCurveTables(SceneParameterValues& values) const
{
    ScenePostParameters& post = values.Post;
    EnvelopeState state;

    m_toneMappingCurve.Rewind(state);
    for (u32 i = 0; i < ScenePostParameters::kToneMappingSamples; ++i)
    {
        Vector sample;
        m_toneMappingCurve.Sample(state, sample);
        // Clamped after sampling, so keys outside 0 to 1 still shape the curve between them but
        // the table stays in range.
        post.ToneMapping[i] = Clamped01(sample);
        m_toneMappingCurve.AdvanceTime(state, kToneMappingStep);
    }

    m_colorLookupCurve.Rewind(state);
    for (u32 i = 0; i < ScenePostParameters::kColorLookupSamples; ++i)
    {
        HDRColor sample;
        m_colorLookupCurve.Sample(state, sample);
        // The conversion comes first, so the clamp acts on the converted components and not on the
        // stored colour.
        post.ColorLookup[i] = Clamped01(Gamma(sample));
        m_colorLookupCurve.AdvanceTime(state, kColorLookupStep);
    }

    // The input runs on past the curve's length and starts again from the
    // beginning of the curve, carrying what it overshot.
    m_rgbShiftScaleCurve.Rewind(state);
    // Tracks the position within the curve beside the envelope's state, to tell when to wrap. The
    // shift values are stored unclamped, and just their x is used.
    float input = 0.0f;
    for (u32 i = 0; i < ScenePostParameters::kRGBShiftSamples; ++i)
    {
        Vector sample;
        m_rgbShiftScaleCurve.Sample(state, sample);
        post.RGBShift[i] = sample.x;
        input += kRGBShiftStep;
        // With a length of 1, the 13th step brings the input to about 1.032, so entry 13 is
        // sampled at 0.032. An input exactly equal to the length does not wrap yet, so the curve's
        // end can be sampled.
        if (input > m_rgbShiftScaleCurveLength)
        {
            input -= m_rgbShiftScaleCurveLength;
            // Rewinding first makes the advance count from the curve's beginning; without it the
            // overshoot would be added to the old position.
            m_rgbShiftScaleCurve.Rewind(state);
            m_rgbShiftScaleCurve.AdvanceTime(state, input);
        }
        else
        {
            m_rgbShiftScaleCurve.AdvanceTime(state, kRGBShiftStep);
        }
    }
}

void SceneParametersTemplate::FillClouds(SceneParameterValues& values) const
{
    const Vector zero(0.0f, 0.0f, 0.0f, 0.0f);
    // With no texture held the colour is zero, whatever colour the template names. The layer below
    // follows the same rule with its own texture.
    values.CloudColor = m_cloudTexture != nullptr ? Linear(m_cloudColor) : zero;
    CloudProjection& clouds = values.Clouds;
    clouds.Drift = m_cloudDrift;
    clouds.Yaw = m_cloudProjectionYaw;
    clouds.Pitch = m_cloudProjectionPitch;
    clouds.Scale = m_cloudProjectionScale;
    clouds.Rotation = m_cloudProjectionRotation;
    // Called once the drift, angles, scale and rotation are in place; a field set after it would
    // not be taken into account.
    clouds.UpdateMatrix();

    values.LayerCloudColor = m_layerTexture != nullptr ? Linear(m_layerCloudColor) : zero;
    CloudProjection& layer = values.LayerClouds;
    layer.Drift = m_layerCloudDrift;
    layer.Height = m_layerCloudHeight;
    layer.Scale = m_layerProjectionScale;
    layer.Rotation = m_layerProjectionRotation;
    // The layer is placed by a height instead of yaw and pitch, and has its own matrix update,
    // again after its fields are set.
    layer.UpdateLayerMatrix();
}
