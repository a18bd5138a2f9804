/*
 * Turns the sun's parameters and the pass settings into shader variant bits, a shadow decision and
 * the pixel constants. The bits and the constants take their shadow and cloud flags separately, so
 * a caller has to set both alike for them to describe the same pass.
 */
#include "renderer/passes/SunLightConstants.h"

#include "renderer/SceneParameterValues.h"
#include "renderer/ShaderManager.h"
#include "renderer/passes/LightVolume.h"

namespace
{
constexpr u32 kSunFullQualityLevel = 2;

// Scales only x, y and z; `w` is stored as given, so a caller that wants it scaled multiplies it
// first.
Vector QuarterColour(const Vector& colour, float w)
{
    return Vector(colour.x * kLightColourScale, colour.y * kLightColourScale, colour.z * kLightColourScale,
                  w);
}
} // namespace

u32 SunPassVariantBits(const SunPassSwitches& switches)
{
    u32 bits = 0;
    // Quality level 0 drops the cloud mask even when a texture exists; level 1 keeps it and adds
    // the low-spec bit.
    if (switches.hasCloudTexture && switches.qualityLevel != 0)
        bits |= kLightVariantMask;
    if (switches.qualityLevel < kSunFullQualityLevel)
        bits |= kLightVariantLowSpec;
    if (switches.shadowed)
    {
        bits |= kLightVariantShadowMap;
        // Filtering counts only within a shadowed pass, so its bit never appears without the
        // shadow map bit.
        if (switches.shadowFiltering)
            bits |= kLightVariantShadowMapFiltering;
    }
    return bits;
}

bool IsSunPassShadowed(bool allowShadow, bool shadowMapEnabled, u32 shadowMapSize, float shadowStrength)
{
    return allowShadow && shadowMapEnabled && shadowMapSize > 0 && shadowStrength > 0.0f;
}

SunPassPixelConstants BuildSunPassConstants(const SunPassInputs& inputs)
{
    SunPassPixelConstants constants{};
    static const SceneSunParameters kNoSun;
    // A null sun falls back to the default parameters, so the code below needs no further null
    // tests.
    const SceneSunParameters& sun = inputs.sun != nullptr ? *inputs.sun : kNoSun;
    constants.sunDirection = LightDirectionInView(-sun.SunDirection, inputs.view);
    constants.specularDirection = LightDirectionInView(-sun.SpecularDirection, inputs.view);
    constants.sunColour = QuarterColour(sun.SunColor, sun.SunColor.w * kLightColourScale);
    constants.secondaryColour = QuarterColour(sun.SecondaryColor, sun.WrapAroundFactor);
    constants.sideColour = QuarterColour(sun.SideColor, sun.SideColor.w * kLightColourScale);
    constants.specularColour = QuarterColour(sun.Specular, 0.0f);
    // Taken after scaling, so w is the luminance of the scaled colour.
    constants.specularColour.w = LightLuminance(constants.specularColour);
    const float mapSize = static_cast<float>(inputs.shadowMapSize);
    // A strength of 0.75 stores 0.25, and a kernel of 2 on a 1024 map stores 2 / 1024. A zero map
    // size stores 0 instead of dividing by it.
    constants.shadow = Vector(1.0f - sun.ShadowStrength,
                              mapSize > 0.0f ? inputs.filterKernelSize / mapSize : 0.0f, mapSize, 0.0f);
    if (inputs.hasCloudTexture)
    {
        Matrix viewToCloud;
        viewToCloud.Mul(inputs.cloudProjection, inputs.cameraToWorld); // to world first
        // Positions are row vectors, so each stored column yields one cloud coordinate as a dot
        // product with the view position.
        for (u32 column = 0; column < 2; ++column)
            constants.cloudProjection[column] = Vector(viewToCloud[0][column], viewToCloud[1][column],
                                                       viewToCloud[2][column], viewToCloud[3][column]);
        const Vector& cloud = inputs.cloudColour;
        constants.cloudColour = QuarterColour(cloud, cloud.w);
    }
    // Without shadows the matrix keeps its initial value.
    if (inputs.shadowed)
        constants.shadowMatrix.Mul(inputs.worldToShadowMap, inputs.cameraToWorld); // to world first
    ComputeReconstructionCorners(inputs.inverseProjection, constants.reconstructionCorners);
    constants.cameraToWorld = inputs.cameraToWorld;
    return constants;
}
