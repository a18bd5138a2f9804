// Looking a text up by key in one language's string table with its form tags
// resolved: LocalizedStringTable::GetVariant for the masculine selectors
// (hash, a short chain walk stopping at the first greater key, the cached
// variant), against std::unordered_map<std::string, std::u16string>::find of
// the same keys (hash, compare), interleaved in the same iterations. Every
// iteration looks up all 10,000 keys of the table in a fixed shuffled order;
// the variants are resolved before timing, as a running game has them.
// "speedup" is the map's time over ours. Goal: at least 0.5 (within 2x).
#include "BenchRatio.h"
#include "text/FormTags.h"
#include "text/LocalizedStringTable.h"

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
constexpr u32 kKeyCount = 10'000;

// Keys as the string tree spells them: a few groups, long shared prefixes.
std::string Key(u32 i)
{
    static const char* const kGroups[] = {"Menu/Options/", "Diary/Entries/Day", "Items/Descriptions/",
                                          "Dialogue/Characters/Scavenger"};
    char key[96];
    std::snprintf(key, sizeof(key), "%s%05u/Text", kGroups[i % 4], i);
    return key;
}

std::u16string Text(u32 i)
{
    const std::string number = std::to_string(i);
    return u"{ms|He}{fs|She} found item " + std::u16string(number.begin(), number.end()) + u" in the ruins.";
}

struct Fixture
{
    LocalizedStringTable table;
    std::unordered_map<std::string, std::u16string> map;
    std::vector<std::string> keys; // in lookup order

    Fixture()
    {
        if (!table.Reserve(kKeyCount))
            std::abort();
        std::vector<u32> order(kKeyCount);
        for (u32 i = 0; i < kKeyCount; ++i)
        {
            const std::string key = Key(i);
            const std::u16string text = Text(i);
            table.SetString(key.c_str(), text.c_str());
            const unichar* resolved = table.GetVariant(key.c_str(), kFormMasculine, kFormMasculine);
            if (resolved == nullptr)
                std::abort();
            map.emplace(key, resolved);
            order[i] = i;
        }
        std::shuffle(order.begin(), order.end(), std::mt19937(42));
        for (u32 i : order)
            keys.push_back(Key(i));
    }
};

void BM_GetVariantAgainstUnorderedMap(benchmark::State& state)
{
    static Fixture fixture;
    InterleavedRatio ratio;
    ratio.Run(
        state,
        [&]
        {
            for (const std::string& key : fixture.keys)
            {
                const unichar* text = fixture.table.GetVariant(key.c_str(), kFormMasculine, kFormMasculine);
                benchmark::DoNotOptimize(text);
            }
        },
        [&]
        {
            for (const std::string& key : fixture.keys)
            {
                const auto found = fixture.map.find(key);
                const char16_t* text = found != fixture.map.end() ? found->second.c_str() : nullptr;
                benchmark::DoNotOptimize(text);
            }
        });
}
BENCHMARK(BM_GetVariantAgainstUnorderedMap);
} // namespace

BENCHMARK_MAIN();
