// Pixels of the scene pass on the real device, read back: the composition
// lights the G-buffer's marked pixels with the light target (diffuse x light
// x 4 + specular), fogs them by height and leaves the rest at the clear
// colour; and a frame whose scene pass drew shows that picture in the back
// buffer, encoded as the back buffer stores colour.
#include "ScenePassTestKit.h"
#include "rendercore/RenderingTexture.h"
#include "rendercore/gl/GlCore.h"
#include "rendercore/thread/RenderFrameTiming.h"
#include "renderer/RendererWithShaders.h"
#include "renderer/lighting/RendererSceneData.h"
#include "renderer/lighting/SceneParametersWrapper.h"
#include "renderer/thread/RendererTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace scenepassreadback
{
using scenepasstest::DrawFlatRect;
using scenepasstest::LoggingContext;
using scenepasstest::MarkGBufferPixels;
using scenepasstest::ScenePassLog;

constexpr i32 kWidth = 160;
constexpr i32 kHeight = 90;
constexpr float kNear = 1.0f;
constexpr float kFar = 100.0f;
constexpr float kFovDegrees = 60.0f;

const Vector kDiffuse(0.5f, 0.25f, 1.0f, 1.0f);
// A quarter of the light, and of the specular intensity in alpha.
const Vector kLight(0.2f, 0.1f, 0.05f, 0.02f);
const Vector kLit(0.48f, 0.18f, 0.28f, 1.0f);

// The value a clear stores: each channel cut to whole 255ths.
float Cleared(float channel)
{
    return std::floor(channel * 255.0f) / 255.0f;
}

// Linear to the 8-bit sRGB code.
int SrgbByte(float linear)
{
    const float encoded =
        linear <= 0.0031308f ? linear * 12.92f : 1.055f * std::pow(linear, 1.0f / 2.4f) - 0.055f;
    return static_cast<int>(std::lround(encoded * 255.0f));
}

class ScenePassReadBackTest : public RendererWithShaders
{
protected:
    void SetUp() override
    {
        if (!StartRenderer("vx-scene-readback", kWidth, kHeight))
        {
            if (!HasFailure())
                GTEST_SKIP() << m_skipReason;
            return;
        }
        ASSERT_EQ(Renderer().GetRenderSettings().renderWidth, u32(kWidth));
        ASSERT_EQ(Renderer().GetRenderSettings().renderHeight, u32(kHeight));
        Matrix projection;
        projection.LoadPerspectiveFovLH(kFovDegrees, float(kWidth) / float(kHeight), kNear, kFar);
        Renderer().SetCameraParameters(kNear, kFar, kFovDegrees, float(kWidth) / float(kHeight));
        // The camera at the origin looking along +z: view space is the world.
        Renderer().SetCameraMatrices(Matrix::ONE, projection, Matrix::ONE);
        Renderer().FlushTasks(true);
    }
    void TearDown() override { StopRenderer(); }

    static void OnRenderThread(std::function<void()> work)
    {
        testsupport::RenderThreadCall call(std::move(work));
    }

    // Render thread: the G-buffer's top-left quadrant marked and coloured,
    // the light target filled, then the composition alone; the scene
    // colour read back (rows from the top, four floats a pixel).
    std::vector<float> ComposeQuadrant(const Vector& clear)
    {
        std::vector<float> pixels(size_t(kWidth) * kHeight * 4);
        OnRenderThread(
            [&]
            {
                VornexRenderer& renderer = Renderer();
                RenderingDeviceDirectXPC& device = renderer.GetDevice();
                device.BeginRenderPhase(15, nullptr, 0);
                MarkGBufferPixels(renderer);
                DrawFlatRect(renderer, -1.0f, 1.0f, 0.0f, 0.0f, kDiffuse);
                device.EndRenderPhase(15);
                device.BeginRenderPhase(16, nullptr, 0);
                DrawFlatRect(renderer, -1.0f, 1.0f, 1.0f, -1.0f, kLight);
                device.EndRenderPhase(16);
                const float colour[4] = {clear.x, clear.y, clear.z, clear.w};
                renderer._ComposeDeferredScene(colour);
                device.EndRenderPhase(1);
                RenderingTexture* scene =
                    device.GetTargetTexture(RenderingDeviceDirectXPC::kTargetSceneColour);
                glBindTexture(GL_TEXTURE_2D, scene->GetGlTexture());
                glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, pixels.data());
                glBindTexture(GL_TEXTURE_2D, 0);
            });
        return pixels;
    }

    // The back buffer after a present, rows from the top, RGBA bytes.
    static std::vector<u8> ReadBackBuffer(i32 width, i32 height)
    {
        std::vector<u8> pixels(size_t(width) * height * 4);
        OnRenderThread(
            [&]
            {
                glBindFramebuffer(GL_READ_FRAMEBUFFER, Renderer().GetDevice().GetBackBufferFramebuffer());
                glReadBuffer(GL_COLOR_ATTACHMENT0);
                glPixelStorei(GL_PACK_ALIGNMENT, 1);
                glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
            });
        return pixels;
    }

    static Vector PixelAt(const std::vector<float>& pixels, i32 x, i32 y)
    {
        const float* p = &pixels[(size_t(y) * kWidth + x) * 4];
        return Vector(p[0], p[1], p[2], p[3]);
    }
};

TEST_F(ScenePassReadBackTest, TheCompositionLightsTheMarkedPixelsAndFogsThemByHeight)
{
    const Vector clear(0.25f, 0.5f, 0.75f, 1.0f);
    struct Case
    {
        const char* name;
        // Fog from the ground to this height (0: none).
        float fogEnd;
    };
    const Case cases[] = {{"no fog", 0.0f}, {"fog", 57.735027f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A scene pass takes the scene's fog; the composition drawn after
        // it keeps that fog.
        OnRenderThread(
            [&]
            {
                SceneParametersWrapper* scene = GetRendererSceneData().GetActiveSceneParameters();
                ASSERT_NE(scene, nullptr);
                scene->Post.FogAndGlow.x = 0.0f;
                scene->Post.FogAndGlow.y = c.fogEnd;
                GetRendererSceneData().Update(RenderFrameTiming{});
            });
        Renderer().BeginSceneGathering();
        Renderer().RenderScenePass(0);
        Renderer().FlushTasks(true);

        const std::vector<float> pixels = ComposeQuadrant(clear);
        for (const auto& [x, y] : {std::pair{10, 10}, std::pair{40, 22}, std::pair{70, 40}})
        {
            SCOPED_TRACE(testing::Message() << "pixel " << x << ", " << y);
            // The pixel lies on the far plane (nothing wrote depth): its
            // height is the far distance times the slope of its row.
            const float v = (float(y) + 0.5f) / float(kHeight);
            const float height = kFar * std::tan(kFovDegrees * 0.5f * 0.017453292f) * (1.0f - 2.0f * v);
            const float visibility = c.fogEnd > 0.0f ? std::clamp(height / c.fogEnd, 0.0f, 1.0f) : 1.0f;
            // The default fog colour is white and opaque.
            const Vector expected = Vector(1.0f, 1.0f, 1.0f, 1.0f) * (1.0f - visibility) + kLit * visibility;
            const Vector got = PixelAt(pixels, x, y);
            EXPECT_NEAR(got.x, expected.x, 0.015f);
            EXPECT_NEAR(got.y, expected.y, 0.015f);
            EXPECT_NEAR(got.z, expected.z, 0.015f);
            EXPECT_EQ(got.w, 1.0f);
        }
        // Unmarked pixels keep the clear colour.
        for (const auto& [x, y] : {std::pair{100, 10}, std::pair{20, 70}, std::pair{150, 80}})
        {
            const Vector got = PixelAt(pixels, x, y);
            EXPECT_NEAR(got.x, Cleared(clear.x), 1e-3f) << x << ", " << y;
            EXPECT_NEAR(got.y, Cleared(clear.y), 1e-3f) << x << ", " << y;
            EXPECT_NEAR(got.z, Cleared(clear.z), 1e-3f) << x << ", " << y;
        }
    }
}

void DrawGBufferQuadrant(VornexRenderer& renderer, u32 pass)
{
    if (pass != kScenePassGBuffer)
        return;
    MarkGBufferPixels(renderer);
    DrawFlatRect(renderer, -1.0f, 1.0f, 0.0f, 0.0f, kDiffuse);
}

void DrawForwardQuadrant(VornexRenderer& renderer, u32 pass)
{
    if (pass != kScenePassForward)
        return;
    renderer.SelectDepthStencilState(0, 0);
    DrawFlatRect(renderer, 0.0f, 0.0f, 1.0f, -1.0f, Vector(0.25f, 0.5f, 0.75f, 1.0f));
}

TEST_F(ScenePassReadBackTest, AFrameShowsThePictureItsScenePassDrew)
{
    VornexRenderer& renderer = Renderer();
    ScenePassLog log;
    LoggingContext gbuffer(log, "g");
    gbuffer.drawing = &DrawGBufferQuadrant;
    LoggingContext forward(log, "f");
    forward.drawing = &DrawForwardQuadrant;
    const Vector clear(0.5f, 0.5f, 0.5f, 1.0f);

    renderer.BeginFrame(nullptr, false);
    renderer.BeginSceneGathering();
    renderer.GatherRenderingContext(&gbuffer, kSceneFlagGBuffer);
    renderer.GatherRenderingContext(&forward, kSceneFlagForward);
    renderer.RenderScenePass(0, &clear);
    renderer.RunPostProcessing(0);
    renderer.EndFrame();
    renderer.Present(0);
    renderer.FlushTasks(true);

    const std::vector<u8> pixels = ReadBackBuffer(kWidth, kHeight);
    const auto channel = [&](i32 x, i32 y, i32 c) { return int(pixels[(size_t(y) * kWidth + x) * 4 + c]); };
    // The clear colour and the forward quadrant, linear colour encoded.
    const int background = SrgbByte(Cleared(0.5f));
    for (i32 c = 0; c < 3; ++c)
        EXPECT_NEAR(channel(120, 20, c), background, 1) << c;
    const float forwardColour[3] = {0.25f, 0.5f, 0.75f};
    for (i32 c = 0; c < 3; ++c)
        EXPECT_NEAR(channel(120, 70, c), SrgbByte(forwardColour[c]), 2) << c;
    // The G-buffer's quadrant was composed over the clear colour.
    EXPECT_NE(channel(20, 20, 0), background);
}

// A standalone build's 21:9 window with the forced 16:9 picture: the scene
// fills the centred picture and the bars stay black.
class LetterboxedScenePassTest : public ScenePassReadBackTest
{
protected:
    LetterboxedScenePassTest()
    {
        m_config.standalone = true;
        m_config.m_rendererConfig.m_force16To9Aspect = true;
    }
    void SetUp() override
    {
        if (!StartRenderer("vx-scene-letterbox", 840, 360) && !HasFailure())
            GTEST_SKIP() << m_skipReason;
    }

    StandaloneSwitchConfig m_config;
    AttachedConfig m_attached{&m_config};
};

TEST_F(LetterboxedScenePassTest, TheSceneFillsThePictureBetweenTheBars)
{
    VornexRenderer& renderer = Renderer();
    ASSERT_EQ(renderer.GetMainSettings().letterboxX, 100u);
    ASSERT_EQ(renderer.GetMainSettings().letterboxWidth, 640u);
    const Vector clear(0.5f, 0.5f, 0.5f, 1.0f);
    renderer.BeginFrame(nullptr, false);
    renderer.BeginSceneGathering();
    renderer.RenderScenePass(0, &clear);
    renderer.RunPostProcessing(0);
    renderer.EndFrame();
    renderer.Present(0);
    renderer.FlushTasks(true);

    const std::vector<u8> pixels = ReadBackBuffer(840, 360);
    const int grey = SrgbByte(Cleared(0.5f));
    for (const auto& [x, expected] :
         {std::pair{0, 0}, std::pair{99, 0}, std::pair{100, grey}, std::pair{420, grey}, std::pair{739, grey},
          std::pair{740, 0}, std::pair{839, 0}})
    {
        for (const i32 y : {0, 180, 359})
            EXPECT_NEAR(int(pixels[(size_t(y) * 840 + x) * 4]), expected, 1) << x << ", " << y;
    }
}
} // namespace scenepassreadback
