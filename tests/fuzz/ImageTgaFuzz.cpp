// Feeds arbitrary bytes to the TGA reader as a file in a folder mount, read
// as the engine reads images by name, and as the same bytes in memory. Both
// must agree. An accepted image holds width x height four-byte pixels; a
// refused one is left empty.
#include "FuzzScratch.h"

#include "filesystem/FileSystem.h"
#include "resources/image/Image.h"

#include <cstdlib>
#include <cstring>

namespace
{
constexpr const char* kMount = "fuzzimages";

void MountScratch()
{
    static const bool s_mounted = FileSystem::Get().MountDirectory(kMount, FuzzScratchFolder().c_str());
    if (!s_mounted)
    {
        std::abort();
    }
}

void CheckEmpty(const Image& image)
{
    if (image.GetWidth() != 0 || image.GetHeight() != 0 || image.GetKind() != Image::kKindEmpty ||
        image.GetPixels() != nullptr || image.GetSize() != 0)
    {
        __builtin_trap();
    }
}

void CheckLoaded(const Image& image, size_t fileSize)
{
    const u64 pixels = u64(image.GetWidth()) * image.GetHeight();
    if (image.GetKind() != Image::kKindFourBytes || image.GetPixels() == nullptr || pixels == 0 ||
        image.GetSize() != pixels * 4 || fileSize < 18 + pixels * 3)
    {
        __builtin_trap();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size > (1u << 20))
    {
        return 0;
    }
    MountScratch();
    if (!WriteScratchFile(FuzzScratchFolder() + "/input.tga", data, size))
    {
        return 0;
    }
    Image fromFile;
    const bool loaded = fromFile.LoadTGA("input", "tga", kMount);
    Image fromMemory;
    const bool decoded = fromMemory.DecodeTGA(data, static_cast<u32>(size), "input", kMount);
    if (loaded != decoded)
    {
        __builtin_trap();
    }
    if (!loaded)
    {
        CheckEmpty(fromFile);
        CheckEmpty(fromMemory);
        return 0;
    }
    CheckLoaded(fromFile, size);
    if (fromFile.GetWidth() != fromMemory.GetWidth() || fromFile.GetHeight() != fromMemory.GetHeight() ||
        fromFile.GetSourceAlphaBits() != fromMemory.GetSourceAlphaBits() ||
        std::memcmp(fromFile.GetPixels(), fromMemory.GetPixels(), fromFile.GetSize()) != 0)
    {
        __builtin_trap();
    }
    return 0;
}
