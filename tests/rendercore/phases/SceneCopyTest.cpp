// The scene copies and the callers' targets: the clamped region copy, the
// rectangles of a screen-region copy, and BeginRenderTarget.
#include "rendercore/RenderingTarget.h"
#include "rendercore/RenderingTexture.h"
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/DeviceFixture.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/phases/PhaseTestSupport.h"

#include <gtest/gtest.h>

namespace phasetest
{
namespace
{
// Fills the scene. A pixel of the extra target showing this was copied; one showing kMarker was
// left alone.
const Rgba kCopyRed = {255, 0, 0, 255};
} // namespace

class SceneCopyTest : public devicetest::DeviceTest
{
protected:
    SceneCopyTest() : DeviceTest(64, 48) {}

    void SetUp() override
    {
        DeviceTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it is
        // checked here before the device is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        RenderingDeviceBase::FrameConfiguration frame = MakeFrameConfiguration(64, 48);
        // The extra target is where the scene copies land; without it they do nothing.
        frame.extraTarget = 1;
        m_device.SetFrameConfiguration(frame);
        m_device.CreateRenderTargets();
        m_device.BeginFrame(nullptr);
    }
};

TEST_F(SceneCopyTest, TheClampedCopyKeepsInsideTheRenderSize)
{
    // The first rectangle is cut to 0, 0, 8, 8 and the second to 50, 30, 64, 48, so each reaches
    // one probe. The inverted one must count as empty: if its edges were swapped it would span 2
    // to 40 and copy pixel (4, 4).
    const struct
    {
        const char* name;
        i32 left, top, right, bottom;
        bool copiedAt4;  // pixel (4, 4)
        bool copiedAt60; // pixel (60, 40)
    } cases[] = {
        {"overlapping the top-left corner", -10, -10, 8, 8, true, false},
        {"overlapping the bottom-right corner", 50, 30, 500, 300, false, true},
        {"wholly outside", 100, 100, 200, 200, false, false},
        {"wholly left of it", -30, 0, -1, 48, false, false},
        {"inverted", 40, 40, 2, 2, false, false},
    };
    const GlRenderSurface scene = m_device.GetTargetSurface(Device::kTargetSceneColour);
    const GlRenderSurface extra = m_device.GetTargetSurface(Device::kTargetExtra);
    ASSERT_TRUE(extra.IsValid());
    FillColour(scene, kCopyRed);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Refilled for every case, or red from an earlier copy would pass for a new one. The scene
        // is only read, so one fill before the loop is enough.
        FillColour(extra, kMarker);
        m_device.CopySceneRegionClamped(c.left, c.top, c.right, c.bottom);
        EXPECT_TRUE(NearlyEqual(ReadColour(extra, 4, 4), c.copiedAt4 ? kCopyRed : kMarker));
        EXPECT_TRUE(NearlyEqual(ReadColour(extra, 60, 40), c.copiedAt60 ? kCopyRed : kMarker));
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

TEST_F(SceneCopyTest, CopyRectanglesScaleTheRegionAndClampToThePicture)
{
    // Reduced size 32 x 24, render size 64 x 48.
    using Rect = RenderingDeviceBase::TargetRect;
    // In the first case left is 0.25 * 100 + 10 = 35 and right 0.75 * 100 + 10 = 85; the reduced
    // rectangle ignores size and offsets, 0.25 * 32 = 8. Clamping comes before the offset: x from
    // -0.5 to 1.5 becomes 0 to 1, then 3 to 67, past the width of 64. Far edges are truncated as
    // sums: 0.43 * 24 gives 10, where 7 plus a truncated height of 2 would give 9.
    const struct
    {
        const char* name;
        float region[4]; // width, height, x, y
        i32 width, height, offsetX, offsetY;
        Rect source;
        Rect reduced;
    } cases[] = {
        {"a middle region with offsets",
         {0.5f, 0.5f, 0.25f, 0.25f},
         100,
         80,
         10,
         5,
         {35, 25, 85, 65},
         {8, 6, 24, 18}},
        {"-1 means the render size", {1.0f, 1.0f, 0.0f, 0.0f}, -1, -1, 0, 0, {0, 0, 64, 48}, {0, 0, 32, 24}},
        {"beyond the picture", {2.0f, 1.0f, -0.5f, 0.9f}, 64, 48, 3, 0, {3, 43, 67, 48}, {0, 21, 32, 24}},
        {"truncated, not rounded", {0.1f, 0.1f, 0.33f, 0.33f}, 10, 10, 0, 0, {3, 3, 4, 4}, {10, 7, 13, 10}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Rect source;
        Rect reduced;
        m_device.ComputeCopyRects(c.region, source, reduced, c.width, c.height, c.offsetX, c.offsetY);
        // The extra parentheses keep the macro from splitting its arguments at the commas inside
        // the braces.
        EXPECT_EQ((std::array<i32, 4>{source.left, source.top, source.right, source.bottom}),
                  (std::array<i32, 4>{c.source.left, c.source.top, c.source.right, c.source.bottom}));
        EXPECT_EQ((std::array<i32, 4>{reduced.left, reduced.top, reduced.right, reduced.bottom}),
                  (std::array<i32, 4>{c.reduced.left, c.reduced.top, c.reduced.right, c.reduced.bottom}));
    }
}

TEST_F(SceneCopyTest, BeginRenderTargetBindsTheCallersTargetAndClearsWhatIsAsked)
{
    // The 2 divides the 64 x 48 size, which gives the 32 x 24 viewport expected below.
    RenderingTarget* target = m_device.CreateRenderTarget(d3d::kFormatA8R8G8B8, true, 2);
    ASSERT_NE(target, nullptr);
    ASSERT_NE(target->GetSurface(), 0u);
    // Describes the caller's texture by hand, because it has no target id to look up and the fill
    // and read helpers take a surface.
    GlRenderSurface surface;
    surface.name = target->GetSurface();
    surface.width = target->GetWidth();
    surface.height = target->GetHeight();
    surface.kind = GlRenderSurface::kTexture;
    // sRGB writing is on, but 0 and 1 are unchanged by that curve and alpha is not encoded, so the
    // expected bytes follow directly; 0.5 * 255 = 127.5 is read back as 127.
    const float blue[4] = {0.0f, 0.0f, 1.0f, 0.5f};

    const struct
    {
        const char* name;
        bool clearColour;
        Rgba after;
    } cases[] = {{"colour cleared", true, {0, 0, 255, 127}},
                 {"nothing asked, nothing cleared", false, kMarker}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_device.BeginRenderPhase(1, nullptr, 0); // something bound on the units
        FillColour(surface, kMarker);
        m_device.BeginRenderTarget(target, nullptr, c.clearColour, blue, 0, false, 1.0f);
        EXPECT_EQ(m_device.GetBoundColourSurface(0).name, surface.name);
        // No depth target was passed, so the depth surface of the phase begun before must not stay
        // attached.
        EXPECT_FALSE(m_device.GetBoundDepthSurface().IsValid());
        EXPECT_TRUE(m_device.IsSrgbWriteEnabled());
        EXPECT_EQ(ReadViewport(), (std::array<GLint, 4>{0, 0, 32, 24}));
        // Phase 1 was begun first to leave textures on the units; all stages must be empty now, so
        // that the target cannot be sampled while it is drawn to.
        for (u32 unit = 0; unit < RenderingDeviceBase::kTextureStages; ++unit)
            EXPECT_EQ(ReadUnit(unit).texture, 0u) << unit;
        // The last pixel of the 32 x 24 target, so a clear limited to a smaller area would show.
        EXPECT_EQ(ReadColour(surface, 31, 23), c.after);
        m_device.EndRenderPhase(1);
    }

    // No target: the stages are unbound and nothing else changes.
    m_device.BeginRenderPhase(13, nullptr, 0);
    m_device.BeginRenderTarget(nullptr, nullptr, true, blue, 1, true, 1.0f);
    // Both clears were requested, yet phase 13's own target stays bound, because there is no
    // target to switch to.
    EXPECT_EQ(m_device.GetBoundColourSurface(0).name, m_device.GetTargetSurface(Device::kTargetNormal).name);
    EXPECT_EQ(ReadUnit(0).texture, 0u);
    m_device.EndRenderPhase(13);
    // The test holds the reference from CreateRenderTarget and drops it after the last phase has
    // ended.
    target->Release();
}
} // namespace phasetest
