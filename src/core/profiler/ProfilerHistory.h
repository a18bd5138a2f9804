#pragma once
#include "platform/Types.h"

#include <cstddef>

// Minimum, average and maximum of a counter's recent samples, as the
// statistics line shows them.
struct ProfilerStatistics
{
    float Minimum = 0.0f;
    float Average = 0.0f;
    float Maximum = 0.0f;
};

// The recent samples of one counter and their graph heights, in a ring of
// kSampleCount slots. The render side owns every history: only it pushes,
// resets and reads them.
class ProfilerHistory
{
public:
    static constexpr u32 kSampleCount = 209;

    // Stores a sample and its graph height (0..1) at the write position, which
    // then advances and wraps.
    void Push(float sample, float graphHeight);
    // Zeroes every sample and height; the write position and the sample count
    // stay, so the statistics include the zeroed slots until they are
    // overwritten.
    void Reset();

    // Number of samples ever pushed (not capped at kSampleCount).
    u32 GetSamplesTaken() const { return m_samplesTaken; }
    u32 GetWritePosition() const { return m_writePosition; }
    // Slot `age` counted from the oldest slot of the ring (0) to the newest
    // (kSampleCount - 1). Slots never written read 0.
    float GetSampleFromOldest(u32 age) const { return m_samples[Slot(age)]; }
    float GetHeightFromOldest(u32 age) const { return m_heights[Slot(age)]; }

    // Over the last min(samples taken, kSampleCount) samples. False when no
    // sample was ever taken.
    bool ComputeStatistics(ProfilerStatistics& out) const;

private:
    u32 Slot(u32 age) const { return (m_writePosition + age) % kSampleCount; }

    float m_samples[kSampleCount] = {};
    float m_heights[kSampleCount] = {};
    u32 m_writePosition = 0;
    u32 m_samplesTaken = 0;
};

// The graph height of a sample of counter `index`: (value - lower) / (upper -
// lower) of the counter's range, clamped to 0..1. Counter 0 receives frame
// times in milliseconds and is graphed as frames per second.
float ProfilerGraphHeight(u32 index, float sample);

// The frames per second of a frame time in milliseconds; 0 for a frame time
// that is not positive.
float ProfilerFramesPerSecond(float frameMilliseconds);

// Writes the counter's statistics line with its own format: (minimum,
// average, maximum) or (average, maximum), converted to frames per second for
// counter 0. An empty line when the history holds no sample.
void FormatProfilerStatistics(u32 index, const ProfilerHistory& history, char* out, size_t capacity);
