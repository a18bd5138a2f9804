// Feeds arbitrary bytes to the solid reader as a framed file image of an
// object holding every property kind. The first byte picks the mode (bits
// 0x1, 0x8 and 0x10). An accepted image must survive being written and read
// back.
//
// With VX_FUZZ_WRITE_SEED set, writes a valid image of a filled object to
// that path and exits: scripts/fuzz uses it as the seed corpus.
#include "TestClasses.h"

#include <cstdio>
#include <cstdlib>

namespace
{
constexpr u32 kModeMask = kModeSkipFlagged | kModeThisLevelOnly | kModeChecked;

void WriteSeed(const char* path)
{
    TestEntity target;
    EveryKind object;
    object.Fill(&target);
    Dynarray<u8> image;
    const u8 mode = kModeChecked;
    if (!object.SolidSerializeToImage(image, mode))
    {
        std::exit(1);
    }
    FILE* file = std::fopen(path, "wb");
    if (file == nullptr)
    {
        std::exit(1);
    }
    std::fwrite(&mode, 1, 1, file);
    std::fwrite(image.Data, 1, static_cast<size_t>(image.CurrentSize), file);
    std::fclose(file);
    std::exit(0);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const char* seedPath = std::getenv("VX_FUZZ_WRITE_SEED"))
    {
        WriteSeed(seedPath);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size < 1 || size > 0xFFFFFF)
    {
        return 0;
    }
    const u32 mode = data[0] & kModeMask;
    EveryKind object;
    if (!object.SolidDeserializeFromImage(data + 1, static_cast<u32>(size - 1), mode))
    {
        return 0;
    }
    Dynarray<u8> image;
    EveryKind copy;
    if (!object.SolidSerializeToImage(image, mode) ||
        !copy.SolidDeserializeFromImage(image.Data, static_cast<u32>(image.CurrentSize), mode))
    {
        __builtin_trap(); // what was accepted must write and read back
    }
    return 0;
}
