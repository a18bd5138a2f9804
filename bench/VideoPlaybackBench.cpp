// The sample video played through the video engine as the program plays it
// (the player reading its file through a streaming reader and decoding on
// the render thread, every due frame uploaded into the three plane
// textures), with the player's clock stepped one frame per update so that
// the whole video runs as fast as the machine allows. Ours is measured
// against the video's play time: "play_time_share" = our time / 2 s (the
// goal: under 0.25). The plain decoder (libtheoradec and libvorbis over the
// file's bytes in memory, no streaming, pacing or uploads) runs in the same
// iterations as the baseline; "speedup" is its time over ours.
// Headless: run with SDL_VIDEODRIVER=offscreen (Mesa's software rasteriser).
#include "BenchRenderer.h"
#include "VideoScore.h"
#include "audio/video/OggVideoPlayer.h"
#include "renderer/video/VideoEngine.h"
#include "support/video/PlainOggVideo.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace
{
constexpr double kPlaySeconds = 2.0;
constexpr double kFramesPerSecond = 24.0;
// A video that never ends would hang the bench; the sample has 48 frames.
constexpr u32 kMaxUpdates = 2'000;

std::atomic<i64> g_videoTicks{0};
Time VideoClock()
{
    return Time(g_videoTicks.load(std::memory_order_relaxed));
}

std::vector<u8> SampleVideo()
{
    std::ifstream in(std::string(VX_DATA_SOURCE_DIR) + "/videos/Sample.ogv.video", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<u8> file;
    std::string error;
    if (!videoscore::ConvertVideoScore(text.str(), "Sample.ogv.video", file, error))
    {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::abort();
    }
    return file;
}

double Nanoseconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
}

void BM_SampleVideoPlayback(benchmark::State& state)
{
    BenchRenderer renderer;
    std::string error;
    if (!renderer.Start("VideoPlaybackBench", 640, 360, error))
    {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::vector<u8> file = SampleVideo();
    testsupport::TempHome videos;
    std::filesystem::create_directories(videos.Path() + "/videos");
    std::ofstream(videos.Path() + "/videos/Sample.ogv", std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    FileSystem::Get().MountDirectory("videos", ("/" + videos.Path() + "/videos").c_str());

    OggVideoPlayer::SetClock(&VideoClock);
    VideoEngine& engine = GetVideoEngine();
    engine.Init();
    VornexRenderer& vornex = GetVornexRenderer();
    const i64 frameTicks = Time::FromSeconds(1.0 / kFramesPerSecond).Ticks();

    double ours = 0;
    double baseline = 0;
    bool ended = true;
    for (auto _ : state)
    {
        auto start = std::chrono::steady_clock::now();
        engine.Play("Sample", "videos", true, false, 1.0f);
        u32 updates = 0;
        while (engine.IsPlaying() && updates++ < kMaxUpdates)
        {
            g_videoTicks.fetch_add(frameTicks, std::memory_order_relaxed);
            engine.Update();
            vornex.FlushTasks(true);
        }
        ours += Nanoseconds(start);
        ended = ended && !engine.IsPlaying();

        start = std::chrono::steady_clock::now();
        const testsupport::PlainOggVideo plain = testsupport::DecodePlainOggVideo(file);
        benchmark::DoNotOptimize(plain.sampleSum);
        baseline += Nanoseconds(start);
    }
    engine.Stop();
    engine.Shutdown();
    OggVideoPlayer::SetClock(nullptr);
    if (!ended)
        state.SkipWithError("the video did not end");

    const double iterations = static_cast<double>(state.iterations());
    state.counters["ours_ns"] = ours / iterations;
    state.counters["baseline_ns"] = baseline / iterations;
    state.counters["speedup"] = ours > 0 ? baseline / ours : 0.0;
    state.counters["play_time_share"] = ours / iterations / (kPlaySeconds * 1e9);
}
BENCHMARK(BM_SampleVideoPlayback)->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace

BENCHMARK_MAIN();
