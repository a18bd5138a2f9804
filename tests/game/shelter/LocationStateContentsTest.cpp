// What a new location state is filled with (loot from the real loot
// generator in the state's group, the characters drawn from the shared
// generators, what is told of them) and the pool's bookkeeping and daily
// vanishing.
#include "LocationSceneFiles.h"
#include "core/random/RandomLCG.h"
#include "core/random/RandomMWC.h"
#include "game/config/DravonLootGeneratorListConfig.h"
#include "game/entities/DravonGameEntity.h"
#include "game/items/LootShelfFixture.h"
#include "game/shelter/DravonLocationStateInfo.h"
#include "game/shelter/DravonScene.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace locationcontentstest
{
using Spawns = std::vector<std::string>;

// Fixture with a small stocked world and one state, State, placed in it. The items are shelved in
// a fixed order, and the tests use the resulting indices and values directly: Beans 0 (worth 2),
// Soup 1 (3), Rifle 2 (10) and Rags 3 (1). Reordering or repricing them changes the expected sums
// and index lists below.
class LocationContents : public LootShelf
{
protected:
    void SetUp() override
    {
        LootShelf::SetUp();
        // The running scene is global, so one left from earlier would let placed characters count
        // as present in tests that expect no scene.
        DravonScene::DestroyRunning();
        Shelve("Beans", 2, {"Food", "Scavengable"});
        Shelve("Soup", 3, {"Food", "Scavengable"});
        // The last argument puts the rifle in group B, which is group 1. A state in group 0 must
        // never draw it.
        Shelve("Rifle", 10, {"Weapon", "Scavengable"}, 1);
        Shelve("Rags", 1, {"Cloth"});
        // The generator list is a global configuration. The entry added here outlives the
        // fixture's members, which is why TearDown resets the list.
        auto& generators = GetDravonLootGeneratorListConfig().m_lootGenerators;
        DravonLootGeneratorConfig& depot = generators[generators.Grow(1, true)];
        depot.m_name.Set("DepotLoot");
        AddFixed(depot, "Beans", {}, 1, 3);
        depot.m_minRandomItems = 1;
        depot.m_maxRandomItems = 4;

        // The three slots cover the cases of a roll: Gate always spawns one of two characters,
        // Yard spawns its dog about half the time, and Roof passes its roll but has nobody to
        // spawn. Guard and Ferryman have infos, Cook and Dog have none, and only Ferryman is
        // marked as placed on the scene.
        DravonLocationCharacterSetDef guards;
        guards.m_name.Set("Guards");
        AddSlot(guards, 1.0f, "Gate", {"Guard", "Cook"});
        AddSlot(guards, 0.5f, "Yard", {"Dog"});
        AddSlot(guards, 1.0f, "Roof", {});
        AddInfo(guards, "Guard", false, false, 2);
        AddInfo(guards, "Ferryman", true, true, 0);
        // LoadedLocation builds the list of all versions, so index 0 below means "Day", which
        // names both the loot generator and the character set. The set is found by its name,
        // "Guards", and is added to the record separately because the helper takes only versions.
        State.m_config = LoadedLocation("Depot", {LocationVersion("Day", "DepotLoot", "Guards")});
        State.m_config.m_characterSets.Add(guards);
        State.m_locationVersionIndex = 0;
    }
    // Goes in the reverse order of SetUp: the scene and the generators go before the base fixture
    // takes down what they were built on.
    void TearDown() override
    {
        DravonScene::DestroyRunning();
        GetDravonLootGeneratorListConfig().Reset();
        LootShelf::TearDown();
    }

    static void AddSlot(DravonLocationCharacterSetDef& set, float probability, const char* group,
                        std::initializer_list<const char*> characters)
    {
        DravonLocationCharacterSpawnDef slot;
        slot.m_occuranceProbability = probability;
        slot.m_spawnerGroupName.Set(group);
        for (const char* character : characters)
            slot.m_characters.Add(NameString(character));
        set.m_characterSpawnList.Add(slot);
    }
    static void AddInfo(DravonLocationCharacterSetDef& set, const char* name, bool placed, bool trader, u32 threat)
    {
        DravonLocationCharacterInfoDef info;
        info.m_entityName.Set(name);
        info.m_placedOnScene = placed;
        info.m_trader = trader;
        info.m_threatLevel = threat;
        set.m_characterAdditionalInfo.Add(info);
    }
    // Sums the pool by item name, so a test sees totals whatever the order of the entries. An
    // entry with a count of 0 still creates its key, so a left-over empty entry makes a comparison
    // fail.
    static Counts PoolOf(const DravonLocationStateInfo& state)
    {
        Counts counts;
        for (const DravonSimpleItemListEntry& entry : state.m_lootItemPool)
            counts[entry.m_name.c_str()] += entry.m_count;
        return counts;
    }
    // Gives "group:character" texts in spawn order, which follows the order of the slots in the
    // set.
    static Spawns SpawnsOf(const DravonLocationStateInfo& state)
    {
        Spawns spawns;
        for (const DravonCharacterSpawnEntry& spawn : state.m_characterSpawns)
            spawns.push_back(std::string(spawn.m_spawnerGroupName.c_str()) + ":" + spawn.m_characterEntityName.c_str());
        return spawns;
    }
    // Gives "name threat", with "trader" in between for traders: "Guard 2" or "Ferryman trader 0".
    static Spawns InfosOf(const DravonLocationStateInfo& state)
    {
        Spawns infos;
        for (const DravonLocationCharacterInfo& info : state.m_characterAdditionalInfo)
            infos.push_back(std::string(info.m_name.c_str()) + (info.m_trader ? " trader " : " ") +
                            std::to_string(info.m_threatLevel));
        return infos;
    }

    DravonLocationStateInfo State;
};

// Works out the expected result by making the same draws by hand, then seeds both generators again
// and lets the state make them. An added, dropped or reordered draw in InitialiseContents moves
// the later values and shows up here.
TEST_F(LocationContents, InitialisingDrawsTheLootThenTheCharactersFromTheSharedGenerators)
{
    for (u32 seed = 1; seed <= 40; ++seed)
    {
        SCOPED_TRACE(seed);
        // What the loot generator alone gives in the state's group, then the
        // spawn draws that follow it: per slot one unit LCG draw against the
        // probability, then one MWC draw of the character when there is one.
        SeedRandomMWC(seed, seed * 13 + 1);
        SeedRandomLCG(seed * 7);
        // The loot has to be generated first because it uses the same generators. The spawn draws
        // start wherever it leaves them.
        const Counts loot = Generated(*GetDravonLootGeneratorListConfig().FindLootGenerator(NameString("DepotLoot")), 0);
        Spawns expected;
        // The slot is certain to spawn, since the quotient cannot pass 1.0 for a 16-bit draw, but
        // the LCG value is still used up. Skipping it would shift the Yard roll.
        if (static_cast<float>(RandomLCG()) / 65536.0f <= 1.0f)
            expected.push_back(RandomMWC() % 2 == 0 ? "Gate:Guard" : "Gate:Cook");
        // With one character the remainder is always 0, yet the MWC draw is made all the same and
        // moves that generator on.
        if (static_cast<float>(RandomLCG()) / 65536.0f <= 0.5f)
            expected.push_back(RandomMWC() % 1 == 0 ? "Yard:Dog" : "");
        // The Roof slot makes its probability roll but no character draw, so only the LCG
        // advances. The next MWC value is kept to show afterwards that the state stopped at the
        // same point.
        RandomLCG();
        const u32 nextMWC = RandomMWC();

        SeedRandomMWC(seed, seed * 13 + 1);
        SeedRandomLCG(seed * 7);
        DravonLocationStateInfo state(State);
        state.InitialiseContents();
        EXPECT_EQ(PoolOf(state), loot);
        EXPECT_EQ(PoolOf(state).count("Rifle"), 0u) << "group A leaves out group B's items";
        EXPECT_EQ(SpawnsOf(state), expected);
        EXPECT_EQ(RandomMWC(), nextMWC) << "a slot without characters draws no character";
        // A pool entry keeps the item's index beside its name, and the two must agree with the
        // item configuration because VanishItems and HasAnyLootItemOf are given indices.
        for (const DravonSimpleItemListEntry& entry : state.m_lootItemPool)
            EXPECT_EQ(entry.m_index, GetDravonItemConfig().FindEntryIndex(entry.m_name));
        EXPECT_FALSE(state.m_descriptionText.IsEmpty()) << "the description is built";
    }

    // In group B the rifle can come.
    bool rifle = false;
    // The rifle is only one possible result, so up to 60 seeds are tried and the loop ends at the
    // first success. The group must be set before the contents are initialised, as the loot is
    // drawn for the group the state has then.
    for (u32 seed = 1; seed <= 60 && !rifle; ++seed)
    {
        SeedRandomMWC(seed, seed * 3 + 11);
        DravonLocationStateInfo state(State);
        state.m_group = 1;
        state.InitialiseContents();
        rifle = PoolOf(state).count("Rifle") > 0;
    }
    EXPECT_TRUE(rifle);
}

TEST_F(LocationContents, SlotsSpawnByTheirProbabilityAndWithoutASetNothingIsDrawn)
{
    int dogs = 0;
    for (u32 seed = 1; seed <= 400; ++seed)
    {
        // The product wraps within 32 bits, and as the factor is odd each round gets a different
        // seed. The MWC generator is left alone because which character comes to the gate does not
        // matter here.
        SeedRandomLCG(seed * 2654435761u);
        // State is shared by all rounds, so the spawns of the round before are removed to keep
        // them out of the count.
        State.m_characterSpawns.Clear();
        State.RollCharacterSpawns();
        for (const std::string& spawn : SpawnsOf(State))
            dogs += spawn == "Yard:Dog";
        EXPECT_EQ(SpawnsOf(State).front().rfind("Gate:", 0), 0u) << "a probability of 1 always spawns";
    }
    // At a probability of 0.5, 400 independent rolls average 200 with a standard deviation of 10.
    // The limits lie six deviations away on either side, wide enough for chance but not for a
    // wrong probability.
    EXPECT_GT(dogs, 140);
    EXPECT_LT(dogs, 260);

    // A version whose set the record lacks, or no version: no draw at all.
    for (i32 index : {-1, 1})
    {
        DravonLocationStateInfo state(State);
        if (index == 1)
        {
            // Added straight to the list of all versions, "Night" lands at index 1 after "Day". It
            // names no loot generator, and its character set "Nobody" is not in the record.
            state.m_config.m_allVersions.Add(LocationVersion("Night", "", "Nobody"));
        }
        state.m_locationVersionIndex = index;
        // The copy brings along the spawns of the last roll above, which would hide whether this
        // roll added any.
        state.m_characterSpawns.Clear();
        // Looks at the first value after seeding, then seeds again. If any of the three calls
        // below drew from the LCG, the final check would see a later value.
        SeedRandomLCG(5);
        const u32 next = RandomLCG();
        SeedRandomLCG(5);
        state.RollCharacterSpawns();
        state.BuildCharacterInfo();
        state.InitialiseContents();
        EXPECT_TRUE(state.m_characterSpawns.IsEmpty());
        EXPECT_TRUE(state.m_characterAdditionalInfo.IsEmpty());
        EXPECT_TRUE(state.m_lootItemPool.IsEmpty());
        EXPECT_EQ(RandomLCG(), next);
    }
}

TEST_F(LocationContents, InfosTellOfTheSpawnsAndOfThePlacedCharactersStillAlive)
{
    auto spawn = [this](const char* name)
    {
        DravonCharacterSpawnEntry entry;
        entry.m_characterEntityName.Set(name);
        State.m_characterSpawns.Add(entry);
    };
    // Cook comes first although he has no info, so the result shows that he is passed over without
    // ending the search. The spawned characters are told of first and the placed ones after them.
    spawn("Cook");
    spawn("Guard");
    // BuildCharacterInfo lists the placed ferryman without asking for a scene, while
    // RebuildCharacterInfo below lists him only if he is found alive in the running one.
    State.BuildCharacterInfo();
    EXPECT_EQ(InfosOf(State), (Spawns{"Guard 2", "Ferryman trader 0"})) << "a character without an info is skipped";
    EXPECT_EQ(State.FindCharacterSpawn(NameString("Guard")), &State.m_characterSpawns[1]);
    EXPECT_EQ(State.FindCharacterSpawn(NameString("Dog")), nullptr);

    // Rebuilt while the scene runs: the placed ferryman only while he lives
    // there.
    State.RebuildCharacterInfo();
    EXPECT_EQ(InfosOf(State), (Spawns{"Guard 2"})) << "no scene, no placed character";
    DravonScene& scene = DravonScene::StartNew(NameString("Depot"));
    auto* ferryman = new DravonGameEntity();
    // The name is what ties the entity to its info, so it must equal the info's entity name.
    ferryman->SetName("Ferryman");
    ferryman->SetParent(Manager.GetRootEntity());
    scene.AddEntity(ferryman);
    State.RebuildCharacterInfo();
    EXPECT_EQ(InfosOf(State), (Spawns{"Guard 2", "Ferryman trader 0"}));
    // The ferryman is not taken out of the scene by the test, so being dead is enough to drop him
    // from the infos.
    ferryman->SilentDie();
    State.RebuildCharacterInfo();
    EXPECT_EQ(InfosOf(State), (Spawns{"Guard 2"}));
}

TEST_F(LocationContents, ThePoolAddsUpAndIsTakenFromTheScenesContainers)
{
    // Both additions of beans go into one entry, 2 + 3 = 5, so the pool holds two entries in the
    // order the items first came.
    State.AddLootItems(NameString("Beans"), 2);
    State.AddLootItems(NameString("Soup"), 1);
    State.AddLootItems(NameString("Beans"), 3);
    State.AddLootItems(NameString("Soup"), 0);
    State.AddLootItems(NameString("Soup"), -4);
    EXPECT_EQ(PoolOf(State), (Counts{{"Beans", 5}, {"Soup", 1}})) << "counts below 1 add nothing";
    ASSERT_EQ(State.m_lootItemPool.Size(), 2);
    EXPECT_EQ(State.m_lootItemPool[1].m_index, 1);

    DynarraySafe<NameString> food;
    food.Add(NameString("Food"));
    // Five beans at 2 and one soup at 3 give 13. Adding "Weapon" leaves nothing, since neither
    // item carries both tags, and an empty tag list rules nothing out, so the full 13 comes back.
    EXPECT_FLOAT_EQ(State.GetLootValueWithTags(food), 5 * 2.0f + 1 * 3.0f);
    food.Add(NameString("Weapon"));
    EXPECT_FLOAT_EQ(State.GetLootValueWithTags(food), 0.0f) << "every tag must be carried";
    EXPECT_FLOAT_EQ(State.GetLootValueWithTags(DynarraySafe<NameString>()), 13.0f);

    // The list holds item indices, 1 for soup and 2 for the rifle. Only soup is in the pool, so
    // removing the first element turns the answer to false.
    Dynarray<i32> soupOrRifle;
    soupOrRifle.Add(1);
    soupOrRifle.Add(2);
    EXPECT_TRUE(State.HasAnyLootItemOf(soupOrRifle));
    soupOrRifle.RemoveAt(0);
    EXPECT_FALSE(State.HasAnyLootItemOf(soupOrRifle));

    // Collected from the running scene: every item entity but the dwellers.
    DravonScene& scene = DravonScene::StartNew(NameString("Depot"));
    DravonItemEntity* crate = AddContainer("Crate", 0, {}, false);
    crate->GetInventoryContainer().AddItems(NameString("Rifle"), 2);
    crate->GetInventoryContainer().AddItems(NameString("Soup"), 1);
    DravonItemEntity* shelf = AddContainer("Shelf", 0, {}, false);
    shelf->GetInventoryContainer().AddItems(NameString("Soup"), 2);
    DravonItemEntity* dweller = AddContainer("Scavenger", 0, {}, false);
    dweller->GetInventoryContainer().AddItems(NameString("Beans"), 4);
    for (DravonItemEntity* entity : {crate, shelf, dweller})
        scene.AddItemEntity(entity);
    // The scavenger is in the scene as an item entity and as a dweller, and the second makes the
    // collection skip his beans.
    scene.AddDweller(dweller);
    State.CollectLootFromScene();
    // The new contents replace the old pool: the five beans are gone, and soup is 1 + 2 = 3 from
    // the crate and the shelf, not 4 with the one held before.
    EXPECT_EQ(PoolOf(State), (Counts{{"Rifle", 2}, {"Soup", 3}}));
}

TEST_F(LocationContents, VanishingTakesPiecesUntilTheValueIsReached)
{
    // The items are item indices, and "left" is the pool by name afterwards. In the third case
    // beans worth 2 are taken until 3 is reached: 2, then 4, so two pieces go and one stays. In
    // the fourth everything listed goes, 3 * 2 + 2 * 3 = 12, which is less than the 100 asked for.
    const struct
    {
        const char* what;
        std::vector<i32> items;
        float value;
        float removed;
        int pieces;
        Counts left;
    } cases[] = {
        {"no value: nothing taken, empty entries dropped", {0, 1}, 0.0f, 0.0f, 0,
         {{"Beans", 3}, {"Soup", 2}, {"Rifle", 1}}},
        {"the last piece may go above the value", {2}, 1.0f, 10.0f, 1, {{"Beans", 3}, {"Soup", 2}}},
        {"stops once reached", {0}, 3.0f, 4.0f, 2, {{"Beans", 1}, {"Soup", 2}, {"Rifle", 1}}},
        {"less when the candidates run out", {0, 1}, 100.0f, 12.0f, 5, {{"Rifle", 1}}},
        {"an empty entry gives nothing and never wraps", {3}, 5.0f, 0.0f, 0,
         {{"Beans", 3}, {"Soup", 2}, {"Rifle", 1}}},
        {"unlisted items stay", {7}, 5.0f, 0.0f, 0, {{"Beans", 3}, {"Soup", 2}, {"Rifle", 1}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        DravonLocationStateInfo state(State);
        state.AddLootItems(NameString("Beans"), 3);
        state.AddLootItems(NameString("Soup"), 2);
        state.AddLootItems(NameString("Rifle"), 1);
        // The empty entry is put into the pool directly because AddLootItems ignores counts below
        // 1. It must be gone after each call, even when nothing is taken.
        DravonSimpleItemListEntry rags(NameString("Rags"), 0);
        state.m_lootItemPool.Add(rags);
        Dynarray<i32> items;
        for (i32 index : c.items)
            items.Add(index);
        LogCapture log;
        EXPECT_FLOAT_EQ(state.VanishItems(items, c.value), c.removed);
        EXPECT_EQ(PoolOf(state), c.left);
        for (const DravonSimpleItemListEntry& entry : state.m_lootItemPool)
            EXPECT_GE(entry.m_count, 1u) << "entries below 1 are removed";
        // One line is logged for each piece, so the number of lines shows how many pieces went,
        // apart from their total value.
        EXPECT_EQ(log.Count("ITEM VANISHING:: Location = [Depot] Removing item = ["), c.pieces) << log.All();
    }

    // One MWC draw per piece, uniform over the candidate entries whatever
    // their counts: the first draw's remainder by two picks beans or soup.
    for (u32 seed = 1; seed <= 8; ++seed)
    {
        // With nine beans and one soup, a draw weighted by count would pick beans nearly every
        // time, while this one is even between the two entries. Any single piece already passes
        // 0.5, so exactly one is taken and its value, 2 or 3, tells which entry was drawn.
        SCOPED_TRACE(seed);
        SeedRandomMWC(seed, seed + 100);
        const bool beans = RandomMWC() % 2 == 0;
        SeedRandomMWC(seed, seed + 100);
        DravonLocationStateInfo state(State);
        state.AddLootItems(NameString("Beans"), 9);
        state.AddLootItems(NameString("Soup"), 1);
        Dynarray<i32> items;
        items.Add(0);
        items.Add(1);
        LogCapture log;
        EXPECT_FLOAT_EQ(state.VanishItems(items, 0.5f), beans ? 2.0f : 3.0f);
        EXPECT_TRUE(log.Contains(beans ? "Removing item = [Beans], value = [2.000000]"
                                       : "Removing item = [Soup], value = [3.000000]"))
            << log.All();
    }
}
} // namespace locationcontentstest
