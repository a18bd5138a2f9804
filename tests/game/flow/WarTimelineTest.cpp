// The war timeline of a run: filled from a timeline definition and the
// winter configuration, its major events sorted latest first, the rules in
// force by day, the temperature of each day, and a named temperature set
// spliced into the curve with the curve logged before and after.
#include "core/log/GameConsole.h"
#include "game/config/DravonWinterConfig.h"
#include "game/content/DravonTimelineDef.h"
#include "game/flow/DravonSimpleItemListEntry.h"
#include "game/flow/DravonTimeline.h"
#include "game/items/DravonItemConfig.h"
#include "game/shelter/DravonGlobalState.h"
#include "reflection/RTTIProperty.h"
#include "reflection/SerializationMode.h"
#include "reflection/SolidStream.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace wartimelinetest
{
// One point of a temperature curve, short enough to write whole curves as literals in the case
// tables.
struct Point
{
    u32 day;
    float temperature;
};

// Keeps the order in which the class lists its properties, so a comparison with the result checks
// the order as well as the names.
std::vector<std::string> KeysOf(const RTTIClass& record)
{
    std::vector<std::string> keys;
    for (const RTTIProperty* property : record.GetProperties())
        keys.push_back(property->GetName());
    return keys;
}

// Replaces the whole set and keeps the points in the order given. It does not sort them, which
// lets the tests build curves whose days are out of order or repeated.
void Fill(DynarraySafe<DravonTemperatureSettings>& set, const std::vector<Point>& points)
{
    set.Clear();
    for (const Point& point : points)
    {
        DravonTemperatureSettings settings;
        settings.m_day = point.day;
        settings.m_temperature = point.temperature;
        set.Add(settings);
    }
}

// Reads the days in list order, so that one comparison covers the size, the order and the content
// of a curve.
std::vector<u32> DaysOf(const DynarraySafe<DravonTemperatureSettings>& set)
{
    std::vector<u32> days;
    for (const DravonTemperatureSettings& point : set)
        days.push_back(point.m_day);
    return days;
}

std::vector<u32> DaysOf(const DynarraySafe<DravonMajorEvent>& events)
{
    std::vector<u32> days;
    for (const DravonMajorEvent& event : events)
        days.push_back(event.m_day);
    return days;
}

// The winter configuration holds the test's own temperature sets and the
// campaign its own day while a test runs.
class WarTimeline : public ::testing::Test
{
protected:
    // The winter configuration and the campaign day are shared by the whole process, so both are
    // put aside here and given back in TearDown. Tests that inject a set or fill from a definition
    // with a winter set should use this fixture.
    void SetUp() override
    {
        m_savedEntries = std::move(GetDravonWinterConfig().m_entries);
        m_savedDay = GetDravonGlobalState().GetCurrentDay();
    }
    void TearDown() override
    {
        // Overwrites the sets the test has added, so they do not reach the next test.
        GetDravonWinterConfig().m_entries = std::move(m_savedEntries);
        GetDravonGlobalState().SetCurrentDay(m_savedDay);
    }
    static void AddWinterSet(const char* name, const std::vector<Point>& points)
    {
        DynarraySafe<DravonWinterConfigEntry>& entries = GetDravonWinterConfig().m_entries;
        // Grow returns the index of the entry it adds, so the entry is filled in place.
        DravonWinterConfigEntry& entry = entries[entries.Grow(1, true)];
        entry.m_name = NameString(name);
        Fill(entry.m_temperatureSet, points);
    }

    DynarraySafe<DravonWinterConfigEntry> m_savedEntries;
    u32 m_savedDay = 1;
};

TEST(WarTimelineRecords, HoldTheirKeysInFileOrder)
{
    // Each row pairs a record class with its keys. The timeline's records and their counterparts
    // in the definition are listed separately, because each has its own class even where the keys
    // agree, as with "Day" and "MajorEventID".
    const struct
    {
        const char* name;
        const RTTIClass* record;
        std::vector<std::string> keys;
    } cases[] = {
        {"Timeline",
         DravonTimeline::GetStaticRTTIClass(),
         {"WarDurationInDays", "MajorEvents", "VanishItemRules", "ItemPriceChangeRules",
          "BlockingLocationsRules", "TemperatureSet"}},
        {"MajorEvent", DravonMajorEvent::GetStaticRTTIClass(), {"Day", "MajorEventID"}},
        {"VanishItemRule", DravonVanishItemRule::GetStaticRTTIClass(), {"ItemTags", "Value", "From", "To"}},
        {"PriceRule",
         DravonItemPriceChangeRule::GetStaticRTTIClass(),
         {"ItemNames", "PriceMult", "From", "To"}},
        {"BlockingRule", DravonBlockingLocationsRule::GetStaticRTTIClass(), {"From", "To"}},
        {"ItemListEntry", DravonSimpleItemListEntry::GetStaticRTTIClass(), {"Name", "Index", "Count"}},
        {"MajorEventConfig", DravonMajorEventConfig::GetStaticRTTIClass(), {"Day", "MajorEventID"}},
        {"VanishItemDefinition",
         DravonVanishItemDefinition::GetStaticRTTIClass(),
         {"ItemTags", "Value", "From", "To"}},
        {"BlockingLocations", DravonBlockingLocations::GetStaticRTTIClass(), {"From", "To"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KeysOf(*c.record), c.keys);
    }
    EXPECT_EQ(DravonTimelineDef::GetStaticRTTIClass()->GetVersion(), 4u);
    // A fresh timeline and a fresh definition agree on a length of 25 days before anything is read
    // or filled.
    EXPECT_EQ(DravonTimeline().m_warDurationInDays, 25u);
    EXPECT_EQ(DravonTimelineDef().m_warDurationInDays, 25u);
    const RTTIProperty* temperatureSet = DravonTimeline::GetStaticRTTIClass()->FindProperty("TemperatureSet");
    // Stops before the flags are read through a null pointer.
    ASSERT_NE(temperatureSet, nullptr);
    EXPECT_EQ(temperatureSet->GetFlags(), 0x500000u);
}

TEST(WarTimelineRecords, MajorEventsAreStoredByTheNamesOfTheirValues)
{
    // The position of a name is its numeric value: "Winter Start" is 0 and "Winter of the century"
    // is 5. Reordering the names would change what a stored number means.
    const char* const names[] = {"Winter Start",       "Winter End", "Bandits Attack Start",
                                 "Bandits Attack End", "Summer",     "Winter of the century"};
    for (u32 value = 0; value < 6; ++value)
    {
        SCOPED_TRACE(names[value]);
        DravonMajorEvent event;
        const RTTIClass& record = *DravonMajorEvent::GetStaticRTTIClass();
        ASSERT_TRUE(record.SetPropertyFromString(RTTIObjectAddress(&event), "MajorEventID", names[value]));
        EXPECT_EQ(event.m_majorEventId, value);
        // Reads the name back from the number, so the conversion is checked in both directions.
        EXPECT_STREQ(record.GetPropertyValueAsString(RTTIObjectAddress(&event), "MajorEventID"),
                     names[value]);

        // The definition's record must map the names to the same numbers, because a fill carries
        // the id from this record over to the timeline's.
        DravonMajorEventConfig config;
        const RTTIClass& configRecord = *DravonMajorEventConfig::GetStaticRTTIClass();
        ASSERT_TRUE(
            configRecord.SetPropertyFromString(RTTIObjectAddress(&config), "MajorEventID", names[value]));
        EXPECT_EQ(config.m_majorEventId, value);
    }
}

TEST(WarTimelineRecords, ARunsTimelineIsSavedAndRestoredWhole)
{
    DravonTimeline written;
    // Differs from the default of 25, so a length lost on the way would show up in the comparison.
    written.m_warDurationInDays = 31;
    written.m_majorEvents.Add(DravonMajorEvent());
    written.m_majorEvents[0].m_day = 9;
    written.m_majorEvents[0].m_majorEventId = kMajorEventSummer;
    DravonItemPriceChangeRule& price =
        written.m_itemPriceChangeRules[written.m_itemPriceChangeRules.Grow(1, true)];
    price.m_itemNames.Add(NameString("Salt"));
    price.m_priceMult = 2.5f;
    // A negative first day checks that the sign survives the round trip.
    price.m_from = -2;
    price.m_to = 7;
    Fill(written.m_temperatureSet, {{1, 3.5f}, {6, -8.25f}});

    const RTTIClass& record = *DravonTimeline::GetStaticRTTIClass();
    // The buffer is given exactly the measured size. If measuring and writing disagreed by leaving
    // too little room, the overflow check below would catch it.
    const u32 size = record.MeasureSolidProperties(RTTIObjectAddress(&written), 0);
    std::vector<u8> bytes(size);
    SolidWriter writer(bytes.data(), size, 0);
    record.SolidSerializeProperties(writer, RTTIObjectAddress(&written));
    ASSERT_FALSE(writer.HasOverflowed());
    DravonTimeline read;
    SolidReader reader(bytes.data(), size, 0);
    ASSERT_TRUE(record.SolidDeserializeProperties(reader, RTTIObjectAddress(&read)));
    // Compares the two records property by property. The checks after it look at single values
    // directly, so they do not depend on this comparison being right.
    EXPECT_TRUE(record.PropertiesEqual(RTTIObjectAddress(&written), RTTIObjectAddress(&read)));
    EXPECT_EQ(read.m_itemPriceChangeRules[0].m_from, -2);
    EXPECT_EQ(DaysOf(read.m_temperatureSet), (std::vector<u32>{1, 6}));
}

TEST(WarTimelineRules, HoldFromTheirFirstToTheirLastDayComparedAsSignedNumbers)
{
    // Both ends belong to the range: 3..5 holds on days 3 and 5 but not on 2 or 6. A range whose
    // end lies before its start, such as 5..3, never holds. As signed numbers, 0xFFFFFFFF is -1
    // and falls inside -10..10, while 0x80000000 is the lowest value there is and lies below 0.
    const struct
    {
        i32 from;
        i32 to;
        u32 day;
        bool inForce;
    } cases[] = {
        {3, 5, 2, false},
        {3, 5, 3, true},
        {3, 5, 5, true},
        {3, 5, 6, false},
        {5, 3, 4, false},
        {-4, 0, 0, true},
        {-4, 0, 1, false},
        {4, 4, 4, true},
        // A day beyond the signed range reads as negative.
        {-10, 10, 0xFFFFFFFFu, true},
        {0, 0x7FFFFFFF, 0x80000000u, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.from) + ".." + std::to_string(c.to) + " on " + std::to_string(c.day));
        // The three kinds of rule get the same range and must give the same answer, so a change to
        // the day test of one has to be made in the others too.
        DravonVanishItemRule vanish;
        vanish.m_from = c.from;
        vanish.m_to = c.to;
        DravonItemPriceChangeRule price;
        price.m_from = c.from;
        price.m_to = c.to;
        DravonBlockingLocationsRule blocking;
        blocking.m_from = c.from;
        blocking.m_to = c.to;
        EXPECT_EQ(vanish.IsInForceOn(c.day), c.inForce);
        EXPECT_EQ(price.IsInForceOn(c.day), c.inForce);
        EXPECT_EQ(blocking.IsInForceOn(c.day), c.inForce);
    }
}

TEST_F(WarTimeline, IsFilledFromADefinitionWithItsEventsLatestFirstAndTheWinterSetItNames)
{
    // Stands before the set that is wanted, so a lookup that simply took the first entry would
    // fail the curve check below.
    AddWinterSet("Other", {{1, 9.0f}, {2, 8.0f}});
    AddWinterSet("Bleak", {{1, 4.0f}, {10, -6.0f}, {20, -12.0f}});
    DravonTimelineDef definition;
    definition.m_warDurationInDays = 40;
    definition.m_winterConfigEntryName = NameString("Bleak");
    // The days are given as 10, 3, 25, neither ascending nor descending, so the order expected
    // after the fill can come from nothing but sorting.
    for (const auto& [day, id] :
         {std::pair{10u, kMajorEventWinterStart}, std::pair{3u, kMajorEventBanditsAttackStart},
          std::pair{25u, kMajorEventWinterEnd}})
    {
        DravonMajorEventConfig event;
        event.m_day = day;
        event.m_majorEventId = id;
        definition.m_majorEventConfig.Add(event);
    }
    DravonItemPriceDefinition& price = definition.m_itemPriceDefs[definition.m_itemPriceDefs.Grow(1, true)];
    price.m_itemNames.Add(NameString("Coal"));
    price.m_itemNames.Add(NameString("Wood"));
    price.m_priceMult = 1.75f;
    price.m_from = 4;
    price.m_to = 9;
    DravonVanishItemDefinition& vanish = definition.m_vanishItems[definition.m_vanishItems.Grow(1, true)];
    vanish.m_itemTags.Add(NameString("Fuel"));
    vanish.m_value = 120;
    vanish.m_from = 12;
    vanish.m_to = 30;
    DravonBlockingLocations blocked;
    blocked.m_from = -1;
    blocked.m_to = 6;
    definition.m_blockedLocations.Add(blocked);

    DravonTimeline timeline;
    // Whatever an earlier fill left goes.
    timeline.m_majorEvents.Add(DravonMajorEvent());
    // A leftover rule that survived the fill would make the list two long where one is expected.
    timeline.m_blockingLocationsRules.Add(DravonBlockingLocationsRule());
    timeline.InitFromDefinition(&definition);

    EXPECT_EQ(timeline.m_warDurationInDays, 40u);
    EXPECT_EQ(DaysOf(timeline.m_majorEvents), (std::vector<u32>{25, 10, 3}));
    // The ids are checked beside the days, since a sort that moved the days alone would pass the
    // check above.
    EXPECT_EQ(timeline.m_majorEvents[0].m_majorEventId, kMajorEventWinterEnd);
    EXPECT_EQ(timeline.m_majorEvents[1].m_majorEventId, kMajorEventWinterStart);
    EXPECT_EQ(timeline.m_majorEvents[2].m_majorEventId, kMajorEventBanditsAttackStart);
    // The latest event begun by day 12, as the HUD finds it.
    const DravonMajorEvent* latest = nullptr;
    // With the latest event first, the first one that is not after day 12 is the answer: 25 is
    // passed over and 10 ends the search. In an unsorted list the break could stop at an earlier
    // event.
    for (const DravonMajorEvent& event : timeline.m_majorEvents)
    {
        if (event.m_day <= 12)
        {
            latest = &event;
            break;
        }
    }
    ASSERT_NE(latest, nullptr);
    EXPECT_EQ(latest->m_day, 10u);

    // Checked before element 0 is taken, so a missing rule ends the test instead of reading past
    // the list.
    ASSERT_EQ(timeline.m_itemPriceChangeRules.Size(), 1);
    const DravonItemPriceChangeRule& priceRule = timeline.m_itemPriceChangeRules[0];
    EXPECT_EQ(priceRule.m_itemNames.Size(), 2);
    EXPECT_TRUE(priceRule.ListsItem(NameString("Wood")));
    EXPECT_FALSE(priceRule.ListsItem(NameString("Salt")));
    EXPECT_FLOAT_EQ(priceRule.m_priceMult, 1.75f);
    EXPECT_EQ(priceRule.m_from, 4);
    EXPECT_EQ(priceRule.m_to, 9);
    ASSERT_EQ(timeline.m_vanishItemRules.Size(), 1);
    EXPECT_STREQ(timeline.m_vanishItemRules[0].m_itemTags[0].c_str(), "Fuel");
    EXPECT_EQ(timeline.m_vanishItemRules[0].m_value, 120);
    EXPECT_EQ(timeline.m_vanishItemRules[0].m_from, 12);
    EXPECT_EQ(timeline.m_vanishItemRules[0].m_to, 30);
    ASSERT_EQ(timeline.m_blockingLocationsRules.Size(), 1);
    EXPECT_EQ(timeline.m_blockingLocationsRules[0].m_from, -1);
    EXPECT_EQ(timeline.m_blockingLocationsRules[0].m_to, 6);
    EXPECT_EQ(DaysOf(timeline.m_temperatureSet), (std::vector<u32>{1, 10, 20}));
    // Day 15 lies halfway between -6 on day 10 and -12 on day 20, which gives -9.
    EXPECT_FLOAT_EQ(timeline.GetTemperatureForDay(15), -9.0f);

    // A second fill keeps the filled curve and replaces the rest.
    definition.m_winterConfigEntryName = NameString("Other");
    // Removes the event of day 10, the first one added, which leaves 3 and 25 for the second fill.
    definition.m_majorEventConfig.RemoveAt(0);
    timeline.InitFromDefinition(&definition);
    EXPECT_EQ(DaysOf(timeline.m_majorEvents), (std::vector<u32>{25, 3}));
    // Still one rule: the fill clears the list before adding, or the second run would have made it
    // two.
    EXPECT_EQ(timeline.m_itemPriceChangeRules.Size(), 1);
    // The set "Other" has days 1 and 2, so the old days show that a curve with points in it is not
    // replaced, even when the definition names another set.
    EXPECT_EQ(DaysOf(timeline.m_temperatureSet), (std::vector<u32>{1, 10, 20})) << "a filled set is kept";
}

TEST_F(WarTimeline, WithoutADefinitionOrItsWinterSetTheListsStayEmpty)
{
    AddWinterSet("Bleak", {{1, 4.0f}, {10, -6.0f}});
    DravonTimeline timeline;
    timeline.m_warDurationInDays = 12;
    timeline.m_majorEvents.Add(DravonMajorEvent());
    timeline.m_vanishItemRules.Grow(1, true);
    timeline.m_itemPriceChangeRules.Grow(1, true);
    timeline.m_blockingLocationsRules.Add(DravonBlockingLocationsRule());
    Fill(timeline.m_temperatureSet, {{1, 2.0f}, {2, 3.0f}});
    // Without a definition the four lists are still cleared, while the length and the curve keep
    // the values set above.
    timeline.InitFromDefinition(nullptr);
    EXPECT_TRUE(timeline.m_majorEvents.IsEmpty());
    EXPECT_TRUE(timeline.m_vanishItemRules.IsEmpty());
    EXPECT_TRUE(timeline.m_itemPriceChangeRules.IsEmpty());
    EXPECT_TRUE(timeline.m_blockingLocationsRules.IsEmpty());
    EXPECT_EQ(timeline.m_warDurationInDays, 12u) << "no definition, no length";
    EXPECT_EQ(timeline.m_temperatureSet.Size(), 2);

    // An unknown winter entry leaves an empty curve empty: 17 every day.
    DravonTimelineDef definition;
    definition.m_winterConfigEntryName = NameString("NoSuchWinter");
    DravonMajorEventConfig event;
    event.m_day = 7;
    definition.m_majorEventConfig.Add(event);
    DravonTimeline fresh;
    fresh.InitFromDefinition(&definition);
    EXPECT_EQ(DaysOf(fresh.m_majorEvents), (std::vector<u32>{7}));
    EXPECT_TRUE(fresh.m_temperatureSet.IsEmpty());
    // Covers day 0 and a day far out, as an empty curve has no range of its own and 17 is the
    // answer for each of these days.
    for (u32 day : {0u, 1u, 10u, 100u})
        EXPECT_FLOAT_EQ(fresh.GetTemperatureForDay(day), 17.0f) << day;
}

TEST_F(WarTimeline, ADefinitionReadFromItsSourceFillsTheTimelineAndDatesItsDays)
{
    AddWinterSet("Bleak", {{1, 4.0f}, {10, -6.0f}});
    TiXmlDocument document;
    // The text gives the major events by name and in ascending order, so reading has to turn the
    // names into ids and the fill has to reverse the order.
    document.Parse(R"(<DravonTimelineDef><Properties ClassName="DravonTimelineDef">
        <Prop Name="WarDurationInDays" Value="33" />
        <Prop Name="Name" Value="ModWar" />
        <Prop Name="WinterConfigEntryName" Value="Bleak" />
        <Prop Name="MajorEventConfig">
            <Entry><Properties ClassName="DravonMajorEventConfig">
                <Prop Name="Day" Value="14" /><Prop Name="MajorEventID" Value="Winter of the century" />
            </Properties></Entry>
            <Entry><Properties ClassName="DravonMajorEventConfig">
                <Prop Name="Day" Value="20" /><Prop Name="MajorEventID" Value="Bandits Attack End" />
            </Properties></Entry>
        </Prop>
        <Prop Name="BlockedLocations">
            <Entry><Properties ClassName="DravonBlockingLocations">
                <Prop Name="From" Value="-3" /><Prop Name="To" Value="2" />
            </Properties></Entry>
        </Prop>
        <Prop Name="Date of day 0"><Properties ClassName="DravonDate">
            <Prop Name="Year" Value="1995" /><Prop Name="Month" Value="13" /><Prop Name="Day" Value="30" />
        </Properties></Prop>
    </Properties></DravonTimelineDef>)");
    // A text that failed to parse may have no root, and the root is dereferenced just below.
    ASSERT_NE(document.RootElement(), nullptr);
    DravonTimelineDef definition;
    DravonTimelineDef::GetStaticRTTIClass()->XMLDeserializeProperties(RTTIObjectAddress(&definition),
                                                                      *document.RootElement(), 0);
    DravonTimeline timeline;
    timeline.InitFromDefinition(&definition);
    EXPECT_EQ(timeline.m_warDurationInDays, 33u);
    // The source lists 14 before 20, and the fill puts the later one first.
    EXPECT_EQ(DaysOf(timeline.m_majorEvents), (std::vector<u32>{20, 14}));
    EXPECT_EQ(timeline.m_majorEvents[0].m_majorEventId, kMajorEventBanditsAttackEnd);
    EXPECT_EQ(timeline.m_majorEvents[1].m_majorEventId, kMajorEventWinterOfTheCentury);
    ASSERT_EQ(timeline.m_blockingLocationsRules.Size(), 1);
    // The range read is -3..2, so the negative start covers day 0, and day 3 is the first day
    // outside it.
    EXPECT_TRUE(timeline.m_blockingLocationsRules[0].IsInForceOn(0));
    EXPECT_FALSE(timeline.m_blockingLocationsRules[0].IsInForceOn(3));
    EXPECT_EQ(DaysOf(timeline.m_temperatureSet), (std::vector<u32>{1, 10}));

    // The mod's thirteenth month is January of the next year.
    DravonDate dayNine = definition.m_dateOfDayZero;
    dayNine.Add(9, 0, 0);
    EXPECT_EQ(dayNine, DravonDate(8, 2, 1996));
    EXPECT_STREQ(dayNine.GetMonthName(), "February");
}

TEST(WarTimelineEvents, SortLatestFirstOverTheRangeGivenAndLeaveTheRestAlone)
{
    // Both bounds are indices and both are included: sorting 1..3 of {1, 2, 3, 4, 5} turns 2, 3, 4
    // into 4, 3, 2 and leaves the ends alone. An empty list gets the last index -1, which is what
    // Size() - 1 yields. Bounds of -5 and 40 on three events act as 0 and 2, and a first index
    // after the last changes nothing.
    const struct
    {
        std::vector<u32> days;
        i32 first;
        i32 last;
        std::vector<u32> sorted;
    } cases[] = {
        {{10, 3, 25}, 0, 2, {25, 10, 3}},
        {{1, 2, 3, 4, 5, 6, 7}, 0, 6, {7, 6, 5, 4, 3, 2, 1}},
        {{7, 6, 5, 4, 3, 2, 1}, 0, 6, {7, 6, 5, 4, 3, 2, 1}},
        {{4, 9, 4, 1, 9, 0, 4, 12}, 0, 7, {12, 9, 9, 4, 4, 4, 1, 0}},
        {{5, 5, 5, 5}, 0, 3, {5, 5, 5, 5}},
        {{1, 2, 3, 4, 5}, 1, 3, {1, 4, 3, 2, 5}},
        {{8}, 0, 0, {8}},
        {{}, 0, -1, {}},
        // Indices outside the list are brought into it.
        {{2, 9, 4}, -5, 40, {9, 4, 2}},
        {{2, 9, 4}, 2, 1, {2, 9, 4}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.days) + " over " + std::to_string(c.first) + ".." +
                     std::to_string(c.last));
        DravonTimeline timeline;
        for (u32 day : c.days)
        {
            DravonMajorEvent event;
            event.m_day = day;
            timeline.m_majorEvents.Add(event);
        }
        timeline.SortMajorEvents(c.first, c.last);
        EXPECT_EQ(DaysOf(timeline.m_majorEvents), c.sorted);
    }

    // Events keep their ids through the swaps.
    DravonTimeline timeline;
    // Many equal days in a long list: every third event is on day 50 and the others on day 7,
    // which gives 1000 and 2000 events. The id follows from the day, so an event whose parts were
    // separated can be recognised after the sort.
    for (u32 i = 0; i < 3000; ++i)
    {
        DravonMajorEvent event;
        event.m_day = i % 3 == 0 ? 50 : 7;
        event.m_majorEventId = i % 3 == 0 ? kMajorEventSummer : kMajorEventWinterEnd;
        timeline.m_majorEvents.Add(event);
    }
    timeline.SortMajorEvents(0, timeline.m_majorEvents.Size() - 1);
    const std::vector<u32> days = DaysOf(timeline.m_majorEvents);
    // Walking backwards the days must not fall, which means that from the front they never rise.
    // Equal neighbours are allowed.
    EXPECT_TRUE(std::is_sorted(days.rbegin(), days.rend()));
    for (const DravonMajorEvent& event : timeline.m_majorEvents)
        ASSERT_EQ(event.m_majorEventId, event.m_day == 50 ? kMajorEventSummer : kMajorEventWinterEnd);
}

TEST(WarTimelineTemperature, FollowsTheCurveInsideAndItsLatestPointOutside)
{
    // Inside the curve the value is interpolated and keeps its fraction: on day 2 between 5 on day
    // 0 and -5 on day 10 it is 5 - 10 * 2 / 10 = 3. Outside it, and on the last point's own day,
    // the latest point's value is cut toward zero, so -3.7 becomes -3. Days before the first point
    // also take the latest point.
    const struct
    {
        const char* what;
        std::vector<Point> curve;
        u32 day;
        float temperature;
    } cases[] = {
        {"no points", {}, 5, 17.0f},
        {"one point", {{3, -20.0f}}, 3, 17.0f},
        {"one point, later", {{3, -20.0f}}, 90, 17.0f},
        {"on the first point", {{0, 5.0f}, {10, -5.0f}}, 0, 5.0f},
        {"between two points", {{0, 5.0f}, {10, -5.0f}}, 5, 0.0f},
        {"a fifth of the way", {{0, 5.0f}, {10, -5.0f}}, 2, 3.0f},
        {"on the last point", {{0, 5.0f}, {10, -5.0f}}, 10, -5.0f},
        {"after the last point", {{0, 5.0f}, {10, -5.0f}}, 40, -5.0f},
        {"after a last point of a fraction, cut toward zero", {{0, 5.0f}, {10, -7.6f}}, 11, -7.0f},
        {"a warm fraction, cut toward zero", {{0, 5.0f}, {10, 7.6f}}, 11, 7.0f},
        {"before the first point: the latest point", {{4, 2.0f}, {8, 6.0f}, {12, -3.5f}}, 1, -3.0f},
        {"several points", {{1, 4.0f}, {5, 0.0f}, {9, -8.0f}}, 7, -4.0f},
        {"the first point never counts outside", {{30, -9.0f}, {20, 3.0f}}, 40, 3.0f},
        {"the greatest day, not the last point", {{1, 0.0f}, {9, -4.0f}, {5, -2.0f}}, 12, -4.0f},
        {"the earliest of one day", {{1, 0.0f}, {9, -4.0f}, {9, -6.0f}}, 12, -4.0f},
        {"a point of day 0 never counts", {{5, 1.0f}, {0, -11.0f}}, 9, 17.0f},
        {"a mild start cooling below zero, halfway", {{0, 10.0f}, {4, -3.7f}}, 2, 3.15f},
        {"a mild start cooling below zero, on its last day", {{0, 10.0f}, {4, -3.7f}}, 4, -3.0f},
        {"a mild start cooling below zero, later", {{0, 10.0f}, {4, -3.7f}}, 30, -3.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new timeline for each case, so no curve carries over.
        DravonTimeline timeline;
        // The order of the points matters outside the curve. In {30, 20} the first point is left
        // out, so day 20 supplies the value. In {5, 0} that leaves only day 0, which does not
        // count, and the result is 17 as for an empty curve.
        std::vector<Point> curve = c.curve;
        Fill(timeline.m_temperatureSet, curve);
        EXPECT_FLOAT_EQ(timeline.GetTemperatureForDay(c.day), c.temperature);
    }
}

TEST_F(WarTimeline, AnInjectedSetReplacesThePointsItCoversFromTheCurrentDayOn)
{
    // The days of a set are relative, with day 1 meaning today. Injected on day 8, the points 1, 3
    // and 5 land on 8, 10 and 12.
    AddWinterSet("Cold snap", {{1, -10.0f}, {3, -14.0f}, {5, -11.0f}});
    // The stretch cleared of old points runs from today to today plus the set's last day, one day
    // past the last spliced point. Injected on day 1, the set ends on day 5, yet the old point on
    // day 6 goes as well and the one on day 7 stays. Points before today are kept in each case.
    const struct
    {
        const char* what;
        std::vector<Point> curve;
        u32 today;
        std::vector<u32> days;
    } cases[] = {
        {"points after the set stay", {{4, 1.0f}, {9, 2.0f}, {12, 3.0f}, {20, 4.0f}}, 8, {4, 8, 10, 12, 20}},
        {"no point from today on: appended", {{1, 5.0f}, {4, 1.0f}}, 8, {1, 4, 8, 10, 12}},
        {"an empty curve", {}, 2, {2, 4, 6}},
        {"a point on today is covered", {{1, 5.0f}, {8, 0.0f}, {30, 1.0f}}, 8, {1, 8, 10, 12, 30}},
        {"a point on the last covered day goes", {{2, 5.0f}, {6, 0.0f}, {7, 1.0f}}, 1, {1, 3, 5, 7}},
        {"everything later is covered", {{9, 2.0f}, {10, 3.0f}}, 8, {8, 10, 12}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Has to precede the injection, which takes the current day from the global state and not
        // from an argument.
        GetDravonGlobalState().SetCurrentDay(c.today);
        DravonTimeline timeline;
        Fill(timeline.m_temperatureSet, c.curve);
        timeline.InjectTemperatureTimeline(NameString("Cold snap"));
        EXPECT_EQ(DaysOf(timeline.m_temperatureSet), c.days);
    }

    // The spliced points carry the set's temperatures.
    GetDravonGlobalState().SetCurrentDay(8);
    DravonTimeline timeline;
    Fill(timeline.m_temperatureSet, {{4, 1.0f}, {9, 2.0f}, {12, 3.0f}, {20, 4.0f}});
    timeline.InjectTemperatureTimeline(NameString("Cold snap"));
    // Index 0 is the old point of day 4, so the spliced points are 1 to 3 and the old point of day
    // 20 follows at 4 with its own temperature.
    EXPECT_FLOAT_EQ(timeline.m_temperatureSet[1].m_temperature, -10.0f);
    EXPECT_FLOAT_EQ(timeline.m_temperatureSet[3].m_temperature, -11.0f);
    EXPECT_FLOAT_EQ(timeline.m_temperatureSet[4].m_temperature, 4.0f);
    // Day 9 lies halfway between the spliced -10 on day 8 and -14 on day 10, so later readings
    // follow the new curve.
    EXPECT_FLOAT_EQ(timeline.GetTemperatureForDay(9), -12.0f);
}

TEST_F(WarTimeline, AnInjectionLogsTheCurveBeforeAndAfterLineByLine)
{
    AddWinterSet("Thaw", {{1, 2.5f}, {2, 6.0f}});
    GetDravonGlobalState().SetCurrentDay(3);
    DravonTimeline timeline;
    Fill(timeline.m_temperatureSet, {{1, -4.0f}, {3, -1.25f}, {9, 0.5f}});
    // Begins after the curve is filled, so the lines compared come from the injection alone.
    LogCapture log;
    timeline.InjectTemperatureTimeline(NameString("Thaw"));

    const std::string rule(81, '=');
    // The curve before, the set to insert and the curve after are logged in that order. The set is
    // listed with its own days 1 and 2, which appear as 3 and 4 in the result, where 2.50 has
    // taken the place of the old -1.25 on day 3. Temperatures have two decimals.
    const std::vector<std::string> expected = {
        rule,
        rule,
        rule,
        "[InjectTemperatureTimeline] Day: 3, Injecting temperature set \"Thaw\"",
        rule,
        "[InjectTemperatureTimeline] Current temperature set",
        "[InjectTemperatureTimeline] Day 1\tTemp: -4.00C",
        "[InjectTemperatureTimeline] Day 3\tTemp: -1.25C",
        "[InjectTemperatureTimeline] Day 9\tTemp: 0.50C",
        rule,
        "[InjectTemperatureTimeline] Temperature set to insert (day 3, set name: Thaw)",
        "[InjectTemperatureTimeline] Day 1\tTemp: 2.50C",
        "[InjectTemperatureTimeline] Day 2\tTemp: 6.00C",
        rule,
        "[InjectTemperatureTimeline] Current temperature set:",
        "[InjectTemperatureTimeline] Day 1\tTemp: -4.00C",
        "[InjectTemperatureTimeline] Day 3\tTemp: 2.50C",
        "[InjectTemperatureTimeline] Day 4\tTemp: 6.00C",
        "[InjectTemperatureTimeline] Day 9\tTemp: 0.50C",
        rule,
        rule,
    };
    std::vector<std::string> lines;
    for (const LogCapture::Line& line : log.Snapshot())
    {
        lines.push_back(line.text);
        // A successful injection logs all its lines at the default severity, in contrast to the
        // error for an unknown set.
        EXPECT_EQ(line.severity, kLogDefault) << line.text;
        EXPECT_EQ(line.channel, kChannelGeneral) << line.text;
    }
    EXPECT_EQ(lines, expected);
}

TEST_F(WarTimeline, AnUnknownSetIsLoggedAsAnErrorAndChangesNothing)
{
    AddWinterSet("Thaw", {{1, 2.5f}});
    GetDravonGlobalState().SetCurrentDay(6);
    DravonTimeline timeline;
    Fill(timeline.m_temperatureSet, {{1, -4.0f}, {9, 0.5f}});
    LogCapture log;
    timeline.InjectTemperatureTimeline(NameString("Heatwave"));
    // The curve is left as it was: the lookup fails before any point is removed.
    EXPECT_EQ(DaysOf(timeline.m_temperatureSet), (std::vector<u32>{1, 9}));
    // Ends the test if the count differs, since the lines at index 3 and 4 are read next. The log
    // stops at the error, so neither curve is listed.
    ASSERT_EQ(log.Lines().size(), 5u) << log.All();
    EXPECT_EQ(log.Lines()[3].text,
              "[InjectTemperatureTimeline] Day: 6, Injecting temperature set \"Heatwave\"");
    EXPECT_EQ(log.Lines()[4].text, "[InjectTemperatureTimeline] Can't find temperature set \"Heatwave\"");
    EXPECT_EQ(log.Lines()[4].severity, kLogError);
    EXPECT_EQ(log.Lines()[4].channel, kChannelGeneral);
}

TEST(SimpleItemListEntry, LooksTheItemsDefinitionUpInTheItemConfiguration)
{
    DynarraySafe<DravonItemElementConfig>& items = GetDravonItemConfig().GetEntries();
    // The size before the add is the index the new definition will have, whatever the
    // configuration already holds.
    const i32 before = items.Size();
    DravonItemElementConfig definition;
    definition.m_name = NameString("ListEntryProbeLantern");
    items.Add(definition);

    // The constructor resolves the name to an index at once, so the definition has to be in the
    // configuration by now.
    const DravonSimpleItemListEntry known(NameString("ListEntryProbeLantern"), 3);
    EXPECT_EQ(known.m_index, before);
    EXPECT_EQ(known.m_count, 3u);
    EXPECT_STREQ(known.m_name.c_str(), "ListEntryProbeLantern");

    LogCapture log;
    // An unknown name is no failure of construction: the entry keeps the count it was given, takes
    // -1 as its index and logs a message.
    const DravonSimpleItemListEntry unknown(NameString("ListEntryProbeNothing"), 2);
    EXPECT_EQ(unknown.m_index, -1);
    EXPECT_EQ(unknown.m_count, 2u);
    EXPECT_TRUE(log.Contains("Equipment element with name: ListEntryProbeNothing not found :<")) << log.All();
    // The item configuration is shared and no fixture restores it, so the probe added at the end
    // is taken off again. Nothing else may be appended in between, or the wrong entry would go.
    items.RemoveAt(items.Size() - 1);

    // A default entry has the same -1 as an unknown item, so the index alone does not tell the two
    // apart; the empty name does.
    const DravonSimpleItemListEntry empty;
    EXPECT_TRUE(empty.m_name.IsEmpty());
    EXPECT_EQ(empty.m_index, -1);
    EXPECT_EQ(empty.m_count, 0u);
    const RTTIProperty* index = DravonSimpleItemListEntry::GetStaticRTTIClass()->FindProperty("Index");
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(index->GetFlags(), 0x2u);
}
} // namespace wartimelinetest
