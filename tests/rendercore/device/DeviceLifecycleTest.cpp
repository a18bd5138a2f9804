// The device's creation, frame, present and swap chains on a real OpenGL
// context (SDL's offscreen driver on Mesa in CI).
#include "core/log/GameConsole.h"
#include "platform/window/Window.h"
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/DeviceFixture.h"
#include "rendercore/device/DeviceStatusSource.h"
#include "rendercore/device/DeviceSwapChain.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/gl/GlBackBuffer.h"
#include "support/LogCapture.h"
#include "support/gl/GlCore.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace devicetest
{
namespace
{
// Reports every present through the device's own window as lost.
class LifecycleLostPresents final : public DeviceStatusSource
{
public:
    // The device counts as healthy here and in Reset, so the lost result of Present is the one
    // failure this source reports.
    u32 TestCooperativeLevel() override { return d3d::kResultOk; }
    u32 Reset(const PresentParameters&) override { return d3d::kResultOk; }
    u32 Present() override { return d3d::kErrorDeviceLost; }
    void Sleep(u32) override {}
};

// A device whose draw counters a test can move without drawing.
class LifecycleCountingDevice final : public RenderingDeviceDirectXPC
{
public:
    using RenderingDeviceBase::CountDraw;
};

// Returns the name of the framebuffer that draws go to. Name 0 is the window's own, so callers
// compare with 0 to see that a frame has let go of its back buffer.
GLint LifecycleBoundDrawFramebuffer()
{
    // Minus one is no framebuffer's name: a query that wrote nothing cannot pass for the window's
    // 0.
    GLint bound = -1;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    return bound;
}
} // namespace

using DeviceLifecycleTest = DeviceTest;

// Checks what Init found and set, using the fixture's device as SetUp left it, before anything is
// drawn.
TEST_F(DeviceLifecycleTest, InitGivesSixteenStagesASampleableDepthAndUpperLeftClipControl)
{
    EXPECT_TRUE(m_device.HasDevice());
    EXPECT_EQ(m_device.GetTextureStageCount(), 16u);
    EXPECT_EQ(m_device.GetDepthReadMode(), RenderingDeviceDirectXPC::kDepthReadIntz);
    EXPECT_EQ(m_device.GetDepthTextureFormat(), static_cast<u32>(d3d::kFormatIntz));
    // A free function, not a method of the device: the mask is read without naming a device, and
    // Init must have brought it into line with the depth mode above.
    EXPECT_EQ(GetDepthTextureOptionMask(), 1u);
    EXPECT_TRUE(m_device.HasIndependentTargetBitDepths());
    EXPECT_EQ(m_device.GetShaderFamilyMask(), 3u);
    GLint origin = 0;
    GLint depthMode = 0;
    // Both variables start at 0, which is neither expected value, so a context that does not know
    // these queries fails the checks. With the upper-left origin, clip-space y = 1 lands in row 0,
    // which is why the picture's top is in the first row of a framebuffer.
    glGetIntegerv(GL_CLIP_ORIGIN, &origin);
    glGetIntegerv(GL_CLIP_DEPTH_MODE, &depthMode);
    EXPECT_EQ(origin, GL_UPPER_LEFT);
    EXPECT_EQ(depthMode, GL_ZERO_TO_ONE);
    // Present parameters as the fixture configured them: windowed, no vsync.
    EXPECT_EQ(m_device.GetPresentParameters().BackBufferWidth, m_width);
    EXPECT_EQ(m_device.GetPresentParameters().PresentationInterval, d3d::kPresentIntervalImmediate);
    // The parameters above are only what the device recorded; this asks SDL for the interval in
    // force on the current context.
    EXPECT_EQ(SDL_GL_GetSwapInterval(), 0);
}

// Follows three frames through BeginFrame, ClearFrame, EndFrame and Present, and looks at the
// framebuffer binding and the idle state between the steps.
TEST_F(DeviceLifecycleTest, AFrameDrawsIntoTheBackBufferAndPresentsWithoutLeavingTheGpuBusy)
{
    // The fixture began the frame.
    EXPECT_EQ(LifecycleBoundDrawFramebuffer(), static_cast<GLint>(m_device.GetBackBufferFramebuffer()));
    EXPECT_EQ(m_device.GetFrameBackBufferWidth(), m_width);
    EXPECT_EQ(m_device.GetFrameBackBufferHeight(), m_height);
    EXPECT_TRUE(m_device.IsGpuIdle()) << "no frame has ended yet";
    m_device.ClearFrame(0.0f, 0.0f, 1.0f, 1.0f);
    m_device.EndFrame();
    // EndFrame must leave the window's framebuffer bound, not the back buffer.
    EXPECT_EQ(LifecycleBoundDrawFramebuffer(), 0);
    EXPECT_TRUE(m_device.Present(nullptr));
    // Two frames later the first frame's fence is the one waited for; once
    // the GPU has finished, neither fence is pending.
    for (int frame = 0; frame < 2; ++frame)
    {
        m_device.BeginFrame(nullptr);
        m_device.ClearFrame(0.0f, 1.0f, 0.0f, 1.0f);
        m_device.EndFrame();
        EXPECT_TRUE(m_device.Present(nullptr));
    }
    // Blocks until the GPU has carried out all commands so far. Without it the idle check below
    // would depend on timing.
    glFinish();
    EXPECT_TRUE(m_device.IsGpuIdle());
    const testsupport::RgbaImage picture = ReadBackBuffer();
    // The first frame was cleared to blue with green 0, the later ones to full green, so 255 in
    // channel 1 cannot come from the first clear.
    EXPECT_EQ(picture.At(0, 0)[1], 255) << "the last frame's clear";
}

// Uses a back buffer of its own and calls CopyToWindow directly. Going through Present would swap
// the window's buffers, after which the contents of GL_BACK are undefined and could not be read.
TEST_F(DeviceLifecycleTest, ThePresentTurnsTheBackBufferRightSideUpForTheWindow)
{
    GlBackBuffer backBuffer;
    ASSERT_TRUE(backBuffer.Create(m_width, m_height));
    glBindFramebuffer(GL_FRAMEBUFFER, backBuffer.Framebuffer());
    m_device.SetViewport(0, 0, m_width, m_height, 0.0f, 1.0f);
    const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    // Black has red 0, so the rows the quad leaves alone differ from it in the channel read below.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    DrawQuad(-1.0f, 1.0f, 1.0f, 0.0f, red); // the upper half of the picture
    backBuffer.CopyToWindow(m_width, m_height);

    // The window's framebuffer counts rows from the bottom: the picture's
    // top is its last row.
    std::vector<u8> window(static_cast<size_t>(m_width) * m_height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, static_cast<GLsizei>(m_width), static_cast<GLsizei>(m_height), GL_RGBA,
                 GL_UNSIGNED_BYTE, window.data());
    // Gives the red byte of the first pixel in a row. At 64 x 64 the top of the window is row 63,
    // at byte 63 * 64 * 4 = 16128.
    const auto redAtRow = [&](u32 rowFromBottom)
    { return window[static_cast<size_t>(rowFromBottom) * m_width * 4]; };
    EXPECT_EQ(redAtRow(m_height - 1), 255) << "top of the window";
    EXPECT_EQ(redAtRow(0), 0) << "bottom of the window";
    backBuffer.Release();
}

TEST_F(DeviceLifecycleTest, TheWindowReceivesTheEncodedBytesAsStored)
{
    // Drawn as the picture-writing phases draw, with sRGB writing on: the
    // back buffer stores linear half grey encoded, and the copy (made with
    // writing still on, as a phase leaves it) neither decodes nor encodes.
    GlBackBuffer backBuffer;
    // The fixture's own back buffer stays out of it: what is stored and what reaches the window
    // are both read from this one copy.
    ASSERT_TRUE(backBuffer.Create(m_width, m_height));
    glBindFramebuffer(GL_FRAMEBUFFER, backBuffer.Framebuffer());
    m_device.SetViewport(0, 0, m_width, m_height, 0.0f, 1.0f);
    glEnable(GL_FRAMEBUFFER_SRGB);
    const float grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    DrawQuad(-1.0f, 1.0f, 1.0f, -1.0f, grey);
    u8 stored[4] = {};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, backBuffer.Framebuffer());
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // One pixel is enough, and the copy's turning of the rows does not matter, because the quad
    // fills the whole picture with one colour.
    glReadPixels(1, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, stored);
    // Linear 0.5 encodes to about 0.735, and 0.735 * 255 is about 188. Stored without encoding it
    // would be about 128, encoded twice about 223, both far outside the tolerance of 1.
    EXPECT_NEAR(stored[0], 188, 1) << "encoded on write";
    EXPECT_EQ(stored[3], 255);

    backBuffer.CopyToWindow(m_width, m_height);
    EXPECT_EQ(glIsEnabled(GL_FRAMEBUFFER_SRGB), GL_TRUE) << "sRGB writing is back as it was";
    glDisable(GL_FRAMEBUFFER_SRGB);
    u8 window[4] = {};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glReadPixels(1, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, window);
    // Alpha is left out, since a window's pixel format need not have alpha bits. The colours must
    // match exactly: a copy that decoded or encoded would shift them by far more than rounding.
    for (int channel = 0; channel < 3; ++channel)
        EXPECT_EQ(window[channel], stored[channel]) << "channel " << channel;
    backBuffer.Release();
}

// Presents once through a second window and once through the device's own, with the same status
// source installed both times.
TEST_F(DeviceLifecycleTest, OnlyThePresentThroughTheDeviceWindowReportsALostDevice)
{
    platform::Window second;
    // 32 x 16 differs from the fixture's 64 x 64, so the frame sizes below show which target the
    // frame was begun on.
    ASSERT_TRUE(second.Create("vx-device-swap-chain", 0, 0, 32, 16, platform::WindowSurface::OpenGL));
    DeviceSwapChain chain;
    ASSERT_TRUE(chain.Create(&second, 32, 16));
    LifecycleLostPresents lost;
    m_device.SetDeviceStatusSource(&lost);

    // Ends the frame that SetUp began, before one is begun on the swap chain.
    m_device.EndFrame();
    m_device.BeginFrame(&chain);
    EXPECT_EQ(LifecycleBoundDrawFramebuffer(), static_cast<GLint>(chain.GetFramebuffer()));
    EXPECT_EQ(m_device.GetFrameBackBufferWidth(), 32u);
    EXPECT_EQ(m_device.GetFrameBackBufferHeight(), 16u);
    m_device.ClearFrame(1.0f, 1.0f, 0.0f, 1.0f);
    m_device.EndFrame();
    // Succeeds although the source would answer that the device is lost: that answer must not
    // affect a swap chain's present.
    EXPECT_TRUE(m_device.Present(&chain));
    // The context is back on the device's own window.
    EXPECT_EQ(SDL_GL_GetCurrentWindow(), static_cast<SDL_Window*>(m_window.NativeHandle()));

    m_device.BeginFrame(nullptr);
    m_device.EndFrame();
    EXPECT_FALSE(m_device.Present(nullptr));

    // The source is a local of this test, while the device lives on until TearDown, so the device
    // must drop its pointer before the body ends.
    m_device.SetDeviceStatusSource(nullptr);
    chain.Release();
    EXPECT_FALSE(chain.Create(nullptr, 32, 16));
}

TEST_F(DeviceLifecycleTest, EveryFrameStartsWithItsDrawCountersAtZero)
{
    // A second device on the same window: contexts do not share state.
    SDL_GLContext fixtureContext = SDL_GL_GetCurrentContext();
    LifecycleCountingDevice device;
    ASSERT_TRUE(device.Init(&m_window));
    // Each call counts as one draw whatever number it is given: 12 and 3 make two draw calls.
    device.CountDraw(12);
    device.CountDraw(3);
    EXPECT_EQ(device.GetDrawCalls(), 2u);
    // BeginFrame alone must zero the counters; this device has had neither EndFrame nor Present.
    device.BeginFrame(nullptr);
    EXPECT_EQ(device.GetDrawCalls(), 0u);
    EXPECT_EQ(device.GetPrimitivesDrawn(), 0u);
    device.Shutdown();
    EXPECT_FALSE(device.HasDevice());
    // The fixture's context is current again for its tear-down.
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(m_window.NativeHandle()), fixtureContext);
}

// Runs Init with the depth read forced off and then with it allowed. Both rounds share one window
// but have a device each, shut down before the next one starts.
TEST(DeviceCreation, ForcingNoDepthReadGivesModeZeroAndMaskZero)
{
    platform::Window window;
    if (!window.Create("vx-device-depth", 0, 0, 32, 32, platform::WindowSurface::OpenGL))
        GTEST_SKIP() << "no OpenGL window: " << platform::DisplayError();
    struct Case
    {
        bool force;
        u32 mode;
        u32 format;
        u32 mask;
    };
    const Case cases[] = {{true, RenderingDeviceDirectXPC::kDepthReadNone, 0, 0},
                          {false, RenderingDeviceDirectXPC::kDepthReadIntz, d3d::kFormatIntz, 1}};
    for (const Case& c : cases)
    {
        // The switch is static, so it applies to the class rather than to one device, and it has
        // to be set before the Init that is to obey it.
        RenderingDeviceDirectXPC::ForceNoDepthRead(c.force);
        RenderingDeviceDirectXPC device;
        if (!device.Init(&window))
            GTEST_SKIP() << "no OpenGL 3.3 core device";
        EXPECT_EQ(device.GetDepthReadMode(), c.mode) << "forced " << c.force;
        EXPECT_EQ(device.GetDepthTextureFormat(), c.format);
        EXPECT_EQ(GetDepthTextureOptionMask(), c.mask);
        device.Shutdown();
    }
    // Later tests in the same process would inherit the switch, so it is left off whatever the
    // table's last row was.
    RenderingDeviceDirectXPC::ForceNoDepthRead(false);
}

TEST(DeviceCreation, AWindowWithoutAContextFailsWithTheCreateDeviceMessage)
{
    platform::Window glWindow; // loads the OpenGL library, as the program's window does
    platform::Window plain;
    if (!glWindow.Create("vx-device-gl", 0, 0, 32, 32, platform::WindowSurface::OpenGL) ||
        !plain.Create("vx-device-plain", 0, 0, 32, 32, platform::WindowSurface::Plain))
        GTEST_SKIP() << "no window: " << platform::DisplayError();
    struct Case
    {
        platform::Window* window;
        const char* message;
    };
    // Having no window at all and having a window without OpenGL are told apart by the code in the
    // message.
    const Case cases[] = {{nullptr, "CreateDevice failed! 0x8876086c"},
                          {&plain, "CreateDevice failed! 0x8876086a"}};
    for (const Case& c : cases)
    {
        // A fresh capture for each round keeps the first case's message out of the second case's
        // count.
        LogCapture log;
        RenderingDeviceDirectXPC device;
        EXPECT_FALSE(device.Init(c.window));
        EXPECT_FALSE(device.HasDevice());
        EXPECT_EQ(device.GetTextureStageCount(), 0u);
        // Checked before the loop, which would pass without testing anything if nothing had been
        // logged.
        ASSERT_EQ(log.Count(c.message), 1) << log.All();
        for (const LogCapture::Line& line : log.Lines())
        {
            if (line.text == c.message)
            {
                EXPECT_EQ(line.severity, kLogSeverity5);
                EXPECT_EQ(line.channel, kChannelEngine);
            }
        }
    }
}
} // namespace devicetest
