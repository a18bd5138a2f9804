#include "core/profiler/ProfilerHistory.h"

#include "core/profiler/ProfilerCounters.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
std::string Statistics(u32 index, const std::vector<float>& samples)
{
    ProfilerHistory history;
    for (float sample : samples)
        history.Push(sample, 0.0f);
    char line[128];
    FormatProfilerStatistics(index, history, line, sizeof(line));
    return line;
}

TEST(ProfilerHistory, WrapsAndKeepsTheStatisticsToTheLastSamples)
{
    ProfilerHistory history;
    for (int sample = 0; sample < 300; ++sample)
        history.Push(static_cast<float>(sample), static_cast<float>(sample) / 1000.0f);

    EXPECT_EQ(history.GetSamplesTaken(), 300u);
    EXPECT_EQ(history.GetWritePosition(), 300u % ProfilerHistory::kSampleCount);
    // Oldest surviving sample first, newest last.
    EXPECT_FLOAT_EQ(history.GetSampleFromOldest(0), 91.0f);
    EXPECT_FLOAT_EQ(history.GetSampleFromOldest(ProfilerHistory::kSampleCount - 1), 299.0f);
    EXPECT_FLOAT_EQ(history.GetHeightFromOldest(ProfilerHistory::kSampleCount - 1), 0.299f);

    ProfilerStatistics stats;
    ASSERT_TRUE(history.ComputeStatistics(stats));
    EXPECT_FLOAT_EQ(stats.Minimum, 91.0f);
    EXPECT_FLOAT_EQ(stats.Average, 195.0f);
    EXPECT_FLOAT_EQ(stats.Maximum, 299.0f);
}

TEST(ProfilerHistory, AShortHistoryCountsOnlyItsSamplesAndAResetZeroesThem)
{
    ProfilerHistory history;
    ProfilerStatistics stats;
    EXPECT_FALSE(history.ComputeStatistics(stats));

    history.Push(4.0f, 0.5f);
    history.Push(8.0f, 0.5f);
    ASSERT_TRUE(history.ComputeStatistics(stats));
    EXPECT_FLOAT_EQ(stats.Minimum, 4.0f);
    EXPECT_FLOAT_EQ(stats.Average, 6.0f);
    EXPECT_FLOAT_EQ(stats.Maximum, 8.0f);
    // Unwritten slots sit at the old end of the ring.
    EXPECT_FLOAT_EQ(history.GetSampleFromOldest(0), 0.0f);
    EXPECT_FLOAT_EQ(history.GetSampleFromOldest(ProfilerHistory::kSampleCount - 2), 4.0f);

    history.Reset();
    EXPECT_EQ(history.GetSamplesTaken(), 2u);
    EXPECT_EQ(history.GetWritePosition(), 2u);
    EXPECT_FLOAT_EQ(history.GetHeightFromOldest(ProfilerHistory::kSampleCount - 1), 0.0f);
    ASSERT_TRUE(history.ComputeStatistics(stats));
    EXPECT_FLOAT_EQ(stats.Maximum, 0.0f);

    history.Push(6.0f, 0.0f);
    ASSERT_TRUE(history.ComputeStatistics(stats));
    EXPECT_FLOAT_EQ(stats.Average, 2.0f); // the zeroed samples still count
}

TEST(ProfilerHistory, GraphHeightsUseTheCounterRangeAndFramesPerSecondForCounterZero)
{
    struct Case
    {
        u32 Index;
        float Sample;
        float Height;
    };
    const Case cases[] = {
        {kCounterFps, 1000.0f / 60.0f, 1.0f}, // 60 fps: the top of 10..60
        {kCounterFps, 50.0f, 0.2f},           // 20 fps
        {kCounterFps, 200.0f, 0.0f},          // 5 fps: below the range
        {kCounterFps, 0.0f, 0.0f},            // no frame time: 0 fps
        {kCounterFrameTime, 30.0f, 0.5f},     // 10..50
        {10, 6000.0f, 1.0f},                  // "DrawCalls" above its range
        {kCounterGameTick, -3.0f, 0.0f},
        {kCounterGameTick, std::nanf(""), 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ProfilerGraphHeight(c.Index, c.Sample), c.Height, 1e-5f) << c.Index << " " << c.Sample;
}

TEST(ProfilerHistory, StatisticsLinesFollowTheCounterFormat)
{
    // Counter 0 holds frame times: the longest frame gives the minimum rate.
    EXPECT_EQ(Statistics(kCounterFps, {20.0f, 10.0f, 40.0f}), "25.00/42.86/100.00");
    EXPECT_EQ(Statistics(kCounterFps, {20.0f, 25.0f}), "40.00/44.44/50.00");
    EXPECT_EQ(Statistics(kCounterFps, {1000.0f / 60.0f}), "60.00/60.00/60.00");
    EXPECT_EQ(Statistics(kCounterFps, {0.0f, 20.0f}), "50.00/100.00/0.00");
    EXPECT_EQ(Statistics(kCounterFrameTime, {20.0f, 10.0f, 40.0f}), "10.00/23.33/40.00");
    EXPECT_EQ(Statistics(12, {1.0f, 2.0f, 3.0f}), "2.00/3.00"); // "ParticleTime": average and maximum
    EXPECT_EQ(Statistics(kCounterGameTickCount, {1.0f, 2.0f}), "1/1.50/2");
    EXPECT_EQ(Statistics(kCounterFrameTime, {}), "");
}
} // namespace
