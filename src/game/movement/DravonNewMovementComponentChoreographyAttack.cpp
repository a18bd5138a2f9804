#include "game/movement/DravonNewMovementComponent.h"

#include "game/items/VCDravonItemAction.h"
#include "scene/animation/AnimationParams.h"

// Attacking from an action (a cover position): leaning out, the shot, its
// end, and the idle of a character that stays leaned out. A single shot
// enters these states; leaning in and out of cover is asked for by host
// events.

namespace ChoreographyAttack
{
// The shot from cover blends in and finishes fast.
constexpr float kCoverShotBlendTime = 0.05f;
} // namespace ChoreographyAttack

bool DravonNewMovementComponent::PlayActionAttackAnimation(const char* part, u32 id, bool finishOnFailure)
{
    AnimationParams params;
    LoadFreshAnimationParams(params);
    params.Id = static_cast<i32>(id);
    return PlayActionAnimation(part, params, finishOnFailure);
}

float DravonNewMovementComponent::ExecuteActionAttackState(float slice)
{
    using State = DravonMovementState::Value;
    (void)slice;
    const VCDravonItemAction* action = m_currentAction.Get();
    const bool finished = m_animationEvents.IsFinished();
    switch (m_movementState)
    {
    case State::ActionAttackEnter:
        if (finished)
            SetMovementState(State::ActionAttackStart);
        return 0.0f;
    case State::ActionAttackStart:
        if (action == nullptr)
        {
            SetMovementState(State::RouteStart);
            return 0.0f;
        }
        {
            AnimationParams params;
            LoadFreshAnimationParams(params);
            params.Id = static_cast<i32>(kAnimActionAttack);
            params.AttackTime = ChoreographyAttack::kCoverShotBlendTime;
            params.AutoFinishTime = ChoreographyAttack::kCoverShotBlendTime;
            PlayActionAnimation("attack", params, true);
        }
        SetMovementState(State::ActionAttack);
        SpawnCarriedItemEffect();
        m_shotOccurred = true;
        return 0.0f;
    case State::ActionAttack:
        if (!finished)
            return 0.0f;
        if (action == nullptr)
            SetMovementState(State::RouteStart);
        else if (PlayActionAttackAnimation("attack-end", kAnimActionAttackEnd, false))
            SetMovementState(State::ActionAttackEnd);
        else
        {
            // Without an end animation nothing would ever finish here: the
            // end counts as played.
            SetMovementState(State::ActionIdleStart);
        }
        return 0.0f;
    case State::ActionAttackIdle:
        if (m_routeIndex < 0 && action != nullptr)
        {
            VCDravonItemAction* current = m_currentAction.Get();
            if (!PlayActionSpecialAnimation(*current) && !current->GetIsRunning())
                SetMovementState(State::ActionExitStart);
            return 0.0f;
        }
        SetMovementState(State::ActionExitStart);
        return 0.0f;
    case State::ActionAttackIdleStart:
        if (!finished)
            return 0.0f;
        if (action == nullptr)
        {
            SetMovementState(State::RouteStart);
            return 0.0f;
        }
        PlayActionAttackAnimation("attack-idle", kAnimActionAttackIdle, true);
        SetMovementState(State::ActionAttackIdle);
        return 0.0f;
    case State::ActionAttackEnd:
        if (finished)
            SetMovementState(State::ActionIdleStart);
        return 0.0f;
    case State::ActionAttackBegin:
    case State::ActionAttackReady:
    {
        if (!finished)
            return 0.0f;
        const bool begin = m_movementState == State::ActionAttackBegin;
        // Leaning back in needs an action that still runs; the ready form
        // goes back to the idle whatever became of it.
        if (begin && (action == nullptr || !action->GetIsRunning()))
        {
            SetMovementState(State::RouteStart);
            return 0.0f;
        }
        SetMovementState(State::ActionIdleStart);
        if (m_actionIsCover && m_actionCanShoot &&
            PlayActionAttackAnimation("attack-begin", kAnimActionAttackBegin, false))
            SetMovementState(begin ? State::ActionAttackIdleStart : State::ActionAttackEnter);
        return 0.0f;
    }
    default:
        return 0.0f;
    }
}
