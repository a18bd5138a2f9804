/*
 * Moves the view across the ground: timed moves, following an entity, dragging and edge scrolling.
 * Everything goes through the subcontroller, and nothing moves while GetSubcontroller answers
 * null. MoveTo raises the moving flag, which locks out drags and pans until Update sees the timed
 * drive end. Following is clamped to the scene box by computing the view's extent, whereas drags
 * and pans test whether the box's edge is already visible.
 */
#include "app/camera/GameCameraController.h"
#include "game/config/DravonMainParams.h"
#include "game/flow/DravonGameCamera.h"
#include "game/flow/DravonGameCameraScene.h"
#include "scene/entities/Entity.h"

#include <algorithm>

namespace
{
// A drag longer than this is a jump of the pointer, not a drag.
constexpr float kGameCameraLongestDrag = 10.0f;
constexpr float kGameCameraDragSpeed = 1000.0f;
constexpr i32 kGameCameraFollowInterpolation = 1;
} // namespace

void DravonGameCamera::MoveTo(const Vector& position, float duration, i32 kind)
{
    VCRTSCameraSubcontroller* subcontroller = GetSubcontroller();
    if (subcontroller == nullptr)
        return;
    // Only x and z come from the caller; keeping the present height leaves the scale of the view
    // unchanged.
    const Vector destination(position.x, subcontroller->GetPosition().y, position.z, 1.0f);
    if (duration > 0.0f)
    {
        subcontroller->GoToPositionTimeLerp(destination, duration, kind);
        m_moving = true;
    }
    else
    {
        // Placing the view at once also ends a timed move's lock, as there is no drive left to
        // wait for.
        subcontroller->SetPosition(destination);
        m_moving = false;
    }
}

// Unlike MoveTo, this takes the height from the caller as well and leaves the moving flag alone.
void DravonGameCamera::SetPosition(const Vector& position)
{
    if (VCRTSCameraSubcontroller* subcontroller = GetSubcontroller())
        subcontroller->SetPosition(position);
}

Vector DravonGameCamera::GetPosition() const
{
    const VCRTSCameraSubcontroller* subcontroller = GetSubcontroller();
    return subcontroller != nullptr ? subcontroller->GetPosition() : Vector(0.0f, 0.0f, 0.0f, 1.0f);
}

// `force` overrides both the unlocked gamepad camera and the block. The moving flag is not raised,
// so following does not lock out drags or pans.
void DravonGameCamera::FollowEntity(const Entity* entity, const Vector& look, float duration, bool force)
{
    if (!force && (m_gamepadCameraUnlocked || m_blocked))
        return;
    VCRTSCameraSubcontroller* subcontroller = GetSubcontroller();
    const BoundingBox4* box = GetGameCameraSceneBox();
    // Used during a run only; without an entity or a scene there is nothing
    // to follow or to keep inside.
    if (entity == nullptr || subcontroller == nullptr || box == nullptr)
        return;
    const DravonMainParams& params = GetDravonMainParams();
    Vector ground = entity->GetGlobalPosition();
    // The entity's own height is dropped, so that the camera does not rise and sink with it.
    ground.y = 0.0f;
    const Vector lookAt(look.x, look.y, look.z + m_verticalFocusOffset, look.w);
    Vector target = ground + params.m_gamepadCameraOffset + lookAt * params.m_gamepadCameraLookRange;

    // The ground points under two opposite screen corners give the view's size, and half of it is
    // the distance the centre must keep from each edge of the box. The size follows the
    // controller's last matrix update.
    const Vector corner = ScreenToWorld(Vector(1.0f, 1.0f, 0.0f, 0.0f), 0.0f);
    const Vector origin = ScreenToWorld(Vector(0.0f, 0.0f, 0.0f, 0.0f), 0.0f);
    const float halfWidth = (corner.x - origin.x) / 2.0f;
    const float halfDepth = (corner.z - origin.z) / 2.0f;
    // Where the view is wider than the scene the lower bound wins.
    target.x = std::max(std::min(target.x, box->max.x - halfWidth), box->min.x + halfWidth);
    // With a half depth of 8 and a box from 0 to 40, a target of 38 is held at 32. In a box from 0
    // to 10 the upper limit is 2 and the lower 8, so the result is 8.
    target.z = std::max(std::min(target.z, box->max.z - halfDepth), box->min.z + halfDepth);
    subcontroller->GoToPositionTimeLerp(target, duration, kGameCameraFollowInterpolation);
}

void DravonGameCamera::Drag(const Vector& displacement)
{
    // While the edge push is on, a drag would work against the velocity CanApplyFieldOfView has
    // set.
    if (m_moving || m_blocked || m_edgePush)
        return;
    if (displacement.XYZ0().Length3() > kGameCameraLongestDrag)
        return;
    VCRTSCameraSubcontroller* subcontroller = GetSubcontroller();
    const BoundingBox4* box = GetGameCameraSceneBox();
    if (subcontroller == nullptr || box == nullptr)
        return;
    const Vector& d = displacement;
    const Vector to = subcontroller->GetPosition() + d;
    Vector correction(0.0f, 0.0f, 0.0f, 0.0f);
    // An axis is cancelled only when the drag heads towards an edge already in view, so dragging
    // away from it still works. For a drag of 2 in x and 3 in z with the maximum z edge visible,
    // the correction is -3 in z and the view slides by 2 in x.
    if ((d.z > 0.0f && IsGameCameraPointVisible(Vector(to.x, 0.0f, box->max.z, 1.0f))) ||
        (d.z < 0.0f && IsGameCameraPointVisible(Vector(to.x, 0.0f, box->min.z, 1.0f))))
        correction.z = -d.z;
    if ((d.x > 0.0f && IsGameCameraPointVisible(Vector(box->max.x, 0.0f, to.z, 1.0f))) ||
        (d.x < 0.0f && IsGameCameraPointVisible(Vector(box->min.x, 0.0f, to.z, 1.0f))))
        correction.x = -d.x;
    subcontroller->GoToPositionLerp(to + correction, kGameCameraDragSpeed);
}

// Shared by the four directions. A visible edge means that no new velocity is given; one already
// set is not cleared here.
void DravonGameCamera::Pan(bool edgeInView, const Vector& velocity)
{
    if (m_moving || m_blocked || edgeInView)
        return;
    if (VCRTSCameraSubcontroller* subcontroller = GetSubcontroller())
        subcontroller->SetVelocity(velocity);
}

void DravonGameCamera::PanUp()
{
    const BoundingBox4* box = GetGameCameraSceneBox();
    const Vector at = GetPosition();
    // The null test must come first, as the point is built from the box. Without a scene box no
    // edge counts as visible and the pan goes ahead.
    Pan(box != nullptr && IsGameCameraPointVisible(Vector(at.x, 0.0f, box->max.z, 1.0f)),
        Vector(0.0f, 0.0f, GetDravonMainParams().m_verticalCameraMoveSpeed, 1.0f));
}

void DravonGameCamera::PanDown()
{
    const BoundingBox4* box = GetGameCameraSceneBox();
    const Vector at = GetPosition();
    Pan(box != nullptr && IsGameCameraPointVisible(Vector(at.x, 0.0f, box->min.z, 1.0f)),
        Vector(0.0f, 0.0f, -GetDravonMainParams().m_verticalCameraMoveSpeed, 1.0f));
}

void DravonGameCamera::PanLeft()
{
    const BoundingBox4* box = GetGameCameraSceneBox();
    const Vector at = GetPosition();
    // Left is towards smaller x, so the minimum edge is tested, at the camera's own z.
    Pan(box != nullptr && IsGameCameraPointVisible(Vector(box->min.x, 0.0f, at.z, 1.0f)),
        Vector(-GetDravonMainParams().m_horizontalCameraMoveSpeed, 0.0f, 0.0f, 1.0f));
}

void DravonGameCamera::PanRight()
{
    const BoundingBox4* box = GetGameCameraSceneBox();
    const Vector at = GetPosition();
    Pan(box != nullptr && IsGameCameraPointVisible(Vector(box->max.x, 0.0f, at.z, 1.0f)),
        Vector(GetDravonMainParams().m_horizontalCameraMoveSpeed, 0.0f, 0.0f, 1.0f));
}
