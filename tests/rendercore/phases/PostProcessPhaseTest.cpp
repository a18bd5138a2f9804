// The post-processing phases: the ping-pong between the aux and light
// targets, the last pass drawn straight into the back buffer or set aside
// and copied letterboxed, and the blur of a screen region.
#include "rendercore/RenderingTexture.h"
#include "rendercore/device/DeviceFixture.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/phases/PhaseTestSupport.h"

#include <gtest/gtest.h>

namespace phasetest
{
namespace
{
// Stands for the back buffer in SurfaceOf, so it must not equal the id of a device target.
constexpr u32 kBack = 100;
// Channels of 0 and 1 are unchanged by sRGB encoding, so the quad is stored as {255, 0, 0, 255}
// even though these passes write with sRGB on.
const float kQuadRed[4] = {1.0f, 0.0f, 0.0f, 1.0f};
} // namespace

// The back buffer is 64 by 48, and the viewports and pixel positions in the tests below are worked
// out from that size.
class PostProcessPhaseTest : public devicetest::DeviceTest
{
protected:
    PostProcessPhaseTest() : DeviceTest(64, 48) {}

    GlRenderSurface SurfaceOf(u32 id) const
    {
        return id == kBack ? m_device.GetBackBufferSurface() : m_device.GetTargetSurface(id);
    }
};

// Walks a chain of four passes in which each reads what the one before wrote: scene colour to aux,
// aux to light, light to aux, aux to the back buffer. The order of the rows matters, because the
// device carries the ping-pong flag from one pass to the next.
TEST_F(PostProcessPhaseTest, PassesAlternateAndTheLastDrawsStraightIntoTheBackBuffer)
{
    // Render size = back-buffer size: no copy is ever needed.
    const struct
    {
        u32 phase;
        u32 passesLeft;
        u32 target;
        u32 reads;
        bool pingPongAfter;
    } passes[] = {
        {4, 4, Device::kTargetAux, Device::kTargetSceneColour, false},
        {5, 3, Device::kTargetLight, Device::kTargetAux, true},
        {5, 2, Device::kTargetAux, Device::kTargetLight, false},
        {5, 1, kBack, Device::kTargetAux, true},
    };
    // The marker is not red, so the final pixel check can pass only if a quad really reached the
    // back buffer.
    FillColour(m_device.GetBackBufferSurface(), kMarker);
    for (const auto& pass : passes)
    {
        SCOPED_TRACE(pass.passesLeft);
        m_device.BeginRenderPhase(pass.phase, nullptr, pass.passesLeft);
        EXPECT_EQ(m_device.GetBoundColourSurface(0).name, SurfaceOf(pass.target).name);
        EXPECT_FALSE(m_device.GetBoundDepthSurface().IsValid());
        EXPECT_EQ(ReadUnit(0).texture, m_device.GetTargetTexture(pass.reads)->GetGlTexture());
        EXPECT_EQ(m_device.GetPingPong(), pass.pingPongAfter);
        EXPECT_FALSE(m_device.GetCopyToBackBuffer());
        EXPECT_TRUE(m_device.IsSrgbWriteEnabled());
        EXPECT_EQ(ReadViewport(), (std::array<GLint, 4>{0, 0, 64, 48}));
        // The first pass of the chain also samples the reduced and normal targets; the later rows
        // check unit 0 alone.
        if (pass.phase == 4)
        {
            EXPECT_EQ(ReadUnit(1).texture,
                      m_device.GetTargetTexture(Device::kTargetReduced0)->GetGlTexture());
            EXPECT_EQ(ReadUnit(2).texture, m_device.GetTargetTexture(Device::kTargetNormal)->GetGlTexture());
        }
        DrawQuad(-1.0f, 1.0f, 1.0f, -1.0f, kQuadRed);
        m_device.EndRenderPhase(pass.phase);
        // Passes run without depth, and ending one is expected to bind the main depth again.
        EXPECT_EQ(m_device.GetBoundDepthSurface().name, SurfaceOf(Device::kTargetMainDepth).name);
    }
    // The last pass's quad is in the back buffer itself.
    EXPECT_EQ(ReadColour(m_device.GetBackBufferSurface(), 32, 24), (Rgba{255, 0, 0, 255}));
}

// The render width of 48 differs from the back buffer's 64, so the single pass goes into aux and
// EndRenderPhase makes the copy, with bars of 8 + 48 + 8 = 64 pixels.
TEST_F(PostProcessPhaseTest, ASmallerRenderSizeSetsTheLastPassAsideAndCopiesItLetterboxed)
{
    RenderingDeviceBase::FrameConfiguration frame = MakeFrameConfiguration(64, 48);
    frame.letterboxOn = 1;
    frame.letterboxAmount = 1.0f;
    frame.letterboxX = 8;
    frame.letterboxWidth = 48;
    frame.renderWidth = 48;
    m_device.SetFrameConfiguration(frame);
    m_device.CreateRenderTargets();
    m_device.BeginFrame(nullptr);
    // Done after BeginFrame, so the black bars found later come from the phase's copy and not from
    // an earlier clear.
    FillColour(m_device.GetBackBufferSurface(), kMarker);

    // A chain of one pass.
    m_device.BeginRenderPhase(4, nullptr, 1);
    // One pass left would mean the back buffer at equal sizes; here the flag is raised instead,
    // and EndRenderPhase lowers it again.
    EXPECT_TRUE(m_device.GetCopyToBackBuffer());
    EXPECT_EQ(m_device.GetBoundColourSurface(0).name, SurfaceOf(Device::kTargetAux).name);
    EXPECT_EQ(ReadViewport(), (std::array<GLint, 4>{0, 0, 48, 48}));
    DrawQuad(-1.0f, 1.0f, 1.0f, -1.0f, kQuadRed);
    m_device.EndRenderPhase(4);

    EXPECT_FALSE(m_device.GetCopyToBackBuffer());
    EXPECT_EQ(m_device.GetBoundColourSurface(0).name, m_device.GetBackBufferSurface().name);
    EXPECT_EQ(m_device.GetBoundDepthSurface().name, SurfaceOf(Device::kTargetScreenDepth).name);
    EXPECT_TRUE(m_device.IsSrgbWriteEnabled());
    // The viewport stays on the picture after the copy instead of returning to the full 64 by 48.
    EXPECT_EQ(ReadViewport(), (std::array<GLint, 4>{8, 0, 48, 48}));
    const GlRenderSurface back = m_device.GetBackBufferSurface();
    const Rgba black = {0, 0, 0, 0};
    const Rgba red = {255, 0, 0, 255};
    // The samples sit on both sides of each edge: 7 is the last column of the left bar, 8 the
    // first of the picture, 55 = 8 + 48 - 1 its last, and 56 the first of the right bar.
    EXPECT_EQ(ReadColour(back, 0, 20), black) << "left bar";
    EXPECT_EQ(ReadColour(back, 7, 47), black) << "left bar";
    EXPECT_EQ(ReadColour(back, 8, 0), red) << "picture";
    EXPECT_EQ(ReadColour(back, 55, 47), red) << "picture";
    EXPECT_EQ(ReadColour(back, 56, 20), black) << "right bar";
    EXPECT_EQ(ReadColour(back, 63, 0), black) << "right bar";
}

TEST_F(PostProcessPhaseTest, AScreenRegionIsBlurredFromItsCopyAndPhaseTenReturnsToTheBackBuffer)
{
    // Region {width, height, x, y} = half of the screen's width and height
    // from (0.25, 0.5): the reduced target's [8, 24) x [12, 24).
    float* region = m_device.GetNormalizedRegion();
    // The values are written through the device's own pointer, so they must be in place before
    // phase 9 begins. In the 64 by 48 back buffer the region is [16, 48) x [24, 48).
    region[0] = 0.5f;
    region[1] = 0.5f;
    region[2] = 0.25f;
    region[3] = 0.5f;
    const Rgba green = {0, 255, 0, 255};
    FillColour(m_device.GetBackBufferSurface(), green);
    FillColour(SurfaceOf(Device::kTargetReduced0), kMarker);

    m_device.BeginRenderPhase(9, nullptr, 0);
    const GlRenderSurface reduced0 = SurfaceOf(Device::kTargetReduced0);
    // Two opposite corners inside the region must be green, and the pixels just past its left,
    // right and top edges must keep the marker. The bottom edge is the target's own, so nothing
    // lies beyond it.
    EXPECT_TRUE(NearlyEqual(ReadColour(reduced0, 8, 12), green));
    EXPECT_TRUE(NearlyEqual(ReadColour(reduced0, 23, 23), green));
    EXPECT_TRUE(NearlyEqual(ReadColour(reduced0, 7, 12), kMarker));
    EXPECT_TRUE(NearlyEqual(ReadColour(reduced0, 24, 12), kMarker));
    EXPECT_TRUE(NearlyEqual(ReadColour(reduced0, 8, 11), kMarker));
    EXPECT_EQ(m_device.GetBoundColourSurface(0).name, SurfaceOf(Device::kTargetReduced1).name);
    EXPECT_EQ(ReadUnit(0).texture, m_device.GetTargetTexture(Device::kTargetReduced0)->GetGlTexture());
    EXPECT_EQ(ReadViewport(), (std::array<GLint, 4>{0, 0, 32, 24}));
    m_device.EndRenderPhase(9);

    m_device.BeginRenderPhase(10, nullptr, 0);
    // The two phases swap roles: 9 reads reduced 0 and writes reduced 1, 10 does the reverse.
    EXPECT_EQ(m_device.GetBoundColourSurface(0).name, reduced0.name);
    EXPECT_EQ(ReadUnit(0).texture, m_device.GetTargetTexture(Device::kTargetReduced1)->GetGlTexture());
    m_device.EndRenderPhase(10);
    EXPECT_EQ(m_device.GetBoundColourSurface(0).name, m_device.GetBackBufferSurface().name);
    EXPECT_EQ(m_device.GetBoundDepthSurface().name, SurfaceOf(Device::kTargetMainDepth).name);
    EXPECT_TRUE(m_device.IsSrgbWriteEnabled());
    EXPECT_EQ(ReadViewport(), (std::array<GLint, 4>{0, 0, 64, 48}));
}
} // namespace phasetest
