/*
 * Covers the questions a set-up answers during a run: which locations and groups its pack holds,
 * which options are in force on a day, and what value a vanish rule stands for. The set-ups are
 * filled directly or built from names, without starting a new game. Some answers also depend on
 * global state, namely the diary, the item configuration and the campaign's location states, so
 * the tests fill those first.
 */
#include "GameSetupTestSupport.h"

namespace gamesetuptest
{
namespace
{
class GameSetupQueries : public GameSetupTest
{
protected:
    void TearDown() override
    {
        // The item list and the current day are global, so they are put back before the base
        // fixture cleans up.
        GetDravonItemConfig().Reset();
        GetDravonGlobalState().SetCurrentDay(1);
        GameSetupTest::TearDown();
    }
};

TEST_F(GameSetupQueries, LocationQueriesReadTheCopiedPack)
{
    DravonLocationPackConfig& pack = AddPack("PackNorth", 1, {"Mill", "Depot", "Chapel"});
    DravonScavengeLocationGroup& second = pack.m_groups[pack.m_groups.Grow(1, true)];
    second.m_group = 1;
    second.m_requiredUnlockedLocations = 4;
    DravonScavengeLocationGroup& again = pack.m_groups[pack.m_groups.Grow(1, true)];
    again.m_group = 1;
    DravonGameSetup setup;
    setup.GetInfo().m_locationPackName = N("PackNorth");
    // Copies the named pack into the set-up, so the pack has to be complete and the name set
    // before this call.
    setup.BuildFromNames();
    // The copy is the set-up's own.
    GetDravonScavengeLocationsConfig().m_locationPacks.Free();

    EXPECT_EQ(setup.GetLocationCount(), 3u);
    ASSERT_NE(setup.GetLocationEntry(2), nullptr);
    // Indexes start at 0, so 2 is the last of three locations; 3 and -1 lie outside and give null.
    EXPECT_EQ(setup.GetLocationEntry(2)->m_name, N("Chapel"));
    EXPECT_EQ(setup.GetLocationEntry(3), nullptr);
    EXPECT_EQ(setup.GetLocationEntry(-1), nullptr);
    EXPECT_EQ(setup.FindLocationEntry(N("Depot")), setup.GetLocationEntry(1));
    EXPECT_EQ(setup.FindLocationEntry(N("Harbour")), nullptr);
    // Counts the pack's group records with that number, here the two added above, and not its
    // locations.
    EXPECT_EQ(setup.CountGroupEntries(1), 2u);
    EXPECT_EQ(setup.CountGroupEntries(0), 0u);
    ASSERT_NE(setup.FindLocationGroup(1), nullptr);
    // Two records share group 1 and the first one is returned, recognisable by its 4 required
    // locations.
    EXPECT_EQ(setup.FindLocationGroup(1)->m_requiredUnlockedLocations, 4);
    EXPECT_EQ(setup.FindLocationGroup(7), nullptr);
}

DravonEventDef Event(const char* group, const char* id)
{
    DravonEventDef event;
    event.m_eventGroupId = N(group);
    event.m_eventId = N(id);
    return event;
}

// The first option in list order whose conditions hold is the answer. The unconditional one
// therefore stands last, where it shows only when the others do not apply.
TEST_F(GameSetupQueries, VariousOptionsInForceNeedTheirDayAndEventsAndNoDisablingOne)
{
    DravonGameSetup setup;
    DynarraySafe<DravonVariousOptionsDef>& options = setup.m_variousOptions;
    ASSERT_EQ(options.Grow(3, true), 0);
    DravonVariousOptionsDef& onDayThree = options[0];
    onDayThree.m_reqDay = 3;
    DravonVariousOptionsDef& afterRaid = options[1];
    afterRaid.m_requiredEvents.Add(Event("Raids", "First"));
    afterRaid.m_dissableByEvents.Add(Event("Raids", "Truce"));
    DravonVariousOptionsDef& always = options[2];
    always.m_disableSleepButton = true;

    // On day 3 the first and the last option both apply, and the earlier one wins. On day 2 the
    // first needs another day and the second an event not yet logged.
    EXPECT_EQ(setup.FindVariousOptions(3), &onDayThree);
    EXPECT_EQ(setup.FindVariousOptions(2), &always);
    GetDravonDiary().LogQuestEvent(N("Raids"), N("First"), true, 0);
    EXPECT_EQ(setup.FindVariousOptions(2), &afterRaid);
    GetDravonDiary().LogQuestEvent(N("Raids"), N("Truce"), true, 0);
    // The required event is still in the diary, but the disabling one outweighs it, so the search
    // goes on to the last option.
    EXPECT_EQ(setup.FindVariousOptions(2), &always);
    options.Free();
    EXPECT_EQ(setup.FindVariousOptions(2), nullptr);
}

// The food left in the locations is worth 10 * 2 + 5 * 3 = 35. The rifle does not carry the tag
// and adds nothing, and the two entries with an index outside the item list are skipped.
TEST_F(GameSetupQueries, VanishValuesShareTheMatchingItemsValueOverTheRulesDays)
{
    DynarraySafe<DravonItemElementConfig>& items = GetDravonItemConfig().m_entries;
    const char* names[] = {"Tin", "Bread", "Rifle"};
    const float values[] = {2.0f, 3.0f, 50.0f};
    for (int i = 0; i < 3; ++i)
    {
        DravonItemElementConfig& item = items[items.Grow(1, true)];
        item.m_name = N(names[i]);
        item.m_value = values[i];
        item.m_tags.Add(N(i < 2 ? "Food" : "Weapon"));
    }
    // The loot pools of the campaign's location states.
    DynarraySafe<DravonLocationStateInfo>& locations = GetDravonGlobalState().m_locationStates;
    // Adds one loot entry that refers to an item by its position in the item list: 0 is Tin, 1
    // Bread and 2 Rifle.
    auto pool = [](DravonLocationStateInfo& location, i32 index, u32 count) {
        DravonSimpleItemListEntry& entry = location.m_lootItemPool[location.m_lootItemPool.Grow(1, true)];
        entry.m_index = index;
        entry.m_count = count;
    };
    DravonLocationStateInfo& mill = locations[locations.Grow(1, true)];
    pool(mill, 0, 10); // 20 of food
    DravonLocationStateInfo& depot = locations[locations.Grow(1, true)];
    pool(depot, 1, 5);  // 15 of food
    pool(depot, 2, 1);  // a weapon
    pool(depot, -1, 9); // an item no longer defined
    pool(depot, 99, 9); // an index past the list

    DravonGameSetup setup;
    const struct
    {
        float percentage;
        i32 from;
        i32 to;
        i32 value;
        i32 expected;
    } cases[] = {
        {0.5f, 1, 8, 0, 2},   // trunc(0.5 * 35 / 7)
        {1.0f, 4, 4, 0, 35},  // one day: divided by 1, not by 0
        {1.0f, 9, 4, 0, 35},  // reversed days: by 1 as well
        {0.0f, 1, 8, 77, 77}, // no percentage: left as it is
        {-1.0f, 1, 8, 77, 77},
    };
    // The days are m_to - m_from, so 1 to 8 makes 7 and 0.5 * 35 / 7 = 2.5 is cut to 2. A
    // percentage of zero or below leaves the rule's value alone, which the starting value 77 makes
    // visible.
    for (const auto& c : cases)
    {
        DravonVanishItemRule& rule = setup.GetTimeline().m_vanishItemRules[setup.GetTimeline().m_vanishItemRules.Grow(1, true)];
        rule.m_itemTags.Add(N("Food"));
        rule.m_valuePercentage = c.percentage;
        rule.m_from = c.from;
        rule.m_to = c.to;
        rule.m_value = c.value;
    }
    // One call handles all five rules. Each is worked out from the full 35, so an earlier rule
    // takes nothing away from a later one.
    setup.ComputeVanishValues();
    for (i32 i = 0; i < 5; ++i)
    {
        EXPECT_EQ(setup.GetTimeline().m_vanishItemRules[i].m_value, cases[i].expected) << "rule " << i;
    }
}
} // namespace
} // namespace gamesetuptest
