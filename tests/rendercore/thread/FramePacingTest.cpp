#include "core/sync/Semaphore.h"
#include "rendercore/thread/RenderThreadFixture.h"

#include <atomic>
#include <chrono>
#include <thread>

using renderthreadtest::RenderThreadTest;

namespace
{
// A device whose present waits until the test lets one frame through, and
// can report a lost device.
class GatedPresent : public RenderThreadClient
{
public:
    bool PresentFrame(u64 argument) override
    {
        lastArgument.store(argument);
        gate.Wait();
        return !lost.load();
    }

    Semaphore gate{0};
    std::atomic<u64> lastArgument{0};
    std::atomic<bool> lost{false};
};

class FramePacing : public RenderThreadTest
{
protected:
    RenderThreadClient* ClientForTest() override { return &Device; }
    void TearDown() override
    {
        // Whatever frames are still held go through before the stop.
        for (int i = 0; i < 8; ++i)
            Device.gate.Release();
        RenderThreadTest::TearDown();
    }

    // Lets `frames` presents through from another thread after a pause, and
    // notes how many frames had been presented whenever the main thread
    // might have returned early.
    std::thread OpenGateLater(u32 frames)
    {
        return std::thread(
            [this, frames]
            {
                for (u32 i = 0; i < frames; ++i)
                {
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    Device.gate.Release();
                }
            });
    }

    GatedPresent Device;
};

// With no frame allowed ahead, the main thread returns exactly when every
// frame it posted has been presented; with one allowed, when all but the
// last have.
TEST_F(FramePacing, WaitForRenderThreadBlocksUntilTheMissingFramesArePresented)
{
    RenderThread& thread = GetRenderThread();
    const u32 posted = thread.FramesPosted();
    const u32 presented = thread.FramesPresented();
    EXPECT_TRUE(thread.Present(0x1234));
    EXPECT_TRUE(thread.Present(0x5678));
    EXPECT_EQ(thread.FramesPosted(), posted + 2);
    std::thread opener = OpenGateLater(2);
    thread.WaitForRenderThread(1);
    EXPECT_GE(thread.FramesPresented(), presented + 1);
    thread.WaitForRenderThread(0);
    EXPECT_EQ(thread.FramesPresented(), presented + 2);
    EXPECT_EQ(Device.lastArgument.load(), 0x5678u);
    opener.join();

    // Everything presented: no wait at all.
    thread.WaitForRenderThread(0);
    EXPECT_EQ(thread.FramesPresented(), presented + 2);
}

// A lost device asks for a reset; the next present tells the main loop.
TEST_F(FramePacing, AFailedPresentRequestsADeviceReset)
{
    RenderThread& thread = GetRenderThread();
    Device.lost = true;
    Device.gate.Release();
    EXPECT_TRUE(thread.Present(0));
    thread.WaitForRenderThread(0);
    EXPECT_TRUE(thread.IsDeviceResetRequested());
    Device.lost = false;
    Device.gate.Release();
    EXPECT_FALSE(thread.Present(0));
    thread.WaitForRenderThread(0);
    thread.SetDeviceResetRequested(false);
}

struct HeardClocks
{
    std::atomic<int> always{0};
    std::atomic<int> unpaused{0};
    std::atomic<float> lastDelta{-1.0f};
};

void HearAlways(void* owner, const RenderFrameTiming& timing)
{
    auto* heard = static_cast<HeardClocks*>(owner);
    heard->lastDelta = timing.frameDelta;
    ++heard->always;
}

void HearUnpaused(void* owner, const RenderFrameTiming&)
{
    ++static_cast<HeardClocks*>(owner)->unpaused;
}

void PostTiming(float systemStep, u32 flags)
{
    RenderTaskWriter writer(
        RenderTaskStream::BeginTask(kRenderTaskFrameTiming, RenderFrameTiming::kPayloadBytes));
    writer.Write(i64{10'000'000});
    writer.Write(systemStep);
    writer.Write(i64{20'000'000});
    writer.Write(0.5f);
    writer.Write(i64{30'000'000});
    writer.Write(0.25f);
    writer.Write(flags);
}
} // namespace

using FrameClocks = RenderThreadTest;

// The clocks reach every listener; paused updates skip the ones that advance
// simulated time; the frame delta is the system step, never negative.
TEST_F(FrameClocks, TimingReachesListenersAndPausedUpdatesSkipSimulation)
{
    HeardClocks heard;
    ASSERT_TRUE(RenderTaskTable::AddTimingListener(&HearAlways, &heard, true));
    ASSERT_TRUE(RenderTaskTable::AddTimingListener(&HearUnpaused, &heard, false));
    PostTiming(0.016f, 0);
    PostTiming(-1.0f, RenderFrameTiming::kPaused);
    RenderTaskStream::FlushTasks(true);
    RenderTaskTable::RemoveTimingListener(&HearAlways, &heard);
    RenderTaskTable::RemoveTimingListener(&HearUnpaused, &heard);

    EXPECT_EQ(heard.always.load(), 2);
    EXPECT_EQ(heard.unpaused.load(), 1);
    EXPECT_EQ(heard.lastDelta.load(), 0.0f);
    const RenderFrameTiming& timing = GetRenderThread().GetFrameTiming();
    EXPECT_EQ(timing.gameClock.Ticks(), 20'000'000);
    EXPECT_EQ(timing.gameplayStep, 0.25f);
    EXPECT_TRUE(timing.IsPaused());
}

// Before the stream starts nothing is written and flushes return at once;
// the last block of a stop still runs.
TEST(RenderThreadLifecycle, StopRunsTheLastBlockAndPostsBeforeStartAreDropped)
{
    RenderThread& thread = GetRenderThread();
    thread.Stop();
    renderthreadtest::TaskRecorder recorder;
    recorder.Register();
    const u32 begun = thread.TasksBegun();
    RenderTaskWriter(RenderTaskStream::BeginTask(20, 4)).Write(u32{1});
    RenderTaskStream::FlushTasks(true);
    thread.WaitForRenderThread(0);
    EXPECT_EQ(thread.TasksBegun(), begun);

    ASSERT_TRUE(thread.Begin());
    RenderTaskWriter(RenderTaskStream::BeginTask(20, 4)).Write(u32{2});
    thread.Stop();
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(thread.TasksExecuted(), thread.TasksBegun());
    const std::vector<renderthreadtest::SeenTask> seen = recorder.Take();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].value, 2u);
    renderthreadtest::TaskRecorder::Unregister();
}
