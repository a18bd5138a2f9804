// Feeds arbitrary bytes to the Ogg video player as "videos/Fuzz.ogv" in a
// scratch mount, read through a real streaming reader. The first byte's low
// bit asks for a looping play; the rest is the file. The player is updated
// on its own clock in 50 ms steps for up to 20 s of video; every frame it
// reports due is read whole through the plane pointers and strides it hands
// out, so a pointer outside the decoder's picture shows under the address
// sanitizer. The sound engine is never started: the sound operations run at
// once and Release deletes the player.
//
// With VX_FUZZ_WRITE_SEED set, writes a bars video with a sound track, its
// silent twin and a 4:4:4 twin (made with the project's encoder) to that path
// with ".sound", ".silent" and ".full" appended, then exits.
#include "FuzzScratch.h"
#include "VideoScore.h"

#include "audio/SoundEngine.h"
#include "audio/video/OggVideoPlayer.h"
#include "core/thread/BaseThread.h"
#include "core/thread/WorkerTable.h"
#include "filesystem/FileSystem.h"
#include "rendercore/files/StreamingFileReader.h"

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr u32 kMaxUpdates = 400;
constexpr double kStepSeconds = 0.05;

std::atomic<i64> s_fuzzTicks{0};
Time FuzzClock()
{
    return Time(s_fuzzTicks.load());
}

// Any chroma layout: the player must also refuse those it does not play.
std::string Encode(const std::string& text)
{
    videoscore::VideoScore score;
    std::vector<u8> file;
    std::string error;
    if (!videoscore::ParseVideoScore(text, "seed.ogv.video", score, error) ||
        !videoscore::EncodeOggVideo(score, 1, file, error))
        std::exit(1);
    return std::string(1, '\0') + std::string(file.begin(), file.end());
}

void WriteSeeds(const std::string& path)
{
    const std::string bars = "size 32 32\nfps 12\nlength 0.5\nscroll 3\n";
    const std::string sound = "sound\nrate 8000\nchannels 2\nlength 0.5\nsine 0 0.5 440\n";
    const bool written = WriteSeedFile(path + ".sound", Encode(bars + sound)) &&
                         WriteSeedFile(path + ".silent", Encode(bars)) &&
                         WriteSeedFile(path + ".full", Encode(bars + "chroma 444\n" + sound));
    std::exit(written ? 0 : 1);
}

// The reader's service thread and the mount, made once per process.
void SetUpOnce()
{
    static BaseThread s_service("FuzzStreams", 65'536, true, kWaitInfinite, 0);
    static const bool s_ready = []
    {
        if (!FileSystem::Get().MountDirectory("videos", FuzzScratchFolder().c_str()) || !s_service.Start())
            return false;
        StreamingFileReader::SetServiceThread(&s_service);
        OggVideoPlayer::SetClock(&FuzzClock);
        return true;
    }();
    if (!s_ready)
        std::abort();
}

// Reads every byte of the picture's planes.
u32 TouchFrame(const OggVideoPlayer& player, const u8* y, const u8* u, const u8* v, i32 yStride,
               i32 chromaStride)
{
    const u32 width = player.GetFrameWidth();
    const u32 height = player.GetFrameHeight();
    u32 sum = 0;
    for (u32 row = 0; row < height; ++row)
        for (u32 x = 0; x < width; ++x)
            sum += y[static_cast<i64>(row) * yStride + x];
    for (u32 row = 0; row < height / 2; ++row)
        for (u32 x = 0; x < width / 2; ++x)
            sum += u[static_cast<i64>(row) * chromaStride + x] + v[static_cast<i64>(row) * chromaStride + x];
    return sum;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const char* seedPath = std::getenv("VX_FUZZ_WRITE_SEED"))
        WriteSeeds(seedPath);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size < 1 || size > (1u << 20))
        return 0;
    SetUpOnce();
    const bool loop = (data[0] & 1) != 0;
    if (!WriteScratchFile(FuzzScratchFolder() + "/Fuzz.ogv", data + 1, size - 1))
        std::abort();

    static SoundEngine s_silentEngine;
    auto* player = new OggVideoPlayer(s_silentEngine);
    s_fuzzTicks.store(0);
    player->Open("Fuzz", nullptr, loop, 1.0f);
    while (player->IsActive() && player->GetFrameWidth() == 0)
    {
        player->Update();
        std::this_thread::yield();
    }
    volatile u32 sink = 0;
    for (u32 step = 0; step < kMaxUpdates && player->IsActive(); ++step)
    {
        s_fuzzTicks.store(Time::FromSeconds(step * kStepSeconds).Ticks());
        if (!player->Update())
            continue;
        const u8 *y = nullptr, *u = nullptr, *v = nullptr;
        i32 yStride = 0, chromaStride = 0;
        if (player->GetFrame(y, u, v, yStride, chromaStride))
            sink = sink + TouchFrame(*player, y, u, v, yStride, chromaStride);
    }
    player->Release();
    return 0;
}
