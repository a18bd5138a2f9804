#include "game/flow/DravonLayerClouds.h"

#include "core/math/Noise1D.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr Vector kLayerCloudPlaneNormal{0.0f, 1.0f, 0.0f, 0.0f};
constexpr float kLayerCloudFlickerTimeScale = 0.1f;

// Where the ray from the eye towards `point` meets the cloud plane; a ray
// that misses it (parallel, or pointing away) stands in with its direction.
Vector LayerCloudPlaneHit(const Vector& eyePosition, const Vector& point, const Vector& plane)
{
    const Vector eye(eyePosition.x, eyePosition.y, eyePosition.z, 1.0f);
    Vector direction = Vector::Normalized3(Vector(point.x - eye.x, point.y - eye.y, point.z - eye.z, 0.0f));
    Vector hit = direction;
    float distance = 0.0f;
    if (!hit.ProjectForwardOntoPlane(plane, eye, direction, distance))
        return direction;
    return hit;
}

// -e / |hit - eye| in the XZ plane; 0 when the hit lies straight above or
// below the eye (or the distance is not a number), where the division
// would put infinities or not-a-numbers into the shader's rows.
float LayerCloudEyeScale(float eyeComponent, const Vector& eye, const Vector& hit)
{
    const float dx = hit.x - eye.x;
    const float dz = hit.z - eye.z;
    const float distance = std::sqrt(dx * dx + dz * dz);
    if (!(distance > 0.0f) || !std::isfinite(distance))
        return 0.0f;
    const float k = -eyeComponent / distance;
    return std::isfinite(k) ? k : 0.0f;
}

Vector LayerCloudScaledRow(const Vector& row, float scale)
{
    return Vector(row.x * scale, row.y * scale, row.z * scale, row.w * scale);
}
} // namespace

float LayerCloudFrac(float v)
{
    return std::fmod(v, 1.0f);
}

float LayerCloudFlicker(i32 mode, float t, float amplitude)
{
    // A clock or speed gone wrong must not reach the integer conversion
    // below or the shader.
    if (!std::isfinite(t) || std::fabs(t) >= 2147483648.0f)
        t = 0.0f;
    float noise = 0.0f;
    switch (mode)
    {
    case 1:
        noise = g_noise1D.OctaveNoise(t);
        break;
    case 2:
        noise = g_noise1D.InterpolatedNoise(t);
        break;
    case 3:
        noise = g_noise1D.Noise(static_cast<u32>(static_cast<i64>(t)));
        break;
    default:
        return 0.0f;
    }
    return (noise + 1.0f) * amplitude;
}

void ComputeLayerCloudRows(const DravonLayerCloudFrame& frame, DravonLayerCloudDrift& drift, Vector* first,
                           Vector* second)
{
    const float scaleU = first[2].x;
    const float scaleV = first[2].y;
    const float cloudHeight = first[2].z;
    const float driftStepU = first[3].x;
    const float driftStepV = first[3].y;
    const float driftPeriod = first[3].z;
    const float crossFadeTime = first[3].w;

    const Matrix& m = frame.clipToWorld;
    const Vector& eye = frame.eye;
    Vector p1(1.0f, 0.0f, 0.0f, 1.0f);
    Vector p2(0.0f, 1.0f, 0.0f, 1.0f);
    p1.TransformHomogen(m);
    p2.TransformHomogen(m);
    // The plane y = height: normal (0, 1, 0), distance -height.
    const Vector plane(kLayerCloudPlaneNormal.x, kLayerCloudPlaneNormal.y, kLayerCloudPlaneNormal.z,
                       -cloudHeight);
    const Vector h1 = LayerCloudPlaneHit(eye, p1, plane);
    const Vector h2 = LayerCloudPlaneHit(eye, p2, plane);
    const float kU = LayerCloudEyeScale(eye.x, eye, h1);
    const float kV = LayerCloudEyeScale(eye.z, eye, h2);

    if (Time::ToSeconds(frame.now - drift.lastStep) > driftPeriod)
    {
        drift.previousU = drift.currentU;
        drift.previousV = drift.currentV;
        drift.currentU += driftStepU;
        drift.currentV += driftStepV;
        drift.lastStep = frame.now;
    }

    float crossFade = 1.0f;
    if (crossFadeTime > 0.0f && frame.crossFadeAllowed)
        crossFade = std::min(Time::ToSeconds(frame.now - drift.lastStep) / crossFadeTime, 1.0f);
    second[2].x = crossFade;

    if (second[0].z == 0.0f || std::isnan(second[0].z))
        second[0].z = kLayerCloudDefaultFarValue;

    const float t = Time::ToSeconds(frame.now) * frame.flickerSpeed * kLayerCloudFlickerTimeScale;
    second[3].x = LayerCloudFlicker(frame.flickerMode, t, frame.flickerAmplitude);

    Matrix transposed;
    transposed.Transpose(m);
    const Vector rowU = LayerCloudScaledRow(transposed[0], scaleU);
    const Vector rowV = LayerCloudScaledRow(transposed[2], scaleV);
    first[0] = rowU;
    first[0].w = LayerCloudFrac(kU * rowU.x + drift.previousU + rowU.w);
    first[1] = rowV;
    first[1].w = LayerCloudFrac(kV * rowV.y + drift.previousV + rowV.w);
    first[2] = rowU;
    first[2].w = LayerCloudFrac(kU * rowU.x + drift.currentU + rowU.w);
    first[3] = rowV;
    first[3].w = LayerCloudFrac(kV * rowV.y + drift.currentV + rowV.w);
}
