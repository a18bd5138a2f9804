// Feeds arbitrary bytes to the texture patcher: the first two bytes
// (little-endian) give the size of the target block, the rest is the patch
// file, read through the file system from the scratch folder. The target is a
// block of exactly that size, so any write past it is caught by the address
// checks.
#include "FuzzScratch.h"

#include "core/memory/Memory.h"
#include "filesystem/stream/FileReader.h"
#include "resources/texture/TexturePatch.h"

#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size < 2 || size > (1u << 20))
    {
        return 0;
    }
    const u32 targetSize = data[0] | (u32(data[1]) << 8);
    const std::string path = FuzzScratchFolder() + "/Patch.bin";
    if (!WriteScratchFile(path, data + 2, size - 2))
    {
        return 0;
    }
    FileReader reader(("/" + path).c_str(), nullptr, nullptr, 0);
    if (!reader.IsOpen())
    {
        return 0;
    }
    u8* target = static_cast<u8*>(MemAlloc(targetSize ? targetSize : 1));
    if (!target)
    {
        return 0;
    }
    std::memset(target, 0xAB, targetSize);
    const u32 value = ApplyTexturePatch(target, targetSize, reader);
    if (size - 2 >= 4 &&
        value != (data[2] | (u32(data[3]) << 8) | (u32(data[4]) << 16) | (u32(data[5]) << 24)))
    {
        __builtin_trap(); // the header value is handed back as it stands
    }
    MemFree(target);
    return 0;
}
