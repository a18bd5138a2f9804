/*
 * Turns one bone towards a point or an entity, within angle limits and at a limited speed, and
 * reports to scripts when turning starts and stops. Setters only store state; Update does the
 * work, from the bone's unanimated world matrix to goal angles, to a step of m_angles, to the pose
 * rotation. In the angle vectors x is pitch and y is yaw. The w of m_stabilizerPoint is a flag:
 * zero means no point is remembered. Bind must have bound the bone first, otherwise Update stops
 * after the base class's part.
 */
#include "scene/animation/ProceduralTargetingAnimation.h"

#include "core/clock/InterpolatedFloat.h"
#include "scene/animation/MeshEvaluationWorkspace.h"
#include "scene/animation/MeshHierarchy.h"
#include "scene/animation/TargetingAimSolution.h"
#include "scene/entities/Entity.h"
#include "scene/entities/EntityTransformMath.h"
#include "scene/hooks/EntityScriptHooks.h"
#include "script/ScriptCallInterface.h"

namespace
{
// The world matrix of `bone` without its own animation: bind x parent's
// model-space matrix x world. Parents are evaluated before the tree nodes
// below them update, so the parent's entry is this frame's.
Matrix UnanimatedBoneWorld(const MeshEvaluationWorkspace& workspace, const MeshHierarchy& hierarchy, i32 bone)
{
    // Starting from the bind matrix keeps the animation's own rotation out of the measurement;
    // otherwise each frame's aim would feed back into the next frame's goal.
    Matrix parentWorld;
    MultiplyRows(parentWorld, workspace.BoneMatrices[hierarchy.GetBone(bone).parent], workspace.WorldMatrix);
    Matrix boneWorld;
    MultiplyRows(boneWorld, hierarchy.GetBindMatrix(bone), parentWorld);
    return boneWorld;
}
} // namespace

ProceduralTargetingAnimation::ProceduralTargetingAnimation(const AnimationParams& params)
    : ProceduralAnimation(params)
{
}

// Scripts may hold the animation itself (not only through a weak pointer):
// their value is released so that it fails instead of reaching freed memory.
ProceduralTargetingAnimation::~ProceduralTargetingAnimation()
{
    if (ScriptCallInterface* scripts = ScriptCallInterface::GetInstalled())
        scripts->ReleaseUserType(this, kScriptClassName);
}

void ProceduralTargetingAnimation::Bind(const MeshHierarchy& hierarchy, i32 treeNode, i32 firstBone)
{
    BaseAnimation::Bind(hierarchy, treeNode, firstBone);
    if (firstBone < 0 || static_cast<u32>(firstBone) >= hierarchy.GetBoneCount())
        return;
    const u8 bone = static_cast<u8>(firstBone);
    // Update writes only the rotation, so the rest of the pose gets its starting values here.
    if (BindBones(&bone, 1))
        GetMutablePoses()[0] = AnimationBonePose();
}

// The answer -1 stands for a bone that was never bound, which Update takes as its sign to leave
// the pose alone.
i32 ProceduralTargetingAnimation::GetBoundBone() const
{
    return GetPoseCount() > 0 ? static_cast<i32>(GetBoneList()[0]) : -1;
}

void ProceduralTargetingAnimation::Update(MeshEvaluationWorkspace& workspace, const MeshHierarchy& hierarchy,
                                          MeshHierarchyInstance& instance)
{
    BaseAnimation::Update(workspace, hierarchy, instance);
    const i32 bone = GetBoundBone();
    if (bone < 0 || static_cast<u32>(bone) >= hierarchy.GetBoneCount())
        return;
    const float dt = GetTimeStep() * m_timeScale;
    const Matrix boneWorld = UnanimatedBoneWorld(workspace, hierarchy, bone);

    // With a zero time step the angles stay as they are, which also keeps Approach from dividing
    // by zero. The pose below is still written, so a paused or frozen aim holds its direction.
    if (dt > 0.0f && m_enabled)
    {
        // Re-aiming at the point faced after the last step cancels the motion the parents gave the
        // bone since then. It sets the angles directly, without the speed limit, and must precede
        // Approach, which steps on from them.
        if (m_stabilizer && m_stabilizerPoint.w != 0.0f)
            m_angles = LimitedAimAngles(boneWorld, m_stabilizerPoint);
        TrackTargetEntity();
        // Without a target the goal is zero, so the bone turns back to its bind direction at the
        // usual speed instead of snapping.
        const Vector goal =
            m_hasTargetPoint ? LimitedAimAngles(boneWorld, m_targetPoint) : Vector(0.0f, 0.0f, 0.0f, 0.0f);
        const Vector velocity = Approach(goal, dt);
        if (m_rotationListener)
            UpdateRotationState(velocity);
    }

    Quaternion yaw;
    yaw.LoadYRotation(m_angles.y);
    Quaternion pitch;
    pitch.LoadXRotation(m_angles.x);
    AnimationBonePose& pose = GetMutablePoses()[0];
    pose.rotation.Mul(yaw, pitch);

    if (dt > 0.0f)
    {
        // Runs after the pose is written because the point is taken from the new rotation. A zero
        // time step keeps the old point; losing the target or being frozen discards it.
        if (m_enabled && m_stabilizer && m_hasTargetPoint)
            RememberStabilizerPoint(boneWorld);
        else
            m_stabilizerPoint.w = 0.0f;
    }
}

// A separate flag tells an entity that has died from one that was never set. On death both flags
// drop, so a last known position is not aimed at; a plain target point is left untouched.
void ProceduralTargetingAnimation::TrackTargetEntity()
{
    if (!m_hasTargetEntity)
        return;
    if (Entity* target = m_targetEntity.Get())
    {
        m_targetPoint = target->GetGlobalPosition();
        m_hasTargetPoint = true;
        return;
    }
    m_hasTargetEntity = false;
    m_hasTargetPoint = false;
}

Vector ProceduralTargetingAnimation::LimitedAimAngles(const Matrix& boneWorld, const Vector& target) const
{
    const Vector angles = TargetingAim::AimAngles(boneWorld, target, m_pitchAxis, m_yawAxis, m_aimOffset);
    return TargetingAim::ClampAndWrap(angles, m_minimumAngles, m_maximumAngles);
}

Vector ProceduralTargetingAnimation::Approach(const Vector& goal, float dt)
{
    Vector velocity;
    for (int lane = 0; lane < 3; ++lane)
    {
        const float step = TargetingAim::ApproachAngle(m_angles[lane], goal[lane], m_rotationSpeed[lane],
                                                       m_slowDownZone[lane], dt);
        // Speed in angle units per unit of scaled time: a step of 0.5 in a dt of 0.25 gives 2.
        velocity[lane] = step / dt;
    }
    return velocity;
}

// A hook is called only after the speed has stayed past its threshold for longer than
// kRotationStateDelay, so brief jerks and pauses go unreported. The two pending states do the
// waiting, and m_stateChangeTime is stamped on entering them.
void ProceduralTargetingAnimation::UpdateRotationState(const Vector& velocity)
{
    const float speedSquared = velocity.LengthSquared3();
    const Time now = GetClockTime();
    const bool held = Time::ToSeconds(now - m_stateChangeTime) > kRotationStateDelay;
    switch (m_rotationState)
    {
    case kRotationIdle:
        if (speedSquared >= m_rotationStartSpeedSquared)
        {
            m_stateChangeTime = now;
            m_rotationState = kRotationStartPending;
        }
        break;
    case kRotationStartPending:
        if (speedSquared < m_rotationStartSpeedSquared)
        {
            m_rotationState = kRotationIdle;
        }
        else if (held)
        {
            m_rotationState = kRotationTurning;
            EntityScriptHooks::OnProcTargetingAnimRotStart(m_rotationListener.Get());
        }
        break;
    case kRotationTurning:
        if (speedSquared <= m_rotationStopSpeedSquared)
        {
            m_stateChangeTime = now;
            m_rotationState = kRotationStopPending;
        }
        break;
    case kRotationStopPending:
        if (speedSquared > m_rotationStopSpeedSquared)
        {
            // Back to turning without a hook, since no stop was reported. The stop threshold
            // decides here, not the higher or lower start one.
            m_rotationState = kRotationTurning;
        }
        else if (held)
        {
            m_rotationState = kRotationIdle;
            EntityScriptHooks::OnProcTargetingAnimRotStop(m_rotationListener.Get());
        }
        break;
    default:
        break;
    }
}

void ProceduralTargetingAnimation::RememberStabilizerPoint(const Matrix& boneWorld)
{
    Matrix poseMatrix;
    poseMatrix.LoadQuaternion(GetMutablePoses()[0].rotation, Vector(0.0f, 0.0f, 0.0f, 0.0f));
    Matrix aimed;
    MultiplyRows(aimed, poseMatrix, boneWorld);
    const Vector& position = aimed.rows[3];
    const float distance = (m_targetPoint - position).Length3();
    // Lies along the bone's current aim, as far away as the target. With the bone at the origin,
    // row 2 at (0, 0, 1) and a target 10 units off, the point is (0, 0, 10), even while the bone
    // is still turning.
    m_stabilizerPoint = position + aimed.rows[2] * distance;
    // Set last, as the sum above also writes w.
    m_stabilizerPoint.w = 1.0f;
}

// A target entity set earlier still wins: the next running Update overwrites this point with its
// position. To aim at a fixed point, call SetTargetEntity with null first, as that call also
// clears the point.
void ProceduralTargetingAnimation::SetTargetPoint(const Vector& point, bool enable)
{
    m_targetPoint = point;
    m_hasTargetPoint = enable;
}

void ProceduralTargetingAnimation::SetTargetPoint(float x, float y, float z, bool enable)
{
    SetTargetPoint(Vector(x, y, z, 0.0f), enable);
}

void ProceduralTargetingAnimation::SetTargetEntity(Entity* entity)
{
    m_targetEntity = entity;
    m_hasTargetEntity = entity != nullptr;
    if (entity == nullptr)
        m_hasTargetPoint = false;
}

bool ProceduralTargetingAnimation::GetTargetPoint(Vector& out) const
{
    if (!m_hasTargetPoint)
        return false;
    out = m_targetPoint;
    return true;
}

void ProceduralTargetingAnimation::EnableAxis(bool pitch, bool yaw)
{
    m_pitchAxis = pitch;
    m_yawAxis = yaw;
}

void ProceduralTargetingAnimation::EnableStabilizer(bool on)
{
    m_stabilizer = on;
    if (!on)
        m_stabilizerPoint.w = 0.0f;
}

void ProceduralTargetingAnimation::SetRotationLimits(const Vector& minimum, const Vector& maximum)
{
    m_minimumAngles = minimum;
    m_maximumAngles = maximum;
}

void ProceduralTargetingAnimation::SetRotationLimits2(float minPitch, float maxPitch, float minYaw,
                                                      float maxYaw)
{
    // Regroups the pairs by bound: (-30, 45, -90, 60) becomes minimum (-30, -90) and maximum (45,
    // 60).
    SetRotationLimits(Vector(minPitch, minYaw, 0.0f, 0.0f), Vector(maxPitch, maxYaw, 0.0f, 0.0f));
}

void ProceduralTargetingAnimation::SetRotationSpeed(float pitch, float yaw)
{
    m_rotationSpeed = Vector(pitch, yaw, 0.0f, 0.0f);
}

void ProceduralTargetingAnimation::SetRotationSlowDownZone(float pitch, float yaw)
{
    m_slowDownZone = Vector(pitch, yaw, 0.0f, 0.0f);
}

void ProceduralTargetingAnimation::SetRotationVector(const Vector& angles, bool freeze)
{
    m_angles = angles;
    m_enabled = !freeze;
    // A remembered point would make the next running Update replace the angles just set.
    m_stabilizerPoint.w = 0.0f;
}

bool ProceduralTargetingAnimation::GetStabilizerPoint(Vector& out) const
{
    if (m_stabilizerPoint.w == 0.0f)
        return false;
    out = m_stabilizerPoint;
    return true;
}

void ProceduralTargetingAnimation::SetRotationCallbackListener(Entity* listener)
{
    m_rotationListener = listener;
}

// Squared to compare without a root. With 2 and 1 the stored values are 4 and 1: turning begins at
// speed 2, and 1.5 then keeps it going.
void ProceduralTargetingAnimation::SetRotationCallbackSpeed(float startSpeed, float stopSpeed)
{
    m_rotationStartSpeedSquared = startSpeed * startSpeed;
    m_rotationStopSpeedSquared = stopSpeed * stopSpeed;
}

// The requested time is ignored: the weight goes to zero with no fade.
void ProceduralTargetingAnimation::Stop(float time)
{
    (void)time;
    SetState(kStateFinishing);
    FadeWeight(0.0f, 0.0f, INTERPOLATION_LINEAR);
}
