// The brightness curve in the present, headless at 640 x 360: a back buffer
// of 64 grey stripes (stored bytes 0 to 255, left to right) copied to the
// window through the ramp of a raised brightness, read back from the
// window and compared with the ramp stripe by stripe and with a golden
// picture. The identity ramp draws nothing (the plain copy stays), and the
// table reaches GL once however often the picture is copied.
#include "rendercore/gl/GlBackBuffer.h"
#include "rendercore/gl/GlCore.h"
#include "rendercore/gl/GlGammaPresent.h"
#include "renderer/thread/BrightnessRamp.h"
#include "support/RunningRenderer.h"
#include "support/image/Goldens.h"
#include "support/image/RgbaImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
constexpr u32 kPresentWidth = 640;
constexpr u32 kPresentHeight = 360;
constexpr u32 kStripes = 64;
constexpr u32 kStripeWidth = kPresentWidth / kStripes;

u8 StripeByte(u32 stripe)
{
    return static_cast<u8>(std::lround(stripe * 255.0 / (kStripes - 1)));
}

// Clears one stripe per grey level with sRGB writing off, so the bytes are
// stored as given.
void FillStripes(const GlBackBuffer& backBuffer)
{
    glBindFramebuffer(GL_FRAMEBUFFER, backBuffer.Framebuffer());
    glDisable(GL_FRAMEBUFFER_SRGB);
    glEnable(GL_SCISSOR_TEST);
    for (u32 stripe = 0; stripe < kStripes; ++stripe)
    {
        const float level = StripeByte(stripe) / 255.0f;
        glScissor(static_cast<GLint>(stripe * kStripeWidth), 0, kStripeWidth, kPresentHeight);
        glClearColor(level, level, level, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The window's picture, rows top first.
testsupport::RgbaImage ReadWindow()
{
    testsupport::RgbaImage picture(kPresentWidth, kPresentHeight);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<u8> rows(picture.pixels.size());
    glReadPixels(0, 0, kPresentWidth, kPresentHeight, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    const size_t stride = static_cast<size_t>(kPresentWidth) * 4;
    for (u32 y = 0; y < kPresentHeight; ++y)
        std::copy_n(&rows[(kPresentHeight - 1 - y) * stride], stride, picture.At(0, y));
    return picture;
}

class BrightnessPresentImageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string why;
        if (!m_renderer.Start("vx-brightness-present", kPresentWidth, kPresentHeight, why))
            GTEST_SKIP() << why;
    }
    void TearDown() override { m_renderer.Stop(); }

    testsupport::RunningRenderer m_renderer;
};
} // namespace

TEST_F(BrightnessPresentImageTest, TheWindowShowsEveryStoredValueThroughTheRamp)
{
    const GammaRamp ramp = ComputeBrightnessRamp(0.8f);
    testsupport::RgbaImage picture;
    u32 uploads = 0;
    bool identityDrew = true;
    testsupport::RenderThreadCall(
        [&]
        {
            GlBackBuffer backBuffer;
            GlGammaPresent gamma;
            ASSERT_TRUE(backBuffer.Create(kPresentWidth, kPresentHeight));
            FillStripes(backBuffer);
            gamma.SetRamp(GammaRamp::Identity());
            identityDrew = gamma.CopyToWindow(backBuffer, kPresentWidth, kPresentHeight);
            gamma.SetRamp(ramp);
            gamma.SetRamp(ramp);
            ASSERT_TRUE(gamma.CopyToWindow(backBuffer, kPresentWidth, kPresentHeight));
            ASSERT_TRUE(gamma.CopyToWindow(backBuffer, kPresentWidth, kPresentHeight));
            uploads = gamma.GetTableUploads();
            picture = ReadWindow();
            gamma.Release();
            backBuffer.Release();
        });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(identityDrew) << "the identity keeps the plain copy";
    EXPECT_EQ(uploads, 1u);

    for (u32 stripe = 0; stripe < kStripes; ++stripe)
    {
        const u8 stored = StripeByte(stripe);
        const double shown = ramp.red[stored] / 65535.0 * 255.0;
        for (u32 y : {0u, kPresentHeight / 2, kPresentHeight - 1})
        {
            const u8* pixel = picture.At(stripe * kStripeWidth + kStripeWidth / 2, y);
            EXPECT_NEAR(pixel[0], shown, 1.0)
                << "stripe " << stripe << " stored " << int(stored) << " row " << y;
            EXPECT_EQ(pixel[1], pixel[0]);
            EXPECT_EQ(pixel[2], pixel[0]);
        }
    }
    // A brighter ramp lifts the middle: 130 stored shows as 153.
    EXPECT_GT(picture.At(32 * kStripeWidth + 2, 10)[0], 145);
    testsupport::ExpectMatchesGolden(picture, "tests/renderer/goldens/brightness-present.png", 1);
}
