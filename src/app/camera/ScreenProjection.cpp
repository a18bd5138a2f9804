/*
 * Carries 0..1 screen points into the world and back through clip space, using the camera's
 * inverse matrices one way and its view and projection matrices the other. The plane hit builds on
 * the ray.
 */
#include "app/camera/ScreenProjection.h"

#include "app/camera/BaseCamera.h"

void ScreenPointToWorldRay(const BaseCamera* camera, const Vector& point, Vector& origin, Vector& direction)
{
    if (!camera)
    {
        origin = Vector(0.0f, 0.0f, 0.0f, 1.0f);
        direction = Vector(0.0f, 0.0f, 1.0f, 0.0f);
        return;
    }
    origin = Vector(0.0f, 0.0f, 0.0f, 1.0f);
    origin.Transform(camera->GetInvViewMatrix());
    // Screen (0.25, 0.25) becomes (-0.5, 0.5): y changes sign because screen y runs down, and
    // depth 0 puts the target on the near plane.
    Vector target(2.0f * point.x - 1.0f, 1.0f - 2.0f * point.y, 0.0f, 1.0f);
    target.TransformHomogen(camera->GetInvViewProjectionMatrix());
    direction = Vector::Normalized3(target - origin);
}

bool ScreenPointOnWorldPlane(const BaseCamera* camera, const Vector& point, const Vector& plane, Vector& out)
{
    Vector origin;
    Vector direction;
    ScreenPointToWorldRay(camera, point, origin, direction);
    float distance = 0.0f;
    return out.ProjectForwardOntoPlane(plane, origin, direction, distance);
}

void WorldPositionToScreenPoint(const BaseCamera* camera, const Vector& position, Vector& out)
{
    if (!camera)
    {
        out = Vector(0.0f, 0.0f, 0.0f, 1.0f);
        return;
    }
    Vector v = position;
    v.Transform(camera->GetViewMatrix());
    v.TransformHomogen(camera->GetProjectionMatrix());
    out = Vector(0.5f * v.x + 0.5f, 0.5f - 0.5f * v.y, 0.0f, 1.0f);
}
