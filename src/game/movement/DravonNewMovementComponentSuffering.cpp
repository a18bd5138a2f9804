#include "game/movement/DravonNewMovementComponent.h"

#include "game/items/VCDravonItemAction.h"

namespace
{
// What a timed suffering's timer is set to when its queue moves on: just
// above 0, so that it runs out at the next slice.
constexpr float kSufferTimerAlmostOut = 1.1920929e-7f;
} // namespace

void DravonNewMovementComponent::EndSuffering()
{
    switch (m_movementState)
    {
    case DravonMovementState::Suffer:
        ForceEndSuffering();
        break;
    case DravonMovementState::SufferTimed:
        if (IsRootAnimationQueueRunning())
        {
            m_sufferTimer = kSufferTimerAlmostOut;
            AdvanceAnimationQueue();
            SetMovementState(DravonMovementState::Suffer);
        }
        else
        {
            SetMovementState(DravonMovementState::RouteStart, true);
            ForceEndSuffering();
        }
        break;
    default:
        break;
    }
}

void DravonNewMovementComponent::ForceEndSuffering()
{
    m_sufferTimer = -1.0f;
    m_sufferState = kSufferEnded;
    PlayIdleAnimation(true, true);
    SetMovementState(m_stateAfterSuffer, true);
    if (VCDravonItemAction* action = m_currentAction.Get())
        action->SetPaused(false);
}
