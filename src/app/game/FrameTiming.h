#pragma once
#include "core/time/Time.h"
#include "platform/Types.h"

// The simulation step and the longest frame the update accepts (1/15 s).
inline constexpr float kSimulationStep = 0.06666667f;

// Turns measured frames into simulation steps: the frame time is clamped to
// one step (the excess is dropped from the accumulator too) and smoothed over
// four frames; whole steps come from an accumulator, sub-steps from the
// smoothed time. Main thread.
class FrameTiming
{
public:
    // What one frame asks for.
    struct Frame
    {
        float MeasuredSeconds = 0.0f; // clamped frame time
        float SmoothedSeconds = 0.0f; // mean of the last four
        i32 FixedSteps = 0;           // whole steps from the accumulator
        float ScaledSeconds = 0.0f;   // multiplier x scale x smoothed time
        i32 SubSteps = 0;             // steps of the sub-step mode
        i32 WholeSubSteps = 0;        // sub-steps of a full 1/15 s
        float Remainder = 0.0f;       // length of the sub-step at WholeSubSteps
    };

    // Frame times and both time bases at `start`.
    void Reset(Time start);
    // Both time bases jump to `now` without measuring (a frozen frame).
    void Restart(Time now);
    // Measures the frame ending at `now`; `scale` is 0 while a scene switch
    // begins, else 1.
    Frame Measure(Time now, float multiplier, float scale);

    // Length of sub-step `index` of `frame`.
    static float SubStepLength(const Frame& frame, i32 index)
    {
        return index == frame.WholeSubSteps ? frame.Remainder : kSimulationStep;
    }

    Time GetLastFrameTime() const { return m_lastFrameTime; }
    Time GetAccumulatorBase() const { return m_accumulatorBase; }

private:
    float m_history[4] = {};
    Time m_lastFrameTime;
    Time m_accumulatorBase;
};
