// What a loot generator definition yields: fixed pools with their quantity
// and value budgets, the random draw weighted by 1 / value, the loot group
// filter, and the draws taken from the shared generators in their order.
#include "LootShelfFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace loottest
{
using LootGeneration = LootShelf;

// A fixed pool entry draws its quantity as min + RandomMWC() % (max - min + 1), while the random
// count uses % (max - min). From the same bounds 2 and 4 the first therefore gives 2, 3 or 4 and
// the second only 2 or 3. The hand-drawn expectation in DrawsComeFromTheSharedGeneratorsInOrder
// relies on the same two formulas.
TEST_F(LootGeneration, FixedQuantitiesIncludeBothBoundsAndRandomCountsNeverReachTheirMaximum)
{
    Shelve("Beans", 1, {"Food", "Scavengable"});
    DravonLootGeneratorConfig fixed;
    AddFixed(fixed, "Beans", {}, 2, 4);
    DravonLootGeneratorConfig random;
    random.m_minRandomItems = 2;
    random.m_maxRandomItems = 4;
    AddRandom(random, "Beans", {});
    std::set<u32> fixedSeen;
    std::set<u32> randomSeen;
    // The sets are compared for equality, so 200 seeds must turn up each allowed value at least
    // once and no other. If a run yielded no beans at all, the map's operator[] would add a 0 and
    // fail the comparison too.
    for (u32 seed = 1; seed <= 200; ++seed)
    {
        SeedRandomMWC(seed, seed * 7 + 3);
        fixedSeen.insert(Generated(fixed)["Beans"]);
        randomSeen.insert(Generated(random)["Beans"]);
    }
    EXPECT_EQ(fixedSeen, (std::set<u32>{2, 3, 4}));
    EXPECT_EQ(randomSeen, (std::set<u32>{2, 3}));

    // Equal random bounds give exactly that many, without a draw.
    random.m_minRandomItems = 3;
    random.m_maxRandomItems = 3;
    // The first draw is noted and the seed set again, so that an unmoved generator still has that
    // same draw to give after the generation.
    SeedRandomMWC(kSeedZ, kSeedW);
    const u32 firstDraw = RandomMWC();
    SeedRandomMWC(kSeedZ, kSeedW);
    EXPECT_EQ(Generated(random)["Beans"], 3u);
    EXPECT_EQ(RandomMWC(), firstDraw);
}

// With one candidate there is nothing to pick, so the entry is written even when its count is 0.
// With several candidates an entry only comes into being when a piece is picked, so a quantity of
// 0 leaves the list empty. A maximum below the minimum, such as 3 and 1, also counts as 0 and does
// not wrap around to a huge unsigned range.
TEST_F(LootGeneration, AQuantityOfZeroDrawsNothingButASingleCandidateStillGetsItsEntry)
{
    Shelve("Beans", 1, {"Food", "Scavengable"});
    Shelve("Soup", 2, {"Food", "Scavengable"});
    const struct
    {
        const char* label;
        const char* name;
        std::vector<const char*> tags;
        u32 minimum;
        u32 maximum;
        bool byValue;
        i32 entries;
    } cases[] = {
        {"a maximum of 0, one candidate", "Beans", {}, 0, 0, false, 1},
        {"a maximum below the minimum, one candidate", "Beans", {}, 3, 1, false, 1},
        {"a maximum of 0, two candidates", "", {"Food"}, 2, 0, false, 0},
        {"a maximum of 0 in a value budget", "", {"Food"}, 0, 0, true, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        DravonLootGeneratorConfig definition;
        AddFixed(definition, c.name, c.tags, c.minimum, c.maximum, c.byValue);

        SeedRandomMWC(kSeedZ, kSeedW);
        const u32 firstDraw = RandomMWC();
        SeedRandomMWC(kSeedZ, kSeedW);
        DynarraySafe<DravonItemCountEntry> items;
        // Generate is called directly because the map that Generated returns merges entries by
        // name and drops m_index, and both the number of entries and the index are checked here.
        DravonLootGenerator(&definition, DravonLootGenerator::kAnyLootGroup).Generate(items);
        // This has to be an ASSERT: with a wrong size the reads of items[0] below could go past
        // the end. A failure leaves the whole test, so the later cases do not run.
        ASSERT_EQ(items.Size(), c.entries);
        if (c.entries == 1)
        {
            EXPECT_EQ(items[0].m_name, NameString("Beans"));
            EXPECT_EQ(items[0].m_count, 0u);
            EXPECT_EQ(items[0].m_index, 0);
        }
        EXPECT_EQ(RandomMWC(), firstDraw) << "no quantity was drawn";
    }
}

// Saw is the one item shelved with group 1, so asking for group 0 drops it from fixed and random
// pools alike, even when it is named outright. The scavengable tag matters only where a fixed
// entry selects by tag or where the random pool is empty.
TEST_F(LootGeneration, TaggedFixedPoolsAskForScavengableItemsRandomTagsDoNotAndGroupsFilterBoth)
{
    Shelve("Beans", 1, {"Food", "Scavengable"});
    Shelve("Jerky", 2, {"Food"});
    Shelve("Saw", 5, {"Tool", "Scavengable"}, 1);
    Shelve("Rope", 3, {"Tool"});
    using Names = std::set<std::string>;
    const struct
    {
        const char* label;
        bool random;
        const char* name;
        std::vector<const char*> tags;
        u8 group;
        Names names;
    } cases[] = {
        {"fixed by tag: only scavengable ones", false, "", {"Food"}, 255, {"Beans"}},
        {"fixed by tag, group A: the group-B saw drops out", false, "", {"Tool"}, 0, {}},
        {"fixed by tag, no group restriction", false, "", {"Tool"}, 255, {"Saw"}},
        {"fixed by name, group A", false, "Saw", {}, 0, {}},
        {"fixed by name, group B", false, "Saw", {}, 1, {"Saw"}},
        {"fixed by name: scavengable or not", false, "Rope", {}, 0, {"Rope"}},
        {"random by tag: scavengable or not", true, "", {"Tool"}, 255, {"Saw", "Rope"}},
        {"random by tag, group A", true, "", {"Tool"}, 0, {"Rope"}},
        {"random without a pool: every scavengable item", true, nullptr, {}, 255, {"Beans", "Saw"}},
        {"random without a pool, group A", true, nullptr, {}, 0, {"Beans"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        DravonLootGeneratorConfig definition;
        if (!c.random)
        {
            // Sixty pieces make it practically certain that each candidate shows up. In the least
            // even draw, Beans at 1 against Saw at 5, the saw has a share of 1/6, and missing it
            // 60 times has a chance of about 0.00002.
            AddFixed(definition, c.name, c.tags, 60, 60);
        }
        else
        {
            definition.m_minRandomItems = 60;
            definition.m_maxRandomItems = 60;
            // A null name leaves the random pool without entries, which makes the generator fall
            // back to scavengable items. An empty name is different: it adds an entry that selects
            // by its tags.
            if (c.name != nullptr)
                AddRandom(definition, c.name, c.tags);
        }
        Names names;
        // An entry may be present with a count of 0, so only names that received pieces are
        // collected.
        for (const auto& [name, count] : Generated(definition, c.group))
        {
            if (count > 0)
                names.insert(name);
        }
        EXPECT_EQ(names, c.names);
    }
}

// Flask costs 4 and Crate 20. A budget of 10 buys flasks at 10 and 6, and with 2 left nothing
// fits, so the cheapest is bought once more and the pool ends: three flasks. That last purchase
// may overspend, but only on an item below 1000, which is why Vase at 900 is bought with 5 and
// Statue at 1500 is not.
TEST_F(LootGeneration, AValueBudgetBuysWhatItAffordsElseTheCheapestAndEndsWhenNothingCanBeBought)
{
    Shelve("Flask", 4, {"Kit", "Scavengable"});
    Shelve("Crate", 20, {"Kit", "Scavengable"});
    Shelve("Vase", 900, {"Art", "Scavengable"});
    Shelve("Statue", 1500, {"Relic", "Scavengable"});
    Shelve("Idol", 2000, {"Relic", "Scavengable"});
    Shelve("Dust", 0, {"Junk", "Scavengable"});
    Shelve("Ash", -1, {"Junk", "Scavengable"});
    Shelve("Soot", 0, {"Grime", "Scavengable"});
    Shelve("Pebble", 1, {"Grime", "Scavengable"});
    const struct
    {
        const char* label;
        const char* tag;
        u32 budget;
        Counts counts;
    } cases[] = {
        {"the affordable one, until the budget is spent", "Kit", 10, {{"Flask", 3}}},
        {"nothing fits: the cheapest, once", "Kit", 3, {{"Flask", 1}}},
        {"nothing fits: the cheapest below 1000", "Art", 5, {{"Vase", 1}}},
        {"everything above 1000 and the budget: no draw", "Relic", 5, {}},
        {"only worthless candidates: no draw", "Junk", 5, {}},
        {"worthless candidates are never bought", "Grime", 3, {{"Pebble", 3}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        DravonLootGeneratorConfig definition;
        // Equal bounds leave a single possible budget, so the outcome does not depend on the seed.
        AddFixed(definition, "", {c.tag}, c.budget, c.budget, true);
        // The whole map is compared, so an extra name or an entry with a count of 0 would fail as
        // well.
        EXPECT_EQ(Generated(definition), c.counts);
    }
}

// The weights of 1, 2 and 4 are 1, 1/2 and 1/4, in sum 7/4, which gives shares of 4/7, 2/7 and
// 1/7. Doubling the crumb's value turns them into 1/2, 1/2 and 1/4, or 0.4, 0.4 and 0.2. A factor
// of 0 takes the cake out of the sum instead of dividing by zero.
TEST_F(LootGeneration, RandomDrawsFollowOneOverTheEffectiveValue)
{
    Shelve("Crumb", 1, {"Snack"});
    Shelve("Biscuit", 2, {"Snack"});
    Shelve("Cake", 4, {"Snack"});
    constexpr u32 kDraws = 7000;
    const struct
    {
        const char* label;
        const char* multiplied;
        float factor;
        std::vector<double> shares; // Crumb, Biscuit, Cake
    } cases[] = {
        {"plain values 1, 2, 4", nullptr, 1.0f, {4.0 / 7, 2.0 / 7, 1.0 / 7}},
        {"the crumb counted at twice its value", "Crumb", 2.0f, {0.4, 0.4, 0.2}},
        {"a cake worth nothing is never drawn", "Cake", 0.0f, {2.0 / 3, 1.0 / 3, 0.0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        DravonLootGeneratorConfig definition;
        definition.m_minRandomItems = kDraws;
        definition.m_maxRandomItems = kDraws;
        AddRandom(definition, "", {"Snack"});
        // This multiplier names no candidate and must leave the shares as they are; applied to the
        // wrong item, its factor of 100 would shift them far beyond the tolerance.
        AddMultiplier(definition, "Unrelated", 100.0f);
        if (c.multiplied != nullptr)
            AddMultiplier(definition, c.multiplied, c.factor);
        Counts counts = Generated(definition);
        // The sum also shows that no draw was lost or went to another name.
        EXPECT_EQ(counts["Crumb"] + counts["Biscuit"] + counts["Cake"], kDraws);
        const char* names[] = {"Crumb", "Biscuit", "Cake"};
        // With 7000 draws the standard deviation of a share is at most about 0.006, so 0.02 is
        // more than three of them.
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(counts[names[i]] / static_cast<double>(kDraws), c.shares[i], 0.02) << names[i];
    }
}

TEST_F(LootGeneration, ARandomValueBudgetSpendsEffectiveValuesAndNothingWorthAnythingEndsAtOnce)
{
    Shelve("Biscuit", 2, {"Snack"});
    Shelve("Dust", 0, {"Junk"});
    Shelve("Ash", -2, {"Junk"});
    // 10 at an effective 3 a piece: 10, 7, 4, 1, then spent.
    DravonLootGeneratorConfig budget;
    budget.m_minRandomItems = 10;
    budget.m_maxRandomItems = 10;
    budget.m_useValueInRandomPoolBounds = true;
    AddRandom(budget, "Biscuit", {});
    // The multiplier raises the price from 2 to 3. The fourth biscuit is bought with only 1 left,
    // so a random budget goes on while anything remains, even if the piece costs more than that.
    AddMultiplier(budget, "Biscuit", 1.5f);
    EXPECT_EQ(Generated(budget), (Counts{{"Biscuit", 4}}));

    // Values of 0 and below carry no weight, so there is nothing to draw from. Both ways of
    // counting have to stop there, as neither the count nor the budget would ever go down.
    for (bool byValue : {false, true})
    {
        SCOPED_TRACE(byValue ? "a value budget" : "a count");
        DravonLootGeneratorConfig worthless;
        worthless.m_minRandomItems = 5;
        worthless.m_maxRandomItems = 5;
        worthless.m_useValueInRandomPoolBounds = byValue;
        AddRandom(worthless, "", {"Junk"});
        EXPECT_EQ(Generated(worthless), Counts{});
    }
}

TEST_F(LootGeneration, DrawsComeFromTheSharedGeneratorsInOrder)
{
    Shelve("Left", 1, {"Pair", "Scavengable"});
    Shelve("Right", 1, {"Pair", "Scavengable"});
    DravonLootGeneratorConfig definition;
    AddFixed(definition, "", {"Pair"}, 1, 3);
    definition.m_minRandomItems = 1;
    definition.m_maxRandomItems = 3;
    AddRandom(definition, "", {"Pair"});

    for (u32 seed = 1; seed <= 20; ++seed)
    {
        SCOPED_TRACE(seed);
        // The expectation, drawn by hand: the quantity, a pick per piece,
        // the random count, then one unit draw per random piece.
        SeedRandomMWC(seed, seed + 11);
        SeedRandomLCG(seed * 3);
        Counts expected;
        // The fixed quantity includes its maximum: % 3 gives 0 to 2, hence 1 to 3 pieces.
        const u32 quantity = 1 + RandomMWC() % 3;
        for (u32 i = 0; i < quantity; ++i)
            ++expected[RandomMWC() % 2 == 0 ? "Left" : "Right"];
        // The random count leaves its maximum out, so the same bounds 1 and 3 give only 1 or 2
        // pieces.
        const u32 n = 1 + RandomMWC() % 2;
        for (u32 i = 0; i < n; ++i)
        {
            // Both items weigh 1, so the unit draw is scaled to the sum of 2 and Left owns the
            // part up to and including 1. A raw draw of 32768 still means Left, 32769 means Right.
            const float u = static_cast<float>(RandomLCG()) / 65536.0f;
            ++expected[u * 2.0f <= 1.0f ? "Left" : "Right"];
        }
        // The next draw of each generator is kept to compare the number of draws taken, since one
        // too many or too few could still give the right counts.
        const u32 nextMWC = RandomMWC();
        const u32 nextLCG = RandomLCG();

        SeedRandomMWC(seed, seed + 11);
        SeedRandomLCG(seed * 3);
        EXPECT_EQ(Generated(definition), expected);
        EXPECT_EQ(RandomMWC(), nextMWC);
        EXPECT_EQ(RandomLCG(), nextLCG);
    }
}

// Two pieces are asked of each unknown name, yet each message is expected once: the name is looked
// up per pool entry, not per piece.
TEST_F(LootGeneration, UnknownNamesAndAMissingDefinitionGenerateNothing)
{
    Shelve("Beans", 1, {"Food", "Scavengable"});
    DravonLootGeneratorConfig definition;
    AddFixed(definition, "Phantom", {}, 2, 2);
    definition.m_minRandomItems = 2;
    definition.m_maxRandomItems = 2;
    AddRandom(definition, "Ghost", {});
    LogCapture log;
    EXPECT_EQ(Generated(definition), Counts{});
    EXPECT_EQ(log.Count("Equipment element with name: Phantom not found :<"), 1) << log.All();
    EXPECT_EQ(log.Count("Equipment element with name: Ghost not found :<"), 1) << log.All();

    DynarraySafe<DravonItemCountEntry> items;
    // A null definition is a valid argument and leaves the list as it was.
    DravonLootGenerator(nullptr, DravonLootGenerator::kAnyLootGroup).Generate(items);
    EXPECT_TRUE(items.IsEmpty());
}

TEST_F(LootGeneration, PoolsAskingForBillionsStopAtTheDrawLimit)
{
    Shelve("Beans", 1, {"Food", "Scavengable"});
    Shelve("Soup", 1, {"Food", "Scavengable"});
    DravonLootGeneratorConfig definition;
    // The quantity lies above 2147483647, the largest signed 32-bit value, so it must stay
    // unsigned on its way to the limit. Two candidates are shelved so that each piece needs a pick
    // of its own.
    AddFixed(definition, "", {"Food"}, 4000000000u, 4000000000u);
    LogCapture log;
    Counts counts = Generated(definition);
    EXPECT_EQ(counts["Beans"] + counts["Soup"], DravonLootGenerator::kMaxPiecesDrawn);
    EXPECT_EQ(log.Count("stopped after"), 1) << log.All();
}
} // namespace loottest
