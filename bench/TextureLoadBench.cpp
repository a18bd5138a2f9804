// Loading 500 small textures from a container through the resource manager
// (find-or-create and a queued load each, the worker opening, reading and
// handing each block to the render side) against plain reads of the same
// bytes, timed in real time (PackedResourceLoad.h). "speedup" is the plain
// time over the manager's time. Goal: a speedup of at least 0.2 (the
// manager's path within 5x of the plain reads).
#include "PackedResourceLoad.h"
#include "rendercore/TextureFileHeader.h"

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

std::vector<PackedFile> TextureFiles()
{
    std::vector<PackedFile> files;
    for (u32 i = 0; i < kTextureCount; ++i)
    {
        const std::string inside = "Props/Prop" + std::to_string(i);
        files.push_back({inside + ".texture", inside + ".dds", TextureFile(i)});
    }
    return files;
}

void BM_TextureLoadVsPlainRead(benchmark::State& state)
{
    static const PackedResourceFixture fixture("textures", TextureFiles());
    fixture.RunLoadVsPlainRead(state, kResourceTexture);
}
} // namespace

BENCHMARK(BM_TextureLoadVsPlainRead)
    ->ArgNames({"on_caller", "busy"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
