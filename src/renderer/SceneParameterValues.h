#pragma once
#include "core/math/Matrix.h"
#include "core/math/Vector.h"
#include "platform/Types.h"

class Resource;

// The sun of a scene-parameter set: colours as the renderer works (linear
// while it works in linear colour) and always linear, angles in degrees and
// the directions derived from them.
struct SceneSunParameters
{
    Vector SunColor{};
    Vector SecondaryColor{};
    Vector SideColor{};
    // (r, g, b) of the specular colour and its intensity, times the multiplier.
    Vector Specular{};
    Vector SunColorAlwaysLinear{};
    Vector SecondaryColorAlwaysLinear{};
    Vector SideColorAlwaysLinear{};
    float LightYaw = 0.0f;
    float LightPitch = 0.0f;
    float SpecularYaw = 0.0f;
    float SpecularPitch = 0.0f;
    float WrapAroundFactor = 0.0f;
    float ShadowStrength = 0.0f;
    float FakeShadowStrength = 0.0f;
    Vector SunDirection{};
    Vector SpecularDirection{};

    // Derives both directions from their angles: +Z turned about X by the
    // pitch, then about Y by the yaw.
    void UpdateDirections();
};

// A cloud layer's projection onto the scene. The sky clouds use the angle
// form (yaw, pitch), the layer clouds the height form; drift is in texture
// units per second of the game clock.
struct CloudProjection
{
    Vector Drift{};
    float Yaw = 0.0f;
    float Pitch = 0.0f;
    float Height = 0.0f;
    float Scale = 0.0f;
    float Rotation = 0.0f;
    Matrix Projection{};

    // The angle form's matrix: turned about Y by -yaw, about X by -pitch,
    // about Z by the rotation, then scaled by 1 / scale.
    void UpdateMatrix();
    // The height form's matrix: turned about Z by the rotation, then scaled
    // by 1 / scale.
    void UpdateLayerMatrix();
};

// Everything the post-processing chain reads, curves already sampled.
struct ScenePostParameters
{
    static constexpr u32 kToneMappingSamples = 1024;
    static constexpr u32 kColorLookupSamples = 64;
    static constexpr u32 kRGBShiftSamples = 64;

    Vector ToneMapping[kToneMappingSamples]{};
    Vector Exposure{};
    Vector ColorLookup[kColorLookupSamples]{};
    Vector ExcludeColor0{};
    Vector ExcludeColor1{};
    // (colour 0 start, colour 0 end, colour 1 start, colour 1 end).
    Vector ExcludeFalloffs{};
    Vector FogColor{};
    // (fog start, fog end, glow threshold, glow softness).
    Vector FogAndGlow{};
    Vector GlowColor{};
    Vector NonGlowColor{};
    // (start, end, aspect, 0).
    Vector Vignette{};
    Vector TopColor{};
    Vector BottomColor{};
    Vector LightProbeMultiplier{};
    float ImageLocalContrast = 0.0f;
    float ImageLocalContrastVariation = 0.0f;
    float ImageContrast = 0.0f;
    float ImageSaturation = 0.0f;
    float LowSpecContrastMultiplier = 0.0f;
    float LowSpecSaturationMultiplier = 0.0f;
    float SquareContrastFactor = 0.0f;
    float Brightness = 0.0f;
    float FakeDiffuseNormalScale = 0.0f;
    float ZoomBlurStrength = 0.0f;
    float ZoomBlurSourceRatio = 0.0f;
    float ZoomBlurBlurredRatio = 0.0f;
    float SharpenStrength = 0.0f;
    float BattleModeDesaturation = 0.0f;
    bool SRGB = false;
    Vector DiffuseColorMultiplier{};
    Vector NoBlurColorCorrection{};
    Vector LowSpecColorCorrection{};
    Vector SFXColorMultiplier{};
    Vector CustomParams[4]{};
    bool FXAAEnabled = false;
    float FXAASubpixAliasing = 0.0f;
    float FXAAEdgeThreshold = 0.0f;
    float FXAAEdgeThresholdMin = 0.0f;
    float ConsoleFXAASubpixAliasing = 0.0f;
    float ConsoleFXAAEdgeThreshold = 0.0f;
    float ConsoleFXAAEdgeThresholdMin = 0.0f;
    float SSAOIntensity = 0.0f;
    float SSAORadius = 0.0f;
    bool SSAOUseNormalMaps = false;
    float SSAODecreaseWithLighting = 0.0f;
    Vector SSAOColor{};
    Vector DiffuseColorMultiplierAlwaysLinear{};
    float RGBShift[kRGBShiftSamples]{};
    float ScreenCurveAmplitude = 0.0f;
    float ScreenCurveCurvature = 0.0f;
    float ScreenCurveCoverage = 0.0f;
    u32 VignetteNoiseMode = 0;
    float VignetteNoiseFrequency = 0.0f;
    float VignetteNoiseRange = 0.0f;
};

// Which groups of a set an activation takes into the blend target (the
// post-processing values are always taken).
struct SceneParameterAffects
{
    bool Sun = false;
    bool TextureAndColor = false;
    bool Projection = false;
    bool LayerTexture = false;
    bool LayerProjection = false;
    bool EnvironmentMap = false;
};

// One flat scene-parameter set as the renderer copies it from a template.
// The texture pointers are not owned by the record.
struct SceneParameterValues
{
    SceneSunParameters Sun;
    ScenePostParameters Post;
    Vector CloudColor{};
    Vector LayerCloudColor{};
    CloudProjection Clouds;
    CloudProjection LayerClouds;
    SceneParameterAffects Affects;
    Resource* CloudTexture = nullptr;
    Resource* LayerCloudTexture = nullptr;
    Resource* EnvironmentMap = nullptr;
};
