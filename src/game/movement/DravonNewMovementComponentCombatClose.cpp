#include "game/movement/DravonNewMovementComponent.h"

#include "core/clock/InterpolatedFloat.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/movement/DravonWalkablePathQuery.h"
#include "scene/animation/AnimationParams.h"

// Close combat as the body plays it: the two characters slide into their
// places while they turn to each other, play the outcome the fight decided
// (after a push first, in a push combat) and stand; afterwards the winner
// retreats and the loser is pushed back.

namespace CloseCombatMoves
{
using State = DravonMovementState::Value;

// The turn towards the opponent, during which the character slides into
// its place.
constexpr float kApproachTurnSeconds = 0.2f;

// The outcome animation of close-combat kind `kind` for the winner or the
// loser, and whether the loser's slide runs backwards; null for a kind that
// has none.
const char* OutcomeAnimation(i32 kind, bool winner, bool& reverse)
{
    reverse = false;
    switch (kind)
    {
    case 0:
    case 1:
        reverse = !winner;
        return winner ? "battle-win" : "battle-lose";
    case 2:
        reverse = !winner;
        return winner ? "battle-behind-attack-backstab" : "battle-behind-die";
    case 3:
        return winner ? "battle-behind-attack" : "battle-behind-defend";
    default:
        return nullptr;
    }
}
} // namespace CloseCombatMoves

float DravonNewMovementComponent::ExecuteCloseCombatState()
{
    using CloseCombatMoves::State;
    DravonGameEntity* entity = GetEntity();
    switch (m_movementState)
    {
    case State::CloseCombatStart:
        SetMovementState(State::CloseCombatApproach);
        m_closeCombatFrom = GetOwnPosition();
        TurnToDirection(m_closeCombatFacing, CloseCombatMoves::kApproachTurnSeconds, INTERPOLATION_LINEAR,
                        true, false);
        return 0.0f;
    case State::CloseCombatApproach:
    {
        // The place is reached as the turn ends.
        const float p = m_yawInterpolator.GetProgress();
        if (entity != nullptr)
        {
            Vector position = entity->GetGlobalPosition();
            position.x = m_closeCombatFrom.x * (1.0f - p) + m_closeCombatTo.x * p;
            position.y = m_closeCombatFrom.y * (1.0f - p) + m_closeCombatTo.y * p;
            position.z = m_closeCombatFrom.z * (1.0f - p) + m_closeCombatTo.z * p;
            entity->SetGlobalPosition(position);
        }
        if (!m_yawInterpolator.IsActive())
        {
            if (m_closeCombatKind == 1)
                PlayPushOutcome();
            else
                PlayCloseCombatOutcome();
        }
        return 0.0f;
    }
    case State::CloseCombatPush:
        if (!m_animationEvents.IsFinished())
        {
            StepDirectedSlide();
            return 0.0f;
        }
        m_rotationSetExternally = false;
        PlayCloseCombatOutcome();
        return 0.0f;
    case State::CloseCombatAttack:
        if (!m_animationEvents.IsFinished())
        {
            StepDirectedSlide();
            return 0.0f;
        }
        m_rotationSetExternally = false;
        SetMovementState(State::Idle);
        PlayIdleAnimation(true, true);
        return 0.0f;
    case State::CloseCombatRecover:
        if (!m_yawInterpolator.IsActive())
        {
            SetMovementState(State::Idle);
            PlayIdleAnimation(true, true);
        }
        return 0.0f;
    case State::CloseCombatRetreat:
        if (!m_animationEvents.IsFinished())
        {
            StepSlide();
            return 0.0f;
        }
        {
            AnimationParams params;
            LoadFreshAnimationParams(params);
            params.Id = static_cast<i32>(kAnimHitReaction);
            params.Flags |= ANIMFLAG_LOOP;
            PlayAnimation(m_closeCombatWinner ? "battle-idle-winner" : "battle-idle-loser", params, false,
                          nullptr, nullptr);
        }
        SetMovementState(State::Idle);
        return 0.0f;
    default:
        return 0.0f;
    }
}

void DravonNewMovementComponent::PlayCloseCombatAnimation(const char* name, bool reverse, i32 state)
{
    if (reverse)
        m_slideDirection = m_slideDirection * -1.0f;

    AnimationParams params;
    LoadFreshAnimationParams(params);
    params.Id = static_cast<i32>(kAnimCloseCombatOutcome);

    // The opponent is asked how far it can go the same way: the two slide
    // together or not at all.
    DravonWalkablePathQuery opponentWay;
    opponentWay.Steps = kCloseCombatSlideSteps;
    opponentWay.Direction = m_slideDirection;
    opponentWay.Distance = 0.0f;
    opponentWay.StepsDone = 0;
    if (DravonGameEntity* opponent = m_closeCombatOpponent.Get())
        opponent->SendGameEvent(DRAVON_EVENT_CHECKIFWALKABLEPATHEXISTS, &opponentWay, true);

    ReleaseRootAnimations(true);
    m_sliding = false;
    m_slideRemaining = 0.0f;
    SetUpSlide(kCloseCombatSlideSteps, m_slideDirection, params, &opponentWay);

    params.Flags |= ANIMFLAG_ROTATIONDRIVE;
    // A missing outcome (or a kind without one) leaves the state waiting
    // for the close combat's end.
    if (name != nullptr)
        PlaySlidingAnimation(name, params);
    else
        m_sliding = false;
    SetMovementState(state);
    m_rotationSetExternally = true;
}

void DravonNewMovementComponent::PlayCloseCombatOutcome()
{
    m_slideDirection = GetForwardSlideDirection();
    bool reverse = false;
    const char* name = CloseCombatMoves::OutcomeAnimation(m_closeCombatKind, m_closeCombatWinner, reverse);
    PlayCloseCombatAnimation(name, reverse, CloseCombatMoves::State::CloseCombatAttack);
}

void DravonNewMovementComponent::PlayPushOutcome()
{
    m_slideDirection = GetForwardSlideDirection();
    // The winner of a push gives way first and comes back with its win.
    const char* name = m_closeCombatWinner ? "battle-push-lose" : "battle-push-win";
    PlayCloseCombatAnimation(name, m_closeCombatWinner, CloseCombatMoves::State::CloseCombatPush);
}

void DravonNewMovementComponent::PushAfterCloseCombat(bool pushedBack)
{
    using CloseCombatMoves::State;
    switch (m_movementState)
    {
    case State::Idle:
    case State::RouteStart:
    case State::SimpleAnimation:
    case State::CloseCombatStart:
    case State::CloseCombatApproach:
    case State::CloseCombatRecover:
    case State::CloseCombatAttack:
    case State::CloseCombatPush:
        break;
    default:
        return;
    }
    m_closeCombatWinner = !pushedBack;
    if (GetMesh() == nullptr)
        return;

    AnimationParams params;
    LoadFreshAnimationParams(params);
    params.Id = static_cast<i32>(kAnimHitReaction);
    SetUpSlide(pushedBack ? kPushedBackSlideSteps : kRetreatSlideSteps, GetBackwardSlideDirection(), params,
               nullptr);
    ReleaseRootAnimations(true);
    if (PlaySlidingAnimation(pushedBack ? "battle-pushback" : "battle-retreat", params))
        SetMovementState(State::CloseCombatRetreat);
}
