/*
 * Sends the loot-info event to an entity carrying one loot component and reads the answer from the
 * query passed as payload. The query holds the pool as three parallel arrays of names, tag flags
 * and weights; the component extends them together and overwrites the value cap. The cases pair an
 * empty and a filled pool with an empty and an already filled query.
 */
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/components/DravonLootComponent.h"
#include "game/entities/components/DravonLootInfoQuery.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

// A container's answer to the loot generator: its value cap and its pool,
// appended to what the generator already collected.
namespace loottest
{
NameString N(const char* text)
{
    return NameString(text);
}

DravonLootItemEntry Entry(const char* name, bool tag, u32 weight)
{
    DravonLootItemEntry entry;
    entry.m_name = N(name);
    entry.m_tag = tag;
    entry.m_weight = weight;
    return entry;
}

// "name/tag/weight" per collected entry, space separated.
std::string Collected(const DravonLootInfoQuery& query)
{
    std::string text;
    // Runs on the size of ItemNames alone, so the other arrays must be at least as long. A longer
    // one would not show in the text, which is why the test compares the sizes separately.
    for (i32 i = 0; i < query.ItemNames.Size(); ++i)
    {
        text += (text.empty() ? "" : " ") + std::string(query.ItemNames[i].c_str()) + "/" +
                (query.IsTag[i] ? "tag" : "item") + "/" + std::to_string(query.Weights[i]);
    }
    return text;
}

TEST(LootComponent, AnswersItsCapAndAppendsItsPoolInOrder)
{
    const struct
    {
        const char* label;
        std::initializer_list<DravonLootItemEntry> pool;
        bool collectedBefore;
        const char* collected;
    } cases[] = {
        {"an empty pool answers the cap only", {}, false, ""},
        {"an empty pool keeps what was collected", {}, true, "Nails/item/7"},
        {"a pool of an item and a tag",
         {Entry("Rope", false, 3), Entry("Food", true, 1)},
         false,
         "Rope/item/3 Food/tag/1"},
        {"entries go after those collected before",
         {Entry("Rope", false, 3), Entry("Food", true, 1)},
         true,
         "Nails/item/7 Rope/item/3 Food/tag/1"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        DravonLootComponentConfig config;
        config.m_maxTotalValue = 25.0f;
        for (const DravonLootItemEntry& entry : c.pool)
            config.m_itemPool.Add(entry);
        DravonGameEntity crate;
        crate.AddComponent(config.CreateComponent(0));

        DravonLootInfoQuery query;
        // Differs from the configured 25, so the check proves a replacement: neither 99 left alone
        // nor a sum of 124 would pass.
        query.MaxTotalValue = 99.0f;
        if (c.collectedBefore)
        {
            // The three arrays are filled in step, since one index describes one entry: here
            // Nails, not a tag, weight 7.
            query.ItemNames.Add(N("Nails"));
            query.IsTag.Add(0);
            query.Weights.Add(7);
        }
        EXPECT_EQ(crate.SendGameEvent(DRAVON_EVENT_GETLOOTINFO, &query, true), 1);
        EXPECT_FLOAT_EQ(query.MaxTotalValue, 25.0f);
        EXPECT_EQ(Collected(query), c.collected);
        EXPECT_EQ(query.IsTag.Size(), query.ItemNames.Size());
        EXPECT_EQ(query.Weights.Size(), query.ItemNames.Size());
    }
}
} // namespace loottest
