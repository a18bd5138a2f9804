#include "game/movement/DravonNewMovementComponent.h"

#include <cfloat>

// The go-to request: the route search and its post-processing.

void DravonNewMovementComponent::GoTo(DravonMoveRequest& request)
{
    (void)request;
    ++m_pendingOperationCalls[kPendingGoTo];
}

void DravonNewMovementComponent::GetOutOfLevel()
{
    ++m_pendingOperationCalls[kPendingGetOutOfLevel];
}

void DravonNewMovementComponent::ReturnToOwnTransform()
{
    ++m_pendingOperationCalls[kPendingReturnToOwnTransform];
}

void DravonNewMovementComponent::ExtendPastDoor() {}

const DravonLinkEvaluatorSet* DravonNewMovementComponent::GetLinkEvaluators(i32 routeIndex) const
{
    (void)routeIndex;
    return nullptr;
}

Vector DravonNewMovementComponent::GetOffsetToLinkType(i32 linkType) const
{
    (void)linkType;
    return Vector(FLT_MAX, 0.0f, 0.0f, 0.0f);
}
