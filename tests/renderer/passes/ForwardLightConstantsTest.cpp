// The forward-lighting arithmetic without a device: which lights a draw
// takes (the reach of each kind, the nearest first, at most four), the
// record each one becomes, and the sun part with its shadow and highlight
// switches. The pictures are the scene-pass goldens'.
#include "renderer/passes/ForwardLightConstants.h"
#include "renderer/SceneParameterValues.h"
#include "renderer/lighting/RendererLightData.h"
#include "renderer/passes/LightVolume.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace forwardlighttest
{
constexpr float kTolerance = 1.0e-4f;
const BoundingBox4 kUnitBox{Vector(0.0f, 0.0f, 0.0f, 1.0f), Vector(1.0f, 1.0f, 1.0f, 1.0f)};

// A light of `kind` at `position`, its axis down, reaching `range`.
std::unique_ptr<RendererLightData> MakeLight(u32 kind, const Vector& position, float range)
{
    auto light = std::make_unique<RendererLightData>(kind);
    light->startFalloff = range * 0.5f;
    light->endFalloff = range;
    light->spotWidth = 30.0f;
    light->spotSoftness = 0.5f;
    Matrix transform;
    transform.Set(Vector(1, 0, 0, 0), Vector(0, 0, 1, 0), Vector(0, -1, 0, 0),
                  Vector(position.x, position.y, position.z, 1.0f));
    light->SetTransform(transform);
    return light;
}

std::vector<u32> Select(std::vector<const RendererLightData*> lights, const BoundingBox4& box)
{
    u32 chosen[kForwardLightSlots] = {};
    const u32 taken = SelectForwardLights(lights.data(), static_cast<u32>(lights.size()), box, chosen);
    return std::vector<u32>(chosen, chosen + taken);
}

// Lights reach the box by their outer radius from its nearest point; the
// closest relative to its reach comes first, list order breaks ties, five
// reaching lights give four, and ambient lights and empty entries are
// never taken.
TEST(ForwardLightSelection, TakesTheNearestReachingLightsFirst)
{
    std::vector<std::unique_ptr<RendererLightData>> owned;
    owned.push_back(MakeLight(kLightKindPoint, Vector(3.0f, 0.5f, 0.5f, 1.0f), 1.9f)); // 2 away: out
    owned.push_back(MakeLight(kLightKindPoint, Vector(3.0f, 0.5f, 0.5f, 1.0f), 4.0f)); // 2 of 4
    owned.push_back(MakeLight(kLightKindSpot, Vector(0.5f, 2.0f, 0.5f, 1.0f), 2.0f));  // 1 of 2
    owned.push_back(MakeLight(kLightKindDirectionalAmbient, Vector(0.5f, 0.5f, 0.5f, 1.0f), 9.0f));
    owned.push_back(MakeLight(kLightKindPoint, Vector(0.5f, 0.5f, 0.5f, 1.0f), 1.0f));  // inside
    owned.push_back(MakeLight(kLightKindPoint, Vector(-1.0f, 0.5f, 0.5f, 1.0f), 2.0f)); // 1 of 2
    std::vector<const RendererLightData*> lights;
    for (const auto& light : owned)
        lights.push_back(light.get());
    lights.insert(lights.begin() + 2, nullptr);
    // Indices: 0 out, 1 (0.25), 2 null, 3 spot (0.25), 4 ambient, 5 inside (0), 6 (0.25).
    EXPECT_EQ(Select(lights, kUnitBox), (std::vector<u32>{5, 1, 3, 6}));

    owned.push_back(MakeLight(kLightKindPoint, Vector(0.5f, -0.5f, 0.5f, 1.0f), 1.0f)); // 0.25 too
    lights.push_back(owned.back().get());
    EXPECT_EQ(Select(lights, kUnitBox), (std::vector<u32>{5, 1, 3, 6})) << "four at most";

    const BoundingBox4 far{Vector(50.0f, 0.0f, 0.0f, 1.0f), Vector(51.0f, 1.0f, 1.0f, 1.0f)};
    EXPECT_TRUE(Select(lights, far).empty());
}

// A tube reaches its outer radius beyond the ends of its lit segment, and
// the segment's half length travels in the record.
TEST(ForwardLightSelection, TubesReachAlongTheirSegment)
{
    auto tube = MakeLight(kLightKindTube, Vector(0.5f, 5.5f, 0.5f, 1.0f), 1.0f);
    tube->tubeLength = 10.0f; // the lit segment runs from y 9.5 down to 1.5
    tube->UpdateFalloff();
    Vector centre;
    float radius = 0.0f;
    ASSERT_TRUE(ForwardLightReach(*tube, centre, radius));
    EXPECT_NEAR(radius, 5.0f, kTolerance); // 1 + (10 / 2 - 1)
    std::vector<const RendererLightData*> lights{tube.get()};
    EXPECT_EQ(Select(lights, kUnitBox), (std::vector<u32>{0}));
    EXPECT_NEAR(BuildForwardLight(*tube, 0.0f).direction.w, 4.0f, kTolerance);
}

// The record: the light's position and axis in world space, its colour at
// full scale (four times the light pass's) with the specular intensity in
// w, its falloff terms, and the spot's cone terms where only a spot has
// them (others get the cone term 1).
TEST(ForwardLightRecords, CarryTheLightPassValuesAtFullScale)
{
    auto spot = MakeLight(kLightKindSpot, Vector(1.0f, 4.0f, 2.0f, 1.0f), 3.0f);
    spot->colour = Vector(0.4f, 0.6f, 1.0f, 1.0f);
    spot->specularMultiplier = 0.5f;
    spot->UpdateFalloff();
    const ForwardLightRecord record = BuildForwardLight(*spot, 0.0f);
    const LightColours pass = ComputeLightColours(spot->colour, 1.0f, 0.0f, 0.5f);
    EXPECT_NEAR(record.colour.x, pass.diffuse.x * 4.0f, kTolerance);
    EXPECT_NEAR(record.colour.z, 1.0f, kTolerance);
    EXPECT_NEAR(record.colour.w, pass.specular.w * 4.0f, kTolerance);
    EXPECT_EQ(record.position, Vector(1.0f, 4.0f, 2.0f, 1.0f));
    EXPECT_NEAR(record.direction.y, -1.0f, kTolerance);
    EXPECT_EQ(record.falloff,
              Vector(spot->falloffTerms[0], spot->falloffTerms[1], spot->coneTerms[0], spot->coneTerms[1]));

    auto point = MakeLight(kLightKindPoint, Vector(0.0f, 0.0f, 0.0f, 1.0f), 3.0f);
    const ForwardLightRecord plain = BuildForwardLight(*point, 1.0f);
    EXPECT_EQ(plain.falloff.z, 0.0f);
    EXPECT_EQ(plain.falloff.w, 1.0f);
    EXPECT_EQ(plain.direction.w, 0.0f);
    const float grey = LightLuminance(Vector(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_NEAR(plain.colour.x, grey, kTolerance) << "fully desaturated";
}

// The sun part: the sun pass's colours at full scale, the wrap-around
// factor and what the shadow leaves; the shadow's filter spread only when
// shadowed with filtering; highlights from quality 2; no sun, no light.
TEST(ForwardSunConstants, FollowTheSunPass)
{
    SceneSunParameters sun;
    sun.SunColor = Vector(0.5f, 0.4f, 0.3f, 1.0f);
    sun.SecondaryColor = Vector(0.1f, 0.1f, 0.2f, 1.0f);
    sun.SideColor = Vector(0.2f, 0.2f, 0.2f, 1.0f);
    sun.WrapAroundFactor = 0.25f;
    sun.ShadowStrength = 0.7f;
    ForwardSunInputs inputs;
    inputs.sun = &sun;
    inputs.shadowed = true;
    inputs.shadowFiltering = true;
    inputs.filterKernelSize = 4.0f;
    inputs.shadowMapSize = 1024;
    inputs.qualityLevel = 2;
    const ForwardLightingConstants lit = BuildForwardSunConstants(inputs);
    EXPECT_EQ(lit.switches, Vector(kForwardLit, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(lit.sunColour, Vector(0.5f, 0.4f, 0.3f, 2.0f / 1024.0f));
    EXPECT_EQ(lit.sunSecondaryColour, Vector(0.1f, 0.1f, 0.2f, 0.25f));
    EXPECT_NEAR(lit.sunMiddleColour.w, 0.3f, kTolerance);

    inputs.shadowFiltering = false;
    inputs.qualityLevel = 1;
    const ForwardLightingConstants hard = BuildForwardSunConstants(inputs);
    EXPECT_EQ(hard.sunColour.w, 0.0f) << "one shadow read";
    EXPECT_EQ(hard.switches.w, 0.0f) << "no highlights below quality 2";

    inputs.sun = nullptr;
    inputs.shadowed = false;
    const ForwardLightingConstants dark = BuildForwardSunConstants(inputs);
    EXPECT_EQ(dark.switches, Vector(kForwardLit, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(dark.sunColour, Vector(0.0f, 0.0f, 0.0f, 0.0f));
}
} // namespace forwardlighttest
