/*
 * Builds view and projection matrices for a camera that orbits a target, from yaw, pitch, target
 * position and view distance. Those four values are the state that the moving methods change; the
 * matrices are derived from them on each ComputeMatrices call. Movement in camera axes goes
 * through the inverse rotation, which turns view directions back into world directions.
 */
#include "app/camera/TargetViewCamera.h"

#include <algorithm>
#include <cmath>

namespace
{
const RTTIRegistration<YawPitchCamera> s_yawPitchCameraRegistration;
const RTTIRegistration<TargetViewCamera> s_targetViewCameraRegistration;
} // namespace

void YawPitchCamera::RegisterRTTI(RTTIClassBuilder<YawPitchCamera>& builder)
{
    builder.Add("Yaw", &YawPitchCamera::m_yaw);
    builder.Add("Pitch", &YawPitchCamera::m_pitch);
    builder.Add("UseGlobalZUp", &YawPitchCamera::m_useGlobalZUp);
}

void TargetViewCamera::RegisterRTTI(RTTIClassBuilder<TargetViewCamera>& builder)
{
    builder.Add("Target position", &TargetViewCamera::m_targetPosition);
    builder.Add("View distance", &TargetViewCamera::m_viewDistance);
}

void YawPitchCamera::RotateLocal(float deltaYaw, float deltaPitch)
{
    // fmod keeps the sign: 350 + 20 gives 10, while -350 - 20 gives -10.
    m_yaw = std::fmod(m_yaw + deltaYaw, 360.0f);
    m_pitch = ClampPitch(std::fmod(m_pitch + deltaPitch, 360.0f));
}

void YawPitchCamera::SetYawPitch(float yaw, float pitch)
{
    m_yaw = yaw;
    m_pitch = ClampPitch(pitch);
}

float YawPitchCamera::ClampPitch(float pitch) const
{
    return m_useGlobalZUp ? pitch : std::clamp(pitch, -90.0f, 90.0f);
}

Quaternion YawPitchCamera::Orientation() const
{
    Quaternion pitch;
    pitch.LoadXRotation(-m_pitch);
    Quaternion yaw;
    if (m_useGlobalZUp)
        yaw.LoadZRotation(-m_yaw);
    else
        yaw.LoadYRotation(-m_yaw);
    Quaternion q;
    q.Mul(pitch, yaw);
    return q;
}

TargetViewCamera::TargetViewCamera()
{
    // These are the inherited values; the projection in ComputeMatrices reads m_ownFov, m_ownNear
    // and m_ownFar instead.
    m_position = Vector(0.0f, 0.0f, 0.0f, 1.0f);
    m_fov = 50.0f;
    m_zNear = 10.0f;
    m_zFar = 1000.0f;
}

void TargetViewCamera::ComputeMatrices(Matrix& view, Matrix& projection)
{
    Matrix toTarget;
    toTarget.LoadTranslation(-m_targetPosition.x, -m_targetPosition.y, -m_targetPosition.z);
    Matrix rotation;
    rotation.LoadQuaternion(Orientation(), Vector(0.0f, 0.0f, 0.0f, 1.0f));
    Matrix back;
    back.LoadTranslation(0.0f, 0.0f, m_viewDistance);
    Matrix turned;
    // The right operand acts first: the target moves to the origin, the world turns about it, then
    // the last step pushes it m_viewDistance along +z, in front of the eye.
    turned.Mul(rotation, toTarget);
    view.Mul(back, turned);
    projection = PerspectiveFov(m_ownFov, GetAspect(), m_ownNear, m_ownFar);
}

Matrix TargetViewCamera::InverseRotation() const
{
    Matrix rotation;
    rotation.LoadQuaternion(Orientation(), Vector(0.0f, 0.0f, 0.0f, 1.0f));
    rotation.Inverse();
    return rotation;
}

void TargetViewCamera::AlterViewDistance(float delta)
{
    m_viewDistance = std::max(0.0f, m_viewDistance + delta);
}

void TargetViewCamera::MoveLocal(const Vector& v)
{
    const Matrix inverse = InverseRotation();
    Vector moved = v;
    moved.Transform(inverse);
    m_targetPosition += moved;
    Vector forward(0.0f, 0.0f, 1.0f, 0.0f);
    forward.Transform(inverse);
    m_position = m_targetPosition - forward * m_viewDistance;
}

void TargetViewCamera::RotateAroundEye(float deltaYaw, float deltaPitch)
{
    Vector before(0.0f, 0.0f, 1.0f, 0.0f);
    before.Transform(InverseRotation());
    RotateLocal(deltaYaw, deltaPitch);
    Vector after(0.0f, 0.0f, 1.0f, 0.0f);
    after.Transform(InverseRotation());
    // The eye is the target minus forward times distance, so stepping back along the old forward
    // and out along the new one keeps it fixed. At distance 10, a turn from +z to +x moves the
    // target by (10, 0, -10).
    m_targetPosition = m_targetPosition - before * m_viewDistance + after * m_viewDistance;
}

float TargetViewCamera::Focus(const Vector& boxMin, const Vector& boxMax, const Matrix& m)
{
    Vector centre = (boxMin + boxMax) * 0.5f;
    centre.Transform(m);
    m_targetPosition = centre;
    Vector corner = boxMax;
    corner.Transform(m);
    // Measured after the transform, so a scale in m counts towards the radius.
    const float radius = (m_targetPosition - corner).Length3();
    const float halfFov = m_ownFov * 0.5f * 0.017453292f;
    // With 60 degrees the half angle is 30, so a radius of 1 gives a distance of about 1.73.
    m_viewDistance = radius / std::tan(halfFov);
    return radius;
}
