#include "game/movement/DravonNewMovementComponent.h"

// Short body performances asked for by scripts and other components:
// simple animations, suffering, repositioning and turning to a point.

float DravonNewMovementComponent::ExecutePerformanceState(float slice)
{
    (void)slice;
    return 0.0f;
}

void DravonNewMovementComponent::AdvanceAnimationQueue()
{
    ++m_pendingOperationCalls[kPendingAdvanceAnimationQueue];
}

void DravonNewMovementComponent::PlaySimpleAnimation(DravonSimpleAnimationRequest& request, bool replay)
{
    (void)request;
    (void)replay;
    ++m_pendingOperationCalls[kPendingPlaySimpleAnimation];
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
