/*
 * Turns one light record into the values its draw needs. ComputeLightVolume picks and places the
 * bounding mesh and decides whether the near plane touches it, and ChooseLightVariant settles on
 * mask or dimming from the quality level. BuildLightPixelConstants takes both results and adds
 * view-space position and direction, scaled colours and, for masked lights, the mask projection.
 * Nothing is kept between calls. Matrix products are written with the transform that acts first on
 * the right.
 */
#include "renderer/passes/LightVolume.h"

#include "core/math/MathConstants.h"
#include "renderer/ShaderManager.h"
#include "renderer/lighting/RendererLightData.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kLumaRed = 0.2126f;
constexpr float kLumaGreen = 0.7152f;
constexpr float kLumaBlue = 0.0722f;
// Below this quality level lights take the simpler shaders and no masks.
constexpr u32 kLightFullQualityLevel = 2;
// A mask the low levels leave out dims its light by this much instead.
constexpr float kUnmaskedColourFactor = 0.3f;
// The cone keeps a finite width and a field of view the mask projection can
// be built from.
constexpr float kSpotVolumeMinAngle = 0.01f;
constexpr float kSpotVolumeMaxAngle = 89.0f;
// The spot mask's projection depth range (only x, y and w are read).
constexpr float kSpotMaskNear = 0.1f;
constexpr float kSpotMaskFar = 1.0f;

// The cone mesh and the mask's perspective both take their angle from here, so the projected mask
// keeps fitting the drawn volume when the width is clamped.
float SpotVolumeAngle(const RendererLightData& light)
{
    return std::clamp(light.spotWidth, kSpotVolumeMinAngle, kSpotVolumeMaxAngle);
}

// The smallest view-space z of the box (lo..hi in the mesh's space) placed
// by `world` and seen through `view`.
float NearestViewZ(const Matrix& world, const Matrix& view, const Vector& lo, const Vector& hi)
{
    Matrix toView;
    toView.Mul(view, world); // the world acts first
    float nearest = 0.0f;
    for (u32 corner = 0; corner < 8; ++corner)
    {
        // Each bit of the corner number picks lo or hi on one axis: corner 5 is (hi.x, lo.y,
        // hi.z).
        Vector p((corner & 1) != 0 ? hi.x : lo.x, (corner & 2) != 0 ? hi.y : lo.y,
                 (corner & 4) != 0 ? hi.z : lo.z, 1.0f);
        p.Transform(toView);
        // Corner 0 seeds the minimum; starting from the 0 above would report 0 for a box that lies
        // wholly in front of the camera.
        nearest = corner == 0 ? p.z : std::min(nearest, p.z);
    }
    return nearest;
}

// Scales along the light's own axes before its transform applies, so the light's position is not
// scaled and any scale already in its axes multiplies in.
Matrix ScaledLightMatrix(float x, float y, float z, const Matrix& lightWorld)
{
    Matrix scale;
    scale.LoadScale(Vector(x, y, z, 1.0f));
    Matrix world;
    world.Mul(lightWorld, scale); // the scale acts first
    return world;
}
} // namespace

Vector LightDirectionInView(const Vector& worldDirection, const Matrix& view)
{
    // With w 0 the view matrix only turns the direction; its translation has no effect.
    Vector direction = worldDirection.XYZ0();
    direction.Transform(view);
    direction.w = 0.0f;
    // A zero direction skips the normalisation, which would divide by its length.
    if (direction.LengthSquared3() > 0.0f)
        direction.Normalize3();
    return direction;
}

float LightLuminance(const Vector& colour)
{
    return kLumaRed * colour.x + kLumaGreen * colour.y + kLumaBlue * colour.z;
}

// For a light with a mask, quality 1 gives the low-spec bit, no mask and factor 0.3; quality 2
// gives the mask bit and factor 1. Without a mask the factor stays 1 at both levels.
LightVariantChoice ChooseLightVariant(bool hasMaskTexture, u32 qualityLevel)
{
    LightVariantChoice choice;
    const bool lowSpec = qualityLevel < kLightFullQualityLevel;
    if (lowSpec)
        choice.bits |= kLightVariantLowSpec;
    if (hasMaskTexture)
    {
        if (lowSpec)
        {
            choice.colourFactor = kUnmaskedColourFactor;
        }
        else
        {
            choice.bits |= kLightVariantMask;
            choice.masked = true;
        }
    }
    return choice;
}

// A mirroring transform reverses the winding of every triangle, so it swaps the choice that
// `inside` makes; when both are true they cancel out.
u32 LightVolumeCullKind(bool inside, bool mirrored)
{
    return inside != mirrored ? kRendererCullCounterClockwise : kRendererCullClockwise;
}

bool ComputeLightVolume(const RendererLightData& light, const Matrix& view, float nearZ, LightVolume& out)
{
    // Resetting first means a kind without a volume leaves the defaults behind, not the values of
    // a light computed earlier into the same object.
    out = LightVolume();
    const float range = light.endFalloff;
    switch (light.kind)
    {
    case kLightKindPoint:
    {
        // The length of the third axis carries the light's scale: an axis of length 2 with an end
        // falloff of 5 gives radius 10. The sphere needs no rotation, so only scale and position
        // go into the matrix.
        const float radius = light.transform[2].Length3() * range;
        out.mesh = PipelineStateSets::kMeshSphere;
        out.world.LoadScale(radius);
        out.world[3] = Vector(light.transform[3].x, light.transform[3].y, light.transform[3].z, 1.0f);
        Vector centre = out.world[3];
        centre.Transform(view);
        out.inside = nearZ >= centre.z - radius;
        break;
    }
    case kLightKindSpot:
    {
        // The unit cone is one deep and one in radius, so at 45 degrees and range 10 the spread is
        // 10 as well.
        const float spread = range * std::tan(SpotVolumeAngle(light) * kDegToRad);
        out.mesh = PipelineStateSets::kMeshCone;
        out.world = ScaledLightMatrix(spread, spread, range, light.transform);
        out.inside = nearZ >= NearestViewZ(out.world, view, Vector(-1.0f, -1.0f, 0.0f, 1.0f),
                                           Vector(1.0f, 1.0f, 1.0f, 1.0f));
        break;
    }
    case kLightKindTube:
    {
        const float halfLength = light.tubeLength * 0.5f;
        out.mesh = PipelineStateSets::kMeshTube;
        // A tube of length 10 and range 3 is stretched to 5 along z, with a lit half length of 5 -
        // 3 = 2. At length 2 the z scale is held at 3 and the lit half length at 0. The latter is
        // then multiplied by the axis length, because the shader constants need world units while
        // the mesh scale is still local.
        out.world = ScaledLightMatrix(range, range, std::max(halfLength, range), light.transform);
        out.inside = nearZ >= NearestViewZ(out.world, view, Vector(-1.0f, -1.0f, -1.0f, 1.0f),
                                           Vector(1.0f, 1.0f, 1.0f, 1.0f));
        out.tubeHalfLength = std::max(0.0f, light.transform[2].Length3() * (halfLength - range));
        break;
    }
    default:
        return false;
    }
    out.cullKind = LightVolumeCullKind(out.inside, light.mirrored);
    return true;
}

Matrix LightMaskTransform(const Vector& rotation, const Vector& scale)
{
    Matrix turn;
    turn.LoadZRotation(rotation.x);
    Matrix stretch;
    stretch.LoadScale(Vector(scale.x, scale.y, 1.0f, 1.0f));
    Matrix transform;
    transform.Mul(stretch, turn); // the rotation acts first
    return transform;
}

Matrix LightMaskProjection(const RendererLightData& light, const Matrix& cameraToWorld)
{
    const Matrix mask = LightMaskTransform(light.maskRotation, light.maskScale);
    Matrix worldToMask = Matrix::ONE;
    if (light.kind == kLightKindPoint)
    {
        Matrix toLight;
        toLight.Inverse(light.transform);
        worldToMask.Mul(mask, toLight); // the light's space first
    }
    else if (light.kind == kLightKindSpot)
    {
        const Vector position(light.transform[3].x, light.transform[3].y, light.transform[3].z, 1.0f);
        // Only the direction to the target matters here, so the third axis needs no normalising.
        const Vector target = position + light.transform[2].XYZ0();
        Matrix lookAt;
        lookAt.LoadLookAtLH(position, target, light.transform[1].XYZ0());
        Matrix perspective;
        // The spot angle runs from the axis to the edge, hence the doubling; the clamp at 89 keeps
        // the full angle at 178 degrees, below the 180 where a perspective breaks down.
        perspective.LoadPerspectiveFovLH(2.0f * SpotVolumeAngle(light), 1.0f, kSpotMaskNear, kSpotMaskFar);
        Matrix textureSpace;
        // Maps x and y from -w..w to 0..w, so after the divide by w clip (-1, 1) lands on (0, 0)
        // and (1, -1) on (1, 1). The mask transform has to act before this, while the picture's
        // centre is still the origin, or it would turn and stretch about a corner.
        textureSpace.Set(Vector(0.5f, 0.0f, 0.0f, 0.0f), Vector(0.0f, -0.5f, 0.0f, 0.0f),
                         Vector(0.0f, 0.0f, 0.5f, 0.0f), Vector(0.5f, 0.5f, 0.5f, 1.0f));
        Matrix work;
        work.Mul(perspective, lookAt); // the light's view first
        work.Mul(mask, work);
        worldToMask.Mul(textureSpace, work);
    }
    else
    {
        return Matrix::ONE;
    }
    Matrix projection;
    projection.Mul(worldToMask, cameraToWorld); // view space to world first
    return projection;
}

LightColours ComputeLightColours(const Vector& colour, float colourFactor, float desaturation,
                                 float intensity)
{
    Vector c = colour * colourFactor;
    const float grey = LightLuminance(c);
    // Both sides of the blend carry the same w, so alpha is unchanged. Since the luminance weights
    // add up to 1, a pure grey keeps its value at any desaturation.
    c = c * (1.0f - desaturation) + Vector(grey, grey, grey, c.w) * desaturation;
    LightColours colours;
    colours.diffuse =
        Vector(c.x * kLightColourScale, c.y * kLightColourScale, c.z * kLightColourScale, kLightColourScale);
    // Built from the diffuse colour, so it already holds the quarter scale, and the luminance in w
    // does too.
    const Vector specular = colours.diffuse * intensity;
    colours.specular = Vector(specular.x, specular.y, specular.z, LightLuminance(specular));
    return colours;
}

LightPixelConstants BuildLightPixelConstants(const RendererLightData& light, const LightVolume& volume,
                                             const LightVariantChoice& variant, const Matrix& view,
                                             const Matrix& cameraToWorld, float desaturation)
{
    LightPixelConstants constants{};
    const LightColours colours =
        ComputeLightColours(light.colour, variant.colourFactor, desaturation, light.specularMultiplier);
    constants.colour = colours.diffuse;
    constants.specularColour = colours.specular;
    constants.position = Vector(light.transform[3].x, light.transform[3].y, light.transform[3].z, 1.0f);
    constants.position.Transform(view);
    constants.falloff =
        Vector(light.falloffTerms[0], light.falloffTerms[1], light.coneTerms[0], light.coneTerms[1]);
    constants.direction = LightDirectionInView(light.transform[2], view);
    // Has to follow the line above, which sets w to 0.
    constants.direction.w = volume.tubeHalfLength;
    constants.maskProjection = variant.masked ? LightMaskProjection(light, cameraToWorld) : Matrix::ONE;
    return constants;
}

// One corner supplies the left and top extents, the other the right and bottom ones.
void ComputeReconstructionCorners(const Matrix& inverseProjection, Vector (&corners)[2])
{
    corners[0].LoadTransformHomogen(inverseProjection, Vector(-1.0f, 1.0f, 1.0f, 1.0f));
    corners[1].LoadTransformHomogen(inverseProjection, Vector(1.0f, -1.0f, 1.0f, 1.0f));
}
