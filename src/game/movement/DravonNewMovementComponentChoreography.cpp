#include "game/movement/DravonNewMovementComponent.h"

#include "game/config/DravonMainParams.h"
#include "game/config/DravonNameStringConstants.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "input/InputKeys.h"
#include "scene/MeshEntity.h"
#include "scene/animation/AnimationParams.h"
#include "script/LuaWrapper.h"

#include <cmath>

// The item-action choreography: taking an action over at the end of a
// route, turning and sliding into its place, its enter and idle animations.
// The attacks from an action are in …ChoreographyAttack.cpp, the way out of
// it in …ChoreographyExit.cpp.

namespace Choreography
{
constexpr const char* kCoverTag = "Cover";
constexpr const char* kUseItemRotationTag = "UseItemRotation";
constexpr const char* kSkipRotationTag = "SkipRotation";
constexpr const char* kDuringCheerTag = "DuringCheer";
// The turns onto an action take exactly this long (divided by the cover
// factor): along the item's own facing, or to the script's yaw.
constexpr float kItemRotationTurnTime = 0.3f;
constexpr float kYawTurnTime = 0.2f;
// DRAVON_EVENT_SET_DWELLER_STATE's value for a dweller sleeping in a bed.
constexpr i32 kSleepingInBedState = 1;
constexpr const char* kChoreographyRootNode = "root";
} // namespace Choreography

float DravonNewMovementComponent::ExecuteChoreographyState(float slice)
{
    using State = DravonMovementState::Value;
    switch (m_movementState)
    {
    case State::ActionApproach:
        return ExecuteActionApproach(slice);
    case State::ActionAlign:
        return ExecuteActionAlign(slice);
    case State::ActionEnter:
        return ExecuteActionEnter(slice);
    case State::ActionIdleStart:
        return ExecuteActionIdleStart(slice);
    case State::ActionIdle:
        return ExecuteActionIdle(slice);
    case State::ActionAttackEnter:
    case State::ActionAttackStart:
    case State::ActionAttack:
    case State::ActionAttackIdle:
    case State::ActionAttackIdleStart:
    case State::ActionAttackEnd:
    case State::ActionAttackBegin:
    case State::ActionAttackReady:
        return ExecuteActionAttackState(slice);
    case State::ActionExitStart:
    case State::ActionExitFast:
    case State::ActionExit:
    case State::ActionExtraAnimation:
    case State::ShotReaction:
        return ExecuteActionExitState(slice);
    default:
        return 0.0f;
    }
}

float DravonNewMovementComponent::GetActionSpeedFactor(const VCDravonItemAction* action) const
{
    const DravonGameEntity* entity = GetEntity();
    if (entity == nullptr || action == nullptr || !entity->IsInGroups(DRAVON_GROUP_DWELLER) ||
        !action->HasTag(Choreography::kCoverTag) ||
        GetDravonGameDelegate().GetInputMode() != static_cast<u32>(kInputModeGamepad))
        return 1.0f;
    // The factor divides turn times: a value that is no positive number
    // would make them endless or negative, so it counts as none.
    const float factor = GetDravonMainParams().m_gamepadCoverSpeedMultiplier;
    return std::isfinite(factor) && factor > 0.0f ? factor : 1.0f;
}

void DravonNewMovementComponent::CallActionHook(VCDravonItemAction& action, const char* hook, bool withItem)
{
    g_luaWrapper.PushObject(GetEntity());
    if (withItem)
        g_luaWrapper.PushObject(action.GetOwner());
    action.CallHook(hook, withItem ? 2 : 1, 0);
}

bool DravonNewMovementComponent::IsActionKeptOnRoute() const
{
    return m_routeIndex < 0 || m_currentMoveRequest.ContinueAction || m_keepActionAfterRoute;
}

void DravonNewMovementComponent::RaiseSleepInBedStateFor(const VCDravonItemAction* action)
{
    if (action == nullptr || !action->HasTag(GetDravonNameStringConstants().SleepInBedTag))
        return;
    i32 state = Choreography::kSleepingInBedState;
    if (DravonGameEntity* entity = GetEntity())
        entity->SendGameEvent(DRAVON_EVENT_SET_DWELLER_STATE, &state, false);
}

bool DravonNewMovementComponent::PlayActionIdleAnimation(const VCDravonItemAction& action)
{
    AnimationParams params;
    LoadFreshAnimationParams(params);
    params.Id = static_cast<i32>(kAnimActionIdle);
    params.Flags |= action.m_animFlagsIdle | ANIMFLAG_POSITIONDRIVE | ANIMFLAG_ROTATIONDRIVE;
    params.AutoFinishTime = action.m_animAutoFinishTimeIdle;
    return PlayActionAnimation("idle", params, false);
}

bool DravonNewMovementComponent::PlayActionSpecialAnimation(VCDravonItemAction& action)
{
    const NameString special = action.TakeSpecialAnimation();
    if (special.IsEmpty())
        return false;
    AnimationParams params;
    LoadFreshAnimationParams(params);
    params.Id = static_cast<i32>(kAnimActionExtra);
    PlayAnimation(special.c_str(), params, true, nullptr, nullptr);
    SetMovementState(DravonMovementState::ActionExtraAnimation);
    return true;
}

float DravonNewMovementComponent::ExecuteActionApproach(float slice)
{
    using namespace Choreography;
    using State = DravonMovementState::Value;
    (void)slice;
    DravonGameEntity* entity = GetEntity();
    SafePointer<VCDravonItemAction> action(m_pendingAction);
    if (action && !action->GetIsRunning())
    {
        m_facingSign = 0;
        // Taking it over interrupts an old current action: its scripts may
        // end this one too.
        SetCurrentAction(action.Get());
        if (action)
        {
            m_actionAnimationName = ChooseActionAnimationName(action.Get());
            m_actionReserved = m_pendingActionReserved;
            // The reservation stays with the character: it is the current
            // action's now.
            SetPendingAction(nullptr, true, false, NameString());
            m_actionIsCover = action->m_isCover;
            m_actionCanShoot = action->m_canShoot;
            m_actionYaw = action->GetAnimRotation(entity);
        }
        if (action)
        {
            const float factor = GetActionSpeedFactor(action.Get());
            if (action->HasTag(kUseItemRotationTag))
            {
                TurnToDirection(m_actionTransform[2], kItemRotationTurnTime / factor, INTERPOLATION_LINEAR,
                                true, false);
            }
            else if (!action->HasTag(kSkipRotationTag))
            {
                ReleaseRootAnimations(true);
                const float current = entity != nullptr ? entity->GetGlobalRotation().z : 0.0f;
                TurnToYaw(m_actionYaw == kNoYaw ? current : m_actionYaw, kYawTurnTime / factor,
                          INTERPOLATION_LINEAR, true, false);
            }
            CallActionHook(*action, "OnBeforeActionBegin", true);
            SetMovementState(State::ActionAlign);
            return 0.0f;
        }
    }
    else if (action)
    {
        // Somebody else uses it: the action hears of the arrival, and the
        // character gives it up.
        CallActionHook(*action, "OnInterractWhileRunning", true);
    }
    SetPendingAction(nullptr, true, true, NameString());
    StopMovement(false, false, false, true);
    return 0.0f;
}

float DravonNewMovementComponent::ExecuteActionAlign(float slice)
{
    using State = DravonMovementState::Value;
    (void)slice;
    DravonGameEntity* entity = GetEntity();
    SafePointer<VCDravonItemAction> action(m_currentAction);
    if (!action)
    {
        // Nothing to perform: back to the route, or to standing.
        ResumeAfterAction(true);
        return 0.0f;
    }

    const bool turning = m_yawInterpolator.IsActive();
    if (m_exactActionPosition && entity != nullptr)
    {
        // The slide into the action's place keeps pace with the turn; after
        // it the character stands exactly there.
        const float progress =
            turning ? std::fmin(std::fmax(m_yawInterpolator.GetProgress(), 0.0f), 1.0f) : 1.0f;
        Vector position = m_actionStartPosition + (m_actionTransform[3] - m_actionStartPosition) * progress;
        position.w = 1.0f;
        entity->SetGlobalPosition(position);
    }
    if (turning)
        return 0.0f;

    SetPendingAction(nullptr, true, true, NameString());
    StopMovement(false, false, false, true);
    if (action && !action->GetIsRunning())
        action->Begin(entity);
    if (!action || !action->GetIsRunning())
        return 0.0f;
    CallActionHook(*action, "OnBeforeFirstAnimation", false);
    if (!action || m_actionAnimationName.IsEmpty())
        return 0.0f;
    AnimationParams params;
    LoadFreshAnimationParams(params);
    params.Id = static_cast<i32>(kAnimActionEnter);
    params.Flags |= ANIMFLAG_POSITIONDRIVE | ANIMFLAG_ROTATIONDRIVE;
    params.AutoFinishTime = 0.0f;
    params.SpeedMultiplier = GetActionSpeedFactor(action.Get());
    PlayActionAnimation("enter", params, true);
    SetMovementState(State::ActionEnter);
    return 0.0f;
}

float DravonNewMovementComponent::ExecuteActionEnter(float slice)
{
    using namespace Choreography;
    using State = DravonMovementState::Value;
    (void)slice;
    if (!m_currentAction)
    {
        // The action died under its enter animation: the animation ends
        // where it is, and the exit's wait sees it finish.
        if (MeshEntity* mesh = GetMesh())
        {
            mesh->StopAnimation(kChoreographyRootNode, static_cast<i32>(kAnimActionEnter), 0.0f);
            SetMovementState(State::ActionExit);
        }
        else
            SetMovementState(State::ActionExitStart);
        return 0.0f;
    }
    if (!m_animationEvents.IsFinished() || m_yawInterpolator.IsActive())
        return 0.0f;
    SetMovementState(IsActionKeptOnRoute() ? State::ActionIdleStart : State::ActionExitStart);
    return slice;
}

float DravonNewMovementComponent::ExecuteActionIdleStart(float slice)
{
    using State = DravonMovementState::Value;
    (void)slice;
    SafePointer<VCDravonItemAction> action(m_currentAction);
    if (!action || !action->GetIsRunning())
    {
        SetMovementState(State::ActionExitStart);
        return slice;
    }
    CallActionHook(*action, "OnBeforeLoopAnimation", false);
    if (!action)
    {
        SetMovementState(State::ActionExitStart);
        return slice;
    }
    PlayActionIdleAnimation(*action);
    SetMovementState(State::ActionIdle);
    return 0.0f;
}

float DravonNewMovementComponent::ExecuteActionIdle(float slice)
{
    using namespace Choreography;
    using State = DravonMovementState::Value;
    (void)slice;
    VCDravonItemAction* action = m_currentAction.Get();
    if (!IsActionKeptOnRoute())
    {
        // A route is being walked: out of the action first.
        SetMovementState(State::ActionExitStart);
        return 0.0f;
    }
    if (action == nullptr)
    {
        const DravonGameEntity* entity = GetEntity();
        if (entity == nullptr || !entity->HasTag(kDuringCheerTag))
            SetMovementState(State::ActionExitStart);
        return 0.0f;
    }
    if (PlayActionSpecialAnimation(*action))
        return 0.0f;
    if (!action->GetIsRunning() &&
        ((action->m_animFlagsIdle & ANIMFLAG_LOOP) != 0 || m_animationEvents.IsFinished()))
    {
        SetMovementState(State::ActionExitStart);
        // Leaving a bed still counts as sleeping in it until the exit.
        RaiseSleepInBedStateFor(action);
        return 0.0f;
    }
    RaiseSleepInBedStateFor(action);
    return 0.0f;
}
