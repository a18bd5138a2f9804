#include "RecordingOverlayRenderer.h"
#include "core/profiler/Profiler.h"
#include "core/profiler/ProfilerCommands.h"
#include "core/profiler/ProfilerScript.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
using Draw = RecordingOverlayRenderer::Draw;
using DrawKind = RecordingOverlayRenderer::DrawKind;

i64 g_ticks = 0;
Time SteppedNow()
{
    return Time(g_ticks);
}

constexpr ProfilerColor kBlackHalf = {0, 0, 0, 0.5f};
constexpr ProfilerColor kBlue = {0, 0, 1, 1};
constexpr ProfilerColor kGreen = {0, 1, 0, 1};
constexpr ProfilerColor kWhite = {1, 1, 1, 1};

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
        renderer.Draws.clear();
        profiler->DrawOverlay(width, height);
        renderer.RunRenderThread();
    }

    float Newest(u32 index) const
    {
        return profiler->GetHistory(index).GetSampleFromOldest(ProfilerHistory::kSampleCount - 1);
    }

    std::vector<Draw> DrawsOf(DrawKind kind) const
    {
        std::vector<Draw> found;
        for (const Draw& draw : renderer.Draws)
            if (draw.Kind == kind)
                found.push_back(draw);
        return found;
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

    // Pixel centres land on the corners of clip space.
    Vector topLeft(0.5f, 0.5f, 0.0f, 1.0f);
    topLeft.Transform(renderer.Projection);
    EXPECT_NEAR(topLeft.x, -1.0f, 1e-6f);
    EXPECT_NEAR(topLeft.y, 1.0f, 1e-6f);
    Vector bottomRight(800.5f, 600.5f, 1.0f, 1.0f);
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
    EXPECT_FLOAT_EQ(profiler->GetHistory(kCounterFps).GetHeightFromOldest(ProfilerHistory::kSampleCount - 1),
                    1.0f);

    const std::vector<Draw> texts = DrawsOf(DrawKind::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].Text, "FPS");
    EXPECT_EQ(texts[1].Text, "60.00/60.00/60.00");
}

TEST_F(ProfilerOverlayTest, PanelsAreLaidOutFromTheTopRightInColumns)
{
    Select("frametime"); // "FrameTime" (1), "MainFrameTime" (2), "TotalFrameTime" (25)
    profiler->SetCounterValue(kCounterFrameTime, 30.0f);
    profiler->SetCounterValue(kCounterMainFrameTime, 10.0f);
    profiler->SetCounterValue(kCounterTotalFrameTime, 100.0f);
    Frame(800, 200);

    struct Panel
    {
        float X;
        float Y;
        const char* Name;
        const char* Statistics;
        float NewestHeight;
    };
    // The third panel would reach below 200 pixels: it opens a column 210 to the left.
    const Panel panels[] = {
        {589, 1, "FrameTime", "30.00/30.00/30.00", 0.5f},
        {589, 81, "MainFrameTime", "10.00/10.00/10.00", 0.0f},
        {379, 1, "TotalFrameTime", "100.00/100.00/100.00", 1.0f},
    };
    ASSERT_EQ(renderer.Draws.size(), 5u * 3u);
    for (u32 p = 0; p < 3; ++p)
    {
        const Panel& panel = panels[p];
        const Draw* draws = &renderer.Draws[p * 5];
        SCOPED_TRACE(panel.Name);

        ASSERT_EQ(draws[0].Kind, DrawKind::Rectangle);
        EXPECT_EQ(draws[0].Numbers, (std::vector<float>{panel.X, panel.Y, 210, 80}));
        EXPECT_EQ(draws[0].Color, kBlackHalf);

        ASSERT_EQ(draws[1].Kind, DrawKind::LineStrip);
        const float x = panel.X;
        const float y = panel.Y;
        const std::vector<ProfilerPoint> outline = {
            {x, y + 18}, {x + 210, y + 18}, {x + 210, y + 80}, {x, y + 80},
            {x, y},      {x + 210, y},      {x + 210, y + 18}};
        EXPECT_EQ(draws[1].Points, outline);
        EXPECT_EQ(draws[1].Color, kBlue);

        ASSERT_EQ(draws[2].Kind, DrawKind::Lines);
        ASSERT_EQ(draws[2].Lines.size(), 209u);
        EXPECT_EQ(draws[2].Color, kGreen);
        // The oldest (empty) slot at x = 1, the newest sample at x = 209.
        EXPECT_EQ(draws[2].Lines[0], (ProfilerLine{{x + 1, y + 79}, {x + 1, y + 78}}));
        EXPECT_EQ(draws[2].Lines[208],
                  (ProfilerLine{{x + 209, y + 79}, {x + 209, y + 78 - 59 * panel.NewestHeight}}));

        ASSERT_EQ(draws[3].Kind, DrawKind::Text);
        EXPECT_EQ(draws[3].Text, panel.Name);
        EXPECT_EQ(draws[3].Numbers, (std::vector<float>{x + 2, y + 1, 20}));
        EXPECT_EQ(draws[3].Color, kWhite);

        // The statistics end at x = 208 on the title's line.
        ASSERT_EQ(draws[4].Kind, DrawKind::Text);
        EXPECT_EQ(draws[4].Text, panel.Statistics);
        const float width = RecordingOverlayRenderer::kCharacterWidth * std::string(panel.Statistics).size();
        EXPECT_EQ(draws[4].Numbers, (std::vector<float>{x + 208 - width, y + 1, 20}));
        EXPECT_EQ(draws[4].Color, kWhite);
    }
}

TEST_F(ProfilerOverlayTest, DrawingStopsWhenNoColumnIsLeft)
{
    Select("sound"); // seven counters
    Frame(300, 100); // one column at x = 89, each panel needs a column of its own
    ASSERT_EQ(DrawsOf(DrawKind::Rectangle).size(), 1u);
    EXPECT_EQ(DrawsOf(DrawKind::Rectangle)[0].Numbers[0], 89.0f);

    Frame(210, 600); // narrower than a panel
    EXPECT_TRUE(renderer.Draws.empty());
}

TEST_F(ProfilerOverlayTest, NothingIsDrawnWithoutAFontOrASelection)
{
    Frame(); // no mask, no font
    EXPECT_TRUE(renderer.Draws.empty());

    Select("FPS");
    renderer.FontLoaded = false; // still loading
    profiler->SetCounterValue(kCounterFps, 20.0f);
    Frame();
    EXPECT_TRUE(renderer.Draws.empty());
    EXPECT_FLOAT_EQ(Newest(kCounterFps), 20.0f); // sampling goes on

    renderer.FontLoaded = true;
    profiler->DisableProfiler(nullptr);
    renderer.RunRenderThread();
    Frame();
    EXPECT_TRUE(renderer.Draws.empty());
}

TEST_F(ProfilerOverlayTest, ReleasingTheFontEndsTheOverlayUntilItIsRequestedAgain)
{
    Select("FPS");
    Frame();
    EXPECT_FALSE(renderer.Draws.empty());

    profiler->ReleaseFont();
    ASSERT_EQ(renderer.ReleasedFonts.size(), 1u);
    EXPECT_EQ(renderer.ReleasedFonts[0], renderer.FontHandle());
    EXPECT_FALSE(profiler->HasFont());
    profiler->ReleaseFont(); // nothing left to release
    EXPECT_EQ(renderer.ReleasedFonts.size(), 1u);

    Frame();
    EXPECT_TRUE(renderer.Draws.empty());

    Select("FPS");
    EXPECT_EQ(renderer.RequestedFonts.size(), 2u);
    Frame();
    EXPECT_FALSE(renderer.Draws.empty());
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
