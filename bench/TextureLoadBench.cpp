// Loading 500 small textures from a container through the resource manager
// (find-or-create and a queued load each, the worker opening, reading and
// handing each block to the render side) against plain reads of the same
// bytes (an allocation and one pread per texture from the part, in the order
// they lie in it), interleaved in the same iterations and timed in real time.
// "speedup" is the plain time over the manager's time. The part is cached
// (warm); the loaded textures are evicted, untimed, before each pass so that
// every pass loads them all again. Argument on_caller 0: each load queued to
// the manager's worker (LoadResourceNow, then one flush); 1: each loaded on
// the calling thread (Load(false)), which leaves out the worker's hand-offs.
// Goal: a speedup of at least 0.2 (the manager's path within 5x of the plain
// reads).
#include "BenchRatio.h"
#include "ContainerPacker.h"
#include "filesystem/FileSystem.h"
#include "filesystem/container/ContainerIndex.h"
#include "filesystem/reader/PhysicalFileReader.h"
#include "rendercore/TextureFileHeader.h"
#include "resources/ResourceManager.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
constexpr u32 kTextureCount = 500;
constexpr u32 kSide = 32; // 6 levels, 5,604 bytes a file
constexpr u8 kLevels = 6;

std::string TextureFile(u32 seed)
{
    TextureFileHeader header;
    header.width = kSide;
    header.height = kSide;
    header.format = 21;
    header.levelCount = kLevels;
    header.resolutionMode = 5; // nothing dropped: every byte is read
    std::string pixels;
    for (u32 level = 0; level < kLevels; ++level)
    {
        const u32 side = kSide >> (kLevels - 1 - level);
        header.levels[level] = {static_cast<u16>(side), static_cast<u16>(side), side * side * 4};
        pixels.append(side * side * 4, static_cast<char>(seed + level));
    }
    std::string file(kTextureHeaderSize, '\0');
    WriteTextureFileHeader(header, reinterpret_cast<u8*>(file.data()));
    return file + pixels;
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
        dataPath = folder + "/textures.dat";
        ContainerPacker packer;
        for (u32 i = 0; i < kTextureCount; ++i)
        {
            if (!packer.AddFile("Props/Prop" + std::to_string(i) + ".texture", TextureFile(i),
                                ContainerPacker::Compression::Store))
                std::abort();
        }
        if (!packer.Write(dataPath))
            std::abort();

        ContainerIndex index;
        index.SetHashMultiplier(kContainerHashMultiplier);
        if (!index.Load((folder + "/textures.idx").c_str(), std::filesystem::file_size(dataPath)))
            std::abort();
        for (u32 i = 0; i < kTextureCount; ++i)
        {
            const std::string inside = "Props/Prop" + std::to_string(i);
            ContainerIndexEntry found;
            if (!index.Find(("/" + inside + ".texture").c_str(), found))
                std::abort();
            entries.push_back({inside + ".dds", found.offset, found.size});
        }
        std::sort(entries.begin(), entries.end(),
                  [](const Entry& a, const Entry& b) { return a.offset < b.offset; });

        PhysicalFileReader::Get().Start();
        if (!FileSystem::Get().MountContainer("textures", ("/" + dataPath).c_str(), 0,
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

void BM_TextureLoadVsPlainRead(benchmark::State& state)
{
    Fixture& fixture = TheFixture();
    const bool onCaller = state.range(0) != 0;
    ResourceManager& manager = ResourceManager::Get();
    std::vector<Resource*> textures(kTextureCount);
    InterleavedRatio ratio;
    ratio.Run(
        state,
        [&]
        {
            manager.RequestEviction(1u << kResourceTexture, 0, 0, 0);
            manager.Flush();
        },
        [&]
        {
            for (u32 i = 0; i < kTextureCount; ++i)
            {
                textures[i] =
                    manager.GetResource(kResourceTexture, fixture.entries[i].name.c_str(), 0, true, 0);
                if (onCaller)
                    textures[i]->Load(false);
                else
                    manager.LoadResourceNow(textures[i]);
            }
            manager.Flush();
            for (Resource* texture : textures)
            {
                if (!texture || texture->GetDataSize() == 0)
                    state.SkipWithError("texture load failed");
            }
            Resource::ReleaseMany(textures.data(), static_cast<i32>(kTextureCount));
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

BENCHMARK(BM_TextureLoadVsPlainRead)
    ->ArgName("on_caller")
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
