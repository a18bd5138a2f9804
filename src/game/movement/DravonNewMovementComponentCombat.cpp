#include "game/movement/DravonNewMovementComponent.h"

#include "core/log/GameConsole.h"
#include "core/math/MathConstants.h"
#include "game/entities/DravonGameEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/movement/DravonBodyForwardAxis.h"
#include "game/movement/DravonSingleShotRecord.h"
#include "scene/MeshEntity.h"
#include "scene/animation/AnimationParams.h"
#include "scene/animation/BaseAnimation.h"
#include "scene/animation/MeshHierarchyInstance.h"

#include <cmath>

// The body movements of a fight: shots, close combat, push-backs, being
// pulled up or pushed down, and the fall of the dying. Who wins and how much
// it hurts is decided elsewhere; this only moves the body.

namespace CombatMoves
{
using State = DravonMovementState::Value;

// The plain attack.
constexpr const char* kAttackAnimation = "attack";
constexpr const char* kAttackTargetingMode = "normal";
constexpr float kAttackBlendTime = 0.05f;
// The aim is taken at once when the target lies no further than this off
// the horizontal (a unit vector's height) ...
constexpr float kAttackMaxAimHeight = 0.9f;
// ... and the character does not already face it this closely.
constexpr float kAttackFacingDot = 0.3f;
// A weapon taken in hand this recently is aimed at once whatever the angle.
constexpr float kAttackWeaponChangeSeconds = 0.4f;
// Directions shorter than this in x and depth face nowhere: yaw 0.
constexpr float kNoHorizontalDirection = 0.001f;
// A timed suffering interrupted by a shot: just above 0, so that it runs out
// at the next update.
constexpr float kSufferEndsNextUpdate = 1.1920929e-7f;

// Whether the character faces the target (-1), faces away from it (+1) or
// neither (0): the sign of (own − target).x times the body's forward x.
i32 ShotFacing(const Vector& own, const Vector& target, const MeshEntity* mesh)
{
    if (mesh == nullptr)
        return 0;
    const float product = (own.x - target.x) * BodyForwardAxis(*mesh).x;
    return product < 0.0f ? -1 : (product > 0.0f ? 1 : 0);
}
} // namespace CombatMoves

float DravonNewMovementComponent::ExecuteCombatState(float slice)
{
    using CombatMoves::State;
    switch (m_movementState)
    {
    case State::AttackStart:
        return ExecuteAttackStart();
    case State::Attack:
        UpdateTargetPoint();
        if (m_animationEvents.IsFinished())
            SetMovementState(State::RouteStart);
        return 0.0f;
    case State::Dying:
        return ExecuteDyingFall(slice);
    case State::FreeFly:
        return ExecuteFreeFly(slice);
    case State::CloseCombatStart:
    case State::CloseCombatApproach:
    case State::CloseCombatRecover:
    case State::CloseCombatAttack:
    case State::CloseCombatRetreat:
    case State::CloseCombatPush:
        return ExecuteCloseCombatState();
    case State::ShotPushback:
        return ExecuteShotPushback();
    default:
        return 0.0f;
    }
}

i32 DravonNewMovementComponent::LeaveActionForShot()
{
    SetCurrentAction(nullptr);
    SetMovementState(DravonMovementState::ActionExitFast);
    return DravonSingleShotRecord::kLeavingAction;
}

void DravonNewMovementComponent::SingleShot(DravonSingleShotRecord& shot)
{
    using CombatMoves::State;
    m_shotOccurred = false;
    m_hitReactionActive = false;
    shot.Result = DravonSingleShotRecord::kNothingDone;
    m_targetEntity = shot.Target;
    // The flag tells that a target is set: a shot at nobody clears both.
    if (shot.Target == nullptr)
        m_hasTarget = false;

    const Vector own = GetOwnPosition();
    const Vector target = shot.Target != nullptr ? shot.Target->GetGlobalPosition() : own;
    const i32 facing = CombatMoves::ShotFacing(own, target, GetMesh());
    const bool facesTarget = facing < 0;
    const bool facesAway = facing > 0;

    switch (m_movementState)
    {
    case State::Idle:
    case State::Attack:
        SetMovementState(State::AttackStart);
        shot.Result = DravonSingleShotRecord::kShotTaken;
        break;
    case State::RouteStart:
    case State::Walk:
        StopMovement(false, false, false, true);
        SetMovementState(State::AttackStart);
        shot.Result = DravonSingleShotRecord::kShotTaken;
        break;
    case State::AttackStart:
        shot.Result = DravonSingleShotRecord::kShotTaken;
        break;
    case State::ActionEnter:
    case State::ActionIdleStart:
    case State::ActionAttackEnter:
        shot.Result = facesAway ? LeaveActionForShot() : DravonSingleShotRecord::kEnteringAction;
        break;
    case State::ActionIdle:
    {
        const VCDravonItemAction* action = m_currentAction.Get();
        if (action == nullptr || !action->GetIsRunning())
            break;
        if (!m_actionIsCover || !m_actionCanShoot || !facesTarget)
        {
            shot.Result = LeaveActionForShot();
            break;
        }
        AnimationParams params;
        LoadFreshAnimationParams(params);
        params.Id = static_cast<i32>(kAnimActionAttackBegin);
        if (PlayActionAnimation("attack-enter", params, false))
        {
            SetMovementState(State::ActionAttackEnter);
            shot.Result = DravonSingleShotRecord::kShotTaken;
        }
        break;
    }
    case State::ActionAttack:
    case State::ActionAttackIdle:
        if (facesAway)
            shot.Result = LeaveActionForShot();
        else
        {
            SetMovementState(State::ActionAttackStart);
            shot.Result = DravonSingleShotRecord::kShotTaken;
        }
        break;
    case State::ActionAttackIdleStart:
        if (facesAway)
            shot.Result = LeaveActionForShot();
        else
        {
            SetMovementState(State::ActionAttackEnter);
            shot.Result = DravonSingleShotRecord::kShotTaken;
        }
        break;
    case State::ActionAttackEnd:
        if (facesAway)
            shot.Result = LeaveActionForShot();
        else
        {
            SetMovementState(State::ActionAttackReady);
            shot.Result = DravonSingleShotRecord::kShotTaken;
        }
        break;
    case State::ActionExitStart:
    case State::ActionExitFast:
    case State::ActionExit:
    case State::SimpleAnimationChain:
        shot.Result = DravonSingleShotRecord::kLeavingAction;
        break;
    case State::SimpleAnimation:
        EndSimpleAnimation(m_simpleAnimation, false);
        shot.Result = DravonSingleShotRecord::kLeavingAction;
        // Without an exit to play the character stands at once: it shoots.
        if (m_movementState == State::Idle)
        {
            SetMovementState(State::AttackStart);
            shot.Result = DravonSingleShotRecord::kShotTaken;
        }
        break;
    case State::SufferTimed:
        if (!m_sufferInterruptible)
            break;
        if (FindRunningAnimationQueue() == nullptr)
        {
            SetMovementState(State::AttackStart);
            shot.Result = DravonSingleShotRecord::kShotTaken;
        }
        else
        {
            // The suffering ends at the next update, its sequence moved on.
            m_sufferTimer = CombatMoves::kSufferEndsNextUpdate;
            AdvanceAnimationQueue();
        }
        break;
    default:
        break;
    }
}

float DravonNewMovementComponent::ExecuteAttackStart()
{
    using namespace CombatMoves;
    UpdateTargetPoint();
    DravonGameEntity* entity = GetEntity();
    if (!m_hasTarget || entity == nullptr)
    {
        m_shotOccurred = true;
        // Set directly: the route picks up from here.
        m_movementState = State::RouteStart;
        return 0.0f;
    }

    Vector d = (m_aimPoint - GetOwnPosition()).XYZ0();
    const float length = d.Length3();
    if (length > 0.0f && std::isfinite(length))
        d = d * (1.0f / length);
    const Vector& forward = entity->GetGlobalLocationMatrix()[0];
    const float facingDot = forward.x * d.x + forward.y * d.y + forward.z * d.z;
    bool aimAtOnce = std::fabs(d.z) <= kAttackMaxAimHeight && facingDot <= kAttackFacingDot;
    if (!aimAtOnce && m_lastWeaponChangeTime != 0)
    {
        const u64 now = GetGameplayTicks();
        aimAtOnce = now >= m_lastWeaponChangeTime &&
                    TicksToSeconds(now - m_lastWeaponChangeTime) <= kAttackWeaponChangeSeconds;
    }
    if (aimAtOnce)
    {
        const float yaw = std::fabs(d.x) < kNoHorizontalDirection && std::fabs(d.y) < kNoHorizontalDirection
                              ? 0.0f
                              : std::atan2(d.y, d.x) * kRadToDeg;
        SetYawAtOnce(yaw);
    }

    AnimationParams params;
    LoadFreshAnimationParams(params);
    params.Id = static_cast<i32>(kAnimAttack);
    params.AttackTime = kAttackBlendTime;
    params.AutoFinishTime = kAttackBlendTime;
    // Finished on failure: a body without "attack" leaves state Attack at its
    // first update.
    PlayAnimation(kAttackAnimation, params, true, kAttackTargetingMode, nullptr);
    SetMovementState(State::Attack);
    SpawnCarriedItemEffect();
    m_shotOccurred = true;
    return 0.0f;
}

void DravonNewMovementComponent::SetYawAtOnce(float yaw)
{
    DravonGameEntity* entity = GetEntity();
    if (entity == nullptr)
        return;
    // A turn about the height axis only.
    entity->SetGlobalRotation(Vector(0.0f, 0.0f, yaw, 0.0f));
    m_yawInterpolator.SetCurrentValue(yaw);
}
