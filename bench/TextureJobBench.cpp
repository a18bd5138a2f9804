// 500 texture creation jobs (128 x 128 A8R8G8B8, full mip chains of 8
// levels) posted from the main thread through the renderer's resource queue
// and waited for, against the same textures made by direct GL uploads of
// the same levels on the render thread (one job that makes all 500, so the
// baseline pays a single hand-off). As from a loader, each texture's levels
// come in a buffer of their own, filled just before (untimed) and freed
// once uploaded. Both sides allocate a chain at once when the context has
// immutable storage and fill it level by level, as the device does, and
// delete their textures before their time ends. Headless: SDL offscreen and
// Mesa's software rasteriser, the renderer started on a hidden 64 x 64
// window. "speedup" = baseline time / ours: below 1 is what the queue, its
// per-frame budget and the device's upload path cost over plain uploads.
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

// Render thread: makes every texture with plain GL, one from each buffer,
// and deletes them again.
class DirectUploadJob final : public VornexRendererResourceAccessJob
{
public:
    explicit DirectUploadJob(const std::vector<u8*>& chains)
        : VornexRendererResourceAccessJob(false, true, false), m_chains(chains)
    {
    }
    ~DirectUploadJob() override { Wait(); }

protected:
    bool _DoJob() override
    {
        GLint major = 0;
        GLint minor = 0;
        glGetIntegerv(GL_MAJOR_VERSION, &major);
        glGetIntegerv(GL_MINOR_VERSION, &minor);
        const bool immutable = major > 4 || (major == 4 && minor >= 2);
        std::vector<GLuint> names(kJobs);
        glGenTextures(static_cast<GLsizei>(kJobs), names.data());
        for (u32 i = 0; i < kJobs; ++i)
        {
            glBindTexture(GL_TEXTURE_2D, names[i]);
            if (immutable)
                glTexStorage2D(GL_TEXTURE_2D, static_cast<GLsizei>(kLevels), GL_SRGB8_ALPHA8,
                               static_cast<GLsizei>(kEdge), static_cast<GLsizei>(kEdge));
            const u8* level = m_chains[i];
            for (u32 index = 0; index < kLevels; ++index)
            {
                const GLsizei edge = static_cast<GLsizei>(kEdge >> index);
                if (immutable)
                    glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(index), 0, 0, edge, edge, GL_BGRA,
                                    GL_UNSIGNED_BYTE, level);
                else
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
    const std::vector<u8*>& m_chains;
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
        std::vector<u8*> chains(kJobs);
        const auto loadedChain = [&]
        {
            void* data = MemAlloc(bytes);
            std::memcpy(data, chain.data(), bytes);
            return static_cast<u8*>(data);
        };
        AlternatingRatio ratio;
        ratio.Run(
            state,
            [&]
            {
                // The loader's buffers exist before either side starts; what
                // one side did not use waits for its next round.
                if (jobs[0] == nullptr)
                    for (VornexRendererTextureCreationJob*& job : jobs)
                        job = new VornexRendererTextureCreationJob(false, kEdge, kEdge, kLevels,
                                                                   d3d::kFormatA8R8G8B8, kTextureJobFlagSrgb,
                                                                   loadedChain(), bytes, true, nullptr);
                if (chains[0] == nullptr)
                    for (u8*& data : chains)
                        data = loadedChain();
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
                DirectUploadJob direct(chains);
                direct.Post(true);
                for (u8*& data : chains)
                {
                    MemFree(data);
                    data = nullptr;
                }
            });
        for (u8* data : chains)
            MemFree(data);
        for (VornexRendererTextureCreationJob* job : jobs)
            delete job; // never posted: frees its buffer
        renderer.Stop();
    }
    window.Destroy();
}
} // namespace

BENCHMARK(BM_TextureJobsAgainstDirectUploads)->Unit(benchmark::kMillisecond)->Iterations(6);

BENCHMARK_MAIN();
