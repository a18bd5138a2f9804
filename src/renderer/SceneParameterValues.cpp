#include "renderer/SceneParameterValues.h"

namespace
{
// 1 / scale; a zero scale (a set never given one, such as the default layer
// projection) collapses the projection rather than filling it with
// infinities.
float InverseScale(float scale)
{
    return scale != 0.0f ? 1.0f / scale : 0.0f;
}

// The direction a yaw and pitch give: +Z turned about X by the pitch, then
// about Y by the yaw.
Vector DirectionOf(float yaw, float pitch)
{
    Matrix aroundX;
    aroundX.LoadXRotation(pitch);
    Matrix aroundY;
    aroundY.LoadYRotation(yaw);
    Vector direction;
    Vector::TransformPlane(direction, aroundX, Vector(0.0f, 0.0f, 1.0f, 0.0f));
    Vector::Transform(direction, aroundY, direction);
    return direction;
}

// Appends `next` to the transform in `m`: `m` acts first.
void Then(Matrix& m, const Matrix& next)
{
    m.Mul(next, m);
}
} // namespace

void SceneSunParameters::UpdateDirections()
{
    SunDirection = DirectionOf(LightYaw, LightPitch);
    SpecularDirection = DirectionOf(SpecularYaw, SpecularPitch);
}

void CloudProjection::UpdateMatrix()
{
    Matrix step;
    Projection.LoadYRotation(-Yaw);
    step.LoadXRotation(-Pitch);
    Then(Projection, step);
    step.LoadZRotation(Rotation);
    Then(Projection, step);
    step.LoadScale(InverseScale(Scale));
    Then(Projection, step);
}

void CloudProjection::UpdateLayerMatrix()
{
    Matrix step;
    Projection.LoadZRotation(Rotation);
    step.LoadScale(InverseScale(Scale));
    Then(Projection, step);
}
