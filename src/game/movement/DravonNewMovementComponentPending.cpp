#include "game/movement/DravonNewMovementComponent.h"

#include "game/entities/DravonGameEntity.h"

// The operations that the later movement steps fill in. Until then each one
// only counts its call and leaves the movement as it is; the go-to mode is
// stored as asked, so that refusals to run show.

void DravonNewMovementComponent::StopMovement(bool tryPendingAction, bool resetYaw)
{
    (void)tryPendingAction;
    (void)resetYaw;
    ++m_pendingOperationCalls[kPendingStopMovement];
}

void DravonNewMovementComponent::StartNextRouteLink(bool advance)
{
    (void)advance;
    ++m_pendingOperationCalls[kPendingStartNextRouteLink];
}

void DravonNewMovementComponent::ReturnToOwnTransform()
{
    ++m_pendingOperationCalls[kPendingReturnToOwnTransform];
}

void DravonNewMovementComponent::ReleaseRootAnimations()
{
    ++m_pendingOperationCalls[kPendingReleaseRootAnimations];
}

void DravonNewMovementComponent::AdvanceAnimationQueue()
{
    ++m_pendingOperationCalls[kPendingAdvanceAnimationQueue];
}

void DravonNewMovementComponent::SetGoToMode(i32 mode)
{
    ++m_pendingOperationCalls[kPendingSetGoToMode];
    m_goToMode = mode;
}

void DravonNewMovementComponent::GoTo(const DravonMoveRequest& request)
{
    (void)request;
    ++m_pendingOperationCalls[kPendingGoTo];
}

void DravonNewMovementComponent::Die(const DravonDeathRequest* request)
{
    (void)request;
    ++m_pendingOperationCalls[kPendingDie];
}

void DravonNewMovementComponent::CarryItem(const DravonCarryItemRequest& request)
{
    (void)request;
    ++m_pendingOperationCalls[kPendingCarryItem];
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

void DravonNewMovementComponent::StopWhenPossible(const DravonStopMovementRecord* record)
{
    (void)record;
    ++m_pendingOperationCalls[kPendingStopWhenPossible];
}

void DravonNewMovementComponent::TurnTowardsPoint(const DravonTurnTowardsPointRequest& request)
{
    (void)request;
    ++m_pendingOperationCalls[kPendingTurnTowardsPoint];
}

void DravonNewMovementComponent::GetOutOfLevel()
{
    ++m_pendingOperationCalls[kPendingGetOutOfLevel];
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

void DravonNewMovementComponent::ChangeActionAnimation(const char* animationId)
{
    (void)animationId;
    ++m_pendingOperationCalls[kPendingChangeActionAnimation];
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

void DravonNewMovementComponent::MoveWithGamepad(const void* request)
{
    (void)request;
    ++m_pendingOperationCalls[kPendingMoveWithGamepad];
}

i32 DravonNewMovementComponent::CountWalkableSteps(i32 steps, const Vector& direction,
                                                   DravonWalkingNode* reached)
{
    (void)steps;
    (void)direction;
    (void)reached;
    ++m_pendingOperationCalls[kPendingCountWalkableSteps];
    return 0;
}

const char* DravonNewMovementComponent::GetAnimationPrefix() const
{
    // A heritage carrier plays its carrying set ("Carrier-..."); the story
    // character's own prefix is not given yet.
    const DravonGameEntity* entity = GetEntity();
    return entity != nullptr && entity->HasTag("HeritageCarrier") ? "Carrier-" : "";
}

void DravonNewMovementComponent::UpdateColdBreath(float seconds)
{
    (void)seconds;
    ++m_pendingOperationCalls[kPendingUpdateColdBreath];
}
