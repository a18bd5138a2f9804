#pragma once
#include "core/math/BoundingBox4.h"
#include "core/math/Vector.h"
#include "platform/Types.h"

struct RendererLightData;
struct SceneSunParameters;

// The light that materials of the forward and solid non-deferred categories
// take in a scene pass, where no G-buffer holds them: the sun with its
// shadow, the ambient cube and the nearest point, spot and tube lights, as
// the deferred passes light what the G-buffer holds. Pure values, no device:
// the pass builds them, the mesh draws upload them, the tests read them.
//
// The deferred passes keep light at a quarter so that 8-bit targets hold up
// to four times white; these constants are at full scale, and the shader
// clamps the light it sums to the same four times white.

// Lights one draw takes at most; the others are left out.
inline constexpr u32 kForwardLightSlots = 4;

// Values of the switches' x.
inline constexpr float kForwardUnlit = 0.0f;
inline constexpr float kForwardLit = 1.0f;

// One light as the material shaders read it (four registers), world space.
struct ForwardLightRecord
{
    // (x, y, z, 1) of the light.
    Vector position;
    // The diffuse colour; w: the specular intensity (the luminance of the
    // colour times the light's specular multiplier).
    Vector colour;
    // (k, -outer^2 k) of the distance falloff, then the cone terms: a spot's
    // (c, -cos(width) c), (0, 1) for the others, whose cone term is then 1.
    Vector falloff;
    // The light's third axis, normalised; w: half the length of a tube's lit
    // segment (0 for the others).
    Vector direction;
};
static_assert(sizeof(ForwardLightRecord) == 64);

// The block "MeshPixelPerObject", in register order.
struct ForwardLightingConstants
{
    // (lit: kForwardLit or kForwardUnlit, number of lights, 1 when the sun's
    // shadow is read, 1 when highlights are drawn).
    Vector switches{0.0f, 0.0f, 0.0f, 0.0f};
    // The lit side's colour; w: the spread of the shadow's 3 x 3 reads in
    // shadow-map texture space (0: one read).
    Vector sunColour{0.0f, 0.0f, 0.0f, 0.0f};
    // The far side's colour; w: the wrap-around factor.
    Vector sunSecondaryColour{0.0f, 0.0f, 0.0f, 0.0f};
    // Where the light grazes the surface; w: 1 - shadow strength, what the
    // shadow leaves of the sun.
    Vector sunMiddleColour{0.0f, 0.0f, 0.0f, 0.0f};
    ForwardLightRecord lights[kForwardLightSlots] = {};
};
static_assert(sizeof(ForwardLightingConstants) == 320);

// What the sun part depends on.
struct ForwardSunInputs
{
    const SceneSunParameters* sun = nullptr; // null: no sun
    // As the sun pass decides it (IsSunPassShadowed).
    bool shadowed = false;
    bool shadowFiltering = false;
    float filterKernelSize = 0.0f;
    u32 shadowMapSize = 0;
    // Below quality 2 the sun pass and the lights draw no highlights.
    u32 qualityLevel = 0;
};

// The switches (no lights yet) and the sun's colours: the sun pass's
// colours at full scale, so that the same surface takes the same light in
// either path.
ForwardLightingConstants BuildForwardSunConstants(const ForwardSunInputs& inputs);

// How far a point, spot or tube light reaches: a sphere about its position
// beyond which its falloff is 0. False for lights that light nothing
// directly (directional ambient lights, unknown kinds).
bool ForwardLightReach(const RendererLightData& light, Vector& centre, float& radius);

// Up to kForwardLightSlots of the `count` lights (null entries skipped)
// whose reach meets `box`, the nearest relative to its reach first (equal
// ones in list order): their indices into `lights`; the result is how many.
u32 SelectForwardLights(const RendererLightData* const* lights, u32 count, const BoundingBox4& box,
                        u32 (&chosen)[kForwardLightSlots]);

// One light's record. A masked light is drawn without its mask (a mask per
// light would take a texture stage each), dimmed as the low quality levels
// dim it; `desaturation` is the scene's battle-mode desaturation.
ForwardLightRecord BuildForwardLight(const RendererLightData& light, float desaturation);
