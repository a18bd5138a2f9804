#include "game/movement/DravonNewMovementComponent.h"

#include "game/items/VCDravonItemAction.h"
#include "scene/animation/AnimationParams.h"
#include "scene/animation/BaseAnimation.h"

namespace SufferingEnds
{
// What a timed suffering's timer is set to when its queue moves on: just
// above 0, so that it runs out at the next slice.
constexpr float kSufferTimerAlmostOut = 1.1920929e-7f;

// Whether the queue `queue` (null: none) has an entry after the one that
// plays. Suffering moves on through its queue only while there is one: at
// the end of its last entry (the exit of an untimed suffering) there is
// nothing left to wait for.
bool QueueHasEntryLeft(const BaseAnimation* queue)
{
    if (queue == nullptr)
        return false;
    const AnimationParams& params = queue->GetParams();
    return params.FollowUpIndex + 1 < static_cast<u32>(params.FollowUps.Size());
}
} // namespace SufferingEnds

void DravonNewMovementComponent::EndSuffering()
{
    switch (m_movementState)
    {
    case DravonMovementState::Suffer:
        ForceEndSuffering();
        break;
    case DravonMovementState::SufferTimed:
        if (SufferingEnds::QueueHasEntryLeft(FindRunningAnimationQueue()))
        {
            m_sufferTimer = SufferingEnds::kSufferTimerAlmostOut;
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
