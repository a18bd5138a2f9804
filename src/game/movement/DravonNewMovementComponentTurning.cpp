#include "game/movement/DravonNewMovementComponent.h"

#include <cmath>

// Least turning until it is built: the yaw is set at once, except for the
// turn at a rate, which follows its rule.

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
    if (!m_yawInterpolator.IsActive())
    {
        m_yawInterpolator.SetCurrentValue(std::fmod(m_yawInterpolator.GetCurrentValue(), 360.0f));
        m_yawInterpolator.SetProgress(0.0f);
    }
    const float current = m_yawInterpolator.GetCurrentValue();
    // The short way round.
    if (std::fabs(targetYaw - current) > 180.0f)
        targetYaw += targetYaw >= current ? -360.0f : 360.0f;
    const float distance = std::fabs(targetYaw - current);
    if (distance <= 0.0001f)
        return;
    // A rate of 0 or less (or none at all) turns at once rather than over
    // an endless time.
    const float duration = degreesPerSecond > 0.0f ? distance / degreesPerSecond : 0.0f;
    if (duration > 0.0f && std::isfinite(duration))
        m_yawInterpolator.Set(true, current, current, targetYaw, Time(static_cast<i64>(GetGameplayTicks())),
                              duration, 0.0f, INTERPOLATION_LINEAR);
    else
        m_yawInterpolator.SetCurrentValue(targetYaw);
}
