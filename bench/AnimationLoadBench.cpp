// Loading 200 animation files from a container through the resource
// manager's worker (find-or-create and a queued load each, the worker
// opening and reading each file field by field into its animation data)
// against plain reads of the same bytes, timed in real time
// (PackedResourceLoad.h). "speedup" is the plain time over the manager's
// time. Goal: a speedup of at least 0.2 (the manager's path within 5x of the
// plain reads).
#include "PackedResourceLoad.h"
#include "filesystem/checksum/LittleEndian.h"
#include "resources/ResourceAnimation.h"

#include <cstring>

namespace
{
constexpr u32 kAnimationCount = 200;
// A character-sized animation: 24 bones, each with 12 rotation and 6
// position keys and one scale key, about 4 KB a file.
constexpr u32 kTracks = 24;
constexpr u16 kRotations = 12;
constexpr u16 kPositions = 6;
constexpr u16 kScales = 1;

std::string AnimationFile(u32 seed)
{
    std::string file;
    AppendLE32(file, ResourceAnimation::kMagic);
    AppendLE32(file, 4);
    file.append(8, '\0');
    AppendLE32(file, kTracks);
    for (u32 track = 0; track < kTracks; ++track)
    {
        const std::string name = "Bone" + std::to_string(track);
        AppendLE32(file, static_cast<u32>(name.size()));
        file += name;
        AppendLE16(file, kRotations);
        AppendLE16(file, kPositions);
        AppendLE16(file, kScales);
    }
    const u32 keys = kTracks * (kRotations + kPositions + kScales);
    AppendLE32(file, keys);
    for (u32 lane = 0; lane < keys * 4; ++lane)
        AppendLE16(file, static_cast<u16>((lane + seed) * 2654435761u >> 16));
    const float box[8] = {-1, -1, -1, 0, 1, 1, 1, 1};
    for (int channel = 0; channel < 3; ++channel)
    {
        for (const float value : box)
            AppendLEFloat(file, value);
    }
    AppendLE32(file, 0);
    AppendLE32(file, 0);
    return file;
}

std::vector<PackedFile> AnimationFiles()
{
    std::vector<PackedFile> files;
    for (u32 i = 0; i < kAnimationCount; ++i)
    {
        const std::string inside = "Crew/Move" + std::to_string(i);
        files.push_back({inside + ".bin", inside, AnimationFile(i)});
    }
    return files;
}

void BM_AnimationLoadVsPlainRead(benchmark::State& state)
{
    static const PackedResourceFixture fixture("animations", AnimationFiles());
    fixture.RunLoadVsPlainRead(state, kResourceAnimation);
}
} // namespace

BENCHMARK(BM_AnimationLoadVsPlainRead)
    ->ArgNames({"on_caller", "busy"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
