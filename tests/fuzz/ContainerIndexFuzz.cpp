// Feeds arbitrary bytes to the index parser as an ".idx" file, against a
// part file size taken from the input's first bytes, then looks paths up.
#include "filesystem/container/ContainerIndex.h"
#include "filesystem/container/MurmurHash2.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    u64 partSize = 1u << 20;
    if (size >= 1)
        partSize = static_cast<u64>(data[0]) << (data[0] % 24);
    ContainerIndex index;
    index.SetHashMultiplier(kContainerHashMultiplier);
    if (index.Parse(data, size, partSize, "fuzz"))
    {
        ContainerIndexEntry entry;
        index.Find("/scripts/main.lua", entry);
        index.Find("/", entry);
        index.Find("", entry);
        if (index.Find("/a.txt", entry) && (static_cast<u64>(entry.offset) + entry.storedSize > partSize))
            __builtin_trap(); // an accepted entry must lie inside its part
    }
    return 0;
}
