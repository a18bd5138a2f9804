#include "game/movement/DravonNewMovementComponent.h"

// Walking the route: the walking states and the locomotion animations.

float DravonNewMovementComponent::ExecuteWalkingState(float slice)
{
    (void)slice;
    return 0.0f;
}

void DravonNewMovementComponent::StartWalkAnimation() {}

float DravonNewMovementComponent::StartPlainLink()
{
    return 0.0f;
}

i32 DravonNewMovementComponent::UpdateLookAhead()
{
    return m_aheadWalkableSteps;
}

bool DravonNewMovementComponent::IsRoutePointReached()
{
    return false;
}

bool DravonNewMovementComponent::TryRunStart()
{
    return true;
}

bool DravonNewMovementComponent::CheckRunStop(float minimumDistance, float maximumDistance, bool stopAfter)
{
    (void)minimumDistance;
    (void)maximumDistance;
    (void)stopAfter;
    return true;
}

void DravonNewMovementComponent::SetGoToMode(i32 mode)
{
    ++m_pendingOperationCalls[kPendingSetGoToMode];
    m_goToMode = mode;
}

void DravonNewMovementComponent::AdjustGoToModeForLink() {}

void DravonNewMovementComponent::UpdateColdBreath()
{
    ++m_pendingOperationCalls[kPendingUpdateColdBreath];
}
