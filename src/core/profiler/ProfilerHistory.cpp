/*
 * Keeps the last 209 samples of a counter and turns them into graph heights and a line of text. A
 * sample is pushed together with its finished height, so drawing only copies heights, while the
 * statistics are worked out from the raw samples on request. Counter 0 keeps raw frame times; they
 * become rates separately on the two paths, per sample for the graph and after the statistics for
 * the text.
 */
#include "core/profiler/ProfilerHistory.h"

#include "core/profiler/ProfilerCounters.h"

#include <cstdio>

void ProfilerHistory::Push(float sample, float graphHeight)
{
    m_samples[m_writePosition] = sample;
    m_heights[m_writePosition] = graphHeight;
    // Once the ring is full, the slot to be written next is also the oldest one, which is why Slot
    // counts ages from here.
    m_writePosition = (m_writePosition + 1) % kSampleCount;
    ++m_samplesTaken;
}

void ProfilerHistory::Reset()
{
    for (u32 slot = 0; slot < kSampleCount; ++slot)
    {
        m_samples[slot] = 0.0f;
        m_heights[slot] = 0.0f;
    }
}

bool ProfilerHistory::ComputeStatistics(ProfilerStatistics& out) const
{
    const u32 count = m_samplesTaken < kSampleCount ? m_samplesTaken : kSampleCount;
    if (count == 0)
        return false;

    // The newest `count` samples are the slots just before the write position.
    const u32 oldest = kSampleCount - count;
    // After three pushes the write position is 3 and oldest is 206, so ages 206 to 208 map to
    // slots 0 to 2. Starting from a real sample keeps unwritten zeros out of the minimum.
    float minimum = GetSampleFromOldest(oldest);
    float maximum = minimum;
    float sum = 0.0f;
    for (u32 age = oldest; age < kSampleCount; ++age)
    {
        const float sample = GetSampleFromOldest(age);
        minimum = sample < minimum ? sample : minimum;
        maximum = sample > maximum ? sample : maximum;
        sum += sample;
    }
    out.Minimum = minimum;
    out.Average = sum / static_cast<float>(count);
    out.Maximum = maximum;
    return true;
}

float ProfilerFramesPerSecond(float frameMilliseconds)
{
    return frameMilliseconds > 0.0f ? 1000.0f / frameMilliseconds : 0.0f;
}

float ProfilerGraphHeight(u32 index, float sample)
{
    const ProfilerCounterInfo& info = GetProfilerCounterInfo(index);
    const float value = index == kCounterFps ? ProfilerFramesPerSecond(sample) : sample;
    // For counter 0 with its range of 10 to 60, a 20 ms frame is 50 frames per second and gives
    // (50 - 10) / 50 = 0.8.
    const float height = (value - info.GraphLower) / (info.GraphUpper - info.GraphLower);
    // Written so that a NaN sample lands on 0 rather than travelling into the
    // line vertices.
    if (!(height > 0.0f))
        return 0.0f;
    return height < 1.0f ? height : 1.0f;
}

void FormatProfilerStatistics(u32 index, const ProfilerHistory& history, char* out, size_t capacity)
{
    if (!out || capacity == 0)
        return;
    out[0] = '\0';
    ProfilerStatistics stats;
    if (!history.ComputeStatistics(stats))
        return;
    if (index == kCounterFps)
    {
        // The longest frame is the lowest rate and the shortest the highest.
        const ProfilerStatistics times = stats;
        stats.Minimum = ProfilerFramesPerSecond(times.Maximum);
        // This is the rate of the average frame time, not the average of the rates: frames of 10
        // and 30 ms give 50, not 66.7.
        stats.Average = ProfilerFramesPerSecond(times.Average);
        stats.Maximum = ProfilerFramesPerSecond(times.Minimum);
    }

    const ProfilerCounterInfo& info = GetProfilerCounterInfo(index);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    // The formats are the counter table's own constants.
    if (info.ThreeStatistics)
        std::snprintf(out, capacity, info.Format, static_cast<double>(stats.Minimum),
                      static_cast<double>(stats.Average), static_cast<double>(stats.Maximum));
    else
        std::snprintf(out, capacity, info.Format, static_cast<double>(stats.Average),
                      static_cast<double>(stats.Maximum));
#pragma GCC diagnostic pop
}
