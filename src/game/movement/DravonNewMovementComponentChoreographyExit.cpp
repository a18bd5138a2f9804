#include "game/movement/DravonNewMovementComponent.h"

#include "game/entities/DravonGameEntity.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "scene/animation/AnimationParams.h"

#include <cmath>

// Leaving an action: the exit animation, what follows it (a following
// action of the same item, the route, the stored request walked again, or
// standing), an extra animation played from the idle, and the end of a hit
// reaction taken in an action.

namespace ChoreographyExit
{
// The fast exit plays the exit animation this many times faster.
constexpr float kFastExitSpeed = 10.0f;
} // namespace ChoreographyExit

float DravonNewMovementComponent::ExecuteActionExitState(float slice)
{
    using State = DravonMovementState::Value;
    (void)slice;
    switch (m_movementState)
    {
    case State::ActionExitStart:
    case State::ActionExitFast:
    {
        AnimationParams params;
        LoadFreshAnimationParams(params);
        params.Id = static_cast<i32>(kAnimActionExit);
        params.Flags |= ANIMFLAG_POSITIONDRIVE | ANIMFLAG_ROTATIONDRIVE;
        if (m_movementState == State::ActionExitFast)
            params.SpeedMultiplier = ChoreographyExit::kFastExitSpeed;
        PlayActionAnimation("exit", params, true);
        SetMovementState(State::ActionExit);
        return 0.0f;
    }
    case State::ActionExit:
        if (m_animationEvents.IsFinished())
            FinishActionExit();
        return 0.0f;
    case State::ActionExtraAnimation:
        if (!m_currentAction)
            SetMovementState(State::ActionExitStart);
        else if (m_animationEvents.IsFinished())
            SetMovementState(State::ActionIdleStart);
        return 0.0f;
    case State::ShotReaction:
        if (m_animationEvents.IsFinished())
            FinishShotReaction();
        return 0.0f;
    default:
        return 0.0f;
    }
}

void DravonNewMovementComponent::FinishActionExit()
{
    using State = DravonMovementState::Value;
    // The hook may end or destroy either action: each is looked at again
    // afterwards.
    if (VCDravonItemAction* current = m_currentAction.Get())
        CallActionHook(*current, "OnAfterLastAnimation", false);
    else if (VCDravonItemAction* last = m_lastAction.Get())
        CallActionHook(*last, "OnAfterLastAnimation", false);

    if (const VCDravonItemAction* current = m_currentAction.Get();
        current != nullptr && !current->m_followingActionTag.IsEmpty())
    {
        const DravonItemEntity* owner = current->GetOwner();
        VCDravonItemAction* next =
            owner != nullptr ? owner->GetActionWithTag(current->m_followingActionTag) : nullptr;
        if (next != nullptr)
        {
            m_pendingAction = next;
            SetMovementState(State::ActionApproach);
            return;
        }
        // A tag no action of the item carries leads nowhere: the exit ends
        // as without one.
    }

    const bool continues = m_currentMoveRequest.ContinueAction;
    if (!continues && !m_keepActionAfterRoute)
        SetCurrentAction(nullptr);
    if (!m_requestStored || continues)
    {
        m_duringSpecialMovement = false;
        ResumeAfterAction(false);
        m_standingStart = true;
        return;
    }

    // The request the action interrupted (a door on the way, unlocked or
    // locked) is walked again from here. Its go-to stores it again when it
    // asks to be.
    m_requestStored = false;
    DravonMoveRequest again = m_currentMoveRequest;
    GoTo(again);
    if (m_movementState == State::ActionExit && m_routeIndex >= 0 && m_routeIndex < m_route.Size())
        StartNextRouteLink(false);
    // No way there (or the go-to refused): the character stands instead of
    // waiting for an exit that already ended.
    if (m_movementState == State::ActionExit)
        StopMovement(false, false, false, true);
}

void DravonNewMovementComponent::ResumeAfterAction(bool returnToGraph)
{
    using State = DravonMovementState::Value;
    PlayIdleAnimation(true, true);
    if (m_routeIndex >= 0)
        StartNextRouteLink(false);
    else if (m_pendingMovementState != State::None)
        SetMovementState(State::RouteStart);
    else if (std::fabs(GetOwnPosition().y) > kOffGraphDepth)
    {
        // Off the walking graph's depth (an action placed the character
        // deeper into the room).
        if (returnToGraph)
            ReturnToOwnTransform();
        else
            SetMovementState(State::Idle);
    }
    else
        StopMovement(true, false, false, true);
}

void DravonNewMovementComponent::FinishShotReaction()
{
    using State = DravonMovementState::Value;
    m_hitReactionActive = false;
    PlayIdleAnimation(true, true);
    SnapRouteIndex(false);
    if (VCDravonItemAction* current = m_currentAction.Get())
    {
        current->SetPaused(false);
        PlayActionIdleAnimation(*current);
        SetMovementState(State::ActionIdle);
        return;
    }
    PlayIdleAnimation(true, true);
    StopMovement(false, false, false, true);
}
