#include "game/movement/DravonNewMovementComponent.h"

// The body movements of a fight: shots, close combat, push-backs, being
// pulled up or pushed down, and the fall of the dying.

float DravonNewMovementComponent::ExecuteCombatState(float slice)
{
    (void)slice;
    return 0.0f;
}

void DravonNewMovementComponent::SingleShot(const void* shot)
{
    (void)shot;
    ++m_pendingOperationCalls[kPendingSingleShot];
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
