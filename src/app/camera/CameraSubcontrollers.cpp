/*
 * Moves a camera position either by free velocity or by a drive toward a target. The GoTo calls
 * only record a target and a drive state; the position then changes in Update, through Step or
 * ExponentialStep, during a frame's first update step. The constant-speed drive and free movement
 * share m_velocity, so one hands over to the other without a jump, and braking brings the rest of
 * the motion to a stop. The exponential and timed drives write the position directly and zero the
 * velocity when they start.
 */
#include "app/camera/CameraSubcontrollers.h"

#include <algorithm>
#include <cmath>

namespace
{
const RTTIRegistration<VCBaseCameraSubcontroller> s_baseSubcontrollerRegistration;
const RTTIRegistration<VCRTSCameraSubcontroller> s_rtsSubcontrollerRegistration;
const RTTIRegistration<VCRTSTargetCameraSubcontroller> s_rtsTargetSubcontrollerRegistration;

// The exponential drive keeps this share of the remaining way per second of
// lerp speed.
constexpr float kExponentialBase = 0.98f;

float Length(const Vector& v)
{
    return v.Length3();
}
} // namespace

void VCBaseCameraSubcontroller::SetRotation(float xDegrees, float zDegrees, float yDegrees)
{
    Quaternion rotation;
    rotation.LoadYRotation(yDegrees);
    Quaternion x;
    x.LoadXRotation(xDegrees);
    rotation.Mul(x);
    Quaternion z;
    z.LoadZRotation(zDegrees);
    rotation.Mul(z);
    m_rotation = rotation;
}

void VCRTSCameraSubcontroller::SetPosition(const Vector& position)
{
    m_position = position;
    m_driveState = kDriveNone;
    m_velocity = Vector(0.0f, 0.0f, 0.0f, 0.0f);
}

void VCRTSCameraSubcontroller::SetMaxVelocity(float v)
{
    m_maxVelocity = v;
    // Taking the larger value avoids a sudden slowdown: at speed 8 with a new maximum of 5 the cap
    // starts at 8, and the constant-speed drive then lowers it to 5 at the braking rate.
    m_speedCap = std::max(Length(m_velocity), v);
}

void VCRTSCameraSubcontroller::SetVelocity(const Vector& v)
{
    m_driveState = kDriveNone;
    m_velocity = v;
}

void VCRTSCameraSubcontroller::LimitToSpeedCap()
{
    // The floor keeps the division defined for a camera at rest. With a cap of 5 and speed 8 the
    // factor is 0.625; below the cap it is 1.
    const float w = std::max(Length(m_velocity), 0.001f);
    m_velocity *= std::min(m_speedCap, w) / w;
}

void VCRTSCameraSubcontroller::ApplyAcceleration(const Vector& a, const Vector* boxMin, const Vector* boxMax)
{
    m_driveState = kDriveNone;
    Vector acceleration = a;
    if (boxMin && boxMax)
    {
        const float speed = Length(m_velocity);
        // Under constant braking the camera still travels speed squared over twice the braking, so
        // speed 10 with braking 10 stops 5 units ahead.
        const Vector stop =
            speed > 0.0001f ? m_position + m_velocity * (speed / (2.0f * m_braking)) : m_position;
        for (int axis = 0; axis < 3; ++axis)
        {
            if ((stop[axis] < (*boxMin)[axis] && acceleration[axis] <= 0.0f) ||
                (stop[axis] > (*boxMax)[axis] && acceleration[axis] >= 0.0f))
                acceleration[axis] = 0.0f;
        }
    }
    float dt = m_context ? m_context->GetSmoothGameStepSeconds() : 0.0f;
    if (m_correctForTimeMultiplier && m_context && m_context->GetTimeMultiplier() != 0.0f)
        dt /= m_context->GetTimeMultiplier();
    m_velocity += acceleration * dt;
    LimitToSpeedCap();
}

void VCRTSCameraSubcontroller::GoToPosition(const Vector& target, float distance, const Vector* direction)
{
    if (m_driveState != kDriveConstantSpeed)
    {
        if (Length(m_position - target) < distance)
        {
            m_driveState = kDriveNone;
            return;
        }
        if (direction && Vector::Dot3(target - m_position, *direction) <= 0.0f)
        {
            m_driveState = kDriveNone;
            return;
        }
        m_driveState = kDriveConstantSpeed;
    }
    else if (direction && Vector::Dot3(target - m_driveTarget, *direction) <= 0.0f)
    {
        // A running drive is compared with its present target, not with the camera, so calls with
        // the same direction can only push the target further along it.
        return;
    }
    m_driveTarget = target;
}

void VCRTSCameraSubcontroller::GoToPositionLerp(const Vector& target, float speed)
{
    m_driveState = kDriveExponential;
    m_driveTarget = target;
    m_lerpSpeed = speed;
    m_velocity = Vector(0.0f, 0.0f, 0.0f, 0.0f);
}

void VCRTSCameraSubcontroller::GoToPositionTimeLerp(const Vector& target, float time, i32 kind)
{
    m_driveState = kDriveTimed;
    m_driveTarget = target;
    m_lerpSpeed = 0.0f;
    m_velocity = Vector(0.0f, 0.0f, 0.0f, 0.0f);
    // Clearing the record also clears active, so a call with zero time replaces a timed drive that
    // is still running.
    m_timed = TimedDrive();
    m_timed.from = m_timed.to = m_timed.output = m_position;
    if (time > 0.0f)
    {
        m_timed.from = m_position;
        m_timed.to = target;
        m_timed.start = m_context ? m_context->GetClockTime(0) : Time::ZERO;
        m_timed.duration = time;
        m_timed.kind = kind;
        m_timed.progress = 0.0f;
        m_timed.active = true;
    }
    else
    {
        // The next update lands on the target and ends the drive.
        m_timed.output = target;
    }
}

const Vector& VCRTSCameraSubcontroller::TimedDriveValue()
{
    if (!m_timed.active)
        return m_timed.output;
    const float elapsed = m_context ? ElapsedSeconds(*m_context, 0, m_timed.start) : 0.0f;
    const float e = std::max(elapsed, 0.0f) / m_timed.duration;
    if (e > 1.0f)
    {
        m_timed.active = false;
        m_timed.output = m_timed.to;
        m_timed.progress = 1.0f;
        return m_timed.output;
    }
    // For a drive from 0 to 10 over 2 seconds with kind 3, 0.5 seconds give e = 0.25, g = 0.146
    // and a value of 1.46. Kinds outside 1 to 3 stay linear here, including 4.
    const float g = m_timed.kind >= 1 && m_timed.kind <= 3 ? ShapeBlendFraction(e, m_timed.kind) : e;
    m_timed.output = m_timed.from * (1.0f - g) + m_timed.to * g;
    m_timed.progress = g;
    return m_timed.output;
}

void VCRTSCameraSubcontroller::ExponentialStep(float dt)
{
    const float k = std::pow(kExponentialBase, dt * m_lerpSpeed);
    m_position = m_position * k + m_driveTarget * (1.0f - k);
}

void VCRTSCameraSubcontroller::Step()
{
    // Needs a context; Update checks for one before calling.
    const float dt = m_context->GetSystemStepSeconds();
    switch (m_driveState)
    {
    case kDriveConstantSpeed:
    {
        if (m_maxVelocity > m_speedCap)
            m_speedCap = std::min(m_speedCap + m_acceleration * dt, m_maxVelocity);
        else
            m_speedCap = std::max(m_speedCap - m_braking * dt, m_maxVelocity);
        const Vector d = (m_driveTarget - m_position).XYZ0();
        const float speed = Length(m_velocity);
        if (speed > 0.001f)
        {
            const Vector stop = m_position + m_velocity * (speed / (2.0f * m_braking));
            // Once braking alone would carry the camera to the target or past it, the drive ends
            // and free movement does the slowing down.
            if (Vector::Dot3(stop - m_driveTarget, d) >= 0.0f)
                m_driveState = kDriveNone;
        }
        const float w = std::max(speed, 0.001f);
        // Braking also acts while driving, so on a straight run a step gains only the difference
        // between acceleration and braking, until the cap applies.
        m_velocity *= std::max(w - m_braking * dt, 0.0f) / w;
        const float distance = Length(d);
        if (m_driveState == kDriveConstantSpeed)
        {
            if (distance > 1.0f)
            {
                m_velocity += d * (m_acceleration * dt / distance);
                LimitToSpeedCap();
            }
            else
            {
                m_driveState = kDriveNone;
            }
        }
        m_position += m_velocity * dt;
        break;
    }
    case kDriveExponential:
        ExponentialStep(dt);
        break;
    case kDriveTimed:
        m_position = TimedDriveValue();
        // Must follow TimedDriveValue, which clears active when the time has run out.
        if (!m_timed.active)
            m_driveState = kDriveNone;
        break;
    default:
    {
        const float w = std::max(Length(m_velocity), 0.001f);
        // Raising the damping to dt makes the decay independent of the frame length. The clamp at
        // zero keeps braking from reversing the motion: speed 4, braking 10 and dt 0.1 give 3 at
        // damping 1.
        m_velocity *= std::pow(m_damping, dt) * std::max(w - m_braking * dt, 0.0f) / w;
        m_position += m_velocity * dt;
        break;
    }
    }
}

void VCRTSCameraSubcontroller::Update()
{
    if (m_context && m_context->GetSubStepIndex() == 0)
        Step();
    m_position.w = 1.0f;
}

void VCRTSTargetCameraSubcontroller::GoToPositionLerp(const Vector& target, float speed)
{
    VCRTSCameraSubcontroller::GoToPositionLerp(target, speed);
    // Must come after the base call, which sets kDriveExponential. Step has no case for this state
    // and would treat it as free movement.
    m_driveState = kDriveTargetExponential;
}

void VCRTSTargetCameraSubcontroller::Update()
{
    if (m_driveState != kDriveTargetExponential)
    {
        VCRTSCameraSubcontroller::Update();
        return;
    }
    if (m_context && m_context->GetSubStepIndex() == 0)
        ExponentialStep(m_context->GetSystemStepSeconds());
    m_position.w = 1.0f;
}
