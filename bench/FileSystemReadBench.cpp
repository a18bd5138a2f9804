// Reading every entry of a 64 MiB container through the file system (mount
// lookup, container stream, reader thread, read-ahead) against plain read()
// of the same bytes from the part file. Both run on a warm page cache.
#include "ContainerPacker.h"
#include "filesystem/FileSystem.h"
#include "filesystem/reader/PhysicalFileReader.h"
#include "filesystem/stream/FileReader.h"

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

struct Fixture
{
    std::string folder;
    std::string dataPath;
    std::vector<std::string> names;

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
            names.push_back("bench/data/entry" + std::to_string(i) + ".bin");
            if (!packer.AddFile("data/entry" + std::to_string(i) + ".bin", bytes,
                                ContainerPacker::Compression::Store))
                std::abort();
        }
        if (!packer.Write(dataPath))
            std::abort();
        PhysicalFileReader::Get().Start();
        if (!FileSystem::Get().MountContainer("bench", ("/" + dataPath).c_str(), 0, kContainerHashMultiplier,
                                              0))
            std::abort();
    }
    ~Fixture()
    {
        FileSystem::Get().UnmountAll();
        PhysicalFileReader::Get().Stop();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

Fixture& TheFixture()
{
    static Fixture fixture;
    return fixture;
}

void BM_FileSystemContainerRead(benchmark::State& state)
{
    Fixture& fixture = TheFixture();
    std::vector<u8> buffer(kEntrySize);
    for (auto _ : state)
    {
        for (const std::string& name : fixture.names)
        {
            FileReader reader(name.c_str(), nullptr, nullptr, 0);
            if (!reader.Read(buffer.data(), reader.GetSize()))
                state.SkipWithError("read failed");
            benchmark::DoNotOptimize(buffer.data());
        }
    }
    state.SetBytesProcessed(static_cast<i64>(state.iterations()) * kEntryCount * kEntrySize);
}

void BM_PlainRead(benchmark::State& state)
{
    Fixture& fixture = TheFixture();
    std::vector<u8> buffer(kEntrySize);
    for (auto _ : state)
    {
        const int file = open(fixture.dataPath.c_str(), O_RDONLY);
        for (u32 i = 0; i < kEntryCount; ++i)
        {
            if (read(file, buffer.data(), kEntrySize) != static_cast<ssize_t>(kEntrySize))
                state.SkipWithError("read failed");
            benchmark::DoNotOptimize(buffer.data());
        }
        close(file);
    }
    state.SetBytesProcessed(static_cast<i64>(state.iterations()) * kEntryCount * kEntrySize);
}
} // namespace

BENCHMARK(BM_FileSystemContainerRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
