// Loading 200 animation files from a container through the resource
// manager's worker (find-or-create and a queued load each, the worker
// opening and reading each file field by field into its animation data)
// against plain reads of the same bytes (an allocation and one pread per file
// from the part, in the order they lie in it), interleaved in the same
// iterations and timed in real time. "speedup" is the plain time over the
// manager's time. The part is cached (warm); the loaded animations are
// evicted, untimed, before each pass so that every pass loads them all again.
// Argument on_caller 0: each load queued to the worker (LoadResourceNow, then
// one flush); 1: each loaded on the calling thread (Load(false)), which
// leaves out the worker's hand-offs. Goal: a speedup of at least 0.2 (the
// manager's path within 5x of the plain reads).
#include "BenchRatio.h"
#include "ContainerPacker.h"
#include "filesystem/FileSystem.h"
#include "filesystem/container/ContainerIndex.h"
#include "filesystem/reader/PhysicalFileReader.h"
#include "resources/ResourceAnimation.h"
#include "resources/ResourceManager.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
constexpr u32 kAnimationCount = 200;
// A character-sized animation: 24 bones, each with 12 rotation and 6
// position keys and one scale key, about 4 KB a file.
constexpr u32 kTracks = 24;
constexpr u16 kRotations = 12;
constexpr u16 kPositions = 6;
constexpr u16 kScales = 1;

void Put32(std::string& out, u32 value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>(value >> (8 * i)));
}

void Put16(std::string& out, u16 value)
{
    out.push_back(static_cast<char>(value));
    out.push_back(static_cast<char>(value >> 8));
}

std::string AnimationFile(u32 seed)
{
    std::string file;
    Put32(file, ResourceAnimation::kMagic);
    Put32(file, 4);
    file.append(8, '\0');
    Put32(file, kTracks);
    for (u32 track = 0; track < kTracks; ++track)
    {
        const std::string name = "Bone" + std::to_string(track);
        Put32(file, static_cast<u32>(name.size()));
        file += name;
        Put16(file, kRotations);
        Put16(file, kPositions);
        Put16(file, kScales);
    }
    const u32 keys = kTracks * (kRotations + kPositions + kScales);
    Put32(file, keys);
    for (u32 lane = 0; lane < keys * 4; ++lane)
        Put16(file, static_cast<u16>((lane + seed) * 2654435761u >> 16));
    const float box[8] = {-1, -1, -1, 0, 1, 1, 1, 1};
    for (int channel = 0; channel < 3; ++channel)
    {
        for (const float value : box)
        {
            u32 bits = 0;
            std::memcpy(&bits, &value, sizeof(bits));
            Put32(file, bits);
        }
    }
    Put32(file, 0);
    Put32(file, 0);
    return file;
}

struct Entry
{
    std::string name; // the resource name
    u32 offset = 0;   // in the part
    u32 size = 0;
};

struct Fixture
{
    std::string folder;
    std::string dataPath;
    std::vector<Entry> entries; // in the order they lie in the part
    int part = -1;

    Fixture()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vx-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        folder = pattern;
        dataPath = folder + "/animations.dat";
        ContainerPacker packer;
        for (u32 i = 0; i < kAnimationCount; ++i)
        {
            if (!packer.AddFile("Crew/Move" + std::to_string(i) + ".bin", AnimationFile(i),
                                ContainerPacker::Compression::Store))
                std::abort();
        }
        if (!packer.Write(dataPath))
            std::abort();

        ContainerIndex index;
        index.SetHashMultiplier(kContainerHashMultiplier);
        if (!index.Load((folder + "/animations.idx").c_str(), std::filesystem::file_size(dataPath)))
            std::abort();
        for (u32 i = 0; i < kAnimationCount; ++i)
        {
            const std::string inside = "Crew/Move" + std::to_string(i);
            ContainerIndexEntry found;
            if (!index.Find(("/" + inside + ".bin").c_str(), found))
                std::abort();
            entries.push_back({inside, found.offset, found.size});
        }
        std::sort(entries.begin(), entries.end(),
                  [](const Entry& a, const Entry& b) { return a.offset < b.offset; });

        PhysicalFileReader::Get().Start();
        if (!FileSystem::Get().MountContainer("animations", ("/" + dataPath).c_str(), 0,
                                              kContainerHashMultiplier, 0) ||
            !ResourceManager::Get().Init(false))
            std::abort();
        part = open(dataPath.c_str(), O_RDONLY);
        if (part < 0)
            std::abort();
    }
    ~Fixture()
    {
        close(part);
        ResourceManager::Get().Close();
        FileSystem::Get().UnmountAll();
        PhysicalFileReader::Get().Stop();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

Fixture& TheFixture()
{
    static Fixture fixture;
    return fixture;
}

void BM_AnimationLoadVsPlainRead(benchmark::State& state)
{
    Fixture& fixture = TheFixture();
    const bool onCaller = state.range(0) != 0;
    ResourceManager& manager = ResourceManager::Get();
    std::vector<Resource*> animations(kAnimationCount);
    InterleavedRatio ratio;
    ratio.Run(
        state,
        [&]
        {
            manager.RequestEviction(1u << kResourceAnimation, 0, 0, 0);
            manager.Flush();
        },
        [&]
        {
            for (u32 i = 0; i < kAnimationCount; ++i)
            {
                animations[i] =
                    manager.GetResource(kResourceAnimation, fixture.entries[i].name.c_str(), 0, true, 0);
                if (onCaller)
                    animations[i]->Load(false);
                else
                    manager.LoadResourceNow(animations[i]);
            }
            manager.Flush();
            for (Resource* animation : animations)
            {
                if (!animation || animation->GetDataSize() == 0)
                    state.SkipWithError("animation load failed");
            }
            Resource::ReleaseMany(animations.data(), static_cast<i32>(kAnimationCount));
        },
        [&]
        {
            for (const Entry& entry : fixture.entries)
            {
                void* block = std::malloc(entry.size);
                if (!block || pread(fixture.part, block, entry.size, entry.offset) != ssize_t(entry.size))
                    state.SkipWithError("plain read failed");
                benchmark::DoNotOptimize(block);
                std::free(block);
            }
        });
}
} // namespace

BENCHMARK(BM_AnimationLoadVsPlainRead)
    ->ArgName("on_caller")
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
