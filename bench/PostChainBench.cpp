// The post-processing chain of one frame at 1280 x 720 and graphics quality
// 3, headless (SDL offscreen, Mesa's software rasteriser), against a plain GL
// loop playing back the same GL work in the same run.
//
// The scene colour holds a picture painted once: a checker of dark and
// bright blocks in linear HDR colour, some above the glow threshold. The
// scene parameters are a graded look: a soft-shouldered tone curve, a
// tinted colour lookup, glow, vignette, local contrast and FXAA. With the
// full-screen effects on and FXAA allowed the chain draws the glow source,
// two two-stage blurs, the tone mapping and FXAA.
//
// Ours is the chain as the frame runs it (the post-processor's Render
// between the device's frame start and end); the render thread carries it
// out and the bench waits for the rasteriser (glFinish). The baseline is that
// frame's GL work recorded at the device (GlFrameReplay.h) and played back
// by a loop that knows it in advance: the same full-screen passes with the
// same programs, textures, constants and texture reads. Both must leave the
// same picture in the back buffer.
//
// "ratio" = our frame time / the baseline's; "fps" = chains of ours a
// second, reported only.
#include "BenchRatio.h"
#include "BenchRenderer.h"
#include "GlFrameReplay.h"
#include "reflection/config/CoreConfig.h"
#include "reflection/config/EngineConfig.h"
#include "rendercore/RenderingTexture.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/gl/GlCore.h"
#include "renderer/lighting/RendererSceneData.h"
#include "renderer/lighting/SceneParametersWrapper.h"
#include "renderer/post/PostProcessor.h"
#include "support/RunningRenderer.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr i32 kWidth = 1280;
constexpr i32 kHeight = 720;
constexpr u32 kQualityLevel = 3;
constexpr u32 kChainFlags = kPostFlagFullScreenEffects | kPostFlagFXAA;
constexpr i32 kBlock = 80;
constexpr u32 kWarmUpFrames = 3;
// ApplySceneParameters flag: the set overrides the active one at once.
constexpr u32 kApplyOverride = 1;

// The scene colour's checker: block (column, row) of 80 pixels.
void PaintSceneColour(const RenderingTexture* texture)
{
    GLint keptFramebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &keptFramebuffer);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    GLint keptScissor[4] = {};
    glGetIntegerv(GL_SCISSOR_BOX, keptScissor);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->GetGlTexture(),
                           0);
    glEnable(GL_SCISSOR_TEST);
    for (i32 row = 0; row * kBlock < kHeight; ++row)
    {
        for (i32 column = 0; column * kBlock < kWidth; ++column)
        {
            const i32 kind = (row * 7 + column * 3) % 5;
            const float level = kind == 0 ? 2.5f : 0.08f + 0.18f * static_cast<float>(kind);
            const float colour[4] = {level, level * 0.85f, level * 0.7f, 1.0f};
            glScissor(column * kBlock, row * kBlock, kBlock, kBlock);
            glClearBufferfv(GL_COLOR, 0, colour);
        }
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(keptFramebuffer));
    glDeleteFramebuffers(1, &framebuffer);
    glScissor(keptScissor[0], keptScissor[1], keptScissor[2], keptScissor[3]);
    if (!scissor)
        glDisable(GL_SCISSOR_TEST);
}

// The back buffer as bytes (render thread).
std::vector<u8> ReadBackBuffer(const RenderingDeviceDirectXPC& device)
{
    std::vector<u8> pixels(static_cast<size_t>(kWidth) * kHeight * 4);
    GLint keptRead = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &keptRead);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, device.GetBackBufferFramebuffer());
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(keptRead));
    return pixels;
}

// A graded look with every pass of quality 3 in use.
void FillLook(ScenePostParameters& post)
{
    for (u32 i = 0; i < ScenePostParameters::kToneMappingSamples; ++i)
    {
        const float input = 4.0f * static_cast<float>(i) / 1023.0f;
        const float output = input / (1.0f + 0.6f * input) * 1.6f;
        post.ToneMapping[i] = Vector(output, output, output, 0.0f);
    }
    for (u32 i = 0; i < ScenePostParameters::kColorLookupSamples; ++i)
    {
        const float input = static_cast<float>(i) / 63.0f;
        post.ColorLookup[i] = Vector(input, input * 0.97f, input * 0.92f + 0.02f, 0.0f);
    }
    post.Exposure = Vector(1.15f, 0.0f, 0.0f, 0.0f);
    post.FogAndGlow.z = 0.7f;
    post.FogAndGlow.w = 3.0f;
    post.GlowColor = Vector(1.5f, 1.25f, 0.95f, 1.0f);
    post.Vignette = Vector(0.3f, 1.1f, 0.8f, 0.0f);
    post.ImageLocalContrast = 1.2f;
    post.ImageLocalContrastVariation = 0.5f;
    post.ImageContrast = 1.08f;
    post.ImageSaturation = 0.9f;
    post.FXAAEnabled = true;
    post.FXAASubpixAliasing = 0.75f;
    post.FXAAEdgeThreshold = 0.125f;
    post.FXAAEdgeThresholdMin = 0.0625f;
    post.ConsoleFXAASubpixAliasing = 0.5f;
    post.ConsoleFXAAEdgeThreshold = 0.125f;
    post.ConsoleFXAAEdgeThresholdMin = 0.05f;
}

class PostChainFrame
{
public:
    bool Open()
    {
        m_config.m_rendererConfig.m_gfxQualityLevel = kQualityLevel;
        CoreConfig::SetCoreConfig(&m_config);
        if (!m_renderer.Start("vx-post-chain-bench", kWidth, kHeight, m_error))
            return false;
        m_scene = std::make_unique<SceneParametersWrapper>();
        m_scene->Reset();
        FillLook(m_scene->Post);
        GetRendererSceneData().ApplySceneParameters(m_scene.get(), kApplyOverride, 0.0f);
        Renderer().FlushTasks(true);
        bool ready = false;
        testsupport::RenderThreadCall paint(
            [&]
            {
                PostProcessor& post = GetPostProcessor();
                ready = post.IsEntryReady(kPostEntryGlowSource) && post.IsEntryReady(kPostEntryGaussBlur) &&
                        post.IsEntryReady(kPostEntryFXAA);
                RenderingTexture* scene =
                    Renderer().GetDevice().GetTargetTexture(RenderingDeviceDirectXPC::kTargetSceneColour);
                if (scene != nullptr)
                    PaintSceneColour(scene);
                ready = ready && scene != nullptr;
            });
        if (!ready)
            return Fail("the chain's shaders or the scene colour target are missing");
        return true;
    }

    void Close()
    {
        m_baseline.Release();
        m_renderer.Stop();
        m_scene.reset();
        CoreConfig::SetCoreConfig(nullptr);
    }

    void OurFrame()
    {
        testsupport::RenderThreadCall chain(
            [this]
            {
                RenderingDeviceDirectXPC& device = Renderer().GetDevice();
                device.BeginFrame(nullptr);
                GetPostProcessor().Render(kChainFlags);
                device.EndFrame();
                glFinish();
                // The frame start zeroes the device's draw count.
                m_lastDraws = device.GetDrawCalls();
            });
    }

    void BaselineFrame() { m_lastDraws = m_baseline.Play(); }

    bool Record()
    {
        return m_baseline.Record(
            Renderer().GetDevice(), kWarmUpFrames, [this] { OurFrame(); }, m_error);
    }

    std::vector<u8> Picture()
    {
        std::vector<u8> picture;
        testsupport::RenderThreadCall read([&] { picture = ReadBackBuffer(Renderer().GetDevice()); });
        return picture;
    }

    void ClearPicture()
    {
        testsupport::RenderThreadCall clear(
            [&]
            {
                GLint kept = 0;
                glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &kept);
                glBindFramebuffer(GL_DRAW_FRAMEBUFFER, Renderer().GetDevice().GetBackBufferFramebuffer());
                const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
                glDisable(GL_SCISSOR_TEST);
                const float magenta[4] = {1.0f, 0.0f, 1.0f, 1.0f};
                glClearBufferfv(GL_COLOR, 0, magenta);
                if (scissor)
                    glEnable(GL_SCISSOR_TEST);
                glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(kept));
            });
    }

    u32 DrawsOfLastFrame() const { return m_lastDraws; }
    const std::string& Error() const { return m_error; }

private:
    static VornexRenderer& Renderer() { return GetVornexRenderer(); }

    bool Fail(const char* why)
    {
        m_error = why;
        return false;
    }

    EngineConfig m_config;
    BenchRenderer m_renderer;
    std::unique_ptr<SceneParametersWrapper> m_scene;
    glreplay::FrameBaseline m_baseline;
    u32 m_lastDraws = 0;
    std::string m_error;
};

void BM_PostProcessingChain(benchmark::State& state)
{
    PostChainFrame frame;
    if (!frame.Open() || !frame.Record())
    {
        state.SkipWithError(frame.Error().c_str());
        frame.Close();
        return;
    }
    frame.ClearPicture();
    frame.OurFrame();
    const std::vector<u8> ours = frame.Picture();
    frame.ClearPicture();
    frame.BaselineFrame();
    const std::vector<u8> baseline = frame.Picture();
    if (ours != baseline)
    {
        state.SkipWithError("the baseline left a different picture");
        frame.Close();
        return;
    }
    RunDrawnFrames(state, frame, "the two frames did not issue the same draws");
    state.counters["passes"] = static_cast<double>(frame.DrawsOfLastFrame());
    ReportFrameRatio(state);
    frame.Close();
}
// The work is the render thread's: iterations are counted in real time.
BENCHMARK(BM_PostProcessingChain)->Unit(benchmark::kMillisecond)->MinTime(5.0)->UseRealTime();
} // namespace

BENCHMARK_MAIN();
