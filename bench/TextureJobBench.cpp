// 500 texture creation jobs (128 x 128 A8R8G8B8, full mip chains of 8
// levels) posted from the main thread through the renderer's resource queue
// and waited for, against the same textures made by direct GL uploads of
// the same levels on the render thread (one job that makes all 500 with
// glTexImage2D, so the baseline pays a single hand-off). Both delete their
// textures before their time ends. Headless: SDL offscreen and Mesa's
// software rasteriser, the renderer started on a hidden 64 x 64 window.
// "speedup" = baseline time / ours: what the queue, its per-frame budget
// and the device's upload path cost over plain uploads. The baseline
// allocates level by level with glTexImage2D, as plain code would; the
// device allocates the chain at once (immutable storage) and fills it with
// sub-image uploads, which on Mesa is what makes up for the queue's cost.
#include "BenchRatio.h"
#include "core/memory/Memory.h"
#include "platform/window/Window.h"
#include "rendercore/RenderingTexture.h"
#include "rendercore/TextureJobs.h"
#include "rendercore/device/D3DNumbers.h"
#include "rendercore/device/VornexRendererResourceAccessJob.h"
#include "rendercore/gl/GlCore.h"
#include "renderer/VornexRenderer.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <vector>

namespace
{
constexpr u32 kJobs = 500;
constexpr u32 kEdge = 128;
constexpr u32 kLevels = 8;

u32 ChainBytes()
{
    u32 bytes = 0;
    for (u32 level = 0; level < kLevels; ++level)
    {
        const u32 edge = kEdge >> level;
        bytes += edge * edge * 4;
    }
    return bytes;
}

// Render thread: makes every texture with plain GL from one chain and
// deletes them again.
class DirectUploadJob final : public VornexRendererResourceAccessJob
{
public:
    explicit DirectUploadJob(const std::vector<u8>& chain)
        : VornexRendererResourceAccessJob(false, true, false), m_chain(chain)
    {
    }
    ~DirectUploadJob() override { Wait(); }

protected:
    bool _DoJob() override
    {
        std::vector<GLuint> names(kJobs);
        glGenTextures(static_cast<GLsizei>(kJobs), names.data());
        for (GLuint name : names)
        {
            glBindTexture(GL_TEXTURE_2D, name);
            const u8* level = m_chain.data();
            for (u32 index = 0; index < kLevels; ++index)
            {
                const GLsizei edge = static_cast<GLsizei>(kEdge >> index);
                glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(index), GL_SRGB8_ALPHA8, edge, edge, 0,
                             GL_BGRA, GL_UNSIGNED_BYTE, level);
                level += edge * edge * 4;
            }
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(kLevels - 1));
        }
        glBindTexture(GL_TEXTURE_2D, 0);
        glDeleteTextures(static_cast<GLsizei>(kJobs), names.data());
        glFinish();
        return true;
    }

private:
    const std::vector<u8>& m_chain;
};

// Render thread: a waited job behind the others, finishing GL's work.
class FinishJob final : public VornexRendererResourceAccessJob
{
public:
    FinishJob() : VornexRendererResourceAccessJob(false, true, false) {}
    ~FinishJob() override { Wait(); }

protected:
    bool _DoJob() override
    {
        glFinish();
        return true;
    }
};

void BM_TextureJobsAgainstDirectUploads(benchmark::State& state)
{
    platform::Window window;
    if (!window.Create("vx-texture-job-bench", 0, 0, 64, 64, platform::WindowSurface::OpenGL))
    {
        state.SkipWithError("no OpenGL window (run with SDL_VIDEODRIVER=offscreen)");
        return;
    }
    {
        VornexRenderer renderer;
        if (!renderer.Init(&window, false))
        {
            state.SkipWithError("no OpenGL device");
            renderer.Stop();
            return;
        }
        const u32 bytes = ChainBytes();
        std::vector<u8> chain(bytes);
        for (u32 i = 0; i < bytes; ++i)
            chain[i] = static_cast<u8>(i * 31);
        std::vector<VornexRendererTextureCreationJob*> jobs(kJobs);
        InterleavedRatio ratio;
        ratio.Run(
            state,
            [&]
            {
                // The loader's buffers exist before the jobs are made; the
                // jobs made before the baseline wait for the next round.
                if (jobs[0] != nullptr)
                    return;
                for (VornexRendererTextureCreationJob*& job : jobs)
                {
                    void* data = MemAlloc(bytes);
                    std::memcpy(data, chain.data(), bytes);
                    job = new VornexRendererTextureCreationJob(false, kEdge, kEdge, kLevels,
                                                               d3d::kFormatA8R8G8B8, kTextureJobFlagSrgb,
                                                               data, bytes, true, nullptr);
                }
            },
            [&]
            {
                for (VornexRendererTextureCreationJob* job : jobs)
                    job->Post(false);
                for (VornexRendererTextureCreationJob*& job : jobs)
                {
                    if (RenderingTexture* texture = job->PostAndWait())
                        PostTextureDeletion(texture);
                    delete job;
                    job = nullptr;
                }
                FinishJob finish;
                finish.Post(true);
            },
            [&]
            {
                DirectUploadJob direct(chain);
                direct.Post(true);
            });
        for (VornexRendererTextureCreationJob* job : jobs)
            delete job; // never posted: frees its buffer
        renderer.Stop();
    }
    window.Destroy();
}
} // namespace

BENCHMARK(BM_TextureJobsAgainstDirectUploads)->Unit(benchmark::kMillisecond)->Iterations(6);

BENCHMARK_MAIN();
