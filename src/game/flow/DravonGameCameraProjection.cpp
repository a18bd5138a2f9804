#include "app/camera/GameCameraController.h"
#include "app/game/Game.h"
#include "game/flow/DravonGameCamera.h"

#include <cmath>

namespace
{
// A ray whose unit direction climbs or falls less than this is taken as
// parallel to the plane: the rounding of a level view leaves about 1e-7,
// which would put the point millions of units away.
constexpr float kScreenToWorldParallel = 1e-6f;
} // namespace

Vector DravonGameCamera::ScreenToWorld(const Vector& screen, float planeY)
{
    const GameCameraController* controller = GetGame().GetCameraController();
    if (controller == nullptr)
        return Vector(0.0f, 0.0f, 0.0f, 1.0f);
    // The eye comes from the same matrix update as the projection: the
    // controller's output moves on every update while the matrices follow
    // only at the next render, and a ray from the new eye through the old
    // near plane (10 m ahead) would miss the pixel by most of the move.
    const Vector eye = controller->GetCameraInvViewMatrix()[3];
    // Normalised device coordinates, y up as the screen's 0..1 runs.
    Vector nearPoint(2.0f * screen.x - 1.0f, 2.0f * screen.y - 1.0f, 0.0f, 1.0f);
    nearPoint.Transform(controller->GetCameraInvViewProjectionMatrix());
    if (nearPoint.w != 0.0f)
    {
        nearPoint.x /= nearPoint.w;
        nearPoint.y /= nearPoint.w;
        nearPoint.z /= nearPoint.w;
    }
    Vector direction = (nearPoint - eye).XYZ0();
    const float length = direction.Length3();
    // A ray parallel to the plane (or none at all) meets it nowhere: the
    // camera's own position is the nearest honest answer.
    if (!(length > 0.0f))
        return Vector(eye.x, eye.y, eye.z, 1.0f);
    direction *= 1.0f / length;
    if (std::fabs(direction.y) < kScreenToWorldParallel)
        return Vector(eye.x, eye.y, eye.z, 1.0f);
    const float distance = std::fabs((eye.y - planeY) / direction.y);
    const Vector hit = eye + direction * distance;
    return Vector(hit.x, hit.y, hit.z, 1.0f);
}
