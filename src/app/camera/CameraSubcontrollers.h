#pragma once
#include "app/camera/GameCameraContext.h"
#include "core/math/Quaternion.h"
#include "script/ScriptObject.h"

// Kinds of camera subcontrollers.
inline constexpr i32 CAMERASUBCONTROLLER_BASE = 0;
inline constexpr i32 CAMERASUBCONTROLLER_RTS = 1;
inline constexpr i32 CAMERASUBCONTROLLER_RTSTARGET = 2;

// A fixed camera: the position, rotation and field of view it is given. The
// camera controller owns its subcontrollers. Main thread.
// A subcontroller made without a context (by class name) stands still.
class VCBaseCameraSubcontroller : public RTTIReflected<VCBaseCameraSubcontroller, ScriptObject>
{
public:
    static constexpr const char* kRTTIClassName = "VCBaseCameraSubcontroller";
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<VCBaseCameraSubcontroller>&) {}

    explicit VCBaseCameraSubcontroller(GameCameraContext* context = nullptr) : m_context(context) {}
    ~VCBaseCameraSubcontroller() override = default;
    VCBaseCameraSubcontroller(const VCBaseCameraSubcontroller&) = delete;
    VCBaseCameraSubcontroller& operator=(const VCBaseCameraSubcontroller&) = delete;

    const char* GetLuaClassName() const override { return "VCBaseCameraSubcontroller"; }
    virtual i32 GetType() const { return CAMERASUBCONTROLLER_BASE; }
    virtual void SetPosition(const Vector& position) { m_position = position; }
    // Moves the camera by the subcontroller's rules; once per update step.
    virtual void Update() {}

    const Vector& GetPosition() const { return m_position; }
    void SetRotation(const Quaternion& rotation) { m_rotation = rotation; }
    // Z rotation first, then X, then Y (degrees).
    void SetRotation(float xDegrees, float zDegrees, float yDegrees);
    const Quaternion& GetRotation() const { return m_rotation; }
    void SetFOV(float degrees) { m_fov = degrees; }
    float GetFOV() const { return m_fov; }
    void SetShakeFactor(float factor) { m_shakeFactor = factor; }
    float GetShakeFactor() const { return m_shakeFactor; }
    void SetGlobalOffset(const Vector& offset) { m_globalOffset = offset; }
    const Vector& GetGlobalOffset() const { return m_globalOffset; }
    void SetProjectionOffset(const Vector& offset) { m_projectionOffset = offset; }
    const Vector& GetProjectionOffset() const { return m_projectionOffset; }

protected:
    GameCameraContext* m_context;
    Vector m_projectionOffset{0.0f, 0.0f, 0.0f, 0.0f};
    Vector m_position{0.0f, 0.0f, 0.0f, 0.0f};
    Quaternion m_rotation;
    Vector m_globalOffset{0.0f, 0.0f, 0.0f, 0.0f};
    float m_fov = 50.0f;
    float m_shakeFactor = 1.0f;
};

// Drive states of the top-down camera.
enum CameraDriveState : i32
{
    kDriveNone = 0, // free movement with damping and braking
    kDriveConstantSpeed = 1,
    kDriveExponential = 2, // never ends by itself
    kDriveTimed = 3,
    kDriveTargetExponential = 4, // the target kind's own
};

// The free-scrolling top-down camera: velocity, braking, speed cap and drives
// to a target. It moves once per frame, in the frame's first update step.
class VCRTSCameraSubcontroller : public RTTIReflected<VCRTSCameraSubcontroller, VCBaseCameraSubcontroller>
{
public:
    static constexpr const char* kRTTIClassName = "VCRTSCameraSubcontroller";
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<VCRTSCameraSubcontroller>&) {}

    explicit VCRTSCameraSubcontroller(GameCameraContext* context = nullptr) : RTTIReflected(context) {}

    const char* GetLuaClassName() const override { return "VCRTSCameraSubcontroller"; }
    i32 GetType() const override { return CAMERASUBCONTROLLER_RTS; }
    // Also stops any drive and the velocity.
    void SetPosition(const Vector& position) override;
    void Update() override;
    virtual void GoToPositionLerp(const Vector& target, float speed = 1000.0f);

    void SetAcceleration(float a) { m_acceleration = a; }
    void SetBreaking(float b) { m_braking = b; }
    void SetDamping(float d) { m_damping = d; }
    float GetDamping() const { return m_damping; }
    // The cap never drops below the present speed.
    void SetMaxVelocity(float v);
    void SetCorrectForTimeMultiplier(bool on) { m_correctForTimeMultiplier = on; }
    void SetVelocity(const Vector& v);
    // Accelerates for the smooth game clock's last step. With a box, an axis
    // whose predicted stop point is outside the box on the side the
    // acceleration pushes to is not accelerated.
    void ApplyAcceleration(const Vector& a, const Vector* boxMin, const Vector* boxMax);
    // A constant-speed drive; stops within `distance`, and with a direction
    // only goes where the direction points.
    void GoToPosition(const Vector& target, float distance, const Vector* direction);
    void GoToPositionTimeLerp(const Vector& target, float time, i32 kind = 3);
    void StopPositionDrive() { m_driveState = kDriveNone; }

    i32 GetDriveState() const { return m_driveState; }
    const Vector& GetVelocity() const { return m_velocity; }
    const Vector& GetDriveTarget() const { return m_driveTarget; }
    float GetSpeedCap() const { return m_speedCap; }
    float GetMaxVelocity() const { return m_maxVelocity; }

protected:
    // One step of the drives (the frame's first update step only).
    void Step();
    void ExponentialStep(float dt);
    void LimitToSpeedCap();

    struct TimedDrive
    {
        bool active = false;
        Vector output{0.0f, 0.0f, 0.0f, 0.0f};
        Vector from{0.0f, 0.0f, 0.0f, 0.0f};
        Vector to{0.0f, 0.0f, 0.0f, 0.0f};
        Time start;
        float duration = 0.0f;
        float progress = 0.0f;
        i32 kind = 0;
    };
    // The timed drive's value at the smooth game clock's time.
    const Vector& TimedDriveValue();

    Vector m_driveTarget{0.0f, 0.0f, 0.0f, 0.0f};
    Vector m_velocity{0.0f, 0.0f, 0.0f, 0.0f};
    float m_acceleration = 10.0f;
    float m_braking = 10.0f;
    float m_damping = 1.0f;
    float m_maxVelocity = 1.0f;
    float m_speedCap = 1.0f;
    float m_lerpSpeed = 1.0f;
    i32 m_driveState = kDriveNone;
    bool m_correctForTimeMultiplier = false;
    TimedDrive m_timed;
};

// The top-down camera with an exponential drive of its own (state 4).
class VCRTSTargetCameraSubcontroller final
    : public RTTIReflected<VCRTSTargetCameraSubcontroller, VCRTSCameraSubcontroller>
{
public:
    static constexpr const char* kRTTIClassName = "VCRTSTargetCameraSubcontroller";
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<VCRTSTargetCameraSubcontroller>&) {}

    explicit VCRTSTargetCameraSubcontroller(GameCameraContext* context = nullptr) : RTTIReflected(context) {}

    const char* GetLuaClassName() const override { return "VCRTSTargetCameraSubcontroller"; }
    i32 GetType() const override { return CAMERASUBCONTROLLER_RTSTARGET; }
    void Update() override;
    void GoToPositionLerp(const Vector& target, float speed = 1000.0f) override;
};
