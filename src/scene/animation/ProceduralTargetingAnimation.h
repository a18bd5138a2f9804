#pragma once
#include "core/math/Matrix.h"
#include "core/math/Vector.h"
#include "core/time/Time.h"
#include "core/weak/SafePointer.h"
#include "platform/Types.h"
#include "scene/animation/ProceduralAnimation.h"

class Entity;

// Turns the first bone of its tree node towards a target: a world point, or
// an entity followed at every update. The bone gets a rotation made of a
// pitch about its X axis and a yaw about its Y axis (degrees, each kept in
// [0, 360)), which approach the aim at a limited angular speed, slowing down
// near the goal, inside the limits. Without a target the angles return to 0.
//
// The stabiliser holds the aim fixed in world space while the body moves: it
// remembers the world point the bone pointed at after each update and
// re-aims at it before the next approach.
//
// A rotation listener hears OnProcTargetingAnimRotStart once the angular
// speed has stayed at or above the start speed for more than 0.1 s of the
// animation's clock, and OnProcTargetingAnimRotStop once it has stayed at or
// below the stop speed as long (both through EntityScriptHooks).
//
// Aiming pauses while the clock step is 0 and after SetRotationVector with
// freeze; the pose keeps the last angles. Main thread.
class ProceduralTargetingAnimation : public ProceduralAnimation
{
public:
    // Turn states towards the rotation listener.
    static constexpr i32 kRotationStartPending = 0;
    static constexpr i32 kRotationTurning = 1;
    static constexpr i32 kRotationStopPending = 2;
    static constexpr i32 kRotationIdle = 3;
    // Seconds a turn state change must hold before the listener hears it.
    static constexpr float kRotationStateDelay = 0.1f;

    // The script class scripts see the animation as.
    static constexpr const char* kScriptClassName = "ProceduralTargetingAnimation";

    explicit ProceduralTargetingAnimation(const AnimationParams& params);
    ~ProceduralTargetingAnimation() override;

    // Binds `firstBone` alone, its pose back to identity rotation, zero
    // position and unit scale.
    void Bind(const MeshHierarchy& hierarchy, i32 treeNode, i32 firstBone) override;
    void Update(MeshEvaluationWorkspace& workspace, const MeshHierarchy& hierarchy,
                MeshHierarchyInstance& instance) override;

    // ---- Target ----

    // Aims at `point` while `enable`.
    void SetTargetPoint(const Vector& point, bool enable = true);
    void SetTargetPoint(float x, float y, float z, bool enable = true);
    // Follows `entity`'s position; null drops both the entity and the point.
    void SetTargetEntity(Entity* entity);
    // False when there is no target point; else copies it.
    bool GetTargetPoint(Vector& out) const;
    bool HasTargetEntity() const { return m_hasTargetEntity; }
    Entity* GetTargetEntity() const { return m_targetEntity.Get(); }

    // ---- Aiming ----

    void EnableAxis(bool pitch, bool yaw);
    // Switching it off also forgets the stabiliser point.
    void EnableStabilizer(bool on);
    // Lane by lane: x pitch, y yaw (degrees).
    void SetRotationLimits(const Vector& minimum, const Vector& maximum);
    void SetRotationLimits2(float minPitch, float maxPitch, float minYaw, float maxYaw);
    // Degrees per second.
    void SetRotationSpeed(float pitch, float yaw);
    // Degrees from the goal within which the speed falls linearly.
    void SetRotationSlowDownZone(float pitch, float yaw);
    // Sideways distance of the aiming line from the bone (see
    // TargetingAim::AimAngles).
    void SetAimOffset(float offset) { m_aimOffset = offset; }
    // Multiplies the clock step of the aiming.
    void SetTimeScale(float scale) { m_timeScale = scale; }

    // The current (pitch, yaw, 0) in degrees.
    const Vector& GetRotationVector() const { return m_angles; }
    // Sets the current angles; with `freeze` automatic aiming stops (else it
    // resumes). Forgets the stabiliser point.
    void SetRotationVector(const Vector& angles, bool freeze = true);
    bool IsAimingEnabled() const { return m_enabled; }

    // The world point the stabiliser holds; false while it has none.
    bool GetStabilizerPoint(Vector& out) const;

    // ---- Turn events ----

    void SetRotationCallbackListener(Entity* listener);
    // Angular speeds (degrees per second) that start and end a turn.
    void SetRotationCallbackSpeed(float startSpeed, float stopSpeed);
    i32 GetRotationState() const { return m_rotationState; }

    // Finishes at once: weight 0 now, removed at the next evaluation. The
    // time is accepted for the script interface and has no effect.
    void Stop(float time);

private:
    // The bound bone, -1 when none.
    i32 GetBoundBone() const;
    void TrackTargetEntity();
    // The angles towards `target`, limited and wrapped.
    Vector LimitedAimAngles(const Matrix& boneWorld, const Vector& target) const;
    // Moves the angles towards `goal`; answers the angular velocity.
    Vector Approach(const Vector& goal, float dt);
    void UpdateRotationState(const Vector& velocity);
    void RememberStabilizerPoint(const Matrix& boneWorld);

    Vector m_rotationSpeed{90.0f, 90.0f, 90.0f, 0.0f};
    Vector m_slowDownZone{15.0f, 15.0f, 15.0f, 15.0f};
    Vector m_minimumAngles{-180.0f, -180.0f, -180.0f, -180.0f};
    Vector m_maximumAngles{180.0f, 180.0f, 180.0f, 180.0f};
    float m_rotationStartSpeedSquared = 1.0f;
    float m_rotationStopSpeedSquared = 0.64f;
    float m_aimOffset = 0.0f;
    float m_timeScale = 1.0f;
    bool m_enabled = true;
    bool m_pitchAxis = true;
    bool m_yawAxis = true;
    bool m_stabilizer = false;
    Vector m_angles{0.0f, 0.0f, 0.0f, 0.0f};
    // w is 1 while valid, 0 when not.
    Vector m_stabilizerPoint{0.0f, 0.0f, 0.0f, 0.0f};
    bool m_hasTargetEntity = false;
    bool m_hasTargetPoint = false;
    Vector m_targetPoint{0.0f, 0.0f, 0.0f, 1.0f};
    SafePointer<Entity> m_targetEntity;
    SafePointer<Entity> m_rotationListener;
    Time m_stateChangeTime = Time::ZERO;
    i32 m_rotationState = kRotationIdle;
};
