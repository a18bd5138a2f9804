/*
 * Builds the view and projection matrices from the camera's placement and derives the sound
 * listener from the inverse view.
 */
#include "app/camera/GameCameraControllerCamera.h"

#include "audio/SoundEngine.h"
#include "ui/UIReferenceSize.h"

#include <cmath>

namespace
{
constexpr float kDegreesToRadians = 0.017453292f;
const RTTIRegistration<GameCameraControllerCamera> s_controllerCameraRegistration;
} // namespace

void GameCameraControllerCamera::RegisterRTTI(RTTIClassBuilder<GameCameraControllerCamera>& builder)
{
    builder.Add("Scale", &GameCameraControllerCamera::m_scale);
}

float GameCameraControllerCamera::EffectiveFov(float fovDegrees, float aspect, float referenceAspect)
{
    if (aspect >= referenceAspect)
        return fovDegrees;
    // Keeps the horizontal extent of the reference aspect on narrower screens: 50 degrees made for
    // 16:9 become about 63.7 at 4:3.
    const float half = std::tan(fovDegrees * 0.5f * kDegreesToRadians);
    return 2.0f * std::atan(half * referenceAspect / aspect) / kDegreesToRadians;
}

void GameCameraControllerCamera::ComputeMatrices(Matrix& view, Matrix& projection)
{
    Matrix translation;
    translation.LoadTranslation(-m_position.x, -m_position.y, -m_position.z);
    Quaternion inverse = m_rotation;
    // The conjugate inverts the rotation only for a unit quaternion.
    inverse.Conjugate();
    Matrix rotation;
    rotation.LoadQuaternion(inverse, Vector(0.0f, 0.0f, 0.0f, 1.0f));
    Matrix scale;
    scale.LoadScale(m_scale);
    Matrix turned;
    turned.Mul(rotation, translation);
    view.Mul(scale, turned);

    const float aspect = GetAspect();
    const float referenceAspect = UIReferenceSize::Width / UIReferenceSize::Height;
    const Matrix perspective =
        PerspectiveFov(EffectiveFov(m_fov, aspect, referenceAspect), aspect, m_zNear, m_zFar);
    // The offset acts after the perspective, so it shifts the finished image by the same amount at
    // any depth.
    projection.Mul(m_projectionOffset, perspective);
}

Matrix GameCameraControllerCamera::ListenerMatrix(const Matrix& world, float altitude)
{
    const Vector& up = world[1];
    const Vector& forward = world[2];
    if (forward.y > -0.05f)
        return world;
    // Follows the view ray down to y = 0: from height 10 with forward (0, -0.8, 0.6) it lands 7.5
    // units ahead. The early return above keeps the divisor away from zero.
    Vector position = world[3] + forward * (world[3].y / std::fabs(forward.y));
    position.y = altitude;
    position.w = 1.0f;
    // Looking steeply down, forward has little horizontal length left, so up supplies the heading.
    Vector h =
        forward.y >= -0.707f ? Vector(forward.x, 0.0f, forward.z, 0.0f) : Vector(up.x, 0.0f, up.z, 0.0f);
    h.Normalize3();
    Matrix listener;
    listener.Set(Vector(h.z, 0.0f, -h.x, 0.0f), h, Vector(0.0f, -1.0f, 0.0f, 0.0f), position);
    return listener;
}

void GameCameraControllerCamera::UpdateSoundListener()
{
    GetSoundEngine().SetListener(ListenerMatrix(m_invView, m_listenerAltitude));
}
