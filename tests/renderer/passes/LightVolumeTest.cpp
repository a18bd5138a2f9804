// The light-volume arithmetic without a device: which mesh bounds a light
// and where, the inside test against the near plane with the cull kind it
// chooses (per kind, camera in and out, mirrored lights), the mask
// projections checked against coordinates worked out by hand, the
// variants, the colours with their desaturation and intensity, and the sun
// pass's variant bits and constants.
#include "renderer/passes/LightVolume.h"
#include "renderer/SceneParameterValues.h"
#include "renderer/ShaderManager.h"
#include "renderer/lighting/RendererLightData.h"
#include "renderer/passes/SunLightConstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace lightvolumetest
{
constexpr float kTolerance = 1.0e-4f;

// A light of `kind` at `position` whose third axis points along `axis`
// (its second axis is world up unless the axis is), with the end falloff as
// its range; `mirror` turns the first axis over.
std::unique_ptr<RendererLightData> MakeLight(u32 kind, const Vector& position, const Vector& axis,
                                             float range, bool mirror = false)
{
    auto light = std::make_unique<RendererLightData>(kind);
    const Vector forward = Vector::Normalized3(axis);
    const Vector up =
        std::fabs(forward.y) > 0.9f ? Vector(0.0f, 0.0f, 1.0f, 0.0f) : Vector(0.0f, 1.0f, 0.0f, 0.0f);
    Vector side = Vector::Normalized3(Vector::Cross3(up, forward));
    if (mirror)
        side = -side;
    const Vector trueUp = Vector::Cross3(forward, Vector::Normalized3(Vector::Cross3(up, forward)));
    light->endFalloff = range;
    light->startFalloff = range * 0.5f;
    light->spotWidth = 30.0f;
    Matrix transform;
    transform.Set(side, trueUp, forward, Vector(position.x, position.y, position.z, 1.0f));
    light->SetTransform(transform);
    return light;
}

// The camera at the origin looking along +z, unless told.
Matrix CameraView(const Vector& eye = Vector(0.0f, 0.0f, 0.0f, 1.0f),
                  const Vector& target = Vector(0.0f, 0.0f, 1.0f, 1.0f))
{
    Matrix view;
    view.LoadLookAtLH(eye, target, Vector(0.0f, 1.0f, 0.0f, 0.0f));
    return view;
}

void ExpectNear(const Vector& actual, const Vector& expected, const char* what, float tolerance = kTolerance)
{
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << what << " component " << i;
}

void ExpectNear(const Matrix& actual, const Matrix& expected, const char* what)
{
    for (int row = 0; row < 4; ++row)
        ExpectNear(actual[row], expected[row], what);
}

// ---- Inside test and cull kind ---------------------------------------------

struct InsideCase
{
    const char* name;
    u32 kind;
    Vector position;
    Vector axis;
    float range;
    float tubeLength;
    bool mirror;
    bool inside;
    u32 cullKind;
};

// Camera at the origin looking along +z with its near plane at 1.
const InsideCase kInsideCases[] = {
    // A sphere of radius 2: its nearest point at z 8, then at 0.5.
    {"point far",
     kLightKindPoint,
     {0, 0, 10, 1},
     {0, 0, 1, 0},
     2.0f,
     0.0f,
     false,
     false,
     kRendererCullClockwise},
    {"point near",
     kLightKindPoint,
     {0, 0, 2.5f, 1},
     {0, 0, 1, 0},
     2.0f,
     0.0f,
     false,
     true,
     kRendererCullCounterClockwise},
    // Exactly reaching the near plane counts as inside.
    {"point touching",
     kLightKindPoint,
     {0, 0, 3, 1},
     {0, 0, 1, 0},
     2.0f,
     0.0f,
     false,
     true,
     kRendererCullCounterClockwise},
    // Behind the camera, the sphere still reaches through the near plane.
    {"point behind",
     kLightKindPoint,
     {0, 0, -10, 1},
     {0, 0, 1, 0},
     2.0f,
     0.0f,
     false,
     true,
     kRendererCullCounterClockwise},
    // A cone from z 5 away from the camera; one from z 5 towards it, its
    // base at 5 - 4.5 = 0.5.
    {"spot away",
     kLightKindSpot,
     {0, 0, 5, 1},
     {0, 0, 1, 0},
     3.0f,
     0.0f,
     false,
     false,
     kRendererCullClockwise},
    {"spot towards",
     kLightKindSpot,
     {0, 0, 5, 1},
     {0, 0, -1, 0},
     4.5f,
     0.0f,
     false,
     true,
     kRendererCullCounterClockwise},
    {"spot away mirrored",
     kLightKindSpot,
     {0, 0, 5, 1},
     {0, 0, 1, 0},
     3.0f,
     0.0f,
     true,
     false,
     kRendererCullCounterClockwise},
    {"spot towards mirrored",
     kLightKindSpot,
     {0, 0, 5, 1},
     {0, 0, -1, 0},
     4.5f,
     0.0f,
     true,
     true,
     kRendererCullClockwise},
    // A tube across the view (along x) of radius 1: from z 5 to 7, then from
    // 0.5 to 2.5.
    {"tube far",
     kLightKindTube,
     {0, 0, 6, 1},
     {1, 0, 0, 0},
     1.0f,
     4.0f,
     false,
     false,
     kRendererCullClockwise},
    {"tube near",
     kLightKindTube,
     {0, 0, 1.5f, 1},
     {1, 0, 0, 0},
     1.0f,
     4.0f,
     false,
     true,
     kRendererCullCounterClockwise},
    {"tube far mirrored",
     kLightKindTube,
     {0, 0, 6, 1},
     {1, 0, 0, 0},
     1.0f,
     4.0f,
     true,
     false,
     kRendererCullCounterClockwise},
    // Along the view: its near end at 10 - max(2, 1) = 8.
    {"tube along the view",
     kLightKindTube,
     {0, 0, 10, 1},
     {0, 0, 1, 0},
     1.0f,
     4.0f,
     false,
     false,
     kRendererCullClockwise},
};

TEST(LightVolume, InsideTestAndCullKindPerKind)
{
    const Matrix view = CameraView();
    for (const InsideCase& c : kInsideCases)
    {
        auto light = MakeLight(c.kind, c.position, c.axis, c.range, c.mirror);
        light->tubeLength = c.tubeLength;
        EXPECT_EQ(light->mirrored, c.mirror) << c.name;
        LightVolume volume;
        ASSERT_TRUE(ComputeLightVolume(*light, view, 1.0f, volume)) << c.name;
        EXPECT_EQ(volume.inside, c.inside) << c.name;
        EXPECT_EQ(volume.cullKind, c.cullKind) << c.name;
    }
}

TEST(LightVolume, CullKindIsCounterClockwiseExactlyWhenInsideDiffersFromMirrored)
{
    EXPECT_EQ(LightVolumeCullKind(false, false), kRendererCullClockwise);
    EXPECT_EQ(LightVolumeCullKind(true, false), kRendererCullCounterClockwise);
    EXPECT_EQ(LightVolumeCullKind(false, true), kRendererCullCounterClockwise);
    EXPECT_EQ(LightVolumeCullKind(true, true), kRendererCullClockwise);
}

// The near distance moves the decision: the same sphere (nearest at 8)
// is outside at near 1 and inside at near 8.
TEST(LightVolume, TheNearDistanceDecidesTheInsideTest)
{
    auto light = MakeLight(kLightKindPoint, Vector(0, 0, 10, 1), Vector(0, 0, 1, 0), 2.0f);
    LightVolume volume;
    ASSERT_TRUE(ComputeLightVolume(*light, CameraView(), 7.9f, volume));
    EXPECT_FALSE(volume.inside);
    ASSERT_TRUE(ComputeLightVolume(*light, CameraView(), 8.0f, volume));
    EXPECT_TRUE(volume.inside);
}

// ---- Volume matrices -------------------------------------------------------

TEST(LightVolume, EachKindPlacesItsMeshAroundTheLight)
{
    // A light scaled by 2 and turned so that its third axis runs along x.
    Matrix transform;
    transform.Set(Vector(0, 0, -2, 0), Vector(0, 2, 0, 0), Vector(2, 0, 0, 0), Vector(1, 2, 3, 1));

    RendererLightData point(kLightKindPoint);
    point.endFalloff = 3.0f;
    point.SetTransform(transform);
    LightVolume volume;
    ASSERT_TRUE(ComputeLightVolume(point, Matrix::ONE, 0.1f, volume));
    EXPECT_EQ(volume.mesh, PipelineStateSets::kMeshSphere);
    // Radius 2 x 3 around the position, as far as the falloff reaches.
    Matrix expected;
    expected.Set(Vector(6, 0, 0, 0), Vector(0, 6, 0, 0), Vector(0, 0, 6, 0), Vector(1, 2, 3, 1));
    ExpectNear(volume.world, expected, "point");
    EXPECT_EQ(volume.tubeHalfLength, 0.0f);

    RendererLightData spot(kLightKindSpot);
    spot.endFalloff = 3.0f;
    spot.spotWidth = 45.0f;
    spot.SetTransform(transform);
    ASSERT_TRUE(ComputeLightVolume(spot, Matrix::ONE, 0.1f, volume));
    EXPECT_EQ(volume.mesh, PipelineStateSets::kMeshCone);
    // (3 tan 45, 3 tan 45, 3) in the light's space.
    expected.Set(Vector(0, 0, -6, 0), Vector(0, 6, 0, 0), Vector(6, 0, 0, 0), Vector(1, 2, 3, 1));
    ExpectNear(volume.world, expected, "spot");

    RendererLightData tube(kLightKindTube);
    tube.endFalloff = 1.0f;
    tube.tubeLength = 5.0f;
    tube.SetTransform(transform);
    ASSERT_TRUE(ComputeLightVolume(tube, Matrix::ONE, 0.1f, volume));
    EXPECT_EQ(volume.mesh, PipelineStateSets::kMeshTube);
    // (1, 1, 5 / 2); the lit segment reaches 2 x (2.5 - 1) either way.
    expected.Set(Vector(0, 0, -2, 0), Vector(0, 2, 0, 0), Vector(5, 0, 0, 0), Vector(1, 2, 3, 1));
    ExpectNear(volume.world, expected, "tube");
    EXPECT_NEAR(volume.tubeHalfLength, 3.0f, kTolerance);

    // A tube shorter than it is wide: the volume keeps the round ends (1
    // either way instead of 0.25) and the segment shrinks to a point.
    tube.tubeLength = 0.5f;
    ASSERT_TRUE(ComputeLightVolume(tube, Matrix::ONE, 0.1f, volume));
    ExpectNear(volume.world[2], Vector(2, 0, 0, 0), "short tube");
    EXPECT_EQ(volume.tubeHalfLength, 0.0f);
}

TEST(LightVolume, SpotAnglesStayWithinAFiniteCone)
{
    RendererLightData spot(kLightKindSpot);
    spot.endFalloff = 1.0f;
    LightVolume volume;
    for (float width : {90.0f, 170.0f, -5.0f, 0.0f})
    {
        spot.spotWidth = width;
        ASSERT_TRUE(ComputeLightVolume(spot, Matrix::ONE, 0.1f, volume));
        const float spread = volume.world[0].x;
        EXPECT_TRUE(std::isfinite(spread)) << width;
        EXPECT_GT(spread, 0.0f) << width;
        EXPECT_LE(spread, std::tan(89.0f * 0.017453292f) + kTolerance) << width;
        const Matrix mask = LightMaskProjection(spot, Matrix::ONE);
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                EXPECT_TRUE(std::isfinite(mask[row][column])) << width;
    }
}

TEST(LightVolume, KindsWithoutAVolumeAreRefused)
{
    RendererLightData ambient(kLightKindDirectionalAmbient);
    LightVolume volume;
    EXPECT_FALSE(ComputeLightVolume(ambient, Matrix::ONE, 1.0f, volume));
    RendererLightData unknown(7);
    EXPECT_FALSE(ComputeLightVolume(unknown, Matrix::ONE, 1.0f, volume));
}

// ---- Mask projections --------------------------------------------------------

// The camera stands at (0, 0, -5) looking along +z: a view-space point is
// the world point moved by +5 in z.
Vector ViewPointOf(const Vector& world)
{
    return Vector(world.x, world.y, world.z + 5.0f, 1.0f);
}

struct MaskCase
{
    const char* name;
    float rotation;
    Vector scale;
    Vector world;
    // Point lights: the light-space direction; spot lights: texture u, v.
    Vector expected;
};

TEST(LightVolume, PointMaskMapsAViewPointToItsDirectionInTheLightsSpace)
{
    Matrix view = CameraView(Vector(0, 0, -5, 1), Vector(0, 0, 0, 1));
    Matrix cameraToWorld;
    cameraToWorld.Inverse(view);
    const MaskCase cases[] = {
        {"plain", 0.0f, {1, 1, 1, 1}, {3, 0, 5, 1}, {1, 0, 0, 0}},
        // Turned by 90 degrees: x goes to y.
        {"turned", 90.0f, {1, 1, 1, 1}, {3, 0, 5, 1}, {0, 1, 0, 0}},
        // Scaled by 2 across: x and y stretch, the light's axis stays.
        {"scaled", 0.0f, {2, 2, 2, 1}, {1, 0, 6, 1}, Vector::Normalized3(Vector(2, 0, 1, 0))},
    };
    for (const MaskCase& c : cases)
    {
        // The light at (0, 0, 5), unturned; its own scale of 2 leaves the
        // directions alone.
        RendererLightData light(kLightKindPoint);
        Matrix transform;
        transform.Set(Vector(2, 0, 0, 0), Vector(0, 2, 0, 0), Vector(0, 0, 2, 0), Vector(0, 0, 5, 1));
        light.SetTransform(transform);
        light.maskRotation = Vector(c.rotation, 0, 0, 0);
        light.maskScale = c.scale;
        const Matrix projection = LightMaskProjection(light, cameraToWorld);
        Vector local = ViewPointOf(c.world);
        local.Transform(projection);
        ExpectNear(Vector::Normalized3(local), c.expected, c.name);
    }
}

TEST(LightVolume, SpotMaskMapsAViewPointToItsTextureCoordinate)
{
    Matrix view = CameraView(Vector(0, 0, -5, 1), Vector(0, 0, 0, 1));
    Matrix cameraToWorld;
    cameraToWorld.Inverse(view);
    // A spot at (0, 0, 5) shining along +z with y up, 45 degrees wide: at 2
    // units along the axis the cone is 2 wide either way, so (1, 0) in the
    // light's space is halfway to the edge.
    const MaskCase cases[] = {
        {"on the axis", 0.0f, {1, 1, 1, 1}, {0, 0, 7, 1}, {0.5f, 0.5f, 0, 0}},
        {"right", 0.0f, {1, 1, 1, 1}, {1, 0, 7, 1}, {0.75f, 0.5f, 0, 0}},
        // Up is towards v 0: the texture's first row is its top.
        {"up", 0.0f, {1, 1, 1, 1}, {0, 1, 7, 1}, {0.5f, 0.25f, 0, 0}},
        {"right turned", 90.0f, {1, 1, 1, 1}, {1, 0, 7, 1}, {0.5f, 0.25f, 0, 0}},
        {"right scaled", 0.0f, {2, 2, 1, 1}, {1, 0, 7, 1}, {1.0f, 0.5f, 0, 0}},
        // Twice as far, twice as wide.
        {"right far", 0.0f, {1, 1, 1, 1}, {2, 0, 9, 1}, {0.75f, 0.5f, 0, 0}},
    };
    for (const MaskCase& c : cases)
    {
        auto light = MakeLight(kLightKindSpot, Vector(0, 0, 5, 1), Vector(0, 0, 1, 0), 10.0f);
        light->spotWidth = 45.0f;
        light->maskRotation = Vector(c.rotation, 0, 0, 0);
        light->maskScale = c.scale;
        const Matrix projection = LightMaskProjection(*light, cameraToWorld);
        Vector texture = ViewPointOf(c.world);
        texture.Transform(projection);
        ASSERT_GT(texture.w, 0.0f) << c.name;
        EXPECT_NEAR(texture.x / texture.w, c.expected.x, kTolerance) << c.name;
        EXPECT_NEAR(texture.y / texture.w, c.expected.y, kTolerance) << c.name;
    }
}

// ---- Variants and colours -------------------------------------------------------

TEST(LightVolume, VariantsByMaskAndQuality)
{
    struct Case
    {
        bool mask;
        u32 quality;
        u32 bits;
        bool masked;
        float factor;
    };
    const Case cases[] = {
        {false, 0, kLightVariantLowSpec, false, 1.0f}, {true, 0, kLightVariantLowSpec, false, 0.3f},
        {true, 1, kLightVariantLowSpec, false, 0.3f},  {false, 2, 0, false, 1.0f},
        {true, 2, kLightVariantMask, true, 1.0f},      {true, 4, kLightVariantMask, true, 1.0f},
    };
    for (const Case& c : cases)
    {
        const LightVariantChoice choice = ChooseLightVariant(c.mask, c.quality);
        EXPECT_EQ(choice.bits, c.bits) << c.mask << " " << c.quality;
        EXPECT_EQ(choice.masked, c.masked) << c.mask << " " << c.quality;
        EXPECT_FLOAT_EQ(choice.colourFactor, c.factor) << c.mask << " " << c.quality;
    }
}

TEST(LightVolume, ColoursAreDesaturatedQuarteredAndScaledByTheIntensity)
{
    struct Case
    {
        const char* name;
        Vector colour;
        float factor;
        float desaturation;
        float intensity;
        Vector diffuse;
        Vector specular;
    };
    const float red = 0.2126f;
    const Case cases[] = {
        {"plain", {1, 0, 0, 1}, 1.0f, 0.0f, 1.0f, {0.25f, 0, 0, 0.25f}, {0.25f, 0, 0, red * 0.25f}},
        {"intensity 2", {1, 0, 0, 1}, 1.0f, 0.0f, 2.0f, {0.25f, 0, 0, 0.25f}, {0.5f, 0, 0, red * 0.5f}},
        // Fully desaturated: the luminance in every channel.
        {"grey",
         {1, 0, 0, 1},
         1.0f,
         1.0f,
         1.0f,
         {red / 4, red / 4, red / 4, 0.25f},
         {red / 4, red / 4, red / 4, red / 4}},
        {"half grey",
         {1, 0, 0, 1},
         1.0f,
         0.5f,
         1.0f,
         {(0.5f + red / 2) / 4, red / 8, red / 8, 0.25f},
         {(0.5f + red / 2) / 4, red / 8, red / 8,
          red * (0.5f + red / 2) / 4 + (0.7152f + 0.0722f) * red / 8}},
        // A mask left out below quality 2 dims the light to 0.3.
        {"low-spec mask",
         {2, 1, 0, 1},
         0.3f,
         0.0f,
         1.0f,
         {0.15f, 0.075f, 0, 0.25f},
         {0.15f, 0.075f, 0, red * 0.15f + 0.7152f * 0.075f}},
    };
    for (const Case& c : cases)
    {
        const LightColours colours = ComputeLightColours(c.colour, c.factor, c.desaturation, c.intensity);
        ExpectNear(colours.diffuse, c.diffuse, c.name);
        ExpectNear(colours.specular, c.specular, c.name);
    }
}

// The block the pass uploads: position and axis in view space, the falloff
// and cone terms as the record holds them, the mask rows only for masked
// variants.
TEST(LightVolume, PixelConstantsCarryTheLightInViewSpace)
{
    const Matrix view = CameraView(Vector(0, 0, -5, 1), Vector(0, 0, 0, 1));
    Matrix cameraToWorld;
    cameraToWorld.Inverse(view);
    auto spot = MakeLight(kLightKindSpot, Vector(1, 2, 3, 1), Vector(0, 0, -1, 0), 4.0f);
    spot->spotWidth = 40.0f;
    spot->spotSoftness = 0.5f;
    spot->UpdateFalloff();
    LightVolume volume;
    ASSERT_TRUE(ComputeLightVolume(*spot, view, 1.0f, volume));
    const LightVariantChoice unmasked = ChooseLightVariant(false, 4);
    LightPixelConstants constants =
        BuildLightPixelConstants(*spot, volume, unmasked, view, cameraToWorld, 0.0f);
    ExpectNear(constants.position, Vector(1, 2, 8, 1), "position");
    ExpectNear(constants.direction, Vector(0, 0, -1, 0), "direction");
    ExpectNear(constants.falloff,
               Vector(spot->falloffTerms[0], spot->falloffTerms[1], spot->coneTerms[0], spot->coneTerms[1]),
               "falloff");
    ExpectNear(constants.maskProjection, Matrix::ONE, "unmasked");

    const LightVariantChoice masked = ChooseLightVariant(true, 4);
    constants = BuildLightPixelConstants(*spot, volume, masked, view, cameraToWorld, 0.0f);
    ExpectNear(constants.maskProjection, LightMaskProjection(*spot, cameraToWorld), "masked");

    // A tube's half segment rides in the direction's w.
    auto tube = MakeLight(kLightKindTube, Vector(0, 0, 0, 1), Vector(1, 0, 0, 0), 1.0f);
    tube->tubeLength = 6.0f;
    ASSERT_TRUE(ComputeLightVolume(*tube, view, 1.0f, volume));
    constants = BuildLightPixelConstants(*tube, volume, unmasked, view, cameraToWorld, 0.0f);
    ExpectNear(constants.direction, Vector(1, 0, 0, 2), "tube direction");
}

TEST(LightVolume, ReconstructionCornersAreTheFarPlanesCornersInViewSpace)
{
    Matrix projection;
    projection.LoadPerspectiveFovLH(90.0f, 2.0f, 1.0f, 100.0f);
    Matrix inverse;
    inverse.Inverse(projection);
    Vector corners[2];
    ComputeReconstructionCorners(inverse, corners);
    // At the far plane (z 100) the view spans 200 up and down, 400 across
    // (single precision through an inverse: a few thousandths).
    ExpectNear(corners[0], Vector(-200, 100, 100, 1), "top left", 0.01f);
    ExpectNear(corners[1], Vector(200, -100, 100, 1), "bottom right", 0.01f);
}

// ---- Sun pass ----------------------------------------------------------------

TEST(SunLightConstants, VariantBitsFollowCloudsQualityAndShadows)
{
    struct Case
    {
        bool cloud;
        u32 quality;
        bool shadowed;
        bool filtering;
        u32 bits;
    };
    const Case cases[] = {
        {false, 4, false, false, 0},
        {true, 4, false, false, 1},
        // No clouds at the lowest level.
        {true, 0, false, false, 8},
        {true, 1, false, false, 1 | 8},
        {false, 4, true, false, 2},
        {false, 4, true, true, 2 | 4},
        // Filtering means nothing without the shadow map.
        {false, 4, false, true, 0},
        {true, 3, true, true, 1 | 2 | 4},
        {true, 1, true, true, 1 | 2 | 4 | 8},
    };
    for (const Case& c : cases)
    {
        SunPassSwitches switches;
        switches.hasCloudTexture = c.cloud;
        switches.qualityLevel = c.quality;
        switches.shadowed = c.shadowed;
        switches.shadowFiltering = c.filtering;
        EXPECT_EQ(SunPassVariantBits(switches), c.bits)
            << c.cloud << " " << c.quality << " " << c.shadowed << " " << c.filtering;
    }
}

TEST(SunLightConstants, ShadowedNeedsEveryCondition)
{
    EXPECT_TRUE(IsSunPassShadowed(true, true, 1024, 0.5f));
    EXPECT_FALSE(IsSunPassShadowed(false, true, 1024, 0.5f));
    EXPECT_FALSE(IsSunPassShadowed(true, false, 1024, 0.5f));
    EXPECT_FALSE(IsSunPassShadowed(true, true, 0, 0.5f));
    EXPECT_FALSE(IsSunPassShadowed(true, true, 1024, 0.0f));
}

TEST(SunLightConstants, ConstantsCarryTheSunInViewSpaceAtAQuarter)
{
    SceneSunParameters sun;
    sun.SunColor = Vector(2, 1, 0, 1);
    sun.SecondaryColor = Vector(0, 0, 1, 1);
    sun.SideColor = Vector(1, 1, 1, 0.5f);
    sun.Specular = Vector(4, 4, 4, 1);
    sun.WrapAroundFactor = 0.3f;
    sun.ShadowStrength = 0.75f;
    // Shining straight down; the specular light along +x.
    sun.SunDirection = Vector(0, -1, 0, 0);
    sun.SpecularDirection = Vector(2, 0, 0, 0);

    SunPassInputs inputs;
    inputs.sun = &sun;
    // A camera at (0, 0, -5) turned to look along +x: world +x is view +z.
    inputs.view = CameraView(Vector(0, 0, -5, 1), Vector(1, 0, -5, 1));
    inputs.cameraToWorld.Inverse(inputs.view);
    inputs.filterKernelSize = 3.0f;
    inputs.shadowMapSize = 1024;
    Matrix shrink;
    shrink.LoadScale(0.5f);
    inputs.cloudProjection = shrink;
    inputs.cloudColour = Vector(1, 0.5f, 0, 0.8f);
    inputs.worldToShadowMap = shrink;

    SunPassPixelConstants constants = BuildSunPassConstants(inputs);
    ExpectNear(constants.sunDirection, Vector(0, 1, 0, 0), "towards the sun");
    ExpectNear(constants.specularDirection, Vector(0, 0, -1, 0), "towards the highlight");
    ExpectNear(constants.sunColour, Vector(0.5f, 0.25f, 0, 0.25f), "sun");
    ExpectNear(constants.secondaryColour, Vector(0, 0, 0.25f, 0.3f), "secondary");
    ExpectNear(constants.sideColour, Vector(0.25f, 0.25f, 0.25f, 0.125f), "side");
    ExpectNear(constants.specularColour, Vector(1, 1, 1, 1), "specular");
    ExpectNear(constants.shadow, Vector(0.25f, 3.0f / 1024.0f, 1024.0f, 0), "shadow vector");
    ExpectNear(constants.cameraToWorld[3], Vector(0, 0, -5, 1), "camera position");
    // Neither clouds nor shadows asked for: their rows stay zero.
    ExpectNear(constants.cloudProjection[0], Vector(0, 0, 0, 0), "no clouds");
    ExpectNear(constants.cloudColour, Vector(0, 0, 0, 0), "no cloud colour");
    ExpectNear(constants.shadowMatrix, Matrix::ZERO, "no shadows");

    inputs.hasCloudTexture = true;
    inputs.shadowed = true;
    constants = BuildSunPassConstants(inputs);
    // View (0, 0, 2) is world (2, 0, -5): the clouds read it at (1, 0).
    const Vector viewPoint(0, 0, 2, 1);
    EXPECT_NEAR(Vector::Dot4(viewPoint, constants.cloudProjection[0]), 1.0f, kTolerance);
    EXPECT_NEAR(Vector::Dot4(viewPoint, constants.cloudProjection[1]), 0.0f, kTolerance);
    ExpectNear(constants.cloudColour, Vector(0.25f, 0.125f, 0, 0.8f), "cloud colour");
    Vector inMap = viewPoint;
    inMap.Transform(constants.shadowMatrix);
    ExpectNear(inMap, Vector(1, 0, -2.5f, 1), "shadow map");
}

TEST(SunLightConstants, NoSceneGivesZeroColoursAndNoMapGivesNoKernel)
{
    SunPassInputs inputs;
    const SunPassPixelConstants constants = BuildSunPassConstants(inputs);
    ExpectNear(constants.sunColour, Vector(0, 0, 0, 0), "sun");
    ExpectNear(constants.sunDirection, Vector(0, 0, 0, 0), "direction");
    ExpectNear(constants.shadow, Vector(1, 0, 0, 0), "shadow vector");
}
} // namespace lightvolumetest
