// Reads one container entry whose stored bytes are the fuzz input: the first
// byte picks stored or gzip and the claimed decoded size, the rest is the
// part file. Reads go through the read-ahead (served at once: the reader
// thread is not started) and the inflater, alternating skips and copies.
#include "filesystem/container/ContainerInputStream.h"
#include "filesystem/reader/PhysicalFileReader.h"

#include <cstdio>
#include <string>
#include <unistd.h>

namespace
{
std::string PartPath()
{
    static const std::string path = "/tmp/vx-fuzz-entry-" + std::to_string(getpid()) + ".dat";
    return path;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size < 1 || size > (1u << 20))
        return 0;
    const u8 mode = data[0];
    FILE* part = std::fopen(PartPath().c_str(), "wb");
    if (!part)
        return 0;
    std::fwrite(data + 1, 1, size - 1, part);
    std::fclose(part);

    ContainerIndexEntry entry;
    entry.storedSize = static_cast<u32>(size - 1);
    entry.size = (mode & 1) ? entry.storedSize * (1u + (mode >> 4)) : entry.storedSize;
    entry.offset = 0;
    entry.compressed = mode & 1;
    const std::string path = "/" + PartPath();
    FileSystemContainerInputStream stream(entry, entry.compressed ? 1 : 0, path.c_str(),
                                          PhysicalFileReader::kSlotByPath, 0, "/fuzz.bin");
    if (!stream.IsOpen())
        return 0;
    u8 buffer[4096];
    u32 left = stream.GetSize();
    bool skip = (mode & 2) != 0;
    while (left != 0)
    {
        const u32 step = left < sizeof(buffer) ? left : static_cast<u32>(sizeof(buffer));
        if (!stream.Read(skip ? nullptr : buffer, step))
            break;
        left -= step;
        skip = !skip;
    }
    return 0;
}
