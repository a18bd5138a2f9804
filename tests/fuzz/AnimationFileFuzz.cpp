// Feeds arbitrary bytes to the animation loader as "Animations/Fuzz.bin" in a
// scratch mount, through the resource's own load. A load that succeeds must
// hold exactly the keys its tracks own, and every key must decode and sample
// against its channel's box.
//
// With VX_FUZZ_WRITE_SEED set, writes a version 3 and a version 4 file with
// two tracks to that path with ".v3" and ".v4" appended, then exits:
// scripts/fuzz uses them as the seed corpus.
#include "FuzzScratch.h"

#include "filesystem/FileSystem.h"
#include "filesystem/checksum/LittleEndian.h"
#include "resources/ResourceAnimation.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
std::string SeedFile(u32 version)
{
    std::string file;
    AppendLE32(file, ResourceAnimation::kMagic);
    AppendLE32(file, version);
    file.append(8, '\0');
    AppendLE32(file, 2);
    for (const char* name : {"Hips", "Head"})
    {
        AppendLE32(file, static_cast<u32>(std::strlen(name)));
        file += name;
        AppendLE16(file, 1);
        AppendLE16(file, 1);
        AppendLE16(file, 0);
    }
    AppendLE32(file, 4);
    for (u16 key = 0; key < 4 * 4; ++key)
        AppendLE16(file, static_cast<u16>(key * 4093));
    const float box[8] = {-1, -1, -1, 0, 1, 1, 1, 1};
    for (int channel = 0; channel < 3; ++channel)
    {
        for (const float lane : box)
            AppendLEFloat(file, lane);
    }
    AppendLE32(file, 0);
    if (version > 3)
        AppendLE32(file, 0);
    return file;
}

void WriteSeeds(const std::string& path)
{
    const bool written = WriteSeedFile(path + ".v3", SeedFile(3)) && WriteSeedFile(path + ".v4", SeedFile(4));
    std::exit(written ? 0 : 1);
}

void MountScratch()
{
    static const bool s_mounted = FileSystem::Get().MountDirectory("animations", FuzzScratchFolder().c_str());
    if (!s_mounted)
    {
        std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const char* seedPath = std::getenv("VX_FUZZ_WRITE_SEED"))
    {
        WriteSeeds(seedPath);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size > (1u << 20))
    {
        return 0;
    }
    MountScratch();
    if (!WriteScratchFile(FuzzScratchFolder() + "/Fuzz.bin", data, size))
    {
        return 0;
    }
    ResourceAnimation animation("Fuzz");
    const bool loaded = animation._Load();
    const AnimationData& animationData = animation.GetAnimationData();
    if (!loaded)
    {
        if (animationData.GetTrackCount() != 0 || animationData.GetKeyCount() != 0)
        {
            __builtin_trap(); // a failed load left data behind
        }
        return 0;
    }
    u32 cursor = 0;
    float sum = 0.0f;
    for (u32 track = 0; track < animationData.GetTrackCount(); ++track)
    {
        const AnimationTrack& entry = animationData.GetTrack(track);
        const BoundingBox4* boxes[3] = {&animationData.GetRotationBox(), &animationData.GetPositionBox(),
                                        &animationData.GetScaleBox()};
        const u32 counts[3] = {entry.rotationCount, entry.positionCount, entry.scaleCount};
        for (int channel = 0; channel < 3; ++channel)
        {
            for (u32 k = 0; k < counts[channel]; ++k, ++cursor)
            {
                if (cursor >= animationData.GetKeyCount())
                {
                    __builtin_trap(); // the tracks own more keys than were read
                }
                const AnimationKey& key = animationData.GetKeys()[cursor];
                sum += DecodeAnimationKey(key, *boxes[channel]).x;
                sum += static_cast<float>(AnimationTimeCode(sum, *boxes[channel]));
            }
        }
    }
    if (cursor != animationData.GetKeyCount() || animation.GetDataSize() != size)
    {
        __builtin_trap();
    }
    // Keeps the sampling from being optimised away.
    asm volatile("" : : "r"(sum));
    return 0;
}
