// 10,000 screen quads a frame through the renderer's quad batches against
// one pre-built vertex array drawn with the same state changes through the
// device directly, in the same run, headless (SDL offscreen, Mesa's software
// rasteriser) into a 640 x 360 back buffer.
//
// The frame: quads of 6 x 6 pixels on a grid, the texture changing every 20
// quads (three small textures in turn) and the blend mode every 500 (alpha
// blending and additive). Ours adds each quad with _SetQuadBatchState and
// _AddQuad (building its four vertices from a matrix) and flushes at the
// end; the baseline holds the same vertices built once and, per run of one
// state, applies the same UI state, binds the same textures and constants
// and draws the run from client memory in one call, as the batches would at
// best. Both open the UI phase and end with glFinish. "speedup" = baseline
// time / ours: what building and batching the quads costs over drawing them.
//
// The program's renderer runs with its render thread and the shipped
// shaders (the "UI" family), started as the engine starts it; each side runs
// on the render thread as one posted job.
#include "BenchRenderer.h"
#include "rendercore/RenderingTexture.h"
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "rendercore/gl/GlCore.h"
#include "rendercore/shaders/ShaderConstantRegistry.h"
#include "renderer/VornexRenderer.h"
#include "support/RunningRenderer.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr i32 kWidth = 640;
constexpr i32 kHeight = 360;
constexpr u32 kQuads = 10000;
constexpr u32 kQuadsPerTexture = 20;
constexpr u32 kQuadsPerBlend = 500;
constexpr u32 kTextures = 3;
constexpr u32 kBackBufferPhase = 23;
constexpr u32 kSamplerMode = 4; // bilinear, wrapping
constexpr u32 kAutoModelViewProjection[] = {1, 0, 0};

u32 BlendOf(u32 quad)
{
    return (quad / kQuadsPerBlend) % 2 == 0 ? 1 : 2;
}
u32 TextureOf(u32 quad)
{
    return (quad / kQuadsPerTexture) % kTextures;
}
Matrix PlacementOf(u32 quad)
{
    Matrix scale;
    scale.LoadScale(Vector(6, 6, 1, 1));
    Matrix place;
    place.LoadTranslation(float((quad % 100) * 6), float(((quad / 100) % 60) * 6), 0);
    Matrix m;
    m.Mul(place, scale);
    return m;
}

class ScreenQuadScene
{
public:
    bool Open()
    {
        if (!m_renderer.Start("vx-screen-quad-bench", kWidth, kHeight, m_error))
            return false;
        bool ready = false;
        testsupport::RenderThreadCall make(
            [&]
            {
                RenderingDeviceDirectXPC& device = Renderer().GetDevice();
                for (u32 t = 0; t < kTextures; ++t)
                {
                    device.CreateTexture(m_textures[t], 8, 8, 1, d3d::kFormatA8R8G8B8, false, 0);
                    std::vector<u8> texels(8 * 8 * 4, static_cast<u8>(80 + 60 * t));
                    if (m_textures[t] != nullptr)
                        device.UploadTextureLevel(m_textures[t], 0, 0, 8, 8, 32, texels.data());
                }
                ready = Renderer()._GetUIPipelineState(1, VornexRenderer::kUIKindTextured) != nullptr &&
                        m_textures[kTextures - 1] != nullptr;
            });
        if (!ready)
            return Fail("no UI state or texture");
        // The baseline's vertices, built once.
        m_vertices.resize(kQuads * 4);
        for (u32 q = 0; q < kQuads; ++q)
            VornexRenderer::_BuildQuad(*reinterpret_cast<ScreenQuadVertex(*)[4]>(&m_vertices[q * 4]),
                                       PlacementOf(q), Colour(q), false, Vector2{1, 1}, Vector2{0, 0});
        return true;
    }

    void Close()
    {
        if (m_renderer.IsStarted())
        {
            testsupport::RenderThreadCall release(
                [&]
                {
                    for (RenderingTexture*& texture : m_textures)
                        if (texture != nullptr)
                            texture->Release();
                });
        }
        m_renderer.Stop();
    }

    void OurFrame()
    {
        Frame(
            [&]
            {
                VornexRenderer& r = Renderer();
                ScreenQuadBatch& batch = r.GetQuadBatch(0);
                for (u32 q = 0; q < kQuads; ++q)
                {
                    r._SetQuadBatchState(batch, static_cast<i32>(BlendOf(q)), VornexRenderer::kUIKindTextured,
                                         m_textures[TextureOf(q)], kSamplerMode, nullptr, 0);
                    r._AddQuad(batch, PlacementOf(q), Colour(q), false, Vector2{1, 1}, Vector2{0, 0});
                }
                r._FlushAllQuadBatches();
            });
    }

    void BaselineFrame()
    {
        Frame(
            [&]
            {
                VornexRenderer& r = Renderer();
                RenderingDeviceDirectXPC& device = r.GetDevice();
                for (u32 start = 0; start < kQuads; start += kQuadsPerTexture)
                {
                    // Runs never cross a texture or blend change (20 divides 500).
                    device.ApplyPipelineState(
                        r._GetUIPipelineState(BlendOf(start), VornexRenderer::kUIKindTextured));
                    device.SetClientQuadGeometry(r.GetQuadDeclaration(), &m_vertices[start * 4]);
                    device.SetCullMode(2); // as the batches cull under the y-down camera
                    alignas(16) u8 constants[64] = {};
                    device.SetVertexShaderConstants(kShaderBlockPerObject, constants, 64,
                                                    kAutoModelViewProjection, Matrix::ONE);
                    device.SetTexture(0, m_textures[TextureOf(start)], kSamplerMode);
                    device.SetTexture(1, nullptr, 0);
                    device.DrawIndexed(d3d::kTriangleList, kQuadsPerTexture * 4, 0, kQuadsPerTexture * 2);
                }
            });
    }

    u32 DrawsOfLastFrame() const { return m_lastDraws; }
    const std::string& Error() const { return m_error; }

private:
    static VornexRenderer& Renderer() { return GetVornexRenderer(); }
    static Vector Colour(u32 quad) { return Vector(1.0f, float(quad % 7) / 7.0f, 0.5f, 0.8f); }

    template <typename Work> void Frame(Work&& work)
    {
        testsupport::RenderThreadCall call(
            [&]
            {
                RenderingDeviceDirectXPC& device = Renderer().GetDevice();
                device.BeginFrame(nullptr);
                device.BeginRenderPhase(kBackBufferPhase, nullptr, 0);
                Matrix projection;
                projection.LoadOrthoOffCenterLH(0, float(kWidth), float(kHeight), 0, 0, 1);
                Renderer()._SetCameraMatrices(Matrix::ONE, projection, Matrix::ONE);
                device.SelectDepthStencilState(0, 0);
                const u32 before = device.GetDrawCalls();
                work();
                m_lastDraws = device.GetDrawCalls() - before;
                device.EndRenderPhase(kBackBufferPhase);
                device.EndFrame();
                glFinish();
            });
    }

    bool Fail(const char* why)
    {
        m_error = why;
        return false;
    }

    BenchRenderer m_renderer;
    RenderingTexture* m_textures[kTextures] = {};
    std::vector<ScreenQuadVertex> m_vertices;
    u32 m_lastDraws = 0;
    std::string m_error;
};

void BM_ScreenQuadsThroughBatches(benchmark::State& state)
{
    ScreenQuadScene scene;
    if (!scene.Open())
    {
        state.SkipWithError(scene.Error().c_str());
        scene.Close();
        return;
    }
    RunDrawnFrames(state, scene, "the batches drew the frame in a different number of draws");
    scene.Close();
}
BENCHMARK(BM_ScreenQuadsThroughBatches)->Unit(benchmark::kMillisecond)->MinTime(2.0);
} // namespace

BENCHMARK_MAIN();
