/*
 * Builds the sun's view, an orthographic projection and the matrices that look the shadow map up.
 * Eight world points, from a given box or from the camera's frustum cut at the grid floor, are
 * moved into light space and gathered into a box. That box is stabilised against camera movement
 * in the frustum case only, then becomes the projection's volume. The light view must come first,
 * since the points are measured in its space.
 */
#include "renderer/thread/ShadowCamera.h"

#include <cmath>

namespace
{
// Below this the edge runs level with the floor and never reaches it.
constexpr float kShadowLevelEdge = 1.1754944e-38f;
// World-space length given to a level edge, which has no crossing with the floor to be cut at.
constexpr float kShadowLevelEdgeLength = 1000.0f;

// Texture space from clip space: x and y from -1..1 to 0..1, v downwards.
// w stays 1, so that a projective lookup divides by 1 and not by 0.
Matrix ShadowTextureAdjustment()
{
    Matrix adjustment;
    // The fourth vector is the offset: x = -1 goes to 0 and x = 1 to 1, while y = 1 goes to 0 and
    // y = -1 to 1. Depth passes through unchanged.
    adjustment.Set(Vector(0.5f, 0.0f, 0.0f, 0.0f), Vector(0.0f, -0.5f, 0.0f, 0.0f),
                   Vector(0.0f, 0.0f, 1.0f, 0.0f), Vector(0.5f, 0.5f, 0.0f, 1.0f));
    return adjustment;
}

void ShadowExtendLightBox(BoundingBox4& box, const Matrix& lightView, const Vector& worldPoint)
{
    Vector lightPoint;
    Vector::Transform(lightPoint, lightView, Vector(worldPoint.x, worldPoint.y, worldPoint.z, 1.0f));
    box.ExpandByPoint(lightPoint);
}

// Snaps a centre coordinate to whole texels of `texel` units.
float ShadowSnapToTexel(float centre, float texel)
{
    // fmod keeps the centre's sign, so this snaps towards zero: with texel 0.25, 10.3 becomes
    // 10.25 and -10.3 becomes -10.25. A zero texel must skip it, as fmod by 0 gives NaN.
    return texel > 0.0f ? centre - std::fmod(centre, texel) : centre;
}
} // namespace

Vector ChooseShadowReferenceAxis(const Vector& sunDirection)
{
    const float ax = std::fabs(sunDirection.x);
    const float ay = std::fabs(sunDirection.y);
    const float az = std::fabs(sunDirection.z);
    // In each case the axis picked is not the sun's strictly largest component, so its cross
    // product with a non-zero sun does not vanish.
    if (ay <= ax && ay <= az)
        return Vector(0.0f, 1.0f, 0.0f, 0.0f);
    if (ax >= az)
        return Vector(0.0f, 0.0f, 1.0f, 0.0f);
    return Vector(1.0f, 0.0f, 0.0f, 0.0f);
}

void ComputeShadowFrustumCorners(const Matrix& inverseViewProjection, float gridMinimumHeight,
                                 Vector corners[8])
{
    for (u32 corner = 0; corner < 8; ++corner)
    {
        // Bit 0 picks x, bit 1 y and bit 2 z, so corner n + 4 is the far end of the edge that
        // starts at near corner n.
        const Vector clip((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                          (corner & 4) ? 1.0f : 0.0f, 1.0f);
        corners[corner].LoadTransformHomogen(inverseViewProjection, clip);
        corners[corner].w = 1.0f;
    }
    for (u32 pair = 0; pair < 4; ++pair)
    {
        const Vector& nearCorner = corners[pair];
        Vector& farCorner = corners[pair + 4];
        if (!(farCorner.y < gridMinimumHeight))
            continue;
        const Vector edge = (farCorner - nearCorner).XYZ0();
        if (std::fabs(edge.y) <= kShadowLevelEdge)
        {
            if (edge.LengthSquared3() > 0.0f)
                farCorner = nearCorner + Vector::Normalized3(edge) * kShadowLevelEdgeLength;
            farCorner.w = 1.0f;
            continue;
        }
        // Fraction of the edge at which it meets the floor: from y = 10 down to y = -30 with the
        // floor at 0, t is -10 / -40 = 0.25.
        const float t = (gridMinimumHeight - nearCorner.y) / edge.y;
        farCorner = nearCorner + edge * t;
        farCorner.w = 1.0f;
    }
}

void ComputeShadowCamera(const ShadowCameraInput& input, const BoundingBox4* box, ShadowCamera& out)
{
    const Vector sun = input.SunDirection.XYZ0();
    const Vector up = Vector::Cross3(ChooseShadowReferenceAxis(sun), sun);
    // The eye stays at the world origin instead of following the camera, so the light's axes
    // depend on the sun alone and the texel snapping below works against a fixed raster.
    out.LightView.LoadLookAtLH(Vector(0.0f, 0.0f, 0.0f, 1.0f), Vector(sun.x, sun.y, sun.z, 1.0f), up);

    Vector points[8];
    if (box != nullptr)
    {
        for (u32 corner = 0; corner < 8; ++corner)
            box->GetVertex(points[corner], corner);
    }
    else
    {
        ComputeShadowFrustumCorners(input.InverseViewProjection, input.GridMinimumHeight, points);
    }

    // Casters above a point can throw their shadow onto it: each point's
    // shadow ray, followed back up towards the sun to the grid's ceiling,
    // widens the box too.
    const Vector ceiling(0.0f, 1.0f, 0.0f, -input.GridMaximumHeight);
    const Vector towardsSun = sun * -1.0f;
    BoundingBox4 lightBox = BoundingBox4::INVALID;
    for (const Vector& point : points)
    {
        const Vector origin(point.x, point.y, point.z, 1.0f);
        ShadowExtendLightBox(lightBox, out.LightView, origin);
        Vector hit;
        float distance = 0.0f;
        // With the sun straight down and the ceiling at 50, a point at y = 0 also adds the point
        // 50 above it. Without a hit the point counts alone.
        if (hit.ProjectForwardOntoPlane(ceiling, origin, towardsSun, distance))
            ShadowExtendLightBox(lightBox, out.LightView, hit);
    }

    // A given box is used as it is. The size check also keeps the texel divisions below from
    // dividing by 0.
    if (box == nullptr && input.ShadowMapSize != 0)
    {
        const float size = static_cast<float>(input.ShadowMapSize);
        // Whole units keep the texel size steady while the extent varies by fractions. For x in
        // 0.4..99.7 and a 1000-texel map, width is 100, the texel 0.1, the centre goes from 50.05
        // to 50.0 and the box becomes 0..100.
        const float width = std::ceil(lightBox.max.x - lightBox.min.x);
        const float height = std::ceil(lightBox.max.y - lightBox.min.y);
        const float centreX = ShadowSnapToTexel((lightBox.min.x + lightBox.max.x) * 0.5f, width / size);
        const float centreY = ShadowSnapToTexel((lightBox.min.y + lightBox.max.y) * 0.5f, height / size);
        lightBox.min.x = centreX - width * 0.5f;
        lightBox.max.x = centreX + width * 0.5f;
        lightBox.min.y = centreY - height * 0.5f;
        lightBox.max.y = centreY + height * 0.5f;
    }
    out.LightBox = lightBox;

    out.LightProjection.LoadOrthoOffCenterLH(lightBox.min.x, lightBox.max.x, lightBox.min.y, lightBox.max.y,
                                             lightBox.min.z, lightBox.max.z);
    Matrix lightViewProjection;
    lightViewProjection.Mul(out.LightProjection, out.LightView);
    // The rightmost matrix acts first: light view, projection, then the texture adjustment. The
    // view-space version below puts the camera's inverse view ahead of all three.
    out.WorldToShadowMap.Mul(ShadowTextureAdjustment(), lightViewProjection);
    out.ViewToShadowMap.Mul(out.WorldToShadowMap, input.InverseView);
    out.InverseLightView.Inverse(out.LightView);
}
