#include "game/movement/DravonNewMovementComponent.h"

#include "core/clock/InterpolatedFloat.h"
#include "game/entities/DravonGameEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/movement/DravonPushAfterShotRecord.h"
#include "game/shelter/DravonScene.h"
#include "scene/MeshEntity.h"
#include "scene/animation/AnimationParams.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// What hits do to the body: the push-back of a shot, being pulled up to the
// floor above or pushed down to the one below, and the fall of the dying.

namespace CombatHits
{
using State = DravonMovementState::Value;

// A reaction whose name says so throws the body the other way.
constexpr const char* kReversingReactionMark = "back";
// The body turns back from straight along x to where it faced over this.
constexpr float kShotPushTurnBackSeconds = 0.4f;
constexpr float kTurnInPlaceSecondsPer180 = 0.2f;
// Being pulled up or pushed down plays this, and flies at this speed.
constexpr const char* kFreeFlyAnimation = "Die";
constexpr float kFreeFlySpeed = 9.0f;
constexpr float kDyingFallSpeed = 9.0f;
constexpr float kDyingDepth = 1.0f;
// Storeys lie this far apart; a floor within this of the body counts as
// where it stands.
constexpr float kStoreyHeight = 4.0f;
constexpr float kFloorTolerance = 0.5f;

bool IsChoreographyState(i32 state)
{
    return state >= State::ActionApproach && state <= State::ActionExtraAnimation;
}

// Free fly and the close-combat states 42 to 47.
bool IsFlyingOrInCloseCombat(i32 state)
{
    return state >= State::FreeFly && state <= State::CloseCombatPush;
}
} // namespace CombatHits

void DravonNewMovementComponent::PushAfterShot(const DravonPushAfterShotRecord& request)
{
    using namespace CombatHits;
    const i32 state = m_movementState;
    if (IsChoreographyState(state))
    {
        VCDravonItemAction* action = m_currentAction.Get();
        if (action == nullptr || !action->GetIsRunning())
            return;
        if (m_actionIsCover && m_actionCanShoot)
        {
            AnimationParams params;
            LoadFreshAnimationParams(params);
            params.Id = static_cast<i32>(kAnimHitReaction);
            if (PlayAnimation(request.Animation.c_str(), params, false, nullptr, nullptr))
                SetMovementState(State::ShotReaction);
        }
        else
        {
            // The action stays current; its own interruption decides.
            action->Interrupt();
        }
        return;
    }
    if (state == State::Dying || IsFlyingOrInCloseCombat(state))
        return;
    DravonGameEntity* entity = GetEntity();
    if (entity == nullptr || GetMesh() == nullptr)
        return;

    const bool hitReactionBefore = m_hitReactionActive;
    // The character's own shot has fired: its attack goes on.
    if (!m_shotOccurred)
        m_hitReactionActive = true;
    Vector direction = GetBackwardSlideDirection();
    const char* animation = request.Animation.c_str();
    if (animation != nullptr && std::strstr(animation, kReversingReactionMark) != nullptr)
        direction = direction * -1.0f;

    AnimationParams params;
    LoadFreshAnimationParams(params);
    params.Id = static_cast<i32>(kAnimHitReaction);
    const float yaw = entity->GetGlobalRotation().z;
    float snapped = yaw;
    if (SetUpSlide(kShotPushSlideSteps, direction, params, nullptr))
    {
        // The slide runs straight along x.
        snapped = SnapYawAlongX(yaw);
        SetYawAtOnce(snapped);
    }
    ReleaseRootAnimations(true);
    m_shotReactionKind = request.FollowState;
    m_queuedTurnYaw = m_yawInterpolator.IsActive() ? m_yawInterpolator.GetTo()
                                                   : m_yawInterpolator.GetCurrentValue();

    if (!PlaySlidingAnimation(animation, params))
    {
        // Nothing plays: the body stays as it was, and nothing would end a
        // reaction marked now.
        m_hitReactionActive = hitReactionBefore;
        m_shotReactionKind = 0;
        if (snapped != yaw)
            SetYawAtOnce(yaw);
        return;
    }
    SetMovementState(State::ShotPushback);
    SetYawAtOnce(yaw);
    TurnToYaw(snapped, kShotPushTurnBackSeconds, INTERPOLATION_LINEAR, true, false);
}

float DravonNewMovementComponent::ExecuteShotPushback()
{
    using namespace CombatHits;
    if (!m_animationEvents.IsFinished())
    {
        StepSlide();
        return 0.0f;
    }
    m_hitReactionActive = false;
    PlayIdleAnimation(true, true);
    SnapRouteIndex(true);
    if (VCDravonItemAction* action = m_currentAction.Get())
    {
        // The action's own idle takes the character back.
        action->SetPaused(false);
    }
    else if (m_shotReactionKind != 0)
    {
        const i32 follow = m_shotReactionKind;
        SetMovementState(follow);
        if (follow == State::TurnInPlace)
            TurnToYaw(m_queuedTurnYaw, kTurnInPlaceSecondsPer180, INTERPOLATION_LINEAR, false, false);
        else
        {
            SetSpeedRampAtOnce(0.0f);
            StartNextRouteLink(IsRoutePointReached());
        }
    }
    else
    {
        StopMovement(false, false, false, true);
    }
    m_shotReactionKind = 0;
    return 0.0f;
}

float DravonNewMovementComponent::GetFreeFlyHeight(bool up, float z, const float* floor)
{
    using namespace CombatHits;
    if (floor != nullptr)
    {
        const float h = *floor;
        if (up)
            return z > h + kFloorTolerance ? h + kStoreyHeight : h;
        return h <= z + kFloorTolerance ? h : h - kStoreyHeight;
    }
    const float storey = kStoreyHeight * std::floor(z / kStoreyHeight + 0.5f);
    if (up)
        return z <= storey ? storey : storey + kStoreyHeight;
    return z < storey ? storey - kStoreyHeight : storey;
}

void DravonNewMovementComponent::StartFreeFly(bool up)
{
    using namespace CombatHits;
    if (VCDravonItemAction* action = m_currentAction.Get())
        action->Interrupt();
    StopMovement(false, false, false, true);
    ReserveLink(-1);
    ReleaseRootAnimations(true);
    AnimationParams params;
    LoadFreshAnimationParams(params);
    params.Id = static_cast<i32>(kAnimDieFall);
    PlayAnimation(kFreeFlyAnimation, params, false, nullptr, nullptr);

    const Vector p = GetOwnPosition();
    // The floor area the body is in, looked for at the middle of its box.
    Vector centre = p;
    if (const MeshEntity* mesh = GetMesh())
        mesh->ComputeWorldBounds().GetCenter(centre);
    DravonScene* scene = GetRunningDravonScene();
    const FloorArea* area = scene != nullptr ? scene->FindFloorAreaAt(centre) : nullptr;
    float floor = 0.0f;
    if (area != nullptr)
        floor = area->Box.min.z;
    m_freeFlyTarget = Vector(p.x, p.y, GetFreeFlyHeight(up, p.z, area != nullptr ? &floor : nullptr), 1.0f);
    SetMovementState(State::FreeFly);
}

void DravonNewMovementComponent::PullUp()
{
    StartFreeFly(true);
}

void DravonNewMovementComponent::PushDown()
{
    StartFreeFly(false);
}

float DravonNewMovementComponent::ExecuteFreeFly(float slice)
{
    using namespace CombatHits;
    DravonGameEntity* entity = GetEntity();
    if (entity == nullptr)
        return 0.0f;
    const Vector position = entity->GetGlobalPosition();
    const Vector way = (m_freeFlyTarget - position).XYZ0();
    const float remaining = way.Length3();
    const float step = kFreeFlySpeed * slice;
    if (!(remaining > step))
    {
        entity->SetGlobalPosition(Vector(m_freeFlyTarget.x, m_freeFlyTarget.y, m_freeFlyTarget.z, position.w));
        SetMovementState(State::Idle);
        PlayIdleAnimation(true, true);
        return 0.0f;
    }
    const Vector moved = position + way * (step / remaining);
    entity->SetGlobalPosition(Vector(moved.x, moved.y, moved.z, position.w));
    return 0.0f;
}

float DravonNewMovementComponent::ExecuteDyingFall(float slice)
{
    using namespace CombatHits;
    DravonGameEntity* entity = GetEntity();
    if (entity == nullptr)
        return 0.0f;
    if (m_sliding)
    {
        StepSlide();
        return 0.0f;
    }
    Vector position = entity->GetGlobalPosition();
    if (position.z > m_floorHeight)
    {
        position.y = std::min(position.y - m_deathFallRate * slice, kDyingDepth);
        position.z = std::max(position.z - kDyingFallSpeed * slice, m_floorHeight);
        entity->SetGlobalPosition(position);
    }
    return 0.0f;
}
