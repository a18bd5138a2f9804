// The renderer object's start, settings changes, requested resets, release
// and close, and its loading-screen mode, run on the real render thread with
// a device that records what it is asked to do.
#include "RecordingRendererDevice.h"
#include "RendererTestKit.h"
#include "platform/Thread.h"
#include "platform/window/Window.h"
#include "reflection/config/ProjectConfig.h"
#include "rendercore/thread/RenderThread.h"
#include "renderer/VornexRenderer.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Calls = std::vector<std::string>;

// The lines of `log` that are one of `wanted`, in the order logged.
Calls LinesAmong(const LogCapture& log, const Calls& wanted)
{
    // `wanted` works as a set: repeats in it change nothing, while each logged occurrence is kept.
    // Passing the expected list as the filter too therefore checks both the order and the number
    // of its lines, and ignores unrelated logging.
    Calls found;
    for (const LogCapture::Line& line : log.Lines())
        if (std::find(wanted.begin(), wanted.end(), line.text) != wanted.end())
            found.push_back(line.text);
    return found;
}

// Gives each test a real window and a renderer that is built but not started, so a test can change
// the configuration or the device's switches before calling Start. The renderer owns the device,
// and m_device is only a view of it.
class RendererObjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_window.Create("renderer object", 0, 0, 640, 360, platform::WindowSurface::Plain))
            << platform::DisplayError();
        auto device = std::make_unique<RecordingRendererDevice>();
        // Taken before the move below, which leaves `device` empty. The pointer is valid until the
        // renderer is destroyed.
        m_device = device.get();
        m_renderer = std::make_unique<VornexRenderer>(std::move(device));
    }

    void TearDown() override
    {
        // Tests that never started the renderer, or stopped it themselves, skip this. For the
        // others the device objects are released before the stop, the same order as in the close
        // test.
        if (m_renderer->IsRunning())
        {
            m_renderer->ReleaseDeviceObjects();
            m_renderer->Stop();
        }
        // The renderer goes first, while the window, the delegate and the configuration it was
        // given still exist. m_device dangles from here on.
        m_renderer.reset();
        m_window.Destroy();
    }

    void Start()
    {
        ASSERT_TRUE(m_renderer->Init(&m_window, false));
        // Attached after Init, so the resets of the start do not appear in the delegate's list and
        // tests see only what follows.
        m_renderer->SetRendererDelegate(&m_delegate);
        // The waiting flush leaves the render thread quiet, so the recorded calls can be compared.
        m_renderer->FlushTasks(true);
    }

    // Polls until `done` or two seconds have passed.
    template <typename Done> static bool Eventually(Done done)
    {
        // 200 sleeps of 10 ms. `done` is asked once more after the loop, even when it has already
        // held, so it must be a condition that stays true and is harmless to repeat.
        for (int i = 0; i < 200 && !done(); ++i)
            platform::SleepMilliseconds(10);
        return done();
    }

    StandaloneSwitchConfig m_config;
    // Keeps a pointer to m_config, so it must be declared after it: members are destroyed in
    // reverse order.
    AttachedConfig m_attached{&m_config};
    LogCapture m_log;
    platform::Window m_window;
    RecordingRendererDevice* m_device = nullptr;
    std::unique_ptr<VornexRenderer> m_renderer;
    RecordingRendererDelegate m_delegate;
};

// Follows one renderer through its whole life and checks it from three sides: the calls on the
// device, the notices to the delegate and the lines in the log.
TEST_F(RendererObjectTest, StartSettingsChangeAndCloseRunTheirSequences)
{
    // Set before Start because it must already show in the first ConfigurePresentation.
    m_config.m_rendererConfig.m_vSync = true;
    Start();
    // The start resets twice: once sized, then once with everything made.
    EXPECT_EQ(m_device->Calls(),
              (Calls{"Init", "ConfigurePresentation 640x360 vsync", "ReleaseRenderTargets", "Reset",
                     "ReleaseRenderTargets", "CreateRenderTargets", "ReleaseRenderTargets", "Reset",
                     "ReleaseRenderTargets", "CreateRenderTargets"}));
    EXPECT_TRUE(m_renderer->GetRenderSettings().verticalSync);
    EXPECT_EQ(m_renderer->GetMainSettings().backBufferWidth, 640u);

    // A settings change: the new size reaches the device and the targets
    // are made again, with the delegate told around them.
    m_device->ClearCalls();
    // The calls are compared with no flush in between, so ChangeDeviceSettings has to return only
    // after the render thread has done the work. The first false switches vsync off although the
    // configuration asks for it.
    m_renderer->ChangeDeviceSettings(&m_window, 800, 450, false, false);
    // The targets are released before the reset and once more before they are created, which is
    // why the delegate also hears "released" twice.
    EXPECT_EQ(m_device->Calls(), (Calls{"ConfigurePresentation 800x450", "ReleaseRenderTargets", "Reset",
                                        "ReleaseRenderTargets", "CreateRenderTargets"}));
    EXPECT_EQ(m_delegate.Calls(), (Calls{"released", "released", "created 800x450 bb 800x450"}));
    EXPECT_EQ(m_renderer->GetRenderSettings().backBufferWidth, 800u);
    EXPECT_FALSE(m_renderer->GetRenderSettings().verticalSync); // not allowed by the caller
    const RenderingDeviceBase::FrameConfiguration& frame = m_device->GetFrameConfiguration();
    EXPECT_EQ(frame.backBufferWidth, 800u);
    // Half of the 800 pixel width.
    EXPECT_EQ(frame.reducedWidth, 400u);
    EXPECT_EQ(frame.renderHeight, 450u);

    m_device->ClearCalls();
    m_renderer->ReleaseDeviceObjects();
    m_renderer->Stop();
    // The renderer still owns the device after Stop, so its list can still be read here.
    EXPECT_EQ(m_device->Calls(), (Calls{"ReleaseRenderTargets", "Shutdown"}));
    EXPECT_FALSE(m_renderer->IsRunning());

    // Three resets in all: two from the start and one from the settings change. The number in
    // brackets is 1 here and 0 in the test with an empty back buffer.
    const Calls expected = {"Initializing VornexRenderer...",
                            "Rendering device initialization started",
                            "Rendering device initialization status: 1",
                            "Device reset requested [1]",
                            "Creating RTs [bb = 640 x 360]",
                            "Render target size: 640x360",
                            "Backbuffer size: 640x360",
                            "Device reset done",
                            "Device reset requested [1]",
                            "Creating RTs [bb = 640 x 360]",
                            "Render target size: 640x360",
                            "Backbuffer size: 640x360",
                            "Device reset done",
                            "VornexRenderer initialized",
                            "Device reset requested [1]",
                            "Creating RTs [bb = 800 x 450]",
                            "Render target size: 800x450",
                            "Backbuffer size: 800x450",
                            "Device reset done",
                            "VornexRenderer closing...",
                            "_CloseDX waiting for jobs",
                            "_CloseDX all jobs complete",
                            "_CloseDX Delete arrays",
                            "_CloseDX closing device",
                            "_CloseDX All done!!!",
                            "VornexRenderer closed"};
    EXPECT_EQ(LinesAmong(m_log, expected), expected);
}

// 840x360 is wider than 16:9. At height 360 the picture is 360 * 16 / 9 = 640 wide, which leaves
// 200 pixels, a bar of 100 on each side. The delegate is told both sizes, the picture's 640x360
// and the back buffer's 840x360.
TEST_F(RendererObjectTest, ALetterboxedSettingReachesTheFrameConfiguration)
{
    m_config.standalone = true;
    m_config.m_rendererConfig.m_force16To9Aspect = true;
    // Level 3 is what the ambient occlusion, high quality and dynamic range checks below rest on.
    m_config.m_rendererConfig.m_gfxQualityLevel = 3;
    m_config.m_rendererConfig.m_shadowMapSize = 1024;
    Start();
    m_renderer->ChangeDeviceSettings(&m_window, 840, 360, true, false);
    const RenderingDeviceBase::FrameConfiguration& frame = m_device->GetFrameConfiguration();
    EXPECT_EQ(frame.renderWidth, 640u);
    EXPECT_EQ(frame.letterboxX, 100);
    EXPECT_EQ(frame.letterboxWidth, 640u);
    EXPECT_EQ(frame.letterboxOn, 1);
    EXPECT_FLOAT_EQ(frame.letterboxAmount, 16.0f / 9.0f);
    EXPECT_EQ(frame.shadowMapSize, 1024u);
    EXPECT_EQ(frame.ambientOcclusion, 1);
    EXPECT_EQ(frame.highQuality, 1);
    EXPECT_EQ(frame.lowDynamicRange, 0);
    EXPECT_EQ(m_delegate.Calls().back(), "created 640x360 bb 840x360");
}

// A lost device makes Present return false until ChangeDeviceSettings has run. The lost state is
// reached in two ways: by an explicit request and by a present that fails on the device.
TEST_F(RendererObjectTest, ARequestedResetFailsThePresentUntilTheSettingsAreApplied)
{
    Start();
    m_renderer->RequestDeviceReset();
    m_renderer->FlushTasks(true);
    EXPECT_TRUE(m_renderer->IsDeviceLost());
    EXPECT_FALSE(m_renderer->Present(0));
    m_renderer->WaitForRenderThread(0);
    // The same size as at the start: applying the settings must clear the lost state even when
    // nothing in them differs.
    m_renderer->ChangeDeviceSettings(&m_window, 640, 360, true, false);
    EXPECT_FALSE(m_renderer->IsDeviceLost());
    EXPECT_TRUE(m_renderer->Present(0));

    // A present that fails asks for the reset by itself.
    m_device->m_presentSucceeds = false;
    // The result is not checked, only the state once the render thread has finished the frame.
    m_renderer->Present(0);
    m_renderer->WaitForRenderThread(0);
    EXPECT_TRUE(m_renderer->IsDeviceLost());
}

TEST_F(RendererObjectTest, AZeroBackBufferResetsNothingAndMakesNoTargets)
{
    Start();
    m_device->ClearCalls();
    // Full screen without a size and no display mode to snap to: 0 x 0.
    m_renderer->ChangeDeviceSettings(&m_window, 0, 0, true, true);
    EXPECT_EQ(m_renderer->GetRenderSettings().backBufferWidth, 0u);
    // Both releases of a reset still happen, but no Reset or CreateRenderTargets follows them.
    EXPECT_EQ(m_device->Calls(),
              (Calls{"ConfigurePresentation 0x0 vsync", "ReleaseRenderTargets", "ReleaseRenderTargets"}));
    EXPECT_TRUE(m_log.Contains("Device reset requested [0]"));
    EXPECT_EQ(m_delegate.Calls().back(), "released");

    // No loading frame without targets.
    RecordingLoadingScreen screen;
    m_renderer->SetLoadingScreen(&screen, 0, 0);
    m_renderer->FlushTasks(true);
    // Time enough for several loading frames, had the renderer been willing to draw them.
    platform::SleepMilliseconds(150);
    EXPECT_EQ(screen.Draws(), 0);
    m_renderer->SetLoadingScreen(nullptr, 0, 0);
}

// Start is not used because it asserts that Init succeeds. The device gets no call after the
// failed Init, yet the renderer counts as running, so TearDown still releases and stops it.
TEST_F(RendererObjectTest, AFailedDeviceStopsTheStartButKeepsTheRendererStarted)
{
    m_device->m_initSucceeds = false;
    EXPECT_FALSE(m_renderer->Init(&m_window, false));
    EXPECT_TRUE(m_renderer->IsRunning());
    EXPECT_EQ(m_device->Calls(), (Calls{"Init"}));
    EXPECT_TRUE(m_log.Contains("Rendering device initialization status: 0"));
    EXPECT_TRUE(m_log.Contains("VornexRenderer initialization failed"));
}

TEST_F(RendererObjectTest, StoppingARendererThatNeverStartedOnlyLogs)
{
    m_renderer->Stop();
    EXPECT_TRUE(m_device->Calls().empty());
    // The _CloseDX line is in the filter only to show that it is absent: the device was not closed
    // because it was not opened.
    EXPECT_EQ(
        LinesAmong(m_log, {"VornexRenderer closing...", "VornexRenderer closed", "_CloseDX All done!!!"}),
        (Calls{"VornexRenderer closing...", "VornexRenderer closed"}));
    // Nothing is posted to a renderer that is not started.
    m_renderer->ChangeDeviceSettings(&m_window, 800, 450, true, false);
    EXPECT_TRUE(m_device->Calls().empty());
}

TEST_F(RendererObjectTest, ANewLoadingScreenFadesInAndIsDrawnAtOnceThenKeptAnimated)
{
    Start();
    m_device->ClearCalls();
    RecordingLoadingScreen screen(true, Vector(0.25f, 0.5f, 0.75f, 1.0f));
    m_renderer->SetLoadingScreen(&screen, 1, 1);
    EXPECT_TRUE(m_renderer->IsLoadingScreenActive());
    m_renderer->FlushTasks(true);
    // Old actions are removed before the colour is set, so none of them can overwrite the alpha of
    // 0 from which the fade starts.
    EXPECT_EQ(screen.Calls(), (Calls{"remove actions", "colour 1,1,1,0", "fade to 1,1,1,1 in 300 ms"}));
    // At least one, not exactly one: the idle thread may already have added frames by the time the
    // flush returns.
    EXPECT_GE(screen.Draws(), 1);
    const Calls frame = m_device->Calls();
    // For the same reason only the first five calls are compared. The minimum keeps the end
    // iterator inside a shorter list, which then fails the comparison instead of reading past its
    // end.
    const Calls firstFrame(frame.begin(), frame.begin() + std::min<size_t>(frame.size(), 5));
    EXPECT_EQ(firstFrame,
              (Calls{"BeginFrame", "BeginRenderPhase 23", "EndRenderPhase 23", "EndFrame", "Present"}));
    EXPECT_FLOAT_EQ(m_device->LastClearColour(2), 0.75f);

    // The idle thread keeps drawing it.
    EXPECT_TRUE(Eventually([&] { return screen.Draws() >= 3; }));

    // The same screen again changes nothing on the render thread.
    m_renderer->SetLoadingScreen(&screen, 1, 1);
    m_renderer->FlushTasks(true);
    // Still the three calls from before: setting the screen again must not restart its fade.
    EXPECT_EQ(screen.Calls().size(), 3u);

    // Null ends the frames and leaves the screen as it was.
    m_renderer->SetLoadingScreen(nullptr, 0, 0);
    m_renderer->FlushTasks(true);
    EXPECT_FALSE(m_renderer->IsLoadingScreenActive());
    // Read after the flush, when the removal has taken effect, so the count must not move any
    // more.
    const int drawn = screen.Draws();
    platform::SleepMilliseconds(150);
    EXPECT_EQ(screen.Draws(), drawn);
    EXPECT_EQ(screen.Calls().size(), 3u);

    // A screen that does not fade in is opaque at once.
    RecordingLoadingScreen plain;
    m_renderer->SetLoadingScreen(&plain, 0, 0);
    m_renderer->FlushTasks(true);
    EXPECT_EQ(plain.Calls(), (Calls{"remove actions", "colour 1,1,1,1"}));
    // `plain` is a local, so it is taken off and the queue flushed before it goes out of scope;
    // otherwise the render thread could draw a destroyed screen.
    m_renderer->SetLoadingScreen(nullptr, 0, 0);
    m_renderer->FlushTasks(true);
}

// Two independent conditions hold frames back, a busy GPU and the drawing switch. Each is turned
// off and on again while the screen stays set, so drawing must resume without a new
// SetLoadingScreen.
TEST_F(RendererObjectTest, LoadingFramesWaitForAnIdleGpuAndTheDrawingSwitch)
{
    Start();
    RecordingLoadingScreen screen;
    // Set before the screen is, since a new screen is otherwise drawn at once.
    m_device->m_gpuIdle = false;
    m_renderer->SetLoadingScreen(&screen, 0, 0);
    m_renderer->FlushTasks(true);
    platform::SleepMilliseconds(150);
    EXPECT_EQ(screen.Draws(), 0);
    m_device->m_gpuIdle = true;
    EXPECT_TRUE(Eventually([&] { return screen.Draws() >= 1; }));

    m_renderer->EnableLoadingScreenDrawing(false);
    // Read with no flush after the switch, so the switch must take effect before its call returns:
    // a frame still being drawn would break the comparison below.
    const int drawn = screen.Draws();
    platform::SleepMilliseconds(150);
    EXPECT_EQ(screen.Draws(), drawn);
    m_renderer->EnableLoadingScreenDrawing(true);
    EXPECT_TRUE(Eventually([&] { return screen.Draws() > drawn; }));
    m_renderer->SetLoadingScreen(nullptr, 0, 0);
    m_renderer->FlushTasks(true);
}

TEST_F(RendererObjectTest, TheLoadingFrameShowsTheWholeVirtualScreenAtItsAspect)
{
    g_projectConfig.m_uiScreenWidth = 1280.0f;
    g_projectConfig.m_uiScreenHeight = 720.0f;
    Start();
    // The 1280x720 screen is scaled evenly until it fits. At 840x360 the factor is 360 / 720 =
    // 0.5, so it covers 640 of 840 pixels, a scale of about 0.762 in x. At 360x640 it is 360 /
    // 1280, so it covers 202.5 of 640 rows, about 0.316 in y. The leading 360.0f keeps the
    // division in floating point.
    const struct
    {
        u32 width, height;
        float xScale, yScale; // how far the screen's corners land from the centre
    } cases[] = {
        {640, 360, 1.0f, 1.0f},                        // the same aspect: edge to edge
        {840, 360, 360.0f * 1280 / (840 * 720), 1.0f}, // wider: narrowed
        {360, 640, 1.0f, 360.0f * 720 / (640 * 1280)}, // taller: flattened
    };
    for (const auto& c : cases)
    {
        m_renderer->ChangeDeviceSettings(&m_window, c.width, c.height, true, false);
        // A new screen for each size, so its draw count starts from nothing and the frame examined
        // was drawn at this size.
        RecordingLoadingScreen screen;
        m_renderer->SetLoadingScreen(&screen, 0, 0);
        m_renderer->FlushTasks(true);
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        // Stops here if nothing was drawn, as there would be no frame whose projection could be
        // checked.
        ASSERT_GE(screen.Draws(), 1);
        const Vector topLeft = screen.Project(0.0f, 0.0f);
        const Vector bottomRight = screen.Project(1280.0f, 720.0f);
        const Vector centre = screen.Project(640.0f, 360.0f);
        EXPECT_NEAR(topLeft.x, -c.xScale, 1e-4f);
        EXPECT_NEAR(topLeft.y, c.yScale, 1e-4f); // the UI's first row at the top
        EXPECT_NEAR(bottomRight.x, c.xScale, 1e-4f);
        EXPECT_NEAR(bottomRight.y, -c.yScale, 1e-4f);
        EXPECT_NEAR(centre.x, 0.0f, 1e-5f);
        EXPECT_NEAR(centre.y, 0.0f, 1e-5f);
        // The screen lies on the near plane.
        EXPECT_NEAR(centre.z, 0.0f, 1e-5f);
        // Elements 2 and 3 are the back buffer's size in pixels, not the 1280x720 of the virtual
        // screen.
        EXPECT_FLOAT_EQ(screen.Size(2), static_cast<float>(c.width));
        EXPECT_FLOAT_EQ(screen.Size(3), static_cast<float>(c.height));
        // Detached and flushed in each pass, because `screen` ends with the loop body.
        m_renderer->SetLoadingScreen(nullptr, 0, 0);
        m_renderer->FlushTasks(true);
    }
}
} // namespace
