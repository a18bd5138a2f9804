#include "game/movement/DravonNewMovementComponent.h"

#include "core/math/MathConstants.h"

#include <cmath>

// Turning the yaw. The yaw interpolator runs on the gameplay clock; the
// update hands its value to the entity every slice.

namespace
{
// Turns smaller than this are not started.
constexpr float kSmallestTurn = 0.0001f;
// Horizontal direction components below this count as no direction.
constexpr float kSmallestDirection = 0.001f;

// `target` moved by one full turn towards `current` when the two lie more
// than half a turn apart, so that the turn takes the short way.
float NearestTurnTarget(float current, float target)
{
    if (std::fabs(target - current) > 180.0f)
        return target >= current ? target - 360.0f : target + 360.0f;
    return target;
}
} // namespace

void DravonNewMovementComponent::BeginYawTurn(float& current)
{
    current = m_yawInterpolator.GetCurrentValue();
    if (m_yawInterpolator.IsActive())
        return;
    // An idle yaw may have run up many turns: bring it back before the
    // target is compared with it.
    current = std::fmod(current, 360.0f);
    m_yawInterpolator.SetCurrentValue(current);
    m_yawInterpolator.SetProgress(0.0f);
}

void DravonNewMovementComponent::StartYawInterpolation(float from, float to, float duration, u32 curve)
{
    m_yawInterpolator.Set(true, from, from, to, Time(static_cast<i64>(GetGameplayTicks())), duration, 0.0f,
                          curve);
}

void DravonNewMovementComponent::TurnToYaw(float targetYaw, float timePer180, u32 curve, bool exact,
                                           bool noWrap)
{
    float current = 0.0f;
    BeginYawTurn(current);
    const float target = noWrap ? targetYaw : NearestTurnTarget(current, targetYaw);
    if (!std::isfinite(target))
        return;
    if (exact)
    {
        if (timePer180 > 0.0f)
            StartYawInterpolation(current, target, timePer180, curve);
        else
            m_yawInterpolator.SetCurrentValue(target);
        return;
    }
    const float angle = std::fabs(target - current);
    if (angle <= kSmallestTurn)
        return;
    const float duration = angle / 180.0f * timePer180;
    if (duration > 0.0f)
        StartYawInterpolation(current, target, duration, curve);
    else
        m_yawInterpolator.SetCurrentValue(target);
}

void DravonNewMovementComponent::TurnToDirection(const Vector& direction, float timePer180, u32 curve,
                                                 bool exact, bool noWrap)
{
    float yaw = 0.0f;
    if (std::fabs(direction.x) >= kSmallestDirection || std::fabs(direction.y) >= kSmallestDirection)
        yaw = std::atan2(direction.y, direction.x) * kRadToDeg;
    TurnToYaw(yaw, timePer180, curve, exact, noWrap);
}

void DravonNewMovementComponent::TurnAtRate(float targetYaw, float degreesPerSecond)
{
    float current = 0.0f;
    BeginYawTurn(current);
    const float target = NearestTurnTarget(current, targetYaw);
    if (!std::isfinite(target))
        return;
    const float angle = std::fabs(target - current);
    if (angle <= kSmallestTurn)
        return;
    // A rate of 0 (or less) would turn for ever: it turns at once instead.
    if (degreesPerSecond > 0.0f && angle / degreesPerSecond > 0.0f)
        StartYawInterpolation(current, target, angle / degreesPerSecond, INTERPOLATION_LINEAR);
    else
        m_yawInterpolator.SetCurrentValue(target);
}

float DravonNewMovementComponent::SnapYawAlongX(float yaw)
{
    if (!std::isfinite(yaw))
        return 0.0f;
    // Into [0, 360) whatever turn count the yaw ran up; fmod keeps the sign.
    float within = std::fmod(yaw, 360.0f);
    if (within < 0.0f)
        within += 360.0f;
    // Rounding up to 360 itself (a tiny negative yaw) is 0 again below.
    const i32 whole = static_cast<i32>(within);
    return static_cast<float>((((whole + 90) / 180) * 180) % 360);
}
