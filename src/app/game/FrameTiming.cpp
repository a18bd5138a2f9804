/*
 * Clamps and smooths the measured time, then derives two independent step counts: fixed steps from
 * the gap between the two time bases, sub-steps from the scaled smoothed time.
 */
#include "app/game/FrameTiming.h"

#include <algorithm>
#include <iterator>

namespace
{
Time SecondsToTicks(double seconds)
{
    return Time(static_cast<i64>(seconds * static_cast<double>(Time::Frequency())));
}
} // namespace

void FrameTiming::Reset(Time start)
{
    std::fill(std::begin(m_history), std::end(m_history), 0.0f);
    m_lastFrameTime = start;
    m_accumulatorBase = start;
}

void FrameTiming::Restart(Time now)
{
    m_lastFrameTime = now;
    m_accumulatorBase = now;
}

FrameTiming::Frame FrameTiming::Measure(Time now, float multiplier, float scale)
{
    Frame frame;

    float dt = std::max(Time::ToSeconds(now - m_lastFrameTime), 0.0f);
    if (dt > kSimulationStep)
    {
        // A long frame is never replayed: the excess leaves the accumulator.
        dt = kSimulationStep;
        const Time clampedStart = now - SecondsToTicks(kSimulationStep);
        // Both bases move by the same amount, which keeps time not yet spent on steps. After a 0.5
        // s frame each skips about 0.433 s.
        m_accumulatorBase += clampedStart - m_lastFrameTime;
        m_lastFrameTime = clampedStart;
    }
    m_lastFrameTime += SecondsToTicks(dt);
    frame.MeasuredSeconds = dt;

    std::copy(m_history + 1, m_history + 4, m_history);
    m_history[3] = dt;
    frame.SmoothedSeconds = (m_history[0] + m_history[1] + m_history[2] + m_history[3]) * 0.25f;

    const float rate = multiplier * scale;
    const float elapsed = std::max(Time::ToSeconds(m_lastFrameTime - m_accumulatorBase), 0.0f);
    frame.FixedSteps = static_cast<i32>(elapsed * rate * 14.999999f);
    // A rate of 0 gives 0 steps, so it never reaches this division. At rate 2 a step uses up 1/30
    // s of real time.
    if (frame.FixedSteps > 0)
        m_accumulatorBase += SecondsToTicks(static_cast<double>(frame.FixedSteps * kSimulationStep / rate));

    frame.ScaledSeconds = rate * frame.SmoothedSeconds;
    frame.WholeSubSteps = static_cast<i32>(frame.ScaledSeconds * 15.0f);
    frame.Remainder =
        std::max(frame.ScaledSeconds - static_cast<float>(frame.WholeSubSteps) * kSimulationStep, 0.0f);
    // 0.1 s gives one whole step and a remainder of about 0.033 s, so two sub-steps.
    frame.SubSteps =
        (frame.WholeSubSteps == 0 || frame.Remainder > 0.01f) ? frame.WholeSubSteps + 1 : frame.WholeSubSteps;
    return frame;
}
