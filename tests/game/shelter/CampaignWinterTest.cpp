// The winter switch and the locations' daily changes through the real
// campaign state, item configuration and location states: the diary's stamp
// as winter begins and the winter items as it ends, the chopping removals
// handed out over the unlocked locations, and the timeline's item vanishing.
#include "LocationSceneFiles.h"
#include "core/random/RandomMWC.h"
#include "game/config/DravonWinterConfig.h"
#include "game/entities/DravonGameEntity.h"
#include "game/flow/DravonTimeline.h"
#include "game/items/LootShelfFixture.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonLocationStateInfo.h"
#include "game/shelter/DravonScavengeLocationsConfig.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace campaignwintertest
{
NameString N(const char* text)
{
    return NameString(text);
}

// Fixture for the tests that work on the global campaign, winter configuration and diary. These
// objects outlive a test, so SetUp brings them to a known state and TearDown puts back what the
// tests change.
class CampaignWinter : public LootShelf
{
protected:
    void SetUp() override
    {
        LootShelf::SetUp();
        GetDravonDiary().Clear();
        DravonWinterConfig& winter = GetDravonWinterConfig();
        // Removals() overwrites both bounds in the shared configuration, so their first values are
        // kept here for TearDown.
        m_savedMin = winter.m_vanishChoppingMin;
        m_savedMax = winter.m_vanishChoppingMax;
        // The cases tell open locations from locked ones by UnlockLocation alone, so the switch
        // that opens all of them has to be off.
        GetDravonScavengeLocationsConfig().m_allUnlocked = false;
    }
    void TearDown() override
    {
        // The scene goes first, while the diary, the campaign and the shelf it was started with
        // are still in place. This also runs after tests that started no scene themselves.
        DravonScene::DestroyRunning();
        GetDravonWinterConfig().m_vanishChoppingMin = m_savedMin;
        GetDravonWinterConfig().m_vanishChoppingMax = m_savedMax;
        GetDravonScavengeLocationsConfig().m_allUnlocked = false;
        GetDravonDiary().Clear();
        LootShelf::TearDown();
    }

    // One row of a location pack. Because disabled defaults to false, {"Mill", true} is an open
    // location that takes part, and {"Church", true, true} is an open one that is excluded from
    // the removals.
    struct Location
    {
        const char* name;
        bool unlocked;
        bool disabled = false;
    };
    // Appends to the campaign's pack and never empties it, so a caller that wants only its own
    // locations calls campaign.Clear() first. Unlocking is a separate step by name: a locked row
    // is in the pack but not open.
    void Pack(const std::vector<Location>& locations)
    {
        DynarraySafe<DravonScavengeLocationEntry>& entries = campaign.GetGameSetup().m_locationPackConfig.m_entries;
        for (const Location& location : locations)
        {
            DravonScavengeLocationEntry& entry = entries[entries.Grow(1, true)];
            entry.m_name = N(location.name);
            entry.m_disableChoppingComponentRemoval = location.disabled;
            if (location.unlocked)
                campaign.UnlockLocation(entry.m_name);
        }
    }
    // Equal bounds make the day's count a fixed number, which lets a test state exact results. The
    // bounds are stored unchecked, so a maximum below the minimum reaches the code under test as
    // it is.
    static void Removals(u32 minimum, u32 maximum)
    {
        GetDravonWinterConfig().m_vanishChoppingMin = minimum;
        GetDravonWinterConfig().m_vanishChoppingMax = maximum;
    }
    // The winter records in list order, "name=count".
    std::string WinterRecords() const
    {
        std::string text;
        for (const DravonWinterLocationData& data : campaign.m_winterLocationsData)
        {
            // The separator is added only once there is text, so an empty list gives "" and two
            // records give "Mill=2 Depot=1". The order is part of the result, which lets the tests
            // see the sorting too.
            text += text.empty() ? "" : " ";
            text += std::string(data.m_location.c_str()) + "=" + std::to_string(data.m_removedChoppingComponents);
        }
        return text;
    }
    // Counts the diary's entries of type 37, the type the steps below expect to grow by one when
    // winter begins. The count covers the whole diary, which SetUp has emptied.
    static i32 WinterStamps()
    {
        DynarraySafe<const DravonDiaryEntry*> stamps;
        GetDravonDiary().GetEntriesOfType(stamps, 37);
        return stamps.Size();
    }

    // A reference to the one global campaign, not a copy: clearing or changing it here acts on the
    // same object that the scene and the inventory use.
    DravonGlobalState& campaign = GetDravonGlobalState();
    u32 m_savedMin = 0;
    u32 m_savedMax = 0;
};

TEST_F(CampaignWinter, WinterBeginsWithOneStampForTheFirstChildAndEndsTakingTheWinterItems)
{
    Shelve("Frost", 2, {"WinterItem"});
    Shelve("Beans", 1, {"Food"});
    DravonInventoryContainer& stock = campaign.GetGlobalInventory();
    stock.m_slotCount = 8;
    DravonScene& scene = DravonScene::StartNew();
    DravonGameEntity adult;
    DravonGameEntity kid;
    kid.AddTag(N("Kid"));
    SimpleGUID kidGUID;
    kidGUID.FromString("5A1E7C30-0000-4000-8000-00000000C41D");
    kid.SetGUID(kidGUID);
    // The adult joins before the kid, so a stamp that simply took the first dweller would not
    // carry the kid's GUID checked at the end.
    scene.AddDweller(&adult);
    scene.AddDweller(&kid);

    // The rows run in order on one campaign, each starting from the state the row before left, so
    // stamps is a running total. It rises only when winter goes from off to on, in rows two and
    // six. Frost is lost only when winter goes from on to off, in row four. The effects flag is
    // set independently: row four turns winter off with effects on.
    const struct
    {
        bool winter;
        bool effects;
        i32 stamps;
        bool frostLeft;
    } steps[] = {
        {false, false, 0, true}, // off while off: nothing taken
        {true, false, 1, true},
        {true, true, 1, true}, // on twice: one stamp
        {false, true, 1, false},
        {false, false, 1, true}, // off again: nothing more is taken
        {true, true, 2, true},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(testing::Message() << "winter " << step.winter << " effects " << step.effects);
        // The row that ends winter takes the Frost, so it is restocked here. Without a new piece
        // the next row could not show that switching off a second time takes nothing.
        if (stock.GetItemCount(N("Frost")) == 0)
            stock.AddItems(N("Frost"), 1);
        campaign.SetWinter(step.winter, step.effects);
        EXPECT_EQ(WinterStamps(), step.stamps);
        EXPECT_EQ(stock.GetItemCount(N("Frost")) > 0, step.frostLeft);
        EXPECT_EQ(campaign.IsWinterEffects(), step.effects);
        EXPECT_EQ(campaign.GetIsWinter(), step.winter);
    }
    DynarraySafe<const DravonDiaryEntry*> stamps;
    GetDravonDiary().GetEntriesOfType(stamps, 37);
    ASSERT_EQ(stamps.Size(), 2);
    EXPECT_EQ(stamps[0]->m_dwellerGuid, kid.GetGUID()) << "the first living child";
    // The dwellers are locals of this test while the scene lives until TearDown, so they must
    // leave it before they are destroyed.
    scene.RemoveDweller(&adult);
    scene.RemoveDweller(&kid);
}

TEST_F(CampaignWinter, ChoppingRemovalsGoToTheUnlockedLocationsThatLostTheFewestFirst)
{
    // In the first case 4 removals over 3 records give each one 1, and the remaining 1 goes to the
    // front of the list sorted by earlier losses: Depot 0+2, Farm 1+1, Mill 2+1. The records stay
    // in that sorted order. In the fifth case 0x80000000 is one more than the largest i32, so Mill
    // gets its record but no removals. In the last, Depot is locked and gets no record, while
    // Ruins goes from 4 to 6.
    const struct
    {
        const char* what;
        std::vector<Location> pack;
        std::vector<std::pair<const char*, u32>> before;
        u32 minimum, maximum;
        const char* after;
        i32 skipped;
    } cases[] = {
        {"sorted 0 1 2, then 2 1 1 handed out",
         {{"Mill", true}, {"Depot", true}, {"Farm", true}},
         {{"Mill", 2}, {"Depot", 0}, {"Farm", 1}},
         4, 4, "Depot=2 Farm=2 Mill=3", 0},
        {"new locations join with 0", {{"Mill", true}, {"Depot", true}}, {}, 3, 3, "Mill=2 Depot=1", 0},
        {"a disabled entry never gets a record, a locked one waits",
         {{"Mill", true}, {"Church", true, true}, {"Depot", false}}, {}, 3, 3, "Mill=3", 1},
        {"a maximum below the minimum counts as the minimum", {{"Mill", true}, {"Depot", true}}, {}, 3, 1,
         "Mill=2 Depot=1", 0},
        {"a count beyond the signed range hands out nothing", {{"Mill", true}}, {}, 0x80000000u, 0x80000000u,
         "Mill=0", 0},
        {"a record of a location no longer open still receives", {{"Depot", false}}, {{"Ruins", 4}}, 2, 2,
         "Ruins=6", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        campaign.Clear();
        Pack(c.pack);
        // Passing true creates the missing record, which is needed because the result is
        // dereferenced at once. Records are seeded in the order written, Mill before Depot, so a
        // sorted result can only come from the distribution.
        for (const auto& [name, count] : c.before)
            campaign.FindWinterLocation(N(name), true)->m_removedChoppingComponents = count;
        Removals(c.minimum, c.maximum);
        // Created inside the loop, so that skipped counts the lines of this case alone.
        LogCapture log;
        campaign.DistributeChoppingRemovals();
        EXPECT_EQ(WinterRecords(), c.after);
        EXPECT_EQ(log.Count("Skipping RemoveChoppingComponentsFromScenes for scene Church"), c.skipped);
    }
}

TEST_F(CampaignWinter, ChoppingRemovalsAreOneDrawBetweenTheBoundsAndDroppedWithoutAReceiver)
{
    // Between the bounds: one draw of the shared generator.
    u32 z = 0;
    u32 w = 0;
    ReadRandomMWCSeed(z, w);
    // Makes the draw in advance: the bounds 5 and 7 span 3 values, so a draw with remainder 2
    // gives 7.
    const u32 expected = 5 + RandomMWC() % 3;
    // Winds the generator back so that the distribution meets the same draw. Nothing between this
    // line and DistributeChoppingRemovals may use the shared generator, or the expected count no
    // longer matches.
    SeedRandomMWC(z, w);
    Pack({{"Mill", true}});
    Removals(5, 7);
    campaign.DistributeChoppingRemovals();
    EXPECT_EQ(WinterRecords(), "Mill=" + std::to_string(expected));

    // No location to receive them: the day's removals are gone, and the
    // next day's receiver gets only its own day's.
    campaign.Clear();
    // Church is open but excluded and Depot is locked, so neither can receive the first day's 3
    // removals.
    Pack({{"Church", true, true}, {"Depot", false}});
    Removals(3, 3);
    campaign.DistributeChoppingRemovals();
    EXPECT_EQ(WinterRecords(), "");
    campaign.UnlockLocation(N("Depot"));
    campaign.DistributeChoppingRemovals();
    // Had the first day's 3 been carried over, Depot would show 6.
    EXPECT_EQ(WinterRecords(), "Depot=3");

    // The day's end removes only in winter; the whole range is one draw.
    campaign.Clear();
    Pack({{"Mill", true}});
    // This range holds 2^32 values, a size that wraps to 0 in a u32 and could not serve as a
    // divisor. The count drawn can be anything, so the test ends by checking only that Mill got
    // its record.
    Removals(0, 0xFFFFFFFFu);
    campaign.ApplyDailyLocationChanges();
    EXPECT_EQ(WinterRecords(), "") << "summer";
    campaign.SetWinter(true, true);
    campaign.ApplyDailyLocationChanges();
    ASSERT_EQ(campaign.m_winterLocationsData.Size(), 1);
}

// Adds items, locations with loot and vanishing rules to the winter fixture, whose SetUp has to
// run first because Shelve needs the shelf it prepares.
class CampaignVanishing : public CampaignWinter
{
protected:
    void SetUp() override
    {
        CampaignWinter::SetUp();
        // Beans carry both tags and Soup only one, so a "Canned" rule takes Beans alone while a
        // "Food" rule takes both. An item must carry all the tags of a rule: {"Canned", "Weapon"}
        // matches none of these three.
        Shelve("Beans", 1, {"Food", "Canned"});
        Shelve("Soup", 1, {"Food"});
        Shelve("Rifle", 10, {"Weapon"});
    }
    void AddLocation(const char* scene, std::initializer_list<std::pair<const char*, i32>> loot,
                                         bool unlocked = true)
    {
        // This reference holds only until the next location is added. That is why the helper
        // returns nothing and the tests index the list themselves.
        DravonLocationStateInfo& state = campaign.m_locationStates[campaign.m_locationStates.Grow(1, true)];
        state.m_config = LoadedLocation(scene, {LocationVersion("Day")});
        // Index 0 selects the "Day" version, the only one the location is loaded with.
        state.m_locationVersionIndex = 0;
        for (const auto& [item, count] : loot)
            state.AddLootItems(N(item), count);
        if (unlocked)
            campaign.UnlockLocation(N(scene));
    }
    // Appends a rule to the campaign's own timeline. Both days are inclusive, so from 5 to 5 runs
    // on day 5 alone.
    static void AddRule(std::initializer_list<const char*> tags, i32 value, i32 from, i32 to)
    {
        auto& rules = GetDravonGlobalState().GetGameSetup().GetTimeline().m_vanishItemRules;
        DravonVanishItemRule& rule = rules[rules.Grow(1, true)];
        for (const char* tag : tags)
            rule.m_itemTags.Add(N(tag));
        rule.m_value = value;
        rule.m_from = from;
        rule.m_to = to;
    }
    // Adds up all entries of that name rather than stopping at the first, so the result holds even
    // if the pool lists an item more than once.
    static i32 Count(const DravonLocationStateInfo& state, const char* item)
    {
        i32 count = 0;
        for (const DravonSimpleItemListEntry& entry : state.m_lootItemPool)
        {
            if (entry.m_name == N(item))
                count += static_cast<i32>(entry.m_count);
        }
        return count;
    }
};

TEST_F(CampaignVanishing, ARuleSharesItsValueOverTheLocationsHoldingItsItems)
{
    campaign.SetCurrentDay(5);
    AddLocation("Depot", {{"Beans", 20}});
    AddLocation("Mill", {{"Beans", 1}, {"Soup", 4}});
    AddLocation("Farm", {{"Rifle", 5}, {"Soup", 3}});
    AddLocation("Barn", {{"Beans", 20}}, false);
    AddLocation("Yard", {{"Beans", 20}});
    // Taken once the list is whole: growing it moves the states.
    const DravonLocationStateInfo& depot = campaign.m_locationStates[0];
    const DravonLocationStateInfo& mill = campaign.m_locationStates[1];
    const DravonLocationStateInfo& farm = campaign.m_locationStates[2];
    const DravonLocationStateInfo& barn = campaign.m_locationStates[3];
    const DravonLocationStateInfo& yard = campaign.m_locationStates[4];
    AddRule({"Canned"}, 10, 5, 5);

    LogCapture log;
    campaign.ApplyItemVanishing();

    // 61 is the number of Beans handed out: 20 in Depot, 1 in Mill, 20 in Barn and 20 in Yard.
    // Farm has none and so is not one of the four sharing locations, while the locked Barn is.
    const i32 taken = 61 - Count(depot, "Beans") - Count(mill, "Beans") - Count(barn, "Beans") - Count(yard, "Beans");
    // Each draw asks a location for 10 / 4 = 2.5, which pieces of value 1
    // meet with 3, or fewer where the location runs out (and leaves).
    EXPECT_GE(taken, 10);
    // Three draws of 3 make 9, still short of 10, so a fourth follows. The sum is then 12, or 10
    // if one of the four draws was Mill's single piece.
    EXPECT_LE(taken, 12);
    const i32 draws = log.Count("ITEM VANISHING:: DAY 5");
    EXPECT_GE(draws, 4) << log.All();
    EXPECT_LE(draws, 5) << "a location that runs out leaves the draw";
    EXPECT_EQ(Count(mill, "Soup"), 4) << "only the rule's items";
    EXPECT_EQ(Count(farm, "Rifle"), 5);
    EXPECT_EQ(Count(farm, "Soup"), 3);
    // The unlocked locations tell their new contents.
    EXPECT_GE(depot.m_currentTotalValue, 0.0f);
    // Farm held nothing the rule takes, yet its total is worked out as well, because it is
    // unlocked.
    EXPECT_GE(farm.m_currentTotalValue, 0.0f);
    EXPECT_EQ(barn.m_currentTotalValue, -1.0f) << "a locked location is not described";
}

TEST_F(CampaignVanishing, ARuleRunsOnlyOnItsDaysAndEndsWhenTheItemsRunOut)
{
    // With Depot as the only holder the whole value of 2 falls on it, and Beans are worth 1 each,
    // so an active rule leaves 6 - 2 = 4. A first day of -1 read as unsigned is 4294967295, later
    // than any day used here. The last case asks for 1000 where only 8 pieces of value 1 exist, so
    // the rule has to end on empty loot.
    const struct
    {
        const char* what;
        i32 from, to;
        u32 day;
        i32 value;
        std::vector<const char*> tags;
        i32 beansLeft;
    } cases[] = {
        {"before the days", 3, 5, 2, 2, {"Canned"}, 6},
        {"on the first day", 3, 5, 3, 2, {"Canned"}, 4},
        {"on the last day", 3, 5, 5, 2, {"Canned"}, 4},
        {"after the days", 3, 5, 6, 2, {"Canned"}, 6},
        {"a negative first day lies above every day", -1, 5, 3, 2, {"Canned"}, 6},
        {"tags that match no item", 3, 5, 4, 2, {"Canned", "Weapon"}, 6},
        {"more value than there is: everything goes, then the rule stops", 1, 9, 4, 1000, {"Food"}, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        campaign.Clear();
        campaign.SetCurrentDay(static_cast<i32>(c.day));
        AddLocation("Depot", {{"Beans", 6}, {"Soup", 2}});
        const DravonLocationStateInfo& depot = campaign.m_locationStates[0];
        auto& rules = campaign.GetGameSetup().GetTimeline().m_vanishItemRules;
        rules.Clear();
        // Built by hand because AddRule takes an initializer_list, which cannot be made from the
        // case's vector of tags.
        DravonVanishItemRule& rule = rules[rules.Grow(1, true)];
        for (const char* tag : c.tags)
            rule.m_itemTags.Add(N(tag));
        rule.m_value = c.value;
        rule.m_from = c.from;
        rule.m_to = c.to;
        campaign.ApplyItemVanishing();
        EXPECT_EQ(Count(depot, "Beans"), c.beansLeft);
    }
}
} // namespace campaignwintertest
