/*
 * Prepares the constants for forward lighting: one block for the sun and one record for each
 * chosen local light. SelectForwardLights ranks the lights against a box, using the bounding
 * sphere from ForwardLightReach, and answers with indices into the caller's array.
 * BuildForwardLight then converts a single light, so that array must keep its order between the
 * two steps. The functions hold no state between calls.
 */
#include "renderer/passes/ForwardLightConstants.h"

#include "renderer/SceneParameterValues.h"
#include "renderer/lighting/RendererLightData.h"
#include "renderer/passes/LightVolume.h"

#include <algorithm>
#include <cmath>

namespace
{
// Below this quality level the sun pass and the lights draw no highlights.
constexpr u32 kHighlightQualityLevel = 2;
// The shadow's 3 x 3 reads span the filter kernel: half of it either side.
constexpr float kShadowSpreadFactor = 0.5f;

Vector Rgb(const Vector& colour, float w)
{
    return Vector(colour.x, colour.y, colour.z, w);
}

// Squared distance from `point` to the box (0 inside it).
float DistanceSquaredToBox(const Vector& point, const BoundingBox4& box)
{
    float total = 0.0f;
    for (int axis = 0; axis < 3; ++axis)
    {
        const float below = box.min[axis] - point[axis];
        const float above = point[axis] - box.max[axis];
        // At most one of the two differences is positive for an ordered box, and inside both are
        // negative, giving 0. For a box from 0 to 2, a point at 5 gives 3, which adds 9.
        const float outside = std::max(std::max(below, above), 0.0f);
        total += outside * outside;
    }
    return total;
}
} // namespace

ForwardLightingConstants BuildForwardSunConstants(const ForwardSunInputs& inputs)
{
    ForwardLightingConstants constants;
    constants.switches.x = kForwardLit;
    constants.switches.z = inputs.shadowed ? 1.0f : 0.0f;
    constants.switches.w = inputs.qualityLevel >= kHighlightQualityLevel ? 1.0f : 0.0f;
    if (inputs.sun == nullptr)
    {
        // The same value as a sun with ShadowStrength 0 would give, set by hand because the
        // colours are not filled on this path.
        constants.sunMiddleColour.w = 1.0f;
        return constants;
    }
    const SceneSunParameters& sun = *inputs.sun;
    const float mapSize = static_cast<float>(inputs.shadowMapSize);
    // A kernel of 4 texels on a map of 2048 gives 4 / 2048 * 0.5, about 0.00098 of the map. The
    // size test also prevents a division by zero.
    const float spread = inputs.shadowed && inputs.shadowFiltering && mapSize > 0.0f
                             ? inputs.filterKernelSize / mapSize * kShadowSpreadFactor
                             : 0.0f;
    constants.sunColour = Rgb(sun.SunColor, spread);
    constants.sunSecondaryColour = Rgb(sun.SecondaryColor, sun.WrapAroundFactor);
    constants.sunMiddleColour = Rgb(sun.SideColor, 1.0f - sun.ShadowStrength);
    return constants;
}

// Computes a sphere that bounds the light's reach. For an unsupported kind the outputs are left
// untouched, so they may be read only after a true result.
bool ForwardLightReach(const RendererLightData& light, Vector& centre, float& radius)
{
    if (light.kind != kLightKindPoint && light.kind != kLightKindSpot && light.kind != kLightKindTube)
        return false;
    // The light's scale, as its falloff terms take it.
    const float scale = (light.kind == kLightKindTube ? light.transform[0] : light.transform[2]).Length3();
    radius = scale * light.endFalloff;
    // A tube reaches further along its axis: with unit scale, length 10 and falloff 2 the radius
    // is 2 + (5 - 2) = 5. A tube shorter than twice its falloff adds nothing. BuildForwardLight
    // repeats this term and must stay in step.
    if (light.kind == kLightKindTube)
        radius += std::max(0.0f, light.transform[2].Length3() * (light.tubeLength * 0.5f - light.endFalloff));
    centre = Vector(light.transform[3].x, light.transform[3].y, light.transform[3].z, 1.0f);
    return std::isfinite(radius) && radius > 0.0f;
}

u32 SelectForwardLights(const RendererLightData* const* lights, u32 count, const BoundingBox4& box,
                        u32 (&chosen)[kForwardLightSlots])
{
    // Kept sorted by closeness (distance over reach, squared); a later light
    // displaces only a strictly closer one's successors.
    float closeness[kForwardLightSlots] = {};
    u32 taken = 0;
    for (u32 i = 0; i < count; ++i)
    {
        if (lights[i] == nullptr)
            continue;
        Vector centre;
        float radius = 0.0f;
        if (!ForwardLightReach(*lights[i], centre, radius))
            continue;
        const float distance2 = DistanceSquaredToBox(centre, box);
        // The negated test also drops NaN, and a squared radius that underflows to 0 fails it,
        // which protects the division below.
        if (!(distance2 < radius * radius))
            continue;
        // Relative to reach, a light 3 away with radius 5 scores 0.36 and goes ahead of one 2 away
        // with radius 2.5, which scores 0.64.
        const float value = distance2 / (radius * radius);
        u32 slot = taken;
        while (slot > 0 && closeness[slot - 1] > value)
            --slot;
        // Reached only when every slot holds a light at least as close.
        if (slot >= kForwardLightSlots)
            continue;
        // The first free slot, or the final one when full, whose light then drops out. With 0.2
        // and 0.6 kept and a third slot free, 0.4 moves 0.6 to index 2 and takes index 1.
        const u32 last = std::min(taken, kForwardLightSlots - 1);
        for (u32 j = last; j > slot; --j)
        {
            closeness[j] = closeness[j - 1];
            chosen[j] = chosen[j - 1];
        }
        closeness[slot] = value;
        // The index counts skipped and null entries too, so it fits the caller's array directly.
        chosen[slot] = i;
        taken = std::min(taken + 1, kForwardLightSlots);
    }
    return taken;
}

ForwardLightRecord BuildForwardLight(const RendererLightData& light, float desaturation)
{
    // The factor a mask that is left out dims its light by: the one of the
    // lowest quality level, which draws no masks either.
    const float colourFactor = ChooseLightVariant(light.maskTexture != nullptr, 0).colourFactor;
    const LightColours colours =
        ComputeLightColours(light.colour, colourFactor, desaturation, light.specularMultiplier);
    const float fullScale = 1.0f / kLightColourScale;
    ForwardLightRecord record;
    record.position = Vector(light.transform[3].x, light.transform[3].y, light.transform[3].z, 1.0f);
    record.colour = Rgb(colours.diffuse * fullScale, colours.specular.w * fullScale);
    const bool spot = light.kind == kLightKindSpot;
    // Only spot lights pass on their cone terms; other kinds get the fixed pair 0 and 1, whatever
    // their coneTerms hold.
    record.falloff = Vector(light.falloffTerms[0], light.falloffTerms[1], spot ? light.coneTerms[0] : 0.0f,
                            spot ? light.coneTerms[1] : 1.0f);
    record.direction = light.transform[2].XYZ0();
    // A zero axis stays zero instead of being divided by its length.
    if (record.direction.LengthSquared3() > 0.0f)
        record.direction.Normalize3();
    // Uses the light's own axis, because the record's copy has already lost its scale. Other kinds
    // keep w at 0.
    if (light.kind == kLightKindTube)
        record.direction.w =
            std::max(0.0f, light.transform[2].Length3() * (light.tubeLength * 0.5f - light.endFalloff));
    return record;
}
