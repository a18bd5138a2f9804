#pragma once
#include "core/math/Matrix.h"
#include "core/math/Vector.h"
#include "platform/Types.h"

struct SceneSunParameters;

// The arithmetic of the sun pass (the full-screen pass that writes the sun,
// the ambient cube and the sky clouds into the light target before the
// light volumes add to it): its shader variant and its pixel constants.
// Pure values, no device.

// What the variant depends on.
struct SunPassSwitches
{
    bool hasCloudTexture = false;
    u32 qualityLevel = 0;
    // The shadow map is drawn and read: allowed by the pass flags, enabled
    // in the settings, made by the device, and the scene's shadow strength
    // above 0.
    bool shadowed = false;
    bool shadowFiltering = false;
};

// The final-components variant bits (kLightVariant*): MASK with a cloud
// texture above quality 0, LOWSPEC below quality 2, SHADOWMAP when shadowed
// and SHADOWMAP_FILTERING with it when filtering is on.
u32 SunPassVariantBits(const SunPassSwitches& switches);

// Shadowed, as the pass decides it.
bool IsSunPassShadowed(bool allowShadow, bool shadowMapEnabled, u32 shadowMapSize, float shadowStrength);

// What the constants are built from.
struct SunPassInputs
{
    const SceneSunParameters* sun = nullptr; // null: all zero
    Matrix view = Matrix::ONE;
    Matrix cameraToWorld = Matrix::ONE;
    Matrix inverseProjection = Matrix::ONE;
    float filterKernelSize = 0.0f;
    u32 shadowMapSize = 0;
    bool shadowed = false;
    Matrix worldToShadowMap = Matrix::ONE;
    bool hasCloudTexture = false;
    // World space to cloud texture space.
    Matrix cloudProjection = Matrix::ONE;
    Vector cloudColour{0.0f, 0.0f, 0.0f, 0.0f};
};

// The final-components pixel constants (LightFinalPixelPerDrawCall), in
// register order. Colours are at a quarter (see kLightColourScale).
struct SunPassPixelConstants
{
    // Towards the sun in view space, normalised; the same for the specular
    // light.
    Vector sunDirection;
    Vector specularDirection;
    Vector sunColour;
    // w: the wrap-around factor.
    Vector secondaryColour;
    Vector sideColour;
    // w: its luminance.
    Vector specularColour;
    // (1 - shadow strength, filter kernel size / map size, map size, 0).
    Vector shadow;
    // Columns 0 and 1 of view space to cloud texture space: u and v are
    // their dot products with (x, y, z, 1).
    Vector cloudProjection[2];
    // View space to shadow-map texture space (rows).
    Matrix shadowMatrix;
    Vector reconstructionCorners[2];
    // Rows: the camera's side and up axes, its forward axis, its position.
    Matrix cameraToWorld;
    // (1/4, 1/4, 1/4, 1) x the cloud colour.
    Vector cloudColour;
};
static_assert(sizeof(SunPassPixelConstants) == 320);

// The cloud rows only with a cloud texture, the shadow matrix only when
// shadowed; zero otherwise.
SunPassPixelConstants BuildSunPassConstants(const SunPassInputs& inputs);
