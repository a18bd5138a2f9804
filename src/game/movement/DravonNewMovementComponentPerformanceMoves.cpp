#include "game/movement/DravonNewMovementComponent.h"

#include "core/math/MathConstants.h"
#include "game/entities/DravonGameEntity.h"
#include "game/movement/DravonRepositionRequest.h"
#include "game/movement/DravonTurnTowardsPointRequest.h"
#include "scene/animation/AnimationParams.h"

#include <cmath>

// Small moves asked for from outside: a reposition (a short slide, or a
// slow walk first, into place for a two-character animation) and a turn
// towards a point.

namespace PerformanceMoves
{
// The reposition's turn: 0.5 s per 180 degrees.
constexpr float kRepositionTurnTimePer180 = 0.5f;
constexpr const char* kSlowWalkAnimation = "slowwalk";
// A turn asked for outside standing and walking takes exactly this long.
constexpr float kAlwaysTurnSeconds = 0.3f;
// Below this in both x and y a point gives no direction.
constexpr float kNoDirection = 0.001f;

// The multiple of 360 nearest to `yaw`.
float NearestFullTurn(float yaw)
{
    return std::round(yaw / 360.0f) * 360.0f;
}
} // namespace PerformanceMoves

void DravonNewMovementComponent::StartRepositionSlide(bool slowWalk)
{
    using namespace PerformanceMoves;
    SetMovementState(DravonMovementState::Reposition);
    m_repositionFrom = GetOwnPosition();
    TurnToDirection(m_repositionFacing, kRepositionTurnTimePer180, INTERPOLATION_LINEAR, false, false);
    if (!slowWalk)
        return;
    AnimationParams params;
    LoadFreshAnimationParams(params);
    params.Id = static_cast<i32>(kAnimIdle);
    params.StartProgress = m_walkAnimationStartPhase;
    PlayAnimation(kSlowWalkAnimation, params, true, nullptr, nullptr);
}

void DravonNewMovementComponent::StartReposition(const DravonRepositionRequest& request)
{
    // 1.
    m_stateAfterReposition = request.State < 0 ? m_movementState : request.State;
    m_repositionTo = request.To;
    m_repositionTo.w = 1.0f;
    m_repositionFacing = request.Facing;
    m_repositionProgress = 0.0f;

    // 2. A slow walk there first; the slide follows at the walk's end.
    if (request.WalkThere != 0)
    {
        DravonMoveRequest walk;
        walk.DestinationTransform = Matrix::ONE;
        walk.DestinationTransform[3] = m_repositionTo;
        walk.GoToMode = DravonGoToMode::SLOWWALK;
        walk.ExactDestination = true;
        if (request.KeepAction != 0)
        {
            walk.KeepCurrentAction = true;
            m_stateAfterReposition = DravonMovementState::ActionIdle;
        }
        GoTo(walk);
        m_repositionPending = true;
        DravonGameEntity* entity = GetEntity();
        if (entity == nullptr)
            return;
        if (entity->IsDuringMovement())
            return;
        m_repositionPending = false;
        StartRepositionSlide(false);
        return;
    }
    // 3.
    StartRepositionSlide(request.SlowWalkAnimation != 0);
}

void DravonNewMovementComponent::TurnTowardsPoint(const DravonTurnTowardsPointRequest& request)
{
    using namespace PerformanceMoves;
    namespace S = DravonMovementState;
    // 1.
    if (m_movementBlocked)
        return;
    const Vector v = request.Point - GetOwnPosition();
    const bool degenerate = std::fabs(v.x) < kNoDirection && std::fabs(v.y) < kNoDirection;
    const float yaw = std::atan2(v.y, v.x) * kRadToDeg;
    const i32 facing = v.x >= 0.0f ? 1 : -1;

    i32 state = m_movementState;
    // 2. A simple animation plays again once the turn is done.
    if (state == S::SimpleAnimation)
        m_simpleAnimationQueued = true;
    // 3. Standing still first.
    if (state == S::SimpleAnimation || state == S::Walk || state == S::TurnInPlace ||
        state == S::WaitForLink || state == S::SimpleAnimationChain)
    {
        StopMovement(false, false, false, true);
        state = S::Idle;
    }
    if (state == S::Idle || state == S::RouteStart)
    {
        // 4.
        TurnAtRate(degenerate ? NearestFullTurn(m_yawInterpolator.GetCurrentValue()) : yaw,
                   kTurnDegreesPerSecond);
        m_facingSign = facing;
        SetMovementState(S::TurnInPlace);
    }
    else
    {
        // 5. A push-back turns once it is over.
        if (state == S::ShotPushback)
        {
            m_shotReactionKind = kShotReactionWalkingPush;
            m_queuedTurnYaw = yaw;
        }
        // 6.
        if (request.AlwaysTurn == 0)
            return;
        const Time now(static_cast<i64>(GetGameplayTicks()));
        if (m_yawInterpolator.IsActive())
            m_yawInterpolator.SetCurrentValue(m_yawInterpolator.GetValue(now));
        if (degenerate)
        {
            const float current = m_yawInterpolator.GetCurrentValue();
            StartYawInterpolation(current, NearestFullTurn(current), kAlwaysTurnSeconds, INTERPOLATION_LINEAR);
        }
        else
        {
            TurnToYaw(yaw, kAlwaysTurnSeconds, INTERPOLATION_LINEAR, true, false);
        }
        m_facingSign = facing;
    }
    // 7.
    m_rotationSetExternally = false;
    ReleaseRootAnimations(true);
}
