// The letterbox on the real device: a 21:9 window of a standalone build with
// the forced 16:9 option starts with a centred 16:9 picture, and the loading
// frame draws into that picture only. The loading screen here fills its
// whole viewport with red; the back buffer is read back after the present.
#include "RendererTestKit.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/gl/GlCore.h"
#include "renderer/VornexRenderer.h"
#include "support/RunningRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Fills the viewport the renderer gave the loading frame (render thread).
class FillingLoadingScreen final : public LoadingScreenView
{
public:
    void RemoveAllLoadingActions() override {}
    bool FadesInWhenShown() const override { return false; }
    void SetLoadingColour(const Vector&) override {}
    void FadeLoadingColourTo(const Vector&, float) override {}
    Vector GetLoadingClearColour() const override { return Vector(0.0f, 0.0f, 0.0f, 0.0f); }
    void SetLoadingDrawParameters(const Matrix&, const Matrix&, float, float, float, float,
                                  const Vector&) override
    {
    }
    void DrawLoadingScreen() override
    {
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        glEnable(GL_SCISSOR_TEST);
        glScissor(viewport[0], viewport[1], viewport[2], viewport[3]);
        glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        ++draws;
    }
    int draws = 0;
};

TEST(LetterboxedPresent, A21By9WindowShowsACentred16By9Picture)
{
    StandaloneSwitchConfig config;
    config.standalone = true;
    config.m_rendererConfig.m_force16To9Aspect = true;
    AttachedConfig attached(&config);
    testsupport::RunningRenderer running;
    std::string why;
    if (!running.Start("vx-letterbox", 840, 360, why))
        GTEST_SKIP() << why;
    VornexRenderer& renderer = GetVornexRenderer();
    const DeviceSettings& settings = renderer.GetMainSettings();
    ASSERT_EQ(settings.backBufferWidth, 840u) << "the window was not given its size";
    EXPECT_EQ(settings.letterboxX, 100u);
    EXPECT_EQ(settings.letterboxWidth, 640u);
    EXPECT_EQ(settings.renderWidth, 640u);

    // A frame that clears the whole back buffer, then the loading frame.
    renderer.Present(0);
    renderer.WaitForRenderThread(0);
    FillingLoadingScreen screen;
    renderer.SetLoadingScreen(&screen, 0, 0);
    renderer.FlushTasks(true);
    renderer.SetLoadingScreen(nullptr, 0, 0);
    renderer.FlushTasks(true);
    ASSERT_GE(screen.draws, 1);

    std::vector<u8> pixels(840u * 360u * 4u);
    testsupport::RenderThreadCall(
        [&]
        {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, renderer.GetDevice().GetBackBufferFramebuffer());
            glReadBuffer(GL_COLOR_ATTACHMENT0);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, 840, 360, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        });
    const auto red = [&](u32 x, u32 y) { return pixels[(static_cast<size_t>(y) * 840 + x) * 4]; };
    for (u32 y : {0u, 180u, 359u})
    {
        SCOPED_TRACE(testing::Message() << "row " << y);
        EXPECT_EQ(red(0, y), 0);
        EXPECT_EQ(red(99, y), 0);
        EXPECT_EQ(red(100, y), 255);
        EXPECT_EQ(red(420, y), 255);
        EXPECT_EQ(red(739, y), 255);
        EXPECT_EQ(red(740, y), 0);
        EXPECT_EQ(red(839, y), 0);
    }
}
} // namespace
