/*
 * Turns the current subcontroller's values into the final camera state. Update lets that
 * subcontroller move, copies its values into m_output or blends them with a stored earlier output,
 * lays the shake rotation on top and then hands the result to the camera. Blend and shake each
 * keep their own start time, duration and flags, and a duration not above zero means that the
 * effect is idle. The flags also choose the clock, so the start and the elapsed time have to be
 * read with the same flags.
 */
#include "app/camera/GameCameraController.h"

#include "renderer/VornexRenderer.h"

#include <cmath>

namespace
{
constexpr float kPi = 3.14159265f;
constexpr float kBlendMinimum = 0.001f;

Vector Lerp(const Vector& a, const Vector& b, float h)
{
    return a * (1.0f - h) + b * h;
}

float Lerp(float a, float b, float h)
{
    return a * (1.0f - h) + b * h;
}
} // namespace

// Maps 0 to 0 and 1 to 1 for the listed kinds, without clamping the input. At f = 0.25 the half
// sine gives 0.383 (fast start), the inverse half sine 0.076 (slow start), the sine 0.146 and kind
// 4 about 0.01.
float ShapeBlendFraction(float f, i32 kind)
{
    switch (kind)
    {
    case GCCF_HALFSINE:
        return std::sin(f * kPi * 0.5f);
    case GCCF_INVHALFSINE:
        return 1.0f - std::sin((1.0f - f) * kPi * 0.5f);
    case GCCF_SINE:
        return (std::sin((f - 0.5f) * kPi) + 1.0f) * 0.5f;
    case 4:
        return (std::sin((f * f - 0.5f) * kPi) + 1.0f) * 0.5f;
    default:
        return f;
    }
}

GameCameraController::GameCameraController(GameCameraContext* context, u32 screenWidth, u32 screenHeight)
    : m_context(context)
{
    m_camera.SetViewport(0, 0, screenWidth, screenHeight, 0.0f, 1.0f);
    m_camera.SetBackgroundColor(Vector(70.0f / 255.0f, 70.0f / 255.0f, 70.0f / 255.0f, 1.0f));
    m_camera.SetSoundListenerAltitude(m_listenerAltitude);
    const Time now = m_context ? m_context->GetClockTime(0) : Time::ZERO;
    m_shakeStart = now;
    m_blendStart = now;
}

GameCameraController::~GameCameraController()
{
    for (VCBaseCameraSubcontroller* subcontroller : m_subcontrollers)
        subcontroller->DestroyFromScript();
    m_subcontrollers.Free();
}

VCBaseCameraSubcontroller* GameCameraController::AddNewSubcontroller(i32 kind)
{
    VCBaseCameraSubcontroller* subcontroller = nullptr;
    switch (kind)
    {
    case CAMERASUBCONTROLLER_BASE:
        subcontroller = new VCBaseCameraSubcontroller(m_context);
        break;
    case CAMERASUBCONTROLLER_RTS:
        subcontroller = new VCRTSCameraSubcontroller(m_context);
        break;
    case CAMERASUBCONTROLLER_RTSTARGET:
        subcontroller = new VCRTSTargetCameraSubcontroller(m_context);
        break;
    default:
        return nullptr;
    }
    // A negative result means the list did not take the object, so it is destroyed here rather
    // than left without an owner.
    if (subcontroller && m_subcontrollers.Add(subcontroller) < 0)
    {
        subcontroller->DestroyFromScript();
        return nullptr;
    }
    return subcontroller;
}

bool GameCameraController::DeleteSubcontroller(VCBaseCameraSubcontroller* subcontroller)
{
    // The current subcontroller is refused because Update goes on using m_current. One that is
    // being blended away from may go, since the blend works from copied values.
    if (!subcontroller || subcontroller == m_current)
        return false;
    const i32 index = m_subcontrollers.Find(subcontroller);
    if (index < 0)
        return false;
    m_subcontrollers.RemoveAt(index);
    subcontroller->DestroyFromScript();
    return true;
}

void GameCameraController::CopyFrom(const VCBaseCameraSubcontroller& subcontroller)
{
    // The blend in Update adds the global offset in the same way; the two must agree or the camera
    // would jump when a blend ends.
    m_output.position = subcontroller.GetPosition() + subcontroller.GetGlobalOffset();
    m_output.rotation = subcontroller.GetRotation();
    m_output.fov = subcontroller.GetFOV();
    m_output.projectionOffset = subcontroller.GetProjectionOffset();
    m_output.shakeFactor = subcontroller.GetShakeFactor();
}

bool GameCameraController::SetCurrentSubcontroller(VCBaseCameraSubcontroller* subcontroller, float time,
                                                   i32 flags)
{
    // Asking again for the current subcontroller does not restart a running blend. With a time
    // below the minimum the call goes on and cuts the blend short.
    if (subcontroller == m_current && time >= kBlendMinimum)
        return true;
    if (m_subcontrollers.IsEmpty() || !subcontroller || m_subcontrollers.Find(subcontroller) < 0)
        return true;
    if (time >= kBlendMinimum && m_current)
    {
        // The source is the last output, not the old subcontroller's values, so a switch in the
        // middle of a blend continues from where the camera is.
        m_blendSource = m_output;
        m_blendFlags = flags;
        m_blendDuration = time;
        m_blendStart = m_context ? m_context->GetClockTime(flags) : Time::ZERO;
    }
    else
    {
        m_blendDuration = -1.0f;
        // Refreshes the output at once; the camera itself receives it in the next Update.
        CopyFrom(*subcontroller);
    }
    m_current = subcontroller;
    return true;
}

void GameCameraController::Update()
{
    if (m_current)
    {
        // Runs before the values are read, so a blend heads for the subcontroller's newest
        // position even while that keeps moving.
        m_current->Update();
        if (m_blendDuration <= 0.0f)
        {
            CopyFrom(*m_current);
        }
        else
        {
            const float t = m_context ? ElapsedSeconds(*m_context, m_blendFlags, m_blendStart) : 0.0f;
            if (m_blendDuration <= t)
            {
                m_blendDuration = -1.0f;
                CopyFrom(*m_current);
            }
            else
            {
                // The low three bits hold the kind and the higher ones the clock: flags 19 mean
                // the sine on the smooth gameplay clock, as 19 & 7 is 3 and 19 & 48 is 16.
                const float h = ShapeBlendFraction(t / m_blendDuration, m_blendFlags & 7);
                Vector target = m_current->GetPosition() + m_current->GetGlobalOffset();
                m_output.position = Lerp(m_blendSource.position, target, h);
                m_output.position.w = 1.0f;
                m_output.rotation.Slerp(m_blendSource.rotation, m_current->GetRotation(), h);
                m_output.fov = Lerp(m_blendSource.fov, m_current->GetFOV(), h);
                m_output.projectionOffset =
                    Lerp(m_blendSource.projectionOffset, m_current->GetProjectionOffset(), h);
                m_output.shakeFactor = Lerp(m_blendSource.shakeFactor, m_current->GetShakeFactor(), h);
            }
        }
    }
    // Has to follow the copy or blend above, which replaces the rotation and thereby removes the
    // previous update's shake.
    UpdateShake();

    m_camera.SetRotation(m_output.rotation);
    m_camera.SetPosition(m_output.position);
    m_camera.SetFOV(m_output.fov);
    Matrix offset;
    offset.LoadTranslation(m_output.projectionOffset.x, m_output.projectionOffset.y,
                           m_output.projectionOffset.z);
    m_camera.SetProjectionOffset(offset);
}

void GameCameraController::UpdateShake()
{
    if (m_shakeDuration <= 0.0f || !m_context)
        return;
    const float t = ElapsedSeconds(*m_context, m_shakeFlags, m_shakeStart);
    if (m_shakeDuration < t)
    {
        ResetCameraShakeEffect();
        return;
    }
    // The envelope rises from 0 to 1 at half time and falls back to 0. For a shake of 2 seconds it
    // is 0.707 at 0.5 seconds and 1 at 1 second.
    const float envelope = (m_shakeFlags & kShakeNoEnvelope) ? 1.0f : std::sin(kPi * t / m_shakeDuration);
    const float sx = std::sin(2.0f * kPi * m_shakeFrequencyX * t);
    const float sy = std::sin(2.0f * kPi * m_shakeFrequencyY * t);
    m_shakeOutputX = sx * envelope * m_shakeAmplitudeX;
    m_shakeOutputY = sy * envelope * m_shakeAmplitudeY;
    // Both waves are added, so the magnitude can reach twice m_shakeStrength.
    m_shakeOutputStrength = (sy * envelope + sx * envelope) * m_shakeStrength;
    if (!m_context->IsGameplayPaused())
    {
        m_context->SetGamepadVibration(std::fabs(m_shakeOutputX), std::fabs(m_shakeOutputY));
        m_shakeVibrationStopped = false;
    }
    else if (!m_shakeVibrationStopped)
    {
        // While gameplay is paused the motors are switched off once, and the flag keeps later
        // updates from repeating the call.
        m_context->SetGamepadVibration(0.0f, 0.0f);
        m_shakeVibrationStopped = true;
    }
    Quaternion yaw;
    // The shake factor scales the rotation but not the vibration sent above, so a factor of 0
    // holds the view still while the pads still shake.
    yaw.LoadYRotation(m_shakeOutputY * m_output.shakeFactor);
    Quaternion pitch;
    pitch.LoadXRotation(m_shakeOutputX * m_output.shakeFactor);
    m_output.rotation.Mul(yaw);
    m_output.rotation.Mul(pitch);
}

void GameCameraController::PostZoomScale() const
{
    GetVornexRenderer().SetCameraValue(m_output.shakeFactor * m_shakeOutputStrength);
}

bool GameCameraController::IsPointInsideFrustum(const Vector& point) const
{
    Matrix viewProjection;
    viewProjection.Mul(m_camera.GetProjectionMatrix(), m_camera.GetViewMatrix());
    Matrix m;
    // Multiplying a clip-space plane by the transposed matrix brings it into the space of the
    // point, so the point itself need not be projected. The six planes stand for 0 <= z <= w, -w
    // <= x <= w and -w <= y <= w; a point exactly on a plane counts as inside.
    m.Transpose(viewProjection);
    static const Vector kPlanes[6] = {Vector(0.0f, 0.0f, 1.0f, 0.0f),  Vector(0.0f, 0.0f, -1.0f, 1.0f),
                                      Vector(-1.0f, 0.0f, 0.0f, 1.0f), Vector(1.0f, 0.0f, 0.0f, 1.0f),
                                      Vector(0.0f, -1.0f, 0.0f, 1.0f), Vector(0.0f, 1.0f, 0.0f, 1.0f)};
    for (const Vector& plane : kPlanes)
    {
        Vector transformed;
        Vector::Transform(transformed, m, plane);
        if (Vector::Dot4(point, transformed) < 0.0f)
            return false;
    }
    return true;
}

bool GameCameraController::StartCameraShakeEffect(float duration, float amplitudeX, float amplitudeY,
                                                  float frequencyX, float frequencyY, float strength,
                                                  i32 flags)
{
    // The negated comparison also rejects a NaN duration.
    if (m_shakeDuration > 0.0f || !(duration > 0.0f))
        return false;
    m_shakeDuration = duration;
    m_shakeAmplitudeX = amplitudeX;
    m_shakeAmplitudeY = amplitudeY;
    m_shakeFrequencyX = frequencyX;
    m_shakeFrequencyY = frequencyY;
    m_shakeStrength = strength;
    m_shakeFlags = flags;
    m_shakeOutputX = m_shakeOutputY = m_shakeOutputStrength = 0.0f;
    m_shakeStart = m_context ? m_context->GetClockTime(flags) : Time::ZERO;
    return true;
}

void GameCameraController::ResetCameraShakeEffect()
{
    // Zero marks the shake as idle, which lets StartCameraShakeEffect accept a new one.
    m_shakeDuration = 0.0f;
    m_shakeOutputX = m_shakeOutputY = m_shakeOutputStrength = 0.0f;
    if (m_context)
        m_context->SetGamepadVibration(0.0f, 0.0f);
}

void GameCameraController::SetSoundListenerAltitude(float altitude)
{
    m_listenerAltitude = altitude;
    m_camera.SetSoundListenerAltitude(altitude);
}
