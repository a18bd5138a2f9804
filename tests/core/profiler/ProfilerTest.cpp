#include "core/profiler/Profiler.h"

#include <cstring>
#include <gtest/gtest.h>

namespace
{
i64 g_profilerTicks = 0;
Time ProfilerSteppedNow()
{
    return Time(g_profilerTicks);
}

bool Selected(const u32 mask[3], u32 index)
{
    return (mask[index / 32] >> (index % 32)) & 1u;
}

class ProfilerTest : public ::testing::Test
{
protected:
    void SetUp() override { g_profilerTicks = 1000; }

    void SelectAll() { profiler.EnableProfiler(nullptr, true); }

    u32 mask[Profiler::kMaskWords] = {};
    Profiler profiler{&ProfilerSteppedNow};
};

TEST(ProfilerTable, HoldsEveryCounterWithItsFixedDescription)
{
    EXPECT_STREQ(GetProfilerCounterInfo(0).Name, "FPS");
    EXPECT_STREQ(GetProfilerCounterInfo(kCounterGameTickCount).Format, "%.0f/%.2f/%.0f");
    EXPECT_STREQ(GetProfilerCounterInfo(kCounterNetTickMain).Name, "NetTick(Main)");
    EXPECT_TRUE(GetProfilerCounterInfo(kCounterNetTickMain).ThreeStatistics);
    EXPECT_EQ(GetProfilerCounterInfo(kCounterOtherTick).Owner, ProfilerOwner::Other);
    EXPECT_EQ(GetProfilerCounterInfo(kCounterVisibleEntities).Kind, ProfilerKind::PerFrame);
    EXPECT_STREQ(GetProfilerCounterInfo(kCounterAllocSizeMB).Name, "Alloc.Size.MB");
    EXPECT_FLOAT_EQ(GetProfilerCounterInfo(11).GraphUpper, 500000.0f);
    const char* tests = "ABCDEFGHIJK";
    for (u32 i = 0; i < 11; ++i)
    {
        const std::string expected = std::string("Test") + tests[i];
        EXPECT_EQ(GetProfilerCounterInfo(kCounterTestA + i).Name, expected);
        EXPECT_EQ(GetProfilerCounterInfo(kCounterTestA + i).Kind, ProfilerKind::Time);
    }
}

TEST_F(ProfilerTest, NestedScopesOfOneCounterCountOnceFromOutermostBeginToEnd)
{
    profiler.SetSelectionMask(mask);
    SelectAll();
    profiler.BeginCounter(kCounterGameTick);
    g_profilerTicks += 100;
    profiler.BeginCounter(kCounterGameTick);
    g_profilerTicks += 200;
    profiler.EndCounter(kCounterGameTick);
    g_profilerTicks += 300;
    profiler.EndCounter(kCounterGameTick);
    EXPECT_EQ(profiler.GetAccumulatedTime(kCounterGameTick).Ticks(), 600);
    EXPECT_EQ(profiler.GetDepth(kCounterGameTick), 0u);
}

TEST_F(ProfilerTest, UnselectedScopesAreNotTimedEvenWhenSelectedBeforeTheyEnd)
{
    profiler.SetSelectionMask(mask);
    {
        ProfilerScope scope(profiler, kCounterGameTick);
        g_profilerTicks += 50;
    }
    EXPECT_EQ(profiler.GetAccumulatedTime(kCounterGameTick).Ticks(), 0);

    profiler.BeginCounter(kCounterGameTick);
    profiler.EnableProfiler("GameTick", true);
    g_profilerTicks += 50;
    profiler.EndCounter(kCounterGameTick);
    EXPECT_EQ(profiler.GetAccumulatedTime(kCounterGameTick).Ticks(), 0);

    {
        ProfilerScope scope(profiler, kCounterGameTick);
        g_profilerTicks += 70;
    }
    EXPECT_EQ(profiler.GetAccumulatedTime(kCounterGameTick).Ticks(), 70);
}

TEST_F(ProfilerTest, AnEndWithoutItsBeginLeavesTheCounterUsable)
{
    profiler.SetSelectionMask(mask);
    SelectAll();
    profiler.EndCounter(kCounterGameTick);
    EXPECT_EQ(profiler.GetDepth(kCounterGameTick), 0u);
    profiler.BeginCounter(kCounterGameTick);
    g_profilerTicks += 10;
    profiler.EndCounter(kCounterGameTick);
    EXPECT_EQ(profiler.GetAccumulatedTime(kCounterGameTick).Ticks(), 10);
}

TEST_F(ProfilerTest, LabelsSelectCountersByCaseInsensitiveSubstring)
{
    profiler.EnableProfiler("sound", true); // no mask yet: nothing happens
    EXPECT_FALSE(profiler.IsSelected(kCounterSoundInstances));

    profiler.SetSelectionMask(mask);
    profiler.EnableProfiler("SOUND", true);
    for (u32 index = 0; index < kProfilerCounterCount; ++index)
    {
        const bool sound = index >= 42 && index <= 48;
        EXPECT_EQ(profiler.IsSelected(index), sound) << index;
        EXPECT_EQ(Selected(mask, index), sound) << index;
    }

    profiler.EnableProfiler("net", true);
    EXPECT_TRUE(profiler.IsSelected(kCounterNetTickMain));
    EXPECT_TRUE(profiler.IsSelected(kCounterNetStaticMID));
    EXPECT_FALSE(profiler.IsSelected(kCounterGameTick));

    profiler.DisableProfiler(nullptr);
    for (u32 word = 0; word < Profiler::kMaskWords; ++word)
        EXPECT_EQ(mask[word], 0u);
    EXPECT_FALSE(profiler.IsSelected(kCounterSoundInstances));

    profiler.EnableProfiler("", true);
    EXPECT_TRUE(profiler.IsSelected(0));
    EXPECT_TRUE(profiler.IsSelected(kProfilerCounterCount - 1));
    EXPECT_FALSE(profiler.IsSelected(kProfilerCounterCount)); // beyond the table
}

TEST_F(ProfilerTest, ANewMaskReplacesTheLocalSelection)
{
    u32 other[Profiler::kMaskWords] = {1u << kCounterGameTick, 0, 0};
    profiler.SetSelectionMask(mask);
    profiler.EnableProfiler("sound", true);
    profiler.SetSelectionMask(other);
    EXPECT_TRUE(profiler.IsSelected(kCounterGameTick));
    EXPECT_FALSE(profiler.IsSelected(kCounterSoundInstances));
}

TEST_F(ProfilerTest, OtherThreadWritesCountOnlyWhileSelected)
{
    profiler.SetSelectionMask(mask);
    profiler.SetCounterValue(kCounterSoundInstances, 5.0f, kProfilerModeOtherThread);
    profiler.SetCounterValue(kCounterEntityInst, 5.0f); // own thread: always
    EXPECT_FLOAT_EQ(profiler.GetCounterValue(kCounterSoundInstances), 0.0f);
    EXPECT_FLOAT_EQ(profiler.GetCounterValue(kCounterEntityInst), 5.0f);

    profiler.EnableProfiler("SoundInstances", true);
    profiler.SetCounterValue(kCounterSoundInstances, 5.0f, kProfilerModeOtherThread);
    profiler.AddCounterValue(kCounterSoundInstances, 2.0f, kProfilerModeOtherThread);
    EXPECT_FLOAT_EQ(profiler.GetCounterValue(kCounterSoundInstances), 7.0f);
}

TEST_F(ProfilerTest, FrameSamplingConvertsTimesAndResetsPerFrameCounters)
{
    profiler.SetSelectionMask(mask);
    profiler.EnableProfiler("GameTick", true); // GameTick and GameTickCount
    profiler.EnableProfiler("VisibleEntities", true);

    profiler.BeginCounter(kCounterGameTick);
    g_profilerTicks += 25'000; // 2.5 ms at 10 MHz
    profiler.EndCounter(kCounterGameTick);
    profiler.SetCounterValue(kCounterGameTickCount, 3.0f);
    profiler.AddCounterValue(kCounterVisibleEntities, 4.0f);
    profiler.BeginCounter(kCounterAnimation); // unselected: converted, not sampled
    profiler.EndCounter(kCounterAnimation);

    ProfilerSample samples[kProfilerCounterCount];
    u32 count = profiler.SampleMainThreadCounters(samples, kProfilerCounterCount);
    ASSERT_EQ(count, 3u);
    EXPECT_EQ(samples[0].Index, kCounterVisibleEntities);
    EXPECT_FLOAT_EQ(samples[0].Value, 4.0f);
    EXPECT_EQ(samples[1].Index, kCounterGameTickCount);
    EXPECT_FLOAT_EQ(samples[1].Value, 3.0f);
    EXPECT_EQ(samples[2].Index, kCounterGameTick);
    EXPECT_NEAR(samples[2].Value, 2.5f, 1e-4f);

    // Next frame: nobody wrote the per-frame counter, the time restarted from
    // zero, the value is kept.
    count = profiler.SampleMainThreadCounters(samples, kProfilerCounterCount);
    ASSERT_EQ(count, 3u);
    EXPECT_FLOAT_EQ(samples[0].Value, 0.0f);
    EXPECT_FLOAT_EQ(samples[1].Value, 3.0f);
    EXPECT_FLOAT_EQ(samples[2].Value, 0.0f);
}
} // namespace
