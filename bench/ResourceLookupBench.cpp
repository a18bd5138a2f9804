// Finding a resource by name: ResourceManager::GetResource (lock, name
// normalisation, binary search of the pool's index with both sides
// lower-cased, reference taken) and Release, over a pool of 50,000 textures,
// against a std::unordered_map of the same normalised names (hash, compare,
// a count changed), interleaved in the same iterations. Every iteration looks
// up the same 1,024 names, spread over the pool in a fixed shuffled order.
// "speedup" is the map's time over ours. Goal: at least 0.2 (within 5x).
#include "BenchRatio.h"
#include "resources/ResourceManager.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
constexpr u32 kPoolSize = 50'000;
constexpr u32 kLookups = 1'024;

// Names as the data spells them: a few folders, long shared prefixes.
std::string TextureName(u32 i)
{
    static const char* const kFolders[] = {"Textures/Props/", "Textures/Characters/Faces/", "Scenes/Cellar/",
                                           "Textures/UI/Icons/"};
    char name[96];
    std::snprintf(name, sizeof(name), "%sItem_%05u_Diffuse.dds", kFolders[i % 4], i);
    return name;
}

struct Fixture
{
    std::vector<std::string> names;           // in lookup order
    std::unordered_map<std::string, int> map; // the baseline: name -> count

    Fixture()
    {
        ResourceManager& manager = ResourceManager::Get();
        if (!manager.Init(false))
            std::abort();
        for (u32 i = 0; i < kPoolSize; ++i)
        {
            const std::string name = TextureName(i);
            Resource* resource = manager.GetResource(kResourceTexture, name.c_str(), 0, true, 0);
            if (resource == nullptr)
                std::abort();
            resource->Release();
            map.emplace(name, 0);
        }
        std::vector<u32> order(kPoolSize);
        for (u32 i = 0; i < kPoolSize; ++i)
            order[i] = i;
        std::shuffle(order.begin(), order.end(), std::mt19937(42));
        for (u32 i = 0; i < kLookups; ++i)
            names.push_back(TextureName(order[i]));
    }
};

void BM_GetResourceAgainstUnorderedMap(benchmark::State& state)
{
    static Fixture fixture;
    ResourceManager& manager = ResourceManager::Get();
    InterleavedRatio ratio;
    ratio.Run(
        state,
        [&]
        {
            for (const std::string& name : fixture.names)
            {
                Resource* resource = manager.GetResource(kResourceTexture, name.c_str(), 0, false, 0);
                benchmark::DoNotOptimize(resource);
                resource->Release();
            }
        },
        [&]
        {
            for (const std::string& name : fixture.names)
            {
                auto found = fixture.map.find(name);
                benchmark::DoNotOptimize(found);
                ++found->second;
                --found->second;
            }
        });
    state.SetItemsProcessed(static_cast<i64>(state.iterations()) * kLookups);
}
BENCHMARK(BM_GetResourceAgainstUnorderedMap);
} // namespace

BENCHMARK_MAIN();
