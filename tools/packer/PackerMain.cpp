// packer [--store | --gzip-all] [--seed N] <source folder> <output.dat>
// Packs every file below the source folder into one container part and its
// index. Entries are gzip-compressed where that saves space unless told
// otherwise.
#include "ContainerPacker.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
int Usage()
{
    std::fprintf(stderr, "usage: packer [--store | --gzip-all] [--seed N] <source folder> <output.dat>\n");
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    ContainerPacker::Compression compression = ContainerPacker::Compression::WhenSmaller;
    u32 seed = 0;
    const char* positional[2] = {};
    int positionalCount = 0;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--store") == 0)
            compression = ContainerPacker::Compression::Store;
        else if (std::strcmp(argv[i], "--gzip-all") == 0)
            compression = ContainerPacker::Compression::Always;
        else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc)
        {
            char* end = nullptr;
            seed = static_cast<u32>(std::strtoul(argv[++i], &end, 0));
            if (!end || *end)
                return Usage();
        }
        else if (argv[i][0] == '-' || positionalCount == 2)
            return Usage();
        else
            positional[positionalCount++] = argv[i];
    }
    if (positionalCount != 2)
        return Usage();

    ContainerPacker packer(seed);
    if (!packer.AddFolder(positional[0], compression) || !packer.Write(positional[1]))
        return 1;
    std::printf("packer: %zu entries written to %s\n", packer.EntryCount(), positional[1]);
    return 0;
}
