#pragma once
#include "app/camera/BaseCamera.h"

// A camera oriented by yaw and pitch (degrees). With global Z up the yaw
// turns about Z and the pitch is not clamped; otherwise yaw turns about Y and
// pitch stays in -90..90.
class YawPitchCamera : public RTTIReflected<YawPitchCamera, BaseCamera>
{
public:
    static constexpr const char* kRTTIClassName = "YawPitchCamera";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<YawPitchCamera>& builder);

    // Yaw and pitch wrap with fmod (keeping the sign), then pitch is clamped.
    void RotateLocal(float deltaYaw, float deltaPitch);
    // Yaw as given; pitch clamped.
    void SetYawPitch(float yaw, float pitch);
    float GetYaw() const { return m_yaw; }
    float GetPitch() const { return m_pitch; }
    void SetUseGlobalZUp(bool on) { m_useGlobalZUp = on; }
    bool GetUseGlobalZUp() const { return m_useGlobalZUp; }

protected:
    float ClampPitch(float pitch) const;
    // The orientation: the yaw acts first, then the pitch.
    Quaternion Orientation() const;

    float m_yaw = 0.0f;
    float m_pitch = 0.0f;
    bool m_useGlobalZUp = false;
};

// An orbit camera looking at a target from a distance, with its own
// projection (60 degrees, 0.01 to 1000); scripts use it for previews.
class TargetViewCamera final : public RTTIReflected<TargetViewCamera, YawPitchCamera>
{
public:
    static constexpr const char* kRTTIClassName = "TargetViewCamera";
    // The base says false for itself; the flag is inherited unless restated.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<TargetViewCamera>& builder);

    TargetViewCamera();

    void ComputeMatrices(Matrix& view, Matrix& projection) override;

    void SetTargetPosition(const Vector& target) { m_targetPosition = target; }
    const Vector& GetTargetPosition() const { return m_targetPosition; }
    void SetViewDistance(float distance) { m_viewDistance = distance; }
    float GetViewDistance() const { return m_viewDistance; }
    // View distance += delta, never below 0.
    void AlterViewDistance(float delta);
    // Moves the target by v in camera axes; the eye follows.
    void MoveLocal(const Vector& v);
    // Turns the view around the eye, which stays where it is.
    void RotateAroundEye(float deltaYaw, float deltaPitch);
    // Frames the box (transformed by m); answers the framed radius.
    float Focus(const Vector& boxMin, const Vector& boxMax, const Matrix& m);
    float GetOwnFOV() const { return m_ownFov; }

private:
    Matrix InverseRotation() const;

    Vector m_targetPosition{0.0f, 0.0f, 0.0f, 1.0f};
    float m_viewDistance = 1.0f;
    float m_ownFov = 60.0f;
    float m_ownNear = 0.01f;
    float m_ownFar = 1000.0f;
};
