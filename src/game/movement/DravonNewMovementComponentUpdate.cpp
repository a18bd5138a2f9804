#include "game/movement/DravonNewMovementComponent.h"

#include "core/math/MathConstants.h"
#include "core/profiler/Profiler.h"
#include "core/profiler/ProfilerCounters.h"
#include "game/config/DravonWinterConfig.h"
#include "game/entities/DravonGameEntity.h"
#include "game/shelter/DravonScene.h"
#include "game/shelter/DravonSoundEntry.h"
#include "scene/MeshEntity.h"

#include <algorithm>
#include <cmath>

// The per-update routine: the current state runs in time slices, then the
// speed ramp, aiming, footsteps, cold breath and the run downgrade follow.

namespace
{
// Time left below this is not run through the states.
constexpr float kSmallestSlice = 0.001f;
constexpr float kPathTurnTimePer180 = 0.5f;
constexpr float kRunningPathTurnTimePer180 = 0.4f;
// Aiming: how fast the smoothed angles follow a target, and how fast they
// settle back without one.
constexpr float kAimingRateWithTarget = 800.0f;
constexpr float kAimingRateWithoutTarget = 400.0f;
constexpr float kAimingSmoothingBase = 0.98f;
// The profiler counter fed with the character's speed along x.
constexpr u32 kMovementSpeedCounter = kCounterTestL;
static_assert(kMovementSpeedCounter == 82);

// Yaw and pitch in degrees of `aimPoint` seen from the mesh's own frame:
// the point's direction there (each component held to [-1, 1]), yaw
// atan2(x, z) and pitch asin(y); both 0 for a point behind the mesh (or
// at it).
void AimAnglesInMeshFrame(MeshEntity& mesh, const Vector& aimPoint, float& yaw, float& pitch)
{
    yaw = 0.0f;
    pitch = 0.0f;
    Vector local(aimPoint.x, aimPoint.y, aimPoint.z, 1.0f);
    local.Transform3D(mesh.GetInversedGlobalLocationMatrix());
    local.w = 0.0f;
    const float length = local.Length3();
    if (!(length > 0.0f) || !std::isfinite(length))
        return;
    local = local * (1.0f / length);
    const float x = std::clamp(local.x, -1.0f, 1.0f);
    const float y = std::clamp(local.y, -1.0f, 1.0f);
    const float z = std::clamp(local.z, -1.0f, 1.0f);
    if (z <= 0.0f)
        return;
    yaw = std::atan2(x, z) * kRadToDeg;
    pitch = std::asin(y) * kRadToDeg;
}
} // namespace

float DravonNewMovementComponent::GetPathTurnTimePer180() const
{
    return m_locomotion == DravonLocomotion::Run ? kRunningPathTurnTimePer180 : kPathTurnTimePer180;
}

void DravonNewMovementComponent::UpdateYawForSlice(DravonGameEntity& entity, Time now)
{
    if (m_rotationSetExternally || m_movementState == DravonMovementState::ActionIdle)
    {
        // Someone else turns the character (an action's idle, a script):
        // the yaw follows the entity.
        m_yawInterpolator.SetCurrentValue(entity.GetGlobalRotation().z);
    }
    else
    {
        // A character turns about the height axis only; its template
        // stands the body upright inside it.
        entity.SetGlobalRotation(Vector(0.0f, 0.0f, m_yawInterpolator.GetValue(now), 0.0f));
    }
    if (!m_yawInterpolator.IsActive())
        m_turnAnimationActive = false;
}

void DravonNewMovementComponent::UpdateAiming(float frameTime)
{
    MeshEntity* mesh = GetMesh();
    if (mesh == nullptr)
        return;
    float yaw = 0.0f;
    float pitch = 0.0f;
    float rate = kAimingRateWithoutTarget;
    if (m_hasTarget)
    {
        rate = kAimingRateWithTarget;
        AimAnglesInMeshFrame(*mesh, m_aimPoint, yaw, pitch);
    }
    const float follow = 1.0f - std::pow(kAimingSmoothingBase, frameTime * rate);
    m_aimYaw = (1.0f - follow) * m_aimYaw + follow * yaw;
    m_aimPitch = (1.0f - follow) * m_aimPitch + follow * pitch;
    mesh->SetTargetingAngles(m_aimYaw, m_aimPitch);
}

void DravonNewMovementComponent::UpdateMovement(float extraTime)
{
    DravonGameEntity* entity = GetEntity();
    if (entity == nullptr)
        return;
    const float frameTime = GetGameplayFrameTime();
    const Time now(static_cast<i64>(GetGameplayTicks()));
    const float startX = entity->GetGlobalPosition().x;

    float time = frameTime + extraTime;
    for (i32 slice = 0; time > kSmallestSlice && slice < kMaxSlicesPerUpdate; ++slice)
    {
        UpdateYawForSlice(*entity, now);
        float leftover = ExecuteState(time);
        // A state cannot hand back more than it was given, nor less than
        // nothing.
        leftover = std::isfinite(leftover) ? std::clamp(leftover, 0.0f, time) : 0.0f;
        UpdateStamina(time - leftover);
        time = leftover;
    }

    m_speedInterpolator.GetValue(now);
    UpdateTargetPoint();
    UpdateAiming(frameTime);

    const Vector& position = entity->GetGlobalPosition();
    m_footstepDistance += (position - m_lastStepPosition).XYZ0().Length3();
    m_lastStepPosition = position;
    if (DravonSoundEntry* footsteps = m_footstepSound.Get())
        footsteps->Position = GetSoundPosition();

    const DravonScene* scene = GetRunningDravonScene();
    const bool winter = scene != nullptr ? scene->IsWinterEffects() : GetDravonWinterConfig().m_debugWinter;
    if (winter && !entity->IsDead())
        UpdateColdBreath();

    DowngradeRunIfRefused(false);

    if (m_gamepadMoveAttempted)
    {
        m_gamepadMoveAttempted = false;
        m_gamepadMoveAttemptTime += frameTime;
    }
    else
        m_gamepadMoveAttemptTime = 0.0f;

    if (frameTime > 0.0f)
        GetProfiler().SetCounterValue(kMovementSpeedCounter,
                                      std::fabs(entity->GetGlobalPosition().x - startX) / frameTime);
}

float DravonNewMovementComponent::ExecuteState(float slice)
{
    switch (m_movementState)
    {
    case DravonMovementState::Idle:
        // Standing: nothing to do.
        return 0.0f;
    // Route start and walking, turns in place, waiting for a link, run
    // starts and stops.
    case DravonMovementState::RouteStart:
    case DravonMovementState::Walk:
    case DravonMovementState::TurnInPlace:
    case DravonMovementState::WaitForLink:
    case DravonMovementState::RunStart:
    case DravonMovementState::RunStartTurn:
    case DravonMovementState::RunStartAlt:
    case DravonMovementState::RunStop:
    case DravonMovementState::RunStopSlide:
        return ExecuteWalkingState(slice);
    // Leaving the level.
    case DravonMovementState::LeaveLevel:
        return ExecuteLeaveLevel(slice);
    // The item-action choreography.
    case DravonMovementState::ActionApproach:
    case DravonMovementState::ActionAlign:
    case DravonMovementState::ActionEnter:
    case DravonMovementState::ActionIdleStart:
    case DravonMovementState::ActionIdle:
    case DravonMovementState::ActionAttackEnter:
    case DravonMovementState::ActionAttackStart:
    case DravonMovementState::ActionAttack:
    case DravonMovementState::ActionAttackIdle:
    case DravonMovementState::ActionAttackIdleStart:
    case DravonMovementState::ActionAttackEnd:
    case DravonMovementState::ActionAttackBegin:
    case DravonMovementState::ActionAttackReady:
    case DravonMovementState::ActionExitStart:
    case DravonMovementState::ActionExitFast:
    case DravonMovementState::ActionExit:
    case DravonMovementState::ActionExtraAnimation:
    case DravonMovementState::ShotReaction:
        return ExecuteChoreographyState(slice);
    // Special link animations (ladders, edges, holes).
    case DravonMovementState::LinkTurn:
    case DravonMovementState::LinkSpecialAnimation:
    case DravonMovementState::LinkSounds:
    case DravonMovementState::LinkQuickTurn:
    case DravonMovementState::LinkAnimationStart:
    case DravonMovementState::LinkAnimationWait:
        return ExecuteLinkState(slice);
    // Doors on the route.
    case DravonMovementState::DoorApproach:
    case DravonMovementState::DoorOpening:
    case DravonMovementState::DoorUse:
    case DravonMovementState::RunKickDoor:
        return ExecuteDoorState(slice);
    // Attacks, the dying fall, free flight, close combat, push-backs.
    case DravonMovementState::Attack:
    case DravonMovementState::AttackStart:
    case DravonMovementState::Dying:
    case DravonMovementState::FreeFly:
    case DravonMovementState::CloseCombatStart:
    case DravonMovementState::CloseCombatApproach:
    case DravonMovementState::CloseCombatRecover:
    case DravonMovementState::CloseCombatAttack:
    case DravonMovementState::CloseCombatRetreat:
    case DravonMovementState::CloseCombatPush:
    case DravonMovementState::ShotPushback:
        return ExecuteCombatState(slice);
    // Simple animations, suffering, repositioning.
    case DravonMovementState::SimpleAnimation:
    case DravonMovementState::SimpleAnimationChain:
    case DravonMovementState::SufferTimed:
    case DravonMovementState::Suffer:
    case DravonMovementState::Reposition:
        return ExecutePerformanceState(slice);
    default:
        // Numbers no state has (3, 10, 48 to 53, None): nothing runs.
        return 0.0f;
    }
}
