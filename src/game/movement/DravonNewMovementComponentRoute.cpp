#include "game/movement/DravonNewMovementComponent.h"

// Following the route link by link.

void DravonNewMovementComponent::StartNextRouteLink(bool advance)
{
    (void)advance;
    ++m_pendingOperationCalls[kPendingStartNextRouteLink];
}

void DravonNewMovementComponent::OnLinkFinished() {}

void DravonNewMovementComponent::SnapRouteIndex(bool refresh)
{
    (void)refresh;
}

bool DravonNewMovementComponent::CountWalkableSteps(i32 steps, const Vector& direction, DravonWalkingNode* outNode,
                                                    i32* outSteps, const Vector* position, i32* outNodeIndex)
{
    (void)steps;
    (void)direction;
    (void)outNode;
    (void)position;
    ++m_pendingOperationCalls[kPendingCountWalkableSteps];
    if (outSteps != nullptr)
        *outSteps = 0;
    if (outNodeIndex != nullptr)
        *outNodeIndex = -1;
    return false;
}

void DravonNewMovementComponent::ComputeRunStopPoint(bool checkClosedDoors)
{
    (void)checkClosedDoors;
}
