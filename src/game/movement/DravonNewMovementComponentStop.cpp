#include "game/movement/DravonNewMovementComponent.h"

// Stopping, occupied destinations and route editing.

void DravonNewMovementComponent::StopMovement(bool tryAction, bool noDistanceCheck, bool retryGoTo, bool resetYaw)
{
    (void)tryAction;
    (void)noDistanceCheck;
    (void)retryGoTo;
    (void)resetYaw;
    ++m_pendingOperationCalls[kPendingStopMovement];
}

void DravonNewMovementComponent::StopWhenPossible(const DravonStopMovementRecord* record)
{
    (void)record;
    ++m_pendingOperationCalls[kPendingStopWhenPossible];
}

void DravonNewMovementComponent::AvoidOccupiedDestination(Entity* context)
{
    (void)context;
}

float DravonNewMovementComponent::ExecuteLeaveLevel(float slice)
{
    (void)slice;
    return 0.0f;
}

void DravonNewMovementComponent::ClearRoute()
{
    CutRoute(0);
}

void DravonNewMovementComponent::CutRoute(i32 length)
{
    (void)length;
}

void DravonNewMovementComponent::RemoveRoutePoints(i32 first, i32 last)
{
    (void)first;
    (void)last;
}
