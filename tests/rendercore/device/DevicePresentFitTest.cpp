// A finished frame copied into a window of another shape: fitted whole,
// centred, between black bars, by the plain copy and by the ramp pass alike.
#include "rendercore/device/DeviceFixture.h"
#include "rendercore/device/GammaRamp.h"
#include "rendercore/gl/GlBackBuffer.h"
#include "rendercore/gl/GlGammaPresent.h"
#include "rendercore/gl/WindowFit.h"

#include <gtest/gtest.h>

#include <vector>

namespace devicetest
{
namespace
{
constexpr u32 kWindowWidth = 96;
constexpr u32 kWindowHeight = 48;
constexpr u32 kFrameSide = 24;

// A square frame: its upper half red, its lower half blue, stored as given.
void FillHalves(const GlBackBuffer& frame)
{
    glBindFramebuffer(GL_FRAMEBUFFER, frame.Framebuffer());
    glDisable(GL_FRAMEBUFFER_SRGB);
    glEnable(GL_SCISSOR_TEST);
    // The back buffer keeps the picture's top in its first rows.
    glScissor(0, 0, kFrameSide, kFrameSide / 2);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(0, kFrameSide / 2, kFrameSide, kFrameSide / 2);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The window's picture, top row first.
testsupport::RgbaImage ReadWindow()
{
    testsupport::RgbaImage picture(kWindowWidth, kWindowHeight);
    std::vector<u8> rows(picture.pixels.size());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWindowWidth, kWindowHeight, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    const size_t stride = static_cast<size_t>(kWindowWidth) * 4;
    for (u32 y = 0; y < kWindowHeight; ++y)
        std::copy_n(&rows[(kWindowHeight - 1 - y) * stride], stride, picture.At(0, y));
    return picture;
}

// The square frame fills the middle 48 columns; 24 black ones on each side.
void ExpectFittedBetweenBars(const testsupport::RgbaImage& picture, const char* copy)
{
    for (u32 y : {0u, kWindowHeight / 2, kWindowHeight - 1})
    {
        for (u32 x : {0u, 23u, 72u, 95u})
        {
            const u8* bar = picture.At(x, y);
            EXPECT_EQ(bar[0] + bar[1] + bar[2], 0) << copy << ": bar at " << x << "," << y;
        }
    }
    for (u32 x : {24u, 48u, 71u})
    {
        EXPECT_GT(picture.At(x, 0)[0], 200) << copy << ": the frame's top row at column " << x;
        EXPECT_EQ(picture.At(x, 0)[2], 0) << copy;
        EXPECT_GT(picture.At(x, kWindowHeight - 1)[2], 200) << copy << ": the frame's bottom row at column " << x;
        EXPECT_EQ(picture.At(x, kWindowHeight - 1)[0], 0) << copy;
    }
}

class DevicePresentFitTest : public DeviceTest
{
protected:
    DevicePresentFitTest() : DeviceTest(kWindowWidth, kWindowHeight) {}
};
} // namespace

TEST(FitFrameToWindow, KeepsTheFramesShapeCentredAndWhole)
{
    struct Case
    {
        u32 frameWidth, frameHeight, windowWidth, windowHeight;
        WindowArea area;
    };
    const Case cases[] = {
        {1280, 720, 1280, 720, {0, 0, 1280, 720}},  // the same size: the whole window
        {1280, 720, 640, 360, {0, 0, 640, 360}},    // the same shape, smaller
        {1280, 720, 800, 480, {0, 15, 800, 450}},   // wider than the window: bars above and below
        {800, 480, 1280, 720, {40, 0, 1200, 720}},  // narrower: bars left and right
        {7680, 4321, 1280, 720, {0, 0, 1280, 720}}, // a side within half a pixel: no bar
        {0, 720, 1280, 720, {}},
        {1280, 720, 1280, 0, {}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(FitFrameToWindow(c.frameWidth, c.frameHeight, c.windowWidth, c.windowHeight), c.area)
            << c.frameWidth << "x" << c.frameHeight << " in " << c.windowWidth << "x" << c.windowHeight;
    }
}

TEST_F(DevicePresentFitTest, TheCopyFitsASquareFrameIntoAWideWindowBetweenBlackBars)
{
    GlBackBuffer frame;
    ASSERT_TRUE(frame.Create(kFrameSide, kFrameSide));
    FillHalves(frame);
    // What the window showed before: the bars must be cleared, not left.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    frame.CopyToWindow(kWindowWidth, kWindowHeight);
    ExpectFittedBetweenBars(ReadWindow(), "plain copy");
    GLfloat clear[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_EQ(clear[1], 1.0f) << "the clear colour is put back";

    GammaRamp ramp = GammaRamp::Identity();
    ramp.green[128] = 0; // any change makes the ramp pass draw
    GlGammaPresent gamma;
    gamma.SetRamp(ramp);
    glClear(GL_COLOR_BUFFER_BIT);
    ASSERT_TRUE(gamma.CopyToWindow(frame, kWindowWidth, kWindowHeight));
    ExpectFittedBetweenBars(ReadWindow(), "ramp pass");
    gamma.Release();
    frame.Release();
}
} // namespace devicetest
