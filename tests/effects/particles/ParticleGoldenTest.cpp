// Particle systems simulated and drawn by the program's renderer, pinned as
// 256 x 256 golden pictures: the particle rendering is installed as the
// engine installs it (the pool and drawing objects follow the device, the
// update pass follows the frame clocks), the generator starts from a fixed
// state, thirty frames of 1/30 s run, and the system is drawn once into
// the cleared scene colour with a camera looking at its emitter.
#include "effects/particles/ParticlePool.h"
#include "effects/particles/ParticleRendering.h"
#include "effects/particles/ParticleSystem.h"
#include "effects/particles/ParticleSystemContext.h"
#include "effects/particles/ParticleTestAccess.h"
#include "rendercore/RenderingTexture.h"
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/RenderingDeviceDirectXPC.h"
#include "renderer/RendererWithShaders.h"
#include "renderer/passes/ScenePassPictureKit.h"
#include "support/RunningRenderer.h"
#include "support/image/Goldens.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace particlegolden
{
constexpr i32 kSize = 256;
constexpr u32 kClearedSceneColourPhase = 2;
constexpr u32 kFrames = 30;
constexpr float kStep = 1.0f / 30.0f;
// Stored channels a pixel may differ by (rasterisers round blends apart).
constexpr u32 kTolerance = 3;
constexpr u32 kMaxDifferingPixels = 40;

// Texels stored blue, green, red, alpha.
using Texel = std::array<u8, 4>;

// A soft white dot whose alpha and brightness fall off from the centre.
std::vector<Texel> GlowTexels(u32 size)
{
    std::vector<Texel> texels(size * size);
    for (u32 y = 0; y < size; ++y)
        for (u32 x = 0; x < size; ++x)
        {
            const float dx = (float(x) + 0.5f) / float(size) * 2.0f - 1.0f;
            const float dy = (float(y) + 0.5f) / float(size) * 2.0f - 1.0f;
            const float falloff = std::fmax(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy));
            const u8 value = static_cast<u8>(255.0f * falloff * falloff);
            texels[y * size + x] = {value, value, value, value};
        }
    return texels;
}

// A 4 x 2 atlas of 8 x 8 cells: each cell one colour of its own, its border
// transparent, so frames and their blend show in the picture.
std::vector<Texel> AtlasTexels()
{
    const Texel colours[8] = {{40, 40, 255, 255},  {40, 160, 255, 255}, {40, 255, 255, 255},
                              {40, 255, 40, 255},  {255, 255, 40, 255}, {255, 40, 40, 255},
                              {255, 40, 200, 255}, {255, 255, 255, 255}};
    std::vector<Texel> texels(32 * 16);
    for (u32 y = 0; y < 16; ++y)
        for (u32 x = 0; x < 32; ++x)
        {
            const u32 cx = x % 8, cy = y % 8;
            const bool border = cx == 0 || cy == 0 || cx == 7 || cy == 7;
            texels[y * 32 + x] = border ? Texel{0, 0, 0, 0} : colours[(y / 8) * 4 + x / 8];
        }
    return texels;
}

class ParticleGolden : public RendererWithShaders
{
protected:
    void SetUp() override
    {
        InstallParticleRendering();
        m_installed = true;
        if (!StartRenderer("vx-particle-golden", kSize, kSize))
        {
            if (!m_skipReason.empty())
                GTEST_SKIP() << m_skipReason;
            return;
        }
        bool poolReady = false;
        OnRenderThread(
            [&]
            {
                ParticlePool& pool = GetParticlePool();
                poolReady = pool.IsInitialised() && GetParticleDrawingObjects().Declaration != nullptr;
                // One fixed particle stream.
                pool.Random.Lanes[0] = 0x12345678u;
                pool.Random.Lanes[1] = 0x9ABCDEF0u;
                pool.Random.Lanes[2] = 0x0F1E2D3Cu;
                pool.Random.Lanes[3] = 0x4B5A6978u;
                Matrix view;
                view.LoadLookAtLH(Vector(0.0f, 0.6f, -1.6f, 1.0f), Vector(0.0f, 0.6f, 0.0f, 1.0f),
                                  Vector(0.0f, 1.0f, 0.0f, 0.0f));
                Matrix projection;
                projection.LoadPerspectiveFovLH(60.0f, 1.0f, 0.1f, 50.0f);
                Renderer()._SetCameraMatrices(view, projection, Matrix::ONE);
            });
        if (!poolReady)
            GTEST_SKIP() << "the particle pool is not running";
    }

    void TearDown() override
    {
        if (Renderer().IsRunning())
        {
            if (m_context != nullptr)
                m_context->Destroy();
            Renderer().FlushTasks(true);
            if (m_definition)
                m_definition->ReleaseResources();
        }
        StopRenderer();
        if (m_installed)
            RemoveParticleRendering();
    }

    static void OnRenderThread(std::function<void()> work)
    {
        testsupport::RenderThreadCall call(std::move(work));
    }

    // Starts a system of the definition (its shaders loaded) drawing with a
    // texture of `texels` (width x height), runs one second and draws it.
    testsupport::RgbaImage RunAndDraw(const std::vector<Texel>& texels, u32 width, u32 height)
    {
        m_definition->m_textureFileName = NameString();
        m_definition->ReloadResources(false);
        EXPECT_NE(m_definition->GetPixelShader(), nullptr) << m_log.All();
        m_context = new ParticleSystemContext(*m_definition, Matrix::ONE, 0, 0);
        m_context->Start();
        Renderer().FlushTasks(true);
        OnRenderThread(
            [&]
            {
                RenderingDeviceDirectXPC& device = Renderer().GetDevice();
                RenderingTexture* texture = nullptr;
                device.CreateTexture(texture, width, height, 1, d3d::kFormatA8R8G8B8, false, 0);
                if (texture != nullptr)
                    device.UploadTextureLevel(texture, 0, 0, width, height, width * 4, texels.data());
                // The system releases it when it is destroyed.
                ParticleSystemContextTestAccess::TextureObject(*m_context) = texture;
            });
        for (u32 frame = 1; frame <= kFrames; ++frame)
        {
            const Time now = Time::FromSeconds(frame * static_cast<double>(kStep));
            Renderer().SetFrameTiming(now, kStep, now, kStep, now, kStep, false);
        }
        Renderer().FlushTasks(true);
        testsupport::RgbaImage picture(kSize, kSize);
        OnRenderThread(
            [&]
            {
                RenderingDeviceDirectXPC& device = Renderer().GetDevice();
                const float clear[4] = {0.05f, 0.06f, 0.08f, 1.0f};
                device.BeginRenderPhase(kClearedSceneColourPhase, clear, 0);
                m_context->_Render(Matrix::ONE);
                device.EndRenderPhase(kClearedSceneColourPhase);
                scenepicturekit::ReadSceneColour(device, picture);
                EXPECT_GT(m_context->GetCount(), 0u);
            });
        return picture;
    }

    std::unique_ptr<ParticleSystem> m_definition = std::make_unique<ParticleSystem>();
    ParticleSystemContext* m_context = nullptr;
    bool m_installed = false;
};

TEST_F(ParticleGolden, DefaultSystemAfterOneSecond)
{
    // The definition's defaults: ten small glowing dots a second, rising
    // one unit per second and fading in and out.
    const testsupport::RgbaImage picture = RunAndDraw(GlowTexels(16), 16, 16);
    testsupport::ExpectMatchesGolden(picture, "tests/effects/goldens/ParticleDefaultSystem.png", kTolerance,
                                     kMaxDifferingPixels);
}

TEST_F(ParticleGolden, AtlasSystemBlendsItsFrames)
{
    // A 4 x 2 atlas cycling with frame blending over a two-second life,
    // larger quads, alpha blended.
    ParticleSystem& s = *m_definition;
    s.m_textureFramesX = 4;
    s.m_textureFramesY = 2;
    s.m_animationMode = kParticleAnimationCycleWithBlend;
    s.m_blendingMode = kParticleBlendAlpha;
    s.m_lifeTime = 2.0f;
    s.m_spawnRate = 8.0f;
    s.m_initialVelocity = Vector(0.0f, 0.5f, 0.0f, 0.0f);
    s.m_initialVelocityVar = Vector(0.3f, 0.1f, 0.1f, 0.0f);
    s.m_node0Size = 0.15f;
    s.m_node1Size = s.m_node2Size = s.m_node3Size = 0.3f;
    const testsupport::RgbaImage picture = RunAndDraw(AtlasTexels(), 32, 16);
    testsupport::ExpectMatchesGolden(picture, "tests/effects/goldens/ParticleAtlasSystem.png", kTolerance,
                                     kMaxDifferingPixels);
}
} // namespace particlegolden
