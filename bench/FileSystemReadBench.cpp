// Loading every entry of a 64 MiB container whole through the file system
// (mount lookup, container stream, reader) against plain read() of the same
// bytes in the same order, interleaved in the same iterations and timed in
// real time; "speedup" is the plain time over the container time. The
// entries are loaded in the order they lie in the part, so the plain side is
// one sequential pass of read() calls, one per entry. Warm: the page cache
// holds the part. Cold: the part's cached pages are dropped before each pass
// of each side. Goal: a speedup of at least 0.8 in both.
#include "BenchRatio.h"
#include "ContainerPacker.h"
#include "filesystem/FileSystem.h"
#include "filesystem/container/ContainerIndex.h"
#include "filesystem/reader/PhysicalFileReader.h"
#include "filesystem/stream/FileReader.h"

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
constexpr u32 kEntryCount = 1024;
constexpr u32 kEntrySize = 64 * 1024; // 1024 x 64 KiB = 64 MiB

struct Entry
{
    std::string name; // as the file system names it
    u32 offset = 0;   // in the part
};

std::string Inside(u32 i)
{
    return "data/entry" + std::to_string(i) + ".bin";
}

struct Fixture
{
    std::string folder;
    std::string dataPath;
    std::vector<Entry> entries; // in the order they lie in the part

    Fixture()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vx-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        folder = pattern;
        dataPath = folder + "/bench.dat";
        ContainerPacker packer;
        std::string bytes(kEntrySize, '\0');
        for (u32 i = 0; i < kEntryCount; ++i)
        {
            for (u32 j = 0; j < kEntrySize; j += 64)
                bytes[j] = static_cast<char>(i + j);
            if (!packer.AddFile(Inside(i), bytes, ContainerPacker::Compression::Store))
                std::abort();
        }
        if (!packer.Write(dataPath))
            std::abort();
        // Written back, so that dropping the cached pages really drops them.
        const int file = open(dataPath.c_str(), O_RDONLY);
        if (file < 0 || fsync(file) != 0)
            std::abort();
        close(file);

        ContainerIndex index;
        index.SetHashMultiplier(kContainerHashMultiplier);
        if (!index.Load((folder + "/bench.idx").c_str(), std::filesystem::file_size(dataPath)))
            std::abort();
        for (u32 i = 0; i < kEntryCount; ++i)
        {
            ContainerIndexEntry found;
            if (!index.Find(("/" + Inside(i)).c_str(), found) || found.size != kEntrySize)
                std::abort();
            entries.push_back({"bench/" + Inside(i), found.offset});
        }
        std::sort(entries.begin(), entries.end(),
                  [](const Entry& a, const Entry& b) { return a.offset < b.offset; });
        for (u32 i = 0; i < kEntryCount; ++i)
        {
            if (entries[i].offset != i * kEntrySize)
                std::abort(); // the plain side reads the part as one sequence
        }

        PhysicalFileReader::Get().Start();
        if (!FileSystem::Get().MountContainer("bench", ("/" + dataPath).c_str(), 0, kContainerHashMultiplier,
                                              0))
            std::abort();
        PhysicalFileReader::Get().Flush(); // the part is open before the first pass
    }
    ~Fixture()
    {
        FileSystem::Get().UnmountAll();
        PhysicalFileReader::Get().Stop();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    void DropCachedPages() const
    {
        const int file = open(dataPath.c_str(), O_RDONLY);
        if (file < 0 || posix_fadvise(file, 0, 0, POSIX_FADV_DONTNEED) != 0)
            std::abort();
        close(file);
    }
};

Fixture& TheFixture()
{
    static Fixture fixture;
    return fixture;
}

// Argument: 0 warm, 1 cold.
void BM_ContainerLoadVsPlainRead(benchmark::State& state)
{
    Fixture& fixture = TheFixture();
    const bool cold = state.range(0) != 0;
    std::vector<u8> buffer(kEntrySize);
    InterleavedRatio ratio;
    ratio.Run(
        state,
        [&]
        {
            if (cold)
                fixture.DropCachedPages();
        },
        [&]
        {
            for (const Entry& entry : fixture.entries)
            {
                FileReader reader(entry.name.c_str(), nullptr, nullptr, 0);
                if (!reader.Read(buffer.data(), reader.GetSize()))
                    state.SkipWithError("container read failed");
                benchmark::DoNotOptimize(buffer.data());
            }
        },
        [&]
        {
            const int file = open(fixture.dataPath.c_str(), O_RDONLY);
            for (u32 i = 0; i < kEntryCount; ++i)
            {
                if (read(file, buffer.data(), kEntrySize) != static_cast<ssize_t>(kEntrySize))
                    state.SkipWithError("plain read failed");
                benchmark::DoNotOptimize(buffer.data());
            }
            close(file);
        });
}
} // namespace

BENCHMARK(BM_ContainerLoadVsPlainRead)
    ->ArgName("cold")
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
