// Finding a template's directory entry among 5,000: by path
// (TemplateManager::FindStub, one case-insensitive binary search per path
// component, "/" or "\\") against a std::unordered_map keyed by the same
// paths lower-cased with "/" separators (the query normalised the same way,
// then hashed), and by GUID (one binary search of the GUID index) against a
// std::unordered_map keyed by the GUID's 16 bytes. Both sides run
// interleaved in the same iterations over the same 1,024 queries, spread over
// the directory in a fixed shuffled order. The directory is read from an
// index as the data build writes it. "speedup" is the map's time over ours.
// Goal: at least 0.33 (within 3x).
#include "BenchRatio.h"
#include "resources/templates/EntityTemplateStub.h"
#include "resources/templates/TemplateDataWriter.h"
#include "resources/templates/TemplateManager.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
constexpr u32 kTemplateCount = 5'000;
constexpr u32 kLookups = 1'024;

// Paths as the data spells them: 20 kinds of folder, 25 subfolders each,
// 10 templates in each subfolder.
std::string TemplatePath(u32 i)
{
    static const char* const kKinds[] = {"Characters", "Props", "Rooms", "Effects", "Triggers"};
    char path[96];
    std::snprintf(path, sizeof(path), "%s%u/Set_%02u/Template_%04u", kKinds[i % 5], (i / 5) % 4,
                  (i / 20) % 25, i);
    return path;
}

SimpleGUID TemplateGUID(u32 i)
{
    SimpleGUID guid;
    std::mt19937 random(i * 7919u + 1);
    for (u8& byte : guid.m_bytes)
        byte = static_cast<u8>(random());
    return guid;
}

std::string NormalisedKey(const char* path)
{
    std::string key(path);
    for (char& c : key)
    {
        if (c == '\\')
            c = '/';
        else if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return key;
}

struct GUIDHash
{
    size_t operator()(const SimpleGUID& guid) const
    {
        u64 low = 0;
        u64 high = 0;
        std::memcpy(&low, guid.m_bytes, 8);
        std::memcpy(&high, guid.m_bytes + 8, 8);
        return std::hash<u64>()(low ^ (high * 0x9E3779B97F4A7C15ull));
    }
};

struct Fixture
{
    std::vector<std::string> paths; // in lookup order, as callers spell them
    std::vector<SimpleGUID> guids;  // in lookup order
    std::unordered_map<std::string, EntityTemplateStub*> byPath;
    std::unordered_map<SimpleGUID, EntityTemplateStub*, GUIDHash> byGUID;

    Fixture()
    {
        std::vector<std::string> allPaths;
        std::vector<TemplateIndexEntry> entries;
        for (u32 i = 0; i < kTemplateCount; ++i)
            allPaths.push_back(TemplatePath(i));
        for (u32 i = 0; i < kTemplateCount; ++i)
            entries.push_back({allPaths[i].c_str(), TemplateGUID(i), 0});
        Dynarray<u8> index;
        TemplateManager& templates = TemplateManager::Get();
        if (!WriteTemplateIndex(entries.data(), kTemplateCount, "templates", index) ||
            !templates.ReadTemplateInfo(index.Data, static_cast<u32>(index.Size())))
            std::abort();
        for (u32 i = 0; i < kTemplateCount; ++i)
        {
            EntityTemplateStub* stub = templates.FindStubByGUID(TemplateGUID(i));
            if (stub == nullptr || templates.FindStub(allPaths[i].c_str()) != stub)
                std::abort();
            byPath.emplace(NormalisedKey(allPaths[i].c_str()), stub);
            byGUID.emplace(TemplateGUID(i), stub);
        }
        std::vector<u32> order(kTemplateCount);
        for (u32 i = 0; i < kTemplateCount; ++i)
            order[i] = i;
        std::shuffle(order.begin(), order.end(), std::mt19937(42));
        for (u32 i = 0; i < kLookups; ++i)
        {
            paths.push_back(allPaths[order[i]]);
            guids.push_back(TemplateGUID(order[i]));
        }
    }
};

Fixture& GetFixture()
{
    static Fixture s_fixture;
    return s_fixture;
}

void BM_FindByPathAgainstUnorderedMap(benchmark::State& state)
{
    Fixture& fixture = GetFixture();
    TemplateManager& templates = TemplateManager::Get();
    InterleavedRatio ratio;
    ratio.Run(
        state,
        [&]
        {
            for (const std::string& path : fixture.paths)
                benchmark::DoNotOptimize(templates.FindStub(path.c_str()));
        },
        [&]
        {
            for (const std::string& path : fixture.paths)
                benchmark::DoNotOptimize(fixture.byPath.find(NormalisedKey(path.c_str())));
        });
    state.SetItemsProcessed(static_cast<i64>(state.iterations()) * kLookups);
}
BENCHMARK(BM_FindByPathAgainstUnorderedMap);

void BM_FindByGUIDAgainstUnorderedMap(benchmark::State& state)
{
    Fixture& fixture = GetFixture();
    TemplateManager& templates = TemplateManager::Get();
    InterleavedRatio ratio;
    ratio.Run(
        state,
        [&]
        {
            for (const SimpleGUID& guid : fixture.guids)
                benchmark::DoNotOptimize(templates.FindStubByGUID(guid));
        },
        [&]
        {
            for (const SimpleGUID& guid : fixture.guids)
                benchmark::DoNotOptimize(fixture.byGUID.find(guid));
        });
    state.SetItemsProcessed(static_cast<i64>(state.iterations()) * kLookups);
}
BENCHMARK(BM_FindByGUIDAgainstUnorderedMap);
} // namespace

BENCHMARK_MAIN();
