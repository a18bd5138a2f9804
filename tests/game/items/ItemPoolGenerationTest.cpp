/*
 * Generates item counts from pool entries and checks the amounts, the number of random draws used
 * and the warnings logged. Each table row describes an entry as plain values, builds a real one
 * from them and lets it add to a count list. Expected results depend on the shelf's fixed seed and
 * on the order of its items, so changing either one shifts them.
 */
#include "ItemShelfFixture.h"
#include "game/config/DravonLootGeneratorListConfig.h"
#include "game/items/DravonItemPoolItemEntry.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
using PoolCounts = std::vector<std::pair<std::string, u32>>;

// What a pool entry holds, as a table row can carry it (the entry itself
// does not copy).
struct PoolEntrySpec
{
    const char* name;
    std::vector<const char*> tags;
    u32 minimum;
    u32 maximum;
    bool byValue;

    // Writes into an entry that already exists, since entries cannot be copied. The loot generator
    // test uses it to fill array elements in place.
    void FillIn(DravonItemPoolItemEntry& entry) const
    {
        entry.m_name.Set(name);
        for (const char* tag : tags)
            entry.m_tags.Add(NameString(tag));
        entry.m_minQuantity = minimum;
        entry.m_maxQuantity = maximum;
        entry.m_useValueInsteadOfQuantity = byValue;
    }
    // Adds to the list it is given without clearing it, so counts from earlier calls stay and can
    // grow.
    void Generate(DynarraySafe<DravonItemCountEntry>& counts) const
    {
        DravonItemPoolItemEntry entry;
        FillIn(entry);
        entry.GenerateItems(counts);
    }
};

PoolEntrySpec PoolEntry(const char* name, std::vector<const char*> tags, u32 minimum, u32 maximum, bool byValue)
{
    return PoolEntrySpec{name, std::move(tags), minimum, maximum, byValue};
}

// Keeps the order of the list, so the comparisons also check which item was added first. The item
// index is left out and checked separately.
PoolCounts CountsOf(const DynarraySafe<DravonItemCountEntry>& counts)
{
    PoolCounts list;
    for (const DravonItemCountEntry& entry : counts)
        list.emplace_back(entry.m_name.c_str(), entry.m_count);
    return list;
}

using ItemPools = ItemShelf;
} // namespace

// The draws from the fixed seed, modulo the numbers the cases use:
//   draw     0  1  2  3  4
//   mod 2    0  1  1  1  0
//   mod 3    0  0  2  0  0
//   mod 7    6  3  5  2  2
TEST_F(ItemPools, GenerationDrawsTheAmountFirstThenFillsByQuantityOrValue)
{
    struct Case
    {
        const char* what;
        PoolEntrySpec entry;
        PoolCounts counts;
        // Draws used in all, counting the one for the amount. Four pieces picked by tag therefore
        // make 5, while a fixed amount of one item takes 1.
        u32 draws;
        const char* line; // logged once; null: nothing logged
    };
    const std::vector<Case> cases = {
        {"one item, a fixed amount", PoolEntry("Water", {}, 3, 3, false), {{"Water", 3}}, 1, nullptr},
        {"an amount of 0 still draws", PoolEntry("Water", {}, 0, 0, false), {}, 1, nullptr},
        {"the upper bound is included", PoolEntry("Water", {}, 1, 7, false), {{"Water", 7}}, 1, nullptr},
        {"an unknown item", PoolEntry("Ammo", {}, 1, 1, false), {}, 1,
         "Equipment element with name: Ammo not found :<"},
        {"tags: one draw per piece", PoolEntry("", {"Drink"}, 4, 4, false), {{"Water", 3}, {"Tea", 1}}, 5,
         nullptr},
        {"tags nothing holds", PoolEntry("", {"Hot", "Weapon"}, 2, 2, false), {}, 1, nullptr},
        {"value: nothing affordable, the cheapest once", PoolEntry("", {"Weapon"}, 3, 3, true), {{"Pistol", 1}}, 2,
         nullptr},
        {"value: the affordable ones until spent", PoolEntry("", {"Drink"}, 6, 6, true),
         {{"Water", 1}, {"Tea", 1}, {"Coffee", 1}}, 4, nullptr},
        {"value: the last piece may overspend", PoolEntry("Tea", {}, 4, 4, true), {{"Tea", 2}}, 3, nullptr},
        // Mends of data that the plain rules cannot bound:
        {"a maximum below the minimum is the minimum", PoolEntry("Water", {}, 2, 0, false), {{"Water", 2}}, 1,
         nullptr},
        {"the whole 32-bit range takes the draw itself", PoolEntry("Water", {}, 0, 0xFFFFFFFFu, false),
         {{"Water", DrawAfter(0)}}, 1, nullptr},
        {"value: items worth nothing are left out", PoolEntry("", {"Junk"}, 2, 2, true), {{"Rag", 2}}, 3,
         "cannot spend a value budget"},
        {"value: nothing worth anything", PoolEntry("", {"Junk", "Grey"}, 2, 2, true), {}, 1,
         "cannot spend a value budget"},
        {"value: a budget its items cannot lower", PoolEntry("Grain", {}, 1u << 26, 1u << 26, true), {}, 1,
         nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Every row starts again from the same seed, because DrawAfter counts from there.
        SeedRandomMWC(kSeedZ, kSeedW);
        DynarraySafe<DravonItemCountEntry> counts;
        LogCapture log;
        c.entry.Generate(counts);
        // Taken right after generating, before anything else can draw. Its value shows how many
        // draws were used, so one too many or too few is noticed even if the counts are right.
        const u32 next = RandomMWC();
        EXPECT_EQ(CountsOf(counts), c.counts);
        EXPECT_EQ(next, DrawAfter(c.draws));
        if (c.line != nullptr)
            EXPECT_GE(log.Count(c.line), 1) << log.All();
        else
            EXPECT_TRUE(log.Lines().empty()) << log.All();
        for (const DravonItemCountEntry& entry : counts)
            EXPECT_EQ(entry.m_index, GetDravonItemConfig().FindEntryIndex(entry.m_name));
    }
}

// The limit applies to pieces picked in a loop. One item with a plain quantity needs no loop, so
// it may exceed the limit: kLimit + 5 pieces arrive in full and without a warning.
TEST_F(ItemPools, PiecesDrawnOneByOneStopAtTheLimitWithOneWarning)
{
    constexpr u32 kLimit = DravonItemPoolItemEntry::kMaxPiecesDrawnOneByOne;
    struct Case
    {
        const char* what;
        PoolEntrySpec entry;
        u32 pieces;
    };
    const std::vector<Case> cases = {
        {"quantity among several", PoolEntry("", {"Drink"}, 0xFFFFFFFFu, 0xFFFFFFFFu, false), kLimit},
        {"value budget", PoolEntry("Grain", {}, kLimit + 5, kLimit + 5, true), kLimit},
        {"quantity of one item, placed at once", PoolEntry("Grain", {}, kLimit + 5, kLimit + 5, false),
         kLimit + 5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        DynarraySafe<DravonItemCountEntry> counts;
        LogCapture log;
        c.entry.Generate(counts);
        // Pieces picked by tag are spread over several names, so the total has to be summed. It
        // does not depend on which items were drawn, which is why no seed is set here.
        u32 pieces = 0;
        for (const DravonItemCountEntry& entry : counts)
            pieces += entry.m_count;
        EXPECT_EQ(pieces, c.pieces);
        EXPECT_EQ(log.Count("pieces drawn one by one"), c.pieces == kLimit ? 1 : 0) << log.All();
    }
}

// A budget of 2 buys two rags, but the worthless items are named once each and not again for every
// piece.
TEST_F(ItemPools, EachLeftOutItemIsWarnedOnce)
{
    DynarraySafe<DravonItemCountEntry> counts;
    LogCapture log;
    PoolEntry("", {"Junk"}, 2, 2, true).Generate(counts);
    EXPECT_EQ(log.Count("item \"Dust\" is worth 0 and cannot spend a value budget"), 1) << log.All();
    EXPECT_EQ(log.Count("item \"Ash\" is worth -1 and cannot spend a value budget"), 1) << log.All();
}

// Tea has 2 and gains 3 in the same entry, making 5 instead of a second tea entry. Rope is not a
// known item, yet its count is still kept, with index -1 and one message in the log.
TEST_F(ItemPools, CountsAddToTheEntryOfTheNameOrAppendOne)
{
    DynarraySafe<DravonItemCountEntry> counts;
    DravonItemPoolItemEntry::AddItemCount(counts, NameString("Tea"), 2);
    PoolEntry("Tea", {}, 3, 3, false).Generate(counts);
    DravonItemPoolItemEntry::AddItemCount(counts, NameString("Water"), 1);
    LogCapture log;
    DravonItemPoolItemEntry::AddItemCount(counts, NameString("Rope"), 4);
    EXPECT_EQ(CountsOf(counts), (PoolCounts{{"Tea", 5}, {"Water", 1}, {"Rope", 4}}));
    ASSERT_EQ(counts.Size(), 3);
    EXPECT_EQ(counts[0].m_index, 2);
    EXPECT_EQ(counts[1].m_index, 0);
    EXPECT_EQ(counts[2].m_index, -1);
    EXPECT_EQ(log.Count("Equipment element with name: Rope not found :<"), 1) << log.All();
}

TEST(ItemPoolBounds, AMaximumBelowTheMinimumIsWarnedWhenTheLootGeneratorsAreRead)
{
    DravonLootGeneratorListConfig written;
    DravonLootGeneratorConfig& cellar = written.m_lootGenerators[written.m_lootGenerators.Grow(1, true)];
    cellar.m_name.Set("Cellar");
    cellar.m_fixedPool.Grow(2, true);
    // Of the two entries this one has its bounds reversed, while the tea entry with 1 to 3 is in
    // order and must not be mentioned.
    PoolEntry("Water", {}, 2, 0, false).FillIn(cellar.m_fixedPool[0]);
    PoolEntry("Tea", {}, 1, 3, false).FillIn(cellar.m_fixedPool[1]);
    Dynarray<u8> image;
    ASSERT_TRUE(written.SolidSerializeToImage(image, 0));

    DravonLootGeneratorListConfig read;
    // The capture starts after writing, so the warning counted below has to come from reading the
    // image.
    LogCapture log;
    ASSERT_TRUE(read.SolidDeserializeFromImage(image.Data, static_cast<u32>(image.CurrentSize), 0));
    EXPECT_EQ(log.Count("Cellar: item pool entry \"Water\" has MaxQuantity 0 below MinQuantity 2: 2 is used"), 1)
        << log.All();
    // Counting the shorter text as well shows that there is one warning in all and that the tea
    // entry raised none.
    EXPECT_EQ(log.Count("item pool entry"), 1) << log.All();
    EXPECT_EQ(read.m_lootGenerators[0].m_fixedPool[0].GetEffectiveMaxQuantity(), 2u);
}
