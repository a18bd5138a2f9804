#pragma once
#include "app/camera/BaseCamera.h"

// The game's main camera, written by the camera controller every update.
// Its projection keeps the UI reference aspect's horizontal field of view on
// narrower screens and is shifted by the controller's projection offset.
class GameCameraControllerCamera final : public RTTIReflected<GameCameraControllerCamera, BaseCamera>
{
public:
    static constexpr const char* kRTTIClassName = "GameCameraControllerCamera";
    // The base says false for itself; the flag is inherited unless restated.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<GameCameraControllerCamera>& builder);

    GameCameraControllerCamera() = default;

    void ComputeMatrices(Matrix& view, Matrix& projection) override;
    // Looking down, the listener hovers at the listener altitude above the
    // ground point (y = 0) the camera looks at, facing down; otherwise it is
    // the camera's world matrix.
    void UpdateSoundListener() override;

    void SetProjectionOffset(const Matrix& offset) { m_projectionOffset = offset; }
    const Matrix& GetProjectionOffset() const { return m_projectionOffset; }
    void SetScale(const Vector& scale) { m_scale = scale; }
    const Vector& GetScale() const { return m_scale; }
    void SetSoundListenerAltitude(float altitude) { m_listenerAltitude = altitude; }
    float GetSoundListenerAltitude() const { return m_listenerAltitude; }

    // The vertical field of view for a viewport aspect: `fov` unless the
    // screen is narrower than the reference aspect.
    static float EffectiveFov(float fovDegrees, float aspect, float referenceAspect);
    // The listener matrix for a camera world matrix (rows right, up, forward,
    // position) and a listener altitude.
    static Matrix ListenerMatrix(const Matrix& world, float altitude);

private:
    Matrix m_projectionOffset = Matrix::ONE;
    Vector m_scale{1.0f, 1.0f, 1.0f, 1.0f};
    float m_listenerAltitude = 0.0f;
};
