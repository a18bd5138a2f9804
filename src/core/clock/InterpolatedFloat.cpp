#include "core/clock/InterpolatedFloat.h"

#include "core/math/MathConstants.h"

#include <algorithm>
#include <cmath>

namespace
{
float Shape(float p, u32 kind)
{
    switch (kind)
    {
    case INTERPOLATION_HALFSINE:
        return std::sin(p * kPi * 0.5f);
    case INTERPOLATION_INVHALFSINE:
        return 1.0f - std::sin((1.0f - p) * kPi * 0.5f);
    case INTERPOLATION_SINE:
        return (std::sin((p - 0.5f) * kPi) + 1.0f) * 0.5f;
    default:
        return p;
    }
}
} // namespace

void InterpolatedFloat::Start(Time now, float target, float duration, u32 kind)
{
    if (duration <= 0.0f)
    {
        m_active = false;
        m_progress = 0.0f;
        m_current = target;
        return;
    }
    m_start = GetValue(now);
    m_end = target;
    m_startTime = now;
    m_kind = kind;
    m_duration = duration;
    m_active = true;
    m_progress = 0.0f;
}

void InterpolatedFloat::Set(bool active, float current, float from, float to, Time startTime, float duration,
                            float progress, u32 kind)
{
    m_current = current;
    m_start = from;
    m_end = to;
    m_startTime = startTime;
    m_duration = duration;
    m_progress = progress;
    m_kind = kind;
    m_active = active;
    if (m_active && !(m_duration > 0.0f))
    {
        // No blend divides by a zero duration: it is over before it began.
        m_active = false;
        m_progress = 1.0f;
        m_current = m_end;
    }
}

float InterpolatedFloat::GetValue(Time time)
{
    if (!m_active)
        return m_current;
    float p = std::max(Time::ToSeconds(time - m_startTime), 0.0f) / m_duration;
    if (p > 1.0f)
    {
        m_active = false;
        p = 1.0f;
        m_current = m_end;
    }
    else
    {
        p = Shape(p, m_kind);
        m_current = (1.0f - p) * m_start + p * m_end;
    }
    m_progress = p;
    return m_current;
}
