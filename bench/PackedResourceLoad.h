// Shared by the resource-load benchmarks: a container of generated files,
// mounted for the resource manager, and the timed comparison of loading them
// all as resources against plain reads of the same bytes (an allocation and
// one pread per file from the part, in the order the files lie in it),
// interleaved in the same iterations. The part is cached (warm); the loaded
// resources are evicted, untimed, before each pass so that every pass loads
// them all again.
//
// Argument on_caller 0: each load queued to the manager's worker
// (LoadResourceNow, then one flush); 1: each loaded on the calling thread
// (Load(false)), which leaves out the worker's hand-offs. Argument busy 1:
// both sides run beside eight threads spinning on arithmetic
// (BusyNeighbours.h).
#pragma once
#include "BenchRatio.h"
#include "BusyNeighbours.h"
#include "ContainerPacker.h"
#include "filesystem/FileSystem.h"
#include "filesystem/container/ContainerIndex.h"
#include "filesystem/reader/PhysicalFileReader.h"
#include "resources/ResourceManager.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

struct PackedFile
{
    std::string path;         // inside the container, with its extension
    std::string resourceName; // what the manager is asked for
    std::string bytes;
};

class PackedResourceFixture
{
public:
    // Packs `files` (stored, not compressed) as "<mount>.dat" in a temporary
    // folder, mounts it as `mount` and starts the manager. Aborts on any
    // failure: a benchmark without its data measures nothing.
    PackedResourceFixture(const char* mount, const std::vector<PackedFile>& files)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vx-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        m_folder = pattern;
        const std::string dataPath = m_folder + "/" + mount + ".dat";
        ContainerPacker packer;
        for (const PackedFile& file : files)
        {
            if (!packer.AddFile(file.path, file.bytes, ContainerPacker::Compression::Store))
                std::abort();
        }
        if (!packer.Write(dataPath))
            std::abort();

        ContainerIndex index;
        index.SetHashMultiplier(kContainerHashMultiplier);
        if (!index.Load((m_folder + "/" + mount + ".idx").c_str(), std::filesystem::file_size(dataPath)))
            std::abort();
        for (const PackedFile& file : files)
        {
            ContainerIndexEntry found;
            if (!index.Find(("/" + file.path).c_str(), found))
                std::abort();
            m_entries.push_back({file.resourceName, found.offset, found.size});
        }
        std::sort(m_entries.begin(), m_entries.end(),
                  [](const Entry& a, const Entry& b) { return a.offset < b.offset; });

        PhysicalFileReader::Get().Start();
        if (!FileSystem::Get().MountContainer(mount, ("/" + dataPath).c_str(), 0, kContainerHashMultiplier,
                                              0) ||
            !ResourceManager::Get().Init(false))
            std::abort();
        m_part = open(dataPath.c_str(), O_RDONLY);
        if (m_part < 0)
            std::abort();
    }

    ~PackedResourceFixture()
    {
        close(m_part);
        ResourceManager::Get().Close();
        FileSystem::Get().UnmountAll();
        PhysicalFileReader::Get().Stop();
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    PackedResourceFixture(const PackedResourceFixture&) = delete;
    PackedResourceFixture& operator=(const PackedResourceFixture&) = delete;

    // Runs the comparison for resources of `type`; a load that leaves a
    // resource without data fails the benchmark.
    void RunLoadVsPlainRead(benchmark::State& state, u32 type) const
    {
        const bool onCaller = state.range(0) != 0;
        BusyNeighbours neighbours(state.range(1) != 0 ? kBusyNeighbours : 0);
        ResourceManager& manager = ResourceManager::Get();
        std::vector<Resource*> resources(m_entries.size());
        InterleavedRatio ratio;
        ratio.Run(
            state,
            [&]
            {
                manager.RequestEviction(1u << type, 0, 0, 0);
                manager.Flush();
            },
            [&]
            {
                for (size_t i = 0; i < m_entries.size(); ++i)
                {
                    resources[i] = manager.GetResource(type, m_entries[i].name.c_str(), 0, true, 0);
                    if (onCaller)
                        resources[i]->Load(false);
                    else
                        manager.LoadResourceNow(resources[i]);
                }
                manager.Flush();
                for (Resource* resource : resources)
                {
                    if (!resource || resource->GetDataSize() == 0)
                        state.SkipWithError("resource load failed");
                }
                Resource::ReleaseMany(resources.data(), static_cast<i32>(resources.size()));
            },
            [&]
            {
                for (const Entry& entry : m_entries)
                {
                    void* block = std::malloc(entry.size);
                    if (!block || pread(m_part, block, entry.size, entry.offset) != ssize_t(entry.size))
                        state.SkipWithError("plain read failed");
                    benchmark::DoNotOptimize(block);
                    std::free(block);
                }
            });
    }

private:
    struct Entry
    {
        std::string name; // the resource name
        u32 offset = 0;   // in the part
        u32 size = 0;
    };

    std::string m_folder;
    std::vector<Entry> m_entries; // in the order they lie in the part
    int m_part = -1;
};
