#include "RecordingOverlayRenderer.h"
#include "core/profiler/Profiler.h"
#include "core/profiler/ProfilerCommands.h"
#include "core/profiler/ProfilerPanelLayout.h"
#include "core/profiler/ProfilerScript.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
i64 g_ticks = 0;
Time SteppedNow()
{
    return Time(g_ticks);
}

class ProfilerOverlayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Time::InitHardwareTimer();
        g_ticks = 1000;
        profiler->SetOverlayRenderer(&renderer);
    }

    // Selects by label and lets the render side catch up.
    void Select(const char* label)
    {
        if (!maskSet)
        {
            profiler->SetSelectionMask(mask);
            maskSet = true;
        }
        profiler->EnableProfiler(label, true);
        renderer.RunRenderThread();
    }

    void Frame(u32 width = 800, u32 height = 600)
    {
        renderer.Panels.clear();
        renderer.PanelDraws = 0;
        profiler->DrawOverlay(width, height);
        renderer.RunRenderThread();
    }

    float Newest(u32 index) const
    {
        return profiler->GetHistory(index).GetSampleFromOldest(ProfilerHistory::kSampleCount - 1);
    }

    u32 mask[Profiler::kMaskWords] = {};
    bool maskSet = false;
    RecordingOverlayRenderer renderer;
    std::unique_ptr<Profiler> profiler = std::make_unique<Profiler>(&SteppedNow);
};

TEST_F(ProfilerOverlayTest, SelectionReachesTheRenderSideThroughItsQueueInOrder)
{
    profiler->SetSelectionMask(mask);
    EXPECT_EQ(renderer.QueuedKinds(), (std::vector<u32>{0, 3})); // replace, then reset histories

    profiler->EnableProfiler("sound", true);
    EXPECT_EQ(renderer.RequestedFonts, std::vector<std::string>{"okuda$l.ttf"});
    EXPECT_TRUE(mask[1] & (1u << (kCounterSoundInstances - 32))); // the configuration's mask at once
    EXPECT_FALSE(profiler->IsSelected(kCounterSoundInstances));   // the local one with the render side

    renderer.RunRenderThread();
    EXPECT_TRUE(profiler->IsSelected(kCounterSoundInstances));
    EXPECT_TRUE(profiler->IsSelected(kCounterSoundBytesDecoded));
    EXPECT_FALSE(profiler->IsSelected(kCounterNetTickMain));

    profiler->DisableProfiler("SoundBytes");
    profiler->EnableProfiler("net", true);
    renderer.RunRenderThread();
    EXPECT_FALSE(profiler->IsSelected(kCounterSoundBytesDecoded));
    EXPECT_TRUE(profiler->IsSelected(kCounterSoundInstances));
    EXPECT_TRUE(profiler->IsSelected(kCounterNetTickMain));
    EXPECT_EQ(renderer.RequestedFonts.size(), 1u); // the font is requested once
}

TEST_F(ProfilerOverlayTest, DrawOverlayPostsSamplesThenTheDrawUnderAPixelProjection)
{
    profiler->DrawOverlay(800, 600);
    EXPECT_EQ(renderer.QueuedKinds(), (std::vector<u32>{2, 1}));
    EXPECT_EQ(renderer.View, Matrix::ONE);

    // Coordinate c is the centre of pixel c, which lies half a pixel inside
    // the corner of clip space.
    Vector topLeft(-0.5f, -0.5f, 0.0f, 1.0f);
    topLeft.Transform(renderer.Projection);
    EXPECT_NEAR(topLeft.x, -1.0f, 1e-6f);
    EXPECT_NEAR(topLeft.y, 1.0f, 1e-6f);
    Vector bottomRight(799.5f, 599.5f, 1.0f, 1.0f);
    bottomRight.Transform(renderer.Projection);
    EXPECT_NEAR(bottomRight.x, 1.0f, 1e-6f);
    EXPECT_NEAR(bottomRight.y, -1.0f, 1e-6f);
    EXPECT_NEAR(bottomRight.z, 1.0f, 1e-6f);
}

TEST_F(ProfilerOverlayTest, IntervalsAndPerFrameAmountsBecomeFrameSamples)
{
    Select("");
    // Main thread: one interval from the outer Begin to the outer End.
    profiler->BeginCounter(kCounterGameTick);
    g_ticks += 100'000;
    profiler->BeginCounter(kCounterGameTick);
    g_ticks += 60'000;
    profiler->EndCounter(kCounterGameTick);
    profiler->EndCounter(kCounterGameTick);
    // Render thread: a present of 5 ms.
    profiler->BeginCounter(6);
    g_ticks += 50'000;
    profiler->EndCounter(6);
    // Another thread counts bytes sent.
    profiler->AddCounterValue(51, 300.0f, kProfilerModeOtherThread);
    profiler->AddCounterValue(51, 200.0f, kProfilerModeOtherThread);
    profiler->AddCounterValue(kCounterVisibleEntities, 12.0f);

    Frame();
    EXPECT_NEAR(Newest(kCounterGameTick), 16.0f, 1e-3f);
    EXPECT_NEAR(Newest(6), 5.0f, 1e-3f);
    EXPECT_FLOAT_EQ(Newest(51), 500.0f);
    EXPECT_FLOAT_EQ(Newest(kCounterVisibleEntities), 12.0f);
    EXPECT_NEAR(profiler->GetHistory(kCounterGameTick).GetHeightFromOldest(ProfilerHistory::kSampleCount - 1),
                16.0f / 30.0f, 1e-4f);

    // Nobody wrote in the next frame: times and per-frame amounts sample 0.
    Frame();
    EXPECT_FLOAT_EQ(Newest(kCounterGameTick), 0.0f);
    EXPECT_FLOAT_EQ(Newest(6), 0.0f);
    EXPECT_FLOAT_EQ(Newest(51), 0.0f);
    EXPECT_FLOAT_EQ(Newest(kCounterVisibleEntities), 0.0f);
    EXPECT_EQ(profiler->GetHistory(kCounterGameTick).GetSamplesTaken(), 2u);
}

TEST_F(ProfilerOverlayTest, CounterZeroIsGraphedAndSummarisedAsFramesPerSecond)
{
    Select("FPS");
    profiler->SetCounterValue(kCounterFps, 1000.0f / 60.0f);
    Frame();
    ASSERT_EQ(renderer.Panels.size(), 1u);
    EXPECT_STREQ(renderer.Panels[0].Name, "FPS");
    EXPECT_STREQ(renderer.Panels[0].Statistics, "60.00/60.00/60.00");
    EXPECT_FLOAT_EQ(renderer.Panels[0].Heights[ProfilerHistory::kSampleCount - 1], 1.0f);

    // A clear zeroes the samples already counted; they still take part.
    profiler->SetSelectionMask(mask);
    renderer.RunRenderThread();
    profiler->SetCounterValue(kCounterFps, 0.0f);
    Frame();
    EXPECT_STREQ(renderer.Panels[0].Statistics, "0.00/0.00/0.00");
}

TEST_F(ProfilerOverlayTest, PanelsCarryTheirPlaceCounterHistoryAndStatistics)
{
    Select("frametime"); // "FrameTime" (1), "MainFrameTime" (2), "TotalFrameTime" (25)
    profiler->SetCounterValue(kCounterFrameTime, 30.0f);
    profiler->SetCounterValue(kCounterMainFrameTime, 10.0f);
    profiler->SetCounterValue(kCounterTotalFrameTime, 100.0f);
    Frame(800, 200);
    profiler->SetCounterValue(kCounterFrameTime, 50.0f);
    Frame(800, 200);

    struct Expected
    {
        float X;
        float Y;
        u32 Index;
        const char* Statistics;
        float OlderHeight;
        float NewestHeight;
    };
    // The third panel would reach below 200 pixels: it opens a column 210 to the left.
    const Expected expected[] = {
        {589, 1, kCounterFrameTime, "30.00/40.00/50.00", 0.5f, 1.0f},
        {589, 81, kCounterMainFrameTime, "10.00/10.00/10.00", 0.0f, 0.0f},
        {379, 1, kCounterTotalFrameTime, "100.00/100.00/100.00", 1.0f, 1.0f},
    };
    ASSERT_EQ(renderer.PanelDraws, 1);
    ASSERT_EQ(renderer.Panels.size(), 3u);
    for (u32 p = 0; p < 3; ++p)
    {
        const ProfilerPanel& panel = renderer.Panels[p];
        SCOPED_TRACE(p);
        EXPECT_EQ(panel.X, expected[p].X);
        EXPECT_EQ(panel.Y, expected[p].Y);
        EXPECT_EQ(panel.CounterIndex, expected[p].Index);
        EXPECT_STREQ(panel.Name, GetProfilerCounterInfo(expected[p].Index).Name);
        EXPECT_STREQ(panel.Statistics, expected[p].Statistics);
        // Oldest first: the slots never written, then the two samples.
        EXPECT_FLOAT_EQ(panel.Heights[0], 0.0f);
        EXPECT_FLOAT_EQ(panel.Heights[ProfilerHistory::kSampleCount - 2], expected[p].OlderHeight);
        EXPECT_FLOAT_EQ(panel.Heights[ProfilerHistory::kSampleCount - 1], expected[p].NewestHeight);
    }
}

TEST(ProfilerPanelLayout, ColumnsFillFromTheTopRightUntilNoneIsLeft)
{
    struct Case
    {
        i32 Width;
        i32 Height;
        u32 Count;
        std::vector<ProfilerPanelPlace> Places;
    };
    const Case cases[] = {
        {640, 300, 7, {{429, 1}, {429, 81}, {429, 161}, {219, 1}, {219, 81}, {219, 161}, {9, 1}}},
        {640,
         300,
         12,
         {{429, 1}, {429, 81}, {429, 161}, {219, 1}, {219, 81}, {219, 161}, {9, 1}, {9, 81}, {9, 161}}},
        {640, 360, 3, {{429, 1}, {429, 81}, {429, 161}}},
        // 240 rows hold two panels a column, 241 three.
        {800, 240, 3, {{589, 1}, {589, 81}, {379, 1}}},
        {800, 241, 3, {{589, 1}, {589, 81}, {589, 161}}},
        // Too low for a second panel: one per column until x would go below 0.
        {300, 100, 7, {{89, 1}}},
        // Narrower than a panel: the first column is still placed.
        {210, 250, 4, {{-1, 1}, {-1, 81}, {-1, 161}}},
        {640, 360, 0, {}},
    };
    for (const Case& c : cases)
    {
        ProfilerPanelPlace places[kProfilerCounterCount];
        const u32 placed = PlaceProfilerPanels(c.Width, c.Height, c.Count, places);
        EXPECT_EQ(std::vector<ProfilerPanelPlace>(places, places + placed), c.Places)
            << c.Width << " x " << c.Height << ", " << c.Count << " panels";
    }
}

TEST_F(ProfilerOverlayTest, TheRendererSetsItsFrameFiguresBeforeTheyAreSampled)
{
    Select("DrawCalls");
    static Profiler* s_profiler = nullptr;
    s_profiler = profiler.get();
    renderer.OnUpdateFrameStatistics = [] { s_profiler->SetCounterValue(kCounterDrawCalls, 42.0f); };
    Frame();
    EXPECT_EQ(renderer.StatisticsUpdates, 1);
    EXPECT_FLOAT_EQ(Newest(kCounterDrawCalls), 42.0f);
    EXPECT_STREQ(renderer.Panels.at(0).Statistics, "42/42/42");
}

TEST_F(ProfilerOverlayTest, NothingIsDrawnWithoutAFontOrASelection)
{
    Frame(); // no mask, no font
    EXPECT_EQ(renderer.PanelDraws, 0);

    Select("FPS");
    renderer.FontLoaded = false; // still loading
    profiler->SetCounterValue(kCounterFps, 20.0f);
    Frame();
    EXPECT_EQ(renderer.PanelDraws, 0);
    EXPECT_FLOAT_EQ(Newest(kCounterFps), 20.0f); // sampling goes on

    renderer.FontLoaded = true;
    profiler->DisableProfiler(nullptr);
    renderer.RunRenderThread();
    Frame();
    EXPECT_EQ(renderer.PanelDraws, 0);
}

TEST_F(ProfilerOverlayTest, ReleasingTheFontEndsTheOverlayUntilItIsRequestedAgain)
{
    Select("FPS");
    Frame();
    EXPECT_EQ(renderer.PanelDraws, 1);

    profiler->ReleaseFont();
    ASSERT_EQ(renderer.ReleasedFonts.size(), 1u);
    EXPECT_EQ(renderer.ReleasedFonts[0], renderer.FontHandle());
    EXPECT_FALSE(profiler->HasFont());
    profiler->ReleaseFont(); // nothing left to release
    EXPECT_EQ(renderer.ReleasedFonts.size(), 1u);

    Frame();
    EXPECT_EQ(renderer.PanelDraws, 0);

    Select("FPS");
    EXPECT_EQ(renderer.RequestedFonts.size(), 2u);
    Frame();
    EXPECT_EQ(renderer.PanelDraws, 1);
}

TEST_F(ProfilerOverlayTest, ANewMaskZeroesTheHistories)
{
    Select("FPS");
    profiler->SetCounterValue(kCounterFps, 20.0f);
    Frame();
    Frame();

    u32 other[Profiler::kMaskWords] = {1u << kCounterFrameTime, 0, 0};
    profiler->SetSelectionMask(other);
    renderer.RunRenderThread();
    EXPECT_TRUE(profiler->IsSelected(kCounterFrameTime));
    EXPECT_FALSE(profiler->IsSelected(kCounterFps));
    const ProfilerHistory& history = profiler->GetHistory(kCounterFps);
    EXPECT_EQ(history.GetSamplesTaken(), 2u);
    EXPECT_FLOAT_EQ(Newest(kCounterFps), 0.0f);
}

TEST_F(ProfilerOverlayTest, MalformedTasksAreIgnored)
{
    Select("");
    const u64 self = static_cast<u64>(reinterpret_cast<uintptr_t>(profiler.get()));
    struct Case
    {
        const char* Name;
        u32 Kind;
        std::vector<u32> Fields; // after the profiler address
        bool WithAddress;
    };
    const Case cases[] = {
        {"no payload", 2, {}, false},
        {"selection cut short", 0, {0, 0}, true},
        {"unknown selection operation", 0, {0, 0, 0, 7}, true},
        {"draw without a size", 1, {800}, true},
        {"sample count beyond the payload", 2, {5, kCounterGameTick}, true},
        {"counter beyond the table", 2, {1, 200, 0x3F800000u}, true},
        {"unknown kind", 9, {1, 2, 3}, true},
    };
    for (const Case& c : cases)
    {
        ProfilerCommandWriter writer;
        if (c.WithAddress)
            writer.WriteU64(self);
        for (u32 field : c.Fields)
            writer.WriteU32(field);
        Profiler::RunRenderTask(c.Kind, c.WithAddress ? writer.Data() : nullptr, writer.Size());
        EXPECT_TRUE(profiler->IsSelected(kProfilerCounterCount - 1)) << c.Name;
        EXPECT_EQ(profiler->GetHistory(kCounterGameTick).GetSamplesTaken(), 0u) << c.Name;
    }
    Profiler::RunRenderTask(0, nullptr, 0);
}

TEST_F(ProfilerOverlayTest, OtherThreadAmountsAreNeitherLostNorCountedTwice)
{
    Select("NetSentB"); // a per-frame counter of another thread
    constexpr int kAdds = 20000;
    std::thread writer(
        [this]
        {
            for (int add = 0; add < kAdds; ++add)
                profiler->AddCounterValue(51, 1.0f, kProfilerModeOtherThread);
        });
    float total = 0.0f;
    for (int frame = 0; frame < 50; ++frame)
    {
        Frame();
        total += Newest(51);
    }
    writer.join();
    Frame();
    total += Newest(51);
    EXPECT_FLOAT_EQ(total, static_cast<float>(kAdds));
}

TEST_F(ProfilerOverlayTest, AllocationFiguresFillTheFourAllocationCounters)
{
    const u64 stats = (static_cast<u64>(3u * 1048576u) << 32) | 1234u;
    profiler->SetMemoryFrameStats(stats);
    EXPECT_FLOAT_EQ(profiler->GetCounterValue(kCounterAllocCount), 1234.0f);
    EXPECT_FLOAT_EQ(profiler->GetCounterValue(kCounterAllocSize), 3145728.0f);
    EXPECT_FLOAT_EQ(profiler->GetCounterValue(kCounterAllocSizeKB), 3072.0f);
    EXPECT_FLOAT_EQ(profiler->GetCounterValue(kCounterAllocSizeMB), 3.0f);
}

TEST(ProfilerScript, SwitchesTheEngineProfilersPanelsByName)
{
    u32 mask[Profiler::kMaskWords] = {};
    Profiler& profiler = GetProfiler();
    profiler.SetSelectionMask(mask); // no renderer: the render side runs at once
    ProfilerScriptEnableProfiler("sound", true);
    EXPECT_TRUE(profiler.IsSelected(kCounterSoundInstances));
    ProfilerScriptEnableProfiler("SoundInstances", false);
    EXPECT_FALSE(profiler.IsSelected(kCounterSoundInstances));
    EXPECT_TRUE(profiler.IsSelected(kCounterSoundBytesDecoded));
    ProfilerScriptDisableProfiler(nullptr);
    EXPECT_EQ(mask[0] | mask[1] | mask[2], 0u);
    EXPECT_FALSE(profiler.IsSelected(kCounterSoundBytesDecoded));
    profiler.SetSelectionMask(nullptr);
}
} // namespace
