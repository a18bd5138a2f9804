// Where generated loot goes: the containers' scores by name and tag under
// their value caps, the choice with its fill term and distortion, and the
// whole placement through real loot components, with its skips and the
// pieces no container wants.
#include "LootShelfFixture.h"
#include "game/content/DravonScenariosConfig.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace loottest
{
// Adds items that differ in which containers may want them, and Box, an entity without a loot
// component. Box serves as the non-null container of hand-made records, and in the placement tests
// as an entity that must be passed over.
class LootPlacement : public LootShelf
{
protected:
    void SetUp() override
    {
        // The base has to run first: it empties the item configuration, which would discard
        // definitions shelved earlier, and sets up the scene whose root entity AddContainer uses
        // as parent.
        LootShelf::SetUp();
        Shelve("Beans", 2, {"Food", "Scavengable"});
        Shelve("Rope", 3, {"Tool", "Scavengable"});
        Shelve("Gem", 8, {"Valuable"});
        Shelve("BrokenToy", 1, {"Toy"});
        Shelve("Dynamite", 6, {"Tool"});
        Box = AddContainer("Box", 0.0f, {}, false);
    }

    // A container record as the loot components fill it, for `Box`.
    DravonLootContainerInfo Info(float maxTotalValue, float placedValue, std::initializer_list<Liking> pool)
    {
        DravonLootContainerInfo info;
        info.Container = Box;
        info.MaxTotalValue = maxTotalValue;
        info.PlacedValue = placedValue;
        for (const Liking& liking : pool)
        {
            // Names, tag flags and weights are parallel arrays in which one index describes one
            // pool entry, so the three must grow together.
            info.ItemNames.Add(NameString(liking.name));
            info.IsTag.Add(liking.tag ? 1 : 0);
            info.Weights.Add(liking.weight);
        }
        return info;
    }
    // Keeps the order of the entries, on which the tests of what stays in the list depend.
    static DynarraySafe<DravonItemCountEntry> List(std::initializer_list<std::pair<const char*, u32>> entries)
    {
        DynarraySafe<DravonItemCountEntry> items;
        for (const auto& [name, count] : entries)
            items.Add(DravonItemCountEntry(NameString(name), count));
        return items;
    }
    static std::vector<std::string> NamesOf(const DynarraySafe<DravonItemCountEntry>& items)
    {
        std::vector<std::string> names;
        for (const DravonItemCountEntry& entry : items)
            names.emplace_back(entry.m_name.c_str());
        return names;
    }

    // Null until SetUp has run; googletest builds a new fixture for each test.
    DravonItemEntity* Box = nullptr;
};

// Beans are worth 2, so at 8 of 10 a piece just fits and at 9 it does not. Within the cap the
// first matching entry gives its weight, be it name or tag. Over the cap only tags count and the
// largest wins: of Beans 9, Food 2, Scavengable 5 and Tool 7 the name is ignored and Tool is not
// carried, which leaves 5. A score of -1 means that the container does not want the item.
TEST_F(LootPlacement, AContainerScoresByItsFirstMatchingEntryAndOverItsCapOnlyByTags)
{
    const DravonItemElementConfig& beans = Definition("Beans");
    const struct
    {
        const char* label;
        float maxTotalValue;
        float placedValue;
        std::vector<Liking> pool;
        double score;
    } cases[] = {
        {"no pool entries", 10, 0, {}, -1},
        {"the item by name", 10, 0, {{"Rope", false, 9}, {"Beans", false, 4}}, 4},
        {"a tag the item carries", 10, 0, {{"Tool", true, 9}, {"Food", true, 3}}, 3},
        {"the first match decides", 10, 0, {{"Food", true, 2}, {"Beans", false, 9}}, 2},
        {"no match", 10, 0, {{"Rope", false, 9}, {"Tool", true, 9}}, -1},
        {"a piece that just fits", 10, 8, {{"Beans", false, 4}}, 4},
        {"over the cap the name no longer counts", 10, 9, {{"Beans", false, 4}}, -1},
        {"over the cap the largest matching tag",
         10,
         9,
         {{"Beans", false, 9}, {"Food", true, 2}, {"Scavengable", true, 5}, {"Tool", true, 7}},
         5},
        {"a cap of 0 sets no cap", 0, 50, {{"Beans", false, 4}}, 4},
        {"a negative cap sets no cap", -5, 50, {{"Beans", false, 4}}, 4},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Info takes an initializer list, which cannot be made from the row's vector, so the
        // record starts with an empty pool and is filled below.
        DravonLootContainerInfo info = Info(c.maxTotalValue, c.placedValue, {});
        for (const Liking& liking : c.pool)
        {
            info.ItemNames.Add(NameString(liking.name));
            info.IsTag.Add(liking.tag ? 1 : 0);
            info.Weights.Add(liking.weight);
        }
        // The last argument is the value of one piece, here the plain value of Beans without a
        // multiplier.
        EXPECT_DOUBLE_EQ(ScoreLootContainer(info, beans, 2.0f), c.score);
    }
    // The entry would score 4 if the container were there, so the -1 comes from the null pointer
    // alone.
    DravonLootContainerInfo gone = Info(10, 0, {{"Beans", false, 4}});
    gone.Container = nullptr;
    EXPECT_DOUBLE_EQ(ScoreLootContainer(gone, beans, 2.0f), -1);
}

// The rows pin down how strong the fill term is. An empty container with a cap of 10 and a liking
// of 3 beats an uncapped one with 4, so the term adds more than 1 there. At 20 of 10 the tag still
// scores 5 but the sum is not positive, so the term must take away at least 5.
TEST_F(LootPlacement, TheChoiceAddsTheFillTermAndTheFirstOfEqualSumsWins)
{
    const DravonItemElementConfig& beans = Definition("Beans");
    const DravonLootGenerator generator; // no definition: no distortion, no multipliers
    struct Stock
    {
        float maxTotalValue;
        float placedValue;
        Liking liking;
    };
    const struct
    {
        const char* label;
        std::vector<Stock> containers;
        i32 chosen;
    } cases[] = {
        {"none", {}, -1},
        {"nobody likes it", {{10, 0, {"Rope", false, 5}}}, -1},
        {"name and tag of equal weight: the first",
         {{10, 0, {"Beans", false, 5}}, {10, 0, {"Food", true, 5}}},
         0},
        {"tag and name of equal weight: the first",
         {{10, 0, {"Food", true, 5}}, {10, 0, {"Beans", false, 5}}},
         0},
        {"a full container loses to one with room",
         {{10, 10, {"Food", true, 5}}, {10, 0, {"Food", true, 5}}},
         1},
        {"room left outweighs a larger liking", {{10, 8, {"Food", true, 5}}, {10, 0, {"Food", true, 4}}}, 1},
        {"an overfull container alone: no positive sum", {{10, 20, {"Food", true, 5}}}, -1},
        {"an uncapped container alone", {{0, 0, {"Food", true, 5}}}, 0},
        {"an uncapped container has no fill term",
         {{0, 0, {"Food", true, 4}}, {10, 0, {"Food", true, 3}}},
         1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        DynarraySafe<DravonLootContainerInfo> containers;
        for (const Stock& stock : c.containers)
            containers[containers.Grow(1, true)] =
                Info(stock.maxTotalValue, stock.placedValue, {stock.liking});
        // A later container needs a strictly larger sum to take over. The two rows of equal weight
        // swap name and tag to show that neither kind is preferred, only the earlier position.
        EXPECT_EQ(ChooseLootContainer(generator, containers, beans), c.chosen);
    }
}

// The three containers like Food with 10, 0 and 6. A liking of 0 matches the tag but takes no
// draw, so a choice moves the generator by exactly two draws.
TEST_F(LootPlacement, TheDistortionIsClampedToOneAndDrawsOncePerLikingContainer)
{
    const DravonItemElementConfig& beans = Definition("Beans");
    DynarraySafe<DravonLootContainerInfo> containers;
    for (u32 weight : {10u, 0u, 6u})
    {
        DravonLootContainerInfo& info = containers[containers.Grow(1, true)];
        info.Container = Box;
        info.ItemNames.Add(NameString("Food"));
        info.IsTag.Add(1);
        info.Weights.Add(weight);
    }
    // The choices over a run of seeds for one distortion value.
    auto choices = [&](float distortion)
    {
        // Declared before the generator, which is given its address, so that it outlives it.
        DravonLootGeneratorConfig definition;
        definition.m_maxContainerWeightDistortion = distortion;
        const DravonLootGenerator generator(&definition, DravonLootGenerator::kAnyLootGroup);
        std::vector<i32> chosen;
        for (u32 run = 1; run <= 60; ++run)
        {
            // Spread over the state: the first draw is its top half.
            const u32 seed = run * 2654435761u;
            SeedRandomLCG(seed);
            chosen.push_back(ChooseLootContainer(generator, containers, beans));
            // One unit draw for each of the two containers that like food.
            SeedRandomLCG(seed);
            RandomLCG();
            RandomLCG();
            const u32 third = RandomLCG();
            SeedRandomLCG(seed);
            // The choice is repeated from the same seed only to see where it leaves the generator:
            // the next draw has to be the third one.
            ChooseLootContainer(generator, containers, beans);
            EXPECT_EQ(RandomLCG(), third) << "distortion " << distortion;
        }
        return chosen;
    };
    const std::vector<i32> whole = choices(1.0f);
    // Values above 1 act like 1, so the same seeds must give the same 60 choices.
    EXPECT_EQ(choices(4.0f), whole);
    // Fully distorted, either liking container may win; slightly, the
    // larger liking always does (7.5 or more against 6 at most).
    EXPECT_NE(std::count(whole.begin(), whole.end(), 0), 0);
    EXPECT_NE(std::count(whole.begin(), whole.end(), 2), 0);
    // Distortion only lowers a liking. At 0.25 the 10 keeps at least 10 * 0.75 = 7.5, which the 6
    // cannot reach, while at 1 it can fall close to 0 and lose.
    const std::vector<i32> slight = choices(0.25f);
    EXPECT_EQ(std::count(slight.begin(), slight.end(), 0), 60);

    // No distortion, no draw.
    const DravonLootGenerator plain;
    // Without distortion the 10 simply beats the 6, and the generator has to stand where it stood
    // before the choice.
    SeedRandomLCG(kSeedLCG);
    const u32 first = RandomLCG();
    SeedRandomLCG(kSeedLCG);
    EXPECT_EQ(ChooseLootContainer(plain, containers, beans), 0);
    EXPECT_EQ(RandomLCG(), first);
}

// The whole list is worth 3 * 2 + 2 * 8 + 2 * 3 = 28, far below the caps of 100, so likings alone
// decide here and no value cap interferes.
TEST_F(LootPlacement, PiecesGoToTheContainersThatLikeThemAndTheRestAtRandomWithAWarning)
{
    DravonItemEntity* pantry = AddContainer("Pantry", 100, {{"Food", true, 5}});
    DravonItemEntity* shed = AddContainer("Shed", 100, {{"Rope", false, 5}});
    DynarraySafe<DravonItemCountEntry> items = List({{"Beans", 3}, {"Gem", 2}, {"Rope", 2}});
    LogCapture log;

    PlaceLoot(DravonLootGenerator(), items);

    // Entries leave the list once they are placed, including those that were placed at random.
    EXPECT_TRUE(items.IsEmpty());
    EXPECT_EQ(Held(pantry, "Beans"), 3);
    EXPECT_EQ(Held(shed, "Rope"), 2);
    // Which container gets a gem depends on the draws, so only the sum is fixed.
    EXPECT_EQ(Held(pantry, "Gem") + Held(shed, "Gem"), 2);
    EXPECT_EQ(Held(Box, "Gem"), 0) << "an item entity without a loot component is no container";
    EXPECT_EQ(log.Count("LootGenerator: Item [Beans] of quantity [3] to place"), 1) << log.All();
    EXPECT_EQ(log.Count("LootGenerator: Item [Gem] of quantity [2] has no designated container and is placed "
                        "randomly"),
              1)
        << log.All();
    // The warning comes once per entry, not once per piece, and the liked beans and ropes cause
    // none.
    EXPECT_EQ(log.Count("no designated container"), 1);
}

// The pieces of one entry are placed one at a time, and the value already placed has to be updated
// after each, or the pantry would take all four. At 4 + 2 = 6 its named liking no longer counts,
// and the cellar takes the rest despite its smaller weight.
TEST_F(LootPlacement, ANamedLikingStopsAtTheValueCapWhereATaggedOneTakesOver)
{
    // Beans are worth 2: the pantry takes two (2, 4), a third would pass 5.
    DravonItemEntity* pantry = AddContainer("Pantry", 5, {{"Beans", false, 5}});
    DravonItemEntity* cellar = AddContainer("Cellar", 100, {{"Food", true, 1}});
    DynarraySafe<DravonItemCountEntry> items = List({{"Beans", 4}});
    PlaceLoot(DravonLootGenerator(), items);
    EXPECT_TRUE(items.IsEmpty());
    EXPECT_EQ(Held(pantry, "Beans"), 2);
    EXPECT_EQ(Held(cellar, "Beans"), 2);
}

// Two kinds of entry are skipped: the broken toy in ZK_Story1 and items banned by the current
// timeline. An unknown item is not skipped: it is reported, goes the way of items without a
// designated container and leaves the list.
TEST_F(LootPlacement, SkippedEntriesStayInTheListAndUnknownItemsAreReported)
{
    // The pantry likes both Toy and Tool, so an entry that stays behind does so because of the
    // skip rules and not for want of a container.
    AddContainer("Pantry", 100, {{"Toy", true, 5}, {"Tool", true, 5}});
    DravonTimelineDef& timeline =
        GetDravonScenariosConfig().m_timelines[GetDravonScenariosConfig().m_timelines.Grow(1, true)];
    timeline.m_name.Set("LongWar");
    timeline.m_bannedItemsFromScavenge.Add(NameString("Dynamite"));
    DravonGameSetup& setup = GetDravonGlobalState().GetGameSetup();
    // The ban list is found through this name, which must match that of the timeline filled above.
    setup.SetTimelineName(NameString("LongWar"));
    const struct
    {
        const char* label;
        const char* scenario;
        std::vector<std::string> left;
    } cases[] = {
        {"the first story keeps its broken toy out", "ZK_Story1", {"Dynamite", "BrokenToy"}},
        {"another scenario places it", "ZK_Story2", {"Dynamite"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        setup.SetScenarioName(NameString(c.scenario));
        // Phantom stands at index 0 and is removed, so Dynamite moves from index 2 to 0 and the
        // first case ends with Dynamite before BrokenToy, not in the original order.
        DynarraySafe<DravonItemCountEntry> items = List({{"Phantom", 1}, {"BrokenToy", 1}, {"Dynamite", 2}});
        LogCapture log;
        PlaceLoot(DravonLootGenerator(), items);
        // The placed entry's place goes to the last one.
        EXPECT_EQ(NamesOf(items), c.left);
        EXPECT_EQ(log.Count("LootGenerator: Item [Phantom] not found!"), 1) << log.All();
        // The lookup itself logs this line, so a count of 1 also shows that the name is looked up
        // once per entry.
        EXPECT_EQ(log.Count("Equipment element with name: Phantom not found :<"), 1) << log.All();
        EXPECT_EQ(log.Count("Item [Phantom] of quantity [1] has no designated container"), 1) << log.All();
        // Skipped entries are passed over without a warning, as they never reach the search for a
        // container.
        EXPECT_EQ(log.Count("Item [Dynamite] of quantity [2] has no designated"), 0);
        EXPECT_EQ(log.Count("Item [BrokenToy] of quantity [1] has no designated"), 0);
    }
}

// Box is in the scene but has no loot component, so there is no container to choose from. The list
// keeps its order and counts, and nothing is reported as placed at random.
TEST_F(LootPlacement, WithoutContainersTheWholeListStays)
{
    DynarraySafe<DravonItemCountEntry> items = List({{"Beans", 3}, {"Gem", 1}});
    LogCapture log;
    PlaceLoot(DravonLootGenerator(), items);
    EXPECT_EQ(NamesOf(items), (std::vector<std::string>{"Beans", "Gem"}));
    EXPECT_EQ(items[0].m_count, 3u);
    EXPECT_EQ(log.Count("no designated container"), 0);
}

TEST_F(LootPlacement, AnEntryOfBillionsPlacesOnlyTheDrawLimit)
{
    // A cap of 0 sets no cap, so the pantry goes on liking beans and only the draw limit can end
    // the placement.
    DravonItemEntity* pantry = AddContainer("Pantry", 0, {{"Food", true, 5}});
    DynarraySafe<DravonItemCountEntry> items = List({{"Beans", 3000000000u}});
    LogCapture log;
    PlaceLoot(DravonLootGenerator(), items);
    // The entry is removed although only part of it was placed; the pieces beyond the limit are
    // dropped and do not stay for a later call.
    EXPECT_TRUE(items.IsEmpty());
    EXPECT_EQ(Held(pantry, "Beans"), static_cast<i32>(DravonLootGenerator::kMaxPiecesDrawn));
    EXPECT_EQ(log.Count("places only"), 1) << log.All();
}
} // namespace loottest
