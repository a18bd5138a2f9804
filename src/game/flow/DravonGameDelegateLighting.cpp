#include "game/flow/DravonGameDelegate.h"

#include "game/config/DravonMainParams.h"

#include <cmath>

void DravonGameDelegate::UpdateLighting()
{
    const DravonLightingColours& colours = GetDravonMainParams().GetLighting();
    const Vector& base = colours.ShelterConditionTint;
    const Vector& pulse = colours.AttentionTint;
    const Vector& fade = colours.CriticalConditionTint;
    const float duration = colours.AttentionPulsePeriod;

    const Time now = Now();
    if (m_lightingColorChanged)
    {
        m_lightingTimerStart = now;
        if (m_lightingColor == fade)
        {
            m_neutralColorTimerStart = now;
        }
        m_lightingColorChanged = false;
    }

    const float elapsed = Time::ToSeconds(now - m_lightingTimerStart);
    // A duration that is not a positive number has no animation to run:
    // dividing by it would give no colour at all.
    if (elapsed > duration || !(duration > 0.0f) || !std::isfinite(duration))
    {
        m_lightingPulse = false;
        m_lightingFade = false;
    }
    else if (m_lightingPulse)
    {
        // There and back over the duration.
        const float u = 2.0f * elapsed / duration;
        m_lightingColor =
            u <= 1.0f ? base * (1.0f - u) + pulse * u : pulse * (1.0f - (u - 1.0f)) + base * (u - 1.0f);
    }
    else if (m_lightingFade)
    {
        const float u = elapsed / duration;
        m_lightingColor = base * (1.0f - u) + fade * u;
    }
}

float DravonGameDelegate::GetSecondsSinceLightingChange() const
{
    return Time::ToSeconds(Now() - m_lightingTimerStart);
}

float DravonGameDelegate::GetSecondsSinceLightingAlarm() const
{
    return Time::ToSeconds(Now() - m_neutralColorTimerStart);
}
