#include "game/movement/DravonNewMovementComponent.h"

// Least turning until it is built: the yaw is set at once.

void DravonNewMovementComponent::TurnToYaw(float targetYaw, float timePer180, u32 curve, bool exact,
                                           bool noWrap)
{
    (void)timePer180;
    (void)curve;
    (void)exact;
    (void)noWrap;
    m_yawInterpolator.SetCurrentValue(targetYaw);
}

void DravonNewMovementComponent::TurnToDirection(const Vector& direction, float timePer180, u32 curve,
                                                 bool exact, bool noWrap)
{
    (void)direction;
    TurnToYaw(m_yawInterpolator.GetCurrentValue(), timePer180, curve, exact, noWrap);
}

void DravonNewMovementComponent::TurnAtRate(float targetYaw, float degreesPerSecond)
{
    (void)degreesPerSecond;
    m_yawInterpolator.SetCurrentValue(targetYaw);
}
