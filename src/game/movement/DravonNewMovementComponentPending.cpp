#include "game/movement/DravonNewMovementComponent.h"

#include "game/entities/DravonGameEntity.h"

// The operations that the later movement steps fill in. Until then each one
// only counts its call and leaves the movement as it is; the go-to mode is
// stored as asked, so that refusals to run show.

void DravonNewMovementComponent::AdvanceAnimationQueue()
{
    ++m_pendingOperationCalls[kPendingAdvanceAnimationQueue];
}

void DravonNewMovementComponent::Die(const DravonDeathRequest* request)
{
    (void)request;
    ++m_pendingOperationCalls[kPendingDie];
}

void DravonNewMovementComponent::PlaySimpleAnimation(DravonSimpleAnimationRequest& request, bool replay)
{
    (void)request;
    (void)replay;
    ++m_pendingOperationCalls[kPendingPlaySimpleAnimation];
}

void DravonNewMovementComponent::SingleShot(const void* shot)
{
    (void)shot;
    ++m_pendingOperationCalls[kPendingSingleShot];
}

void DravonNewMovementComponent::TurnTowardsPoint(const DravonTurnTowardsPointRequest& request)
{
    (void)request;
    ++m_pendingOperationCalls[kPendingTurnTowardsPoint];
}

void DravonNewMovementComponent::StartReposition(const DravonRepositionRequest& request)
{
    (void)request;
    ++m_pendingOperationCalls[kPendingStartReposition];
}

void DravonNewMovementComponent::StartSuffering(DravonSufferRequest& request)
{
    (void)request;
    ++m_pendingOperationCalls[kPendingStartSuffering];
}

void DravonNewMovementComponent::PushAfterCloseCombat(bool pushedBack)
{
    (void)pushedBack;
    ++m_pendingOperationCalls[kPendingPushAfterCloseCombat];
}

void DravonNewMovementComponent::PushDown()
{
    ++m_pendingOperationCalls[kPendingPushDown];
}

void DravonNewMovementComponent::PullUp()
{
    ++m_pendingOperationCalls[kPendingPullUp];
}

void DravonNewMovementComponent::PushAfterShot(const void* request)
{
    (void)request;
    ++m_pendingOperationCalls[kPendingPushAfterShot];
}
