// The generator's steps on hand-made states: the edge cases of each rule,
// the scenarios the check refuses (the set-up untouched) and the draws
// that a table of no width skips.
#include "ScenarioGeneratorFixture.h"
#include "reflection/xml/XMLObjectText.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"
#include "support/TempHome.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace scenariogeneratortest
{
namespace
{
using ScenarioGeneratorSteps = ScenarioGeneratorTest;

// Runs the generator's steps singly on small hand-made states, and the whole generation on
// configurations pushed to an edge. The step tests fill in the generator fields a step reads, such
// as the war's length or the freezing days, call the step with a set-up and check what both hold
// afterwards. Tests that need their own location pack replace the one in the shared locations
// configuration. Some tests read the random seeds around a call to prove how much was drawn, and
// others capture the log, which has to start before the generation.
void AddPoint(DravonGameSetup& setup, u32 day, float temperature)
{
    DravonTemperatureSettings point;
    point.m_day = day;
    point.m_temperature = temperature;
    setup.m_timeline.m_temperatureSet.Add(point);
}

TEST_F(ScenarioGeneratorSteps, TheDailyChangeTurnsAtTheRangesEndsAndNeverLeavesIt)
{
    struct Case
    {
        float x;
        float lo;
        float hi;
        // 1 for a change that must go up, -1 for down, 0 where the direction is open and its check
        // is skipped.
        float expectedSign;
        // For a fixed direction this is the distance to the far end: from -5 up to 12 it is 17.
        // The size check takes the smaller of this and the largest daily change, 3.
        float bound;
    };
    // At or past an end the direction is fixed (no draw for it); the change
    // stops at the other end.
    const Case cases[] = {
        {2.0f, 2.0f, 12.0f, 1.0f, 10.0f},   {-5.0f, 2.0f, 12.0f, 1.0f, 17.0f},
        {12.0f, 2.0f, 12.0f, -1.0f, 10.0f}, {11.5f, 2.0f, 11.5f, -1.0f, 9.5f},
        {11.0f, 2.0f, 11.5f, 0.0f, 3.0f},
    };
    for (const Case& c : cases)
    {
        for (u32 seed = 1; seed <= 8; ++seed)
        {
            Seed(seed);
            const float change = DailyTemperatureChange(c.x, c.lo, c.hi, 1.0f, 3.0f);
            SCOPED_TRACE(testing::Message() << c.x << " in [" << c.lo << ", " << c.hi << "], seed " << seed);
            // The product is positive when change and sign agree, so one check serves both
            // directions and refuses a change of 0.
            if (c.expectedSign != 0.0f)
                EXPECT_GT(change * c.expectedSign, 0.0f);
            // The limits widen to x itself when it starts outside: from -5 in a range of 2 to 12
            // the result may stay below 2, but not fall below -5.
            EXPECT_GE(c.x + change, std::min(c.lo, c.x));
            EXPECT_LE(c.x + change, std::max(c.hi, c.x));
            EXPECT_LE(std::fabs(change), std::min(3.0f, c.bound));
        }
    }
    // A fixed direction takes one draw (the size), an open one two.
    Seed(5);
    DailyTemperatureChange(2.0f, 2.0f, 12.0f, 1.0f, 3.0f);
    const u32 afterFixed = ReadRandomLCGSeed();
    Seed(5);
    // A single bare draw from the same seed must leave the same state as the call above; a second
    // draw inside that call would have moved the seed further.
    RandomLCG();
    EXPECT_EQ(ReadRandomLCGSeed(), afterFixed);
}

TEST_F(ScenarioGeneratorSteps, WinterEventsSpanTheDaysNotAboveZero)
{
    m_generator.m_warDuration = 20;
    AddPoint(m_setup, 0, 5.0f);
    AddPoint(m_setup, 10, -5.0f);
    // Eleven degrees over eleven days keep the slope at one degree a day. The point lies one day
    // past the war's end, so day 20 still has a point after it.
    AddPoint(m_setup, 21, 6.0f);
    AddWinterMajorEvents(m_generator, m_setup);
    // 5 - i on the way down: day 5 is the first at 0; 1 degree a day up
    // from day 10: day 15 the last.
    EXPECT_EQ(m_generator.m_firstFreezingDay, 5);
    EXPECT_EQ(m_generator.m_lastFreezingDay, 15);
    const DynarraySafe<DravonMajorEvent>& events = m_setup.m_timeline.m_majorEvents;
    ASSERT_EQ(events.Size(), 2);
    EXPECT_EQ(events[0].m_day, 5u);
    EXPECT_EQ(events[0].m_majorEventId, static_cast<u32>(kMajorEventWinterStart));
    // Day 15 is exactly 0 and still counts as freezing; day 16 is the first above it and carries
    // the end event.
    EXPECT_EQ(events[1].m_day, 16u);
    EXPECT_EQ(events[1].m_majorEventId, static_cast<u32>(kMajorEventWinterEnd));

    // A curve that never freezes makes no events.
    ScenarioGenerator mild;
    // A fresh generator is needed, since the first one already holds freezing days.
    mild.m_warDuration = 20;
    DravonGameSetup warm;
    AddPoint(warm, 0, 5.0f);
    AddPoint(warm, 21, 1.0f);
    AddWinterMajorEvents(mild, warm);
    // -1 marks a war without freezing days.
    EXPECT_EQ(mild.m_firstFreezingDay, -1);
    EXPECT_TRUE(warm.m_timeline.m_majorEvents.IsEmpty());
}

TEST_F(ScenarioGeneratorSteps,
       WithoutWinterAColdWalkStillMakesWinterEventsButNoWinterPriceAndAttacksMayFreeze)
{
    // Winter start 0 means no winter, so cold days can come from the ordinary walk alone.
    m_scenario.m_winterStartEnum = 0;
    // The whole range lies below 0, so the walk cannot leave the cold.
    m_config->m_temperatureSettings.m_temperatureRange = Range(-6.0f, -1.0f);
    // Attacks on nine tenths of the days, with the crime season off below, so the attacks found at
    // the end are ordinary ones on freezing days.
    m_config->m_difficultySettings[0].m_attackDaysPercentage = Range(0.9f, 0.9f);
    m_config->m_difficultySettings[0].m_crimeSeasonEnabled = false;
    ASSERT_TRUE(GenerateCustomScenario(m_generator, m_scenario, m_setup));
    EXPECT_FALSE(m_generator.m_winterEnabled);
    // Day 0 is as cold as the rest but is not counted; the first freezing day is a day of the war.
    EXPECT_EQ(m_generator.m_firstFreezingDay, 1) << "every day freezes";
    // The start and end events come as a pair even though no day of this war thaws.
    EXPECT_EQ(m_setup.m_timeline.m_majorEvents.Size(), 2);
    for (const DravonItemPriceChangeRule& rule : m_setup.m_timeline.m_itemPriceChangeRules)
        EXPECT_FALSE(rule.ListsItem(N("Wood"))) << "no winter price change";
    EXPECT_FALSE(m_setup.m_shelterAttackRuleSet.m_rules.IsEmpty()) << "freezing days are no winter";
}

// The crime season needs a run of allowed days of its length: inside the
// war a run exactly that long will do, at the war's end it will not.
TEST_F(ScenarioGeneratorSteps, ACrimeSeasonWindowMustEndBeforeTheWarsLastDay)
{
    struct Case
    {
        i32 firstFreezing;
        i32 lastFreezing;
        bool placed;
        // The earliest start that fits; left at 0 where no season can be placed.
        i32 start;
    };
    // Calm to day 3; a season of 4 days; war of 20 days.
    const Case cases[] = {
        {8, 20, true, 4},  // days 4-7 before the cold
        {4, 16, false, 0}, // days 17-20 reach the war's end
        {4, 15, true, 16}, // days 16-20: one day to spare
    };
    DravonCustomScenarioShelterAttacksSettings& settings = m_config->m_shelterAttackSettings;
    // Equal limits pin the length to 4, so the cases depend on the free days alone.
    settings.m_crimeOutbreakDayLimits = Range(4.0f, 4.0f);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.firstFreezing);
        // The step is called without the generator's initialisation, so the fields it needs are
        // set by hand. A new generator and set-up per case keep an earlier season out.
        ScenarioGenerator generator;
        generator.m_config = m_config.get();
        generator.m_difficulty = &m_config->m_difficultySettings[0];
        generator.m_crimeSeasonEnabled = true;
        generator.m_warDuration = 20;
        generator.m_winterEnabled = true;
        generator.m_firstFreezingDay = c.firstFreezing;
        generator.m_lastFreezingDay = c.lastFreezing;
        DravonGameSetup setup;
        GenerateCrimeSeason(generator, setup);
        EXPECT_EQ(generator.m_crimeSeasonPlaced, c.placed);
        if (!c.placed)
        {
            EXPECT_TRUE(setup.m_shelterAttackRuleSet.m_rules.IsEmpty());
            EXPECT_TRUE(setup.m_timeline.m_majorEvents.IsEmpty());
            continue;
        }
        // Days 4 to 7 fit a season of four in one way. Days 16 to 20 leave one spare day, so the
        // draw may give 16 to 19 or 17 to 20.
        if (c.start == 4)
            EXPECT_EQ(generator.m_crimeSeasonStart, 4) << "no room to move";
        else
            EXPECT_TRUE(generator.m_crimeSeasonStart == 16 || generator.m_crimeSeasonStart == 17);
        EXPECT_EQ(generator.m_crimeSeasonLength, 4);
        EXPECT_EQ(setup.m_shelterAttackRuleSet.m_rules.Size(), 4);
        ASSERT_EQ(setup.m_timeline.m_majorEvents.Size(), 2);
        // Index 1 is the season's end here, although a whole plan lists its events latest first.
        // The event falls on the last crime day itself: a start on 16 with length 4 gives 19, not
        // 20.
        EXPECT_EQ(setup.m_timeline.m_majorEvents[1].m_day,
                  static_cast<u32>(generator.m_crimeSeasonStart + 3));
    }
}

TEST_F(ScenarioGeneratorSteps, ACrimeSeasonClearsTheOrdinaryAttacksAroundIt)
{
    m_generator.m_difficulty = &m_config->m_difficultySettings[0];
    m_generator.m_crimeSeasonEnabled = true;
    m_generator.m_warDuration = 30;
    // Different lengths before and after, so that swapping the two would be noticed.
    m_config->m_shelterAttackSettings.m_calmDaysBeforeCrimeOutbreak = 3;
    m_config->m_shelterAttackSettings.m_calmDaysAfterCrimeOutbreak = 2;
    // An ordinary attack on every day.
    for (u32 day = 1; day <= 30; ++day)
    {
        // Grow gives the index of the added record, which is then filled in place.
        ShelterAttackRule& rule =
            m_setup.m_shelterAttackRuleSet.m_rules[m_setup.m_shelterAttackRuleSet.m_rules.Grow(1, true)];
        rule.m_validFromDay = day;
        rule.m_validToDay = day;
        ShelterAttackPower power;
        // Far above what the fixture's crime attacks can reach, so the power tells later whether a
        // rule is an original attack or one of the season's.
        power.m_attackPower = 100;
        rule.m_powerRules.Add(power);
    }
    GenerateCrimeSeason(m_generator, m_setup);
    ASSERT_TRUE(m_generator.m_crimeSeasonPlaced);
    const i32 start = m_generator.m_crimeSeasonStart;
    const i32 length = m_generator.m_crimeSeasonLength;
    std::string kept;
    u32 previous = 0;
    for (const ShelterAttackRule& rule : m_setup.m_shelterAttackRuleSet.m_rules)
    {
        const i32 day = static_cast<i32>(rule.m_validFromDay);
        EXPECT_GT(rule.m_validFromDay, previous) << "sorted";
        previous = rule.m_validFromDay;
        const bool crime = start <= day && day < start + length;
        // With a start on 10 and a length of 5 the season is 10 to 14, and days 7 to 9, 15 and 16
        // must be free.
        EXPECT_FALSE(!crime && start - 3 <= day && day < start + length + 2) << "calm day " << day;
        EXPECT_EQ(rule.m_powerRules[0].m_attackPower == 100, !crime) << day;
    }
    // The calm days that fall inside the war lose their attacks.
    const i32 calmFrom = std::max(1, start - 3);
    // Inclusive, hence the + 1 where the season's end needs none: 10 + 5 + 1 is 16. Days outside
    // the war never had an attack, so both ends are clamped to it.
    const i32 calmTo = std::min(30, start + length + 1);
    // For calm days 7 to 16 and a season of 5 this is 30 - 10 + 5 = 25: the season's own days are
    // first taken out with the calm ones, then added back.
    EXPECT_EQ(m_setup.m_shelterAttackRuleSet.m_rules.Size(), 30 - (calmTo - calmFrom + 1) + length);
}

TEST_F(ScenarioGeneratorSteps, NoPriceEventsPlacesOnlyTheWinterChange)
{
    m_config->m_difficultySettings[0].m_priceEventsCount = 0;
    ASSERT_TRUE(GenerateCustomScenario(m_generator, m_scenario, m_setup));
    ASSERT_EQ(m_setup.m_timeline.m_itemPriceChangeRules.Size(), 1);
    EXPECT_TRUE(m_setup.m_timeline.m_itemPriceChangeRules[0].ListsItem(N("Wood")));
    // The winter's change does not touch the fields that remember the last price event, so they
    // keep their starting values.
    EXPECT_EQ(m_generator.m_lastPriceStart, 0);
    EXPECT_TRUE(m_generator.m_lastPriceBucketName.IsEmpty());
}

// Long events run past the days the price and vanishing events share: the
// later ones start from the war's first days again, never past its end.
TEST_F(ScenarioGeneratorSteps, EventsThatOutrunTheirShareLeaveTheLaterOnesInsideTheWar)
{
    DravonCustomScenarioDifficultySettings& difficulty = m_config->m_difficultySettings[0];
    difficulty.m_priceEventsCount = 4;
    difficulty.m_vanishingEventsCount = {4.0f, 4.0f};
    // 0.6 of the 40 days is 24 days an event, so even two in a row do not fit into the war, and
    // four are asked for of each kind.
    difficulty.m_vanishingEventDaysPercentage = {0.6f, 0.6f};
    ASSERT_TRUE(GenerateCustomScenario(m_generator, m_scenario, m_setup));
    const i32 days = static_cast<i32>(m_generator.m_warDuration);
    for (const DravonItemPriceChangeRule& rule : m_setup.m_timeline.m_itemPriceChangeRules)
    {
        EXPECT_GE(rule.m_from, 0);
        // The check concerns the start of the change; its end is left open.
        EXPECT_LE(rule.m_from, days) << "a price change inside the war";
    }
    const DynarraySafe<DravonVanishItemRule>& vanishing = m_setup.m_timeline.m_vanishItemRules;
    ASSERT_GE(vanishing.Size(), 4);
    for (const DravonVanishItemRule& rule : vanishing)
    {
        // A vanishing event may not start on day 0, which the price changes above are allowed.
        EXPECT_GE(rule.m_from, 1);
        EXPECT_LE(rule.m_from, days) << "a vanishing event inside the war";
    }
}

// Groups from a distribution over the locations in unlock order: each
// share rounded, at least 2, what is left to the last group.
TEST_F(ScenarioGeneratorSteps, RegroupingGivesEachGroupItsRoundedShareOfAtLeastTwo)
{
    struct Case
    {
        // Parts of the whole list, one for each group wanted; they need not add up to 1.
        std::initializer_list<float> shares;
        // The expected group of each location as one digit, read in unlock order.
        const char* groups;
    };
    // Of 7 locations a share of 0.5 is 3.5, which gives 3, and the last group takes the other 4. A
    // share of 0.1 is 0.7 and is raised to 2, so three such shares give 2, 2 and the 3 that are
    // left.
    const Case cases[] = {
        {{0.5f, 0.5f}, "0001111"},
        {{0.1f, 0.9f}, "0011111"},
        {{0.1f, 0.1f, 0.1f}, "0011222"},
        {{1.0f}, "0000000"},
    };
    // Seven locations, listed against their unlock order: group 0 first,
    // then the group records 1 and 2 in turn.
    const u8 packGroups[] = {2, 0, 1, 0, 2, 1, 0};
    for (const Case& c : cases)
    {
        // This is the shared configuration, so the pack of the fixture or of the previous case has
        // to go before the new one is added.
        DynarraySafe<DravonLocationPackConfig>& packs = GetDravonScavengeLocationsConfig().m_locationPacks;
        packs.Free();
        DravonLocationPackConfig& pack = packs[packs.Grow(1, true)];
        pack.m_name = N("RiverPack");
        DravonCustomContentScenario scenario;
        for (int i = 0; i < 7; ++i)
        {
            DravonScavengeLocationEntry& entry = pack.m_entries[pack.m_entries.Grow(1, true)];
            entry.m_name = N(std::string(1, static_cast<char>('a' + i)).c_str());
            entry.m_group = packGroups[i];
            DravonKeyValueNameString pick;
            pick.m_key = entry.m_name;
            scenario.m_locationList.Add(pick);
        }
        // There is no record for group 0, yet its locations must still come first in the unlock
        // order.
        for (u8 group = 1; group <= 2; ++group)
            pack.m_groups[pack.m_groups.Grow(1, true)].m_group = group;

        DravonCustomScenarioLocationGroupDistribution distribution;
        for (const float share : c.shares)
            distribution.m_groupAmounts.Add(share);
        ScenarioGenerator generator;
        generator.m_config = m_config.get();
        // The step reads the distribution through a pointer to this local object, which outlives
        // the call below.
        generator.m_groupDistribution = &distribution;
        generator.m_locationList.Assign(scenario.m_locationList);
        DravonGameSetup setup;
        BuildLocationPack(generator, setup);

        // The unlock order is b, d, g (group 0), c, f (1), a, e (2).
        std::string groups;
        // Asking by name in unlock order makes the groups readable as runs of equal digits; the
        // pack's own order would mix them.
        for (const char* name : {"b", "d", "g", "c", "f", "a", "e"})
            groups += static_cast<char>('0' + setup.FindLocationEntry(N(name))->m_group);
        EXPECT_EQ(groups, c.groups) << c.shares.size() << " groups";
        // Regrouping changes the locations, not the group records: the pack's two remain whether
        // the distribution has one, two or three shares.
        EXPECT_EQ(setup.m_locationPackConfig.m_groups.Size(), 2);
    }
}

// Packs carry a record for group 0 as well (the project's packs do) and
// may repeat one: a group's locations still count once in the unlock order.
// Counted twice, the Warehouse and the Ruins of a three-place war were
// regrouped into the second group and the first night had no place open.
TEST_F(ScenarioGeneratorSteps, RegroupingListsEachGroupOnceWhateverRecordsThePackCarries)
{
    struct Case
    {
        // The group numbers of the records to put into the pack, in this order and with repeats.
        std::initializer_list<u8> records;
        std::initializer_list<float> shares;
        const char* groups;
    };
    // Half of 3 is 1.5 and gives 2, which leaves one place for the second group. 0.6 of 3 is 1.8
    // and gives 2 as well, while 0.9 of 3 is 2.7 and gives 3, so the last group stays empty.
    const Case cases[] = {
        {{0, 1}, {0.5f, 0.5f}, "001"},
        {{0, 1}, {0.6f, 0.4f}, "001"},
        {{1, 0, 1}, {0.5f, 0.5f}, "001"},
        {{0, 1}, {0.9f, 0.1f}, "000"},
    };
    for (const Case& c : cases)
    {
        DynarraySafe<DravonLocationPackConfig>& packs = GetDravonScavengeLocationsConfig().m_locationPacks;
        packs.Free();
        DravonLocationPackConfig& pack = packs[packs.Grow(1, true)];
        pack.m_name = N("RiverPack");
        ScenarioGenerator generator;
        generator.m_config = m_config.get();
        // The Boathouse stands between the two places of group 0, so the pack's order differs from
        // the unlock order and the sorting is put to use.
        const struct
        {
            const char* name;
            u8 group;
        } places[] = {{"Warehouse", 0}, {"Boathouse", 1}, {"Ruins", 0}};
        for (const auto& place : places)
        {
            DravonScavengeLocationEntry& entry = pack.m_entries[pack.m_entries.Grow(1, true)];
            entry.m_name = N(place.name);
            entry.m_group = place.group;
            DravonKeyValueNameString pick;
            pick.m_key = entry.m_name;
            generator.m_locationList.Add(pick);
        }
        for (const u8 group : c.records)
            pack.m_groups[pack.m_groups.Grow(1, true)].m_group = group;
        DravonCustomScenarioLocationGroupDistribution distribution;
        for (const float share : c.shares)
            distribution.m_groupAmounts.Add(share);
        generator.m_groupDistribution = &distribution;
        DravonGameSetup setup;
        BuildLocationPack(generator, setup);

        // With the group 0 places counted twice, the Ruins would not keep their position as second
        // in this order.
        std::string groups;
        for (const char* name : {"Warehouse", "Ruins", "Boathouse"})
            groups += static_cast<char>('0' + setup.FindLocationEntry(N(name))->m_group);
        EXPECT_EQ(groups, c.groups) << c.records.size() << " records, " << c.shares.size() << " shares";
        // Repeated records are kept as they are: three in the pack stay three in the set-up.
        EXPECT_EQ(setup.m_locationPackConfig.m_groups.Size(), static_cast<i32>(c.records.size()));
    }
}

// The project's own custom war: the configuration's pack and distributions
// with the places a player picks, at every war length the editor offers.
// The first group keeps places that are neither blocked nor closed in
// winter, so the first night has somewhere to scavenge.
TEST_F(ScenarioGeneratorSteps, TheProjectsCustomWarOpensPlacesOnTheFirstNight)
{
    // Loaded into a local object, so the pack found in it below stays valid when the shared
    // configuration is emptied.
    DravonScavengeLocationsConfig locations;
    const std::string locationsText =
        testsupport::ReadFileBytes(testsupport::DataSourceDir() + "/common/ScavengeLocationsConfig.bin.xml");
    ASSERT_TRUE(XMLDeserializeFromText(locations, locationsText.c_str(), "ScavengeLocationsConfig.bin.xml"));
    auto config = std::make_unique<DravonCustomContentConfig>();
    const std::string configText =
        testsupport::ReadFileBytes(testsupport::DataSourceDir() + "/common/CustomContentConfig.bin.xml");
    ASSERT_TRUE(XMLDeserializeFromText(*config, configText.c_str(), "CustomContentConfig.bin.xml"));
    const DravonLocationPackConfig* pack = locations.FindLocationPack(config->m_locationPackName);
    ASSERT_NE(pack, nullptr) << config->m_locationPackName.c_str();
    DynarraySafe<DravonLocationPackConfig>& packs = GetDravonScavengeLocationsConfig().m_locationPacks;
    packs.Free();
    DravonLocationPackConfig& played = packs[packs.Grow(1, true)];
    played.m_name = pack->m_name;
    played.m_entries.Assign(pack->m_entries);
    played.m_groups.Assign(pack->m_groups);

    // Three lists of up to three picks, in the player's order. The last has two places, and its
    // null entry fills the row.
    const struct
    {
        const char* key;
        const char* value;
    } picks[][3] = {
        {{"Warehouse", "Scrappers"}, {"Ruins", ""}, {"Boathouse", ""}},
        {{"Warehouse", "Quiet"}, {"Boathouse", ""}, {"Ruins", ""}},
        {{"Boathouse", ""}, {"Ruins", ""}, {nullptr, nullptr}},
    };
    for (const auto& list : picks)
    {
        // Five lengths, 20 to 40 days, for each of the three lists make 15 wars.
        for (i32 days = 20; days <= 40; days += 5)
        {
            DravonCustomContentScenario scenario;
            scenario.m_warDurationInDays = static_cast<u32>(days);
            scenario.m_winterStartEnum = 1;
            for (const auto& pick : list)
            {
                if (pick.key == nullptr)
                    continue;
                DravonKeyValueNameString pair;
                pair.m_key = N(pick.key);
                pair.m_value = N(pick.value);
                scenario.m_locationList.Add(pair);
            }
            ScenarioGenerator generator;
            generator.m_config = config.get();
            // Has to run before the two steps below: it takes over the picks and chooses the group
            // distribution for the war's length, which is null if none fits.
            InitGenerator(generator, scenario);
            ASSERT_NE(generator.m_groupDistribution, nullptr) << days << " days";
            DravonGameSetup setup;
            BuildLocationPack(generator, setup);
            // Marks the locations that the step above has put into the set-up, so the order of the
            // two cannot change.
            GenerateLocationBlocking(generator, setup);

            i32 open = 0;
            for (const DravonScavengeLocationEntry& entry : setup.m_locationPackConfig.m_entries)
                open += entry.m_group == 0 && !entry.m_blockingAvaliable && !entry.m_disabledInWinter ? 1 : 0;
            // Lists of two and of three picks both need two open places, as the first group takes
            // at least two. The minimum would lower this to one for a single pick.
            EXPECT_EQ(open, std::min(2, scenario.m_locationList.Size()))
                << list[0].key << " first, " << days << " days";
        }
    }
}

TEST_F(ScenarioGeneratorSteps, MissingLocationsAndAMissingDistributionLeaveThePacksOwn)
{
    // Asks for a version of the fourth location that the pack does not have.
    m_scenario.m_locationList[3].m_value = N("Night");
    m_scenario.m_warDurationInDays = 70;
    InitGenerator(m_generator, m_scenario);
    EXPECT_EQ(m_generator.m_groupDistribution, nullptr) << "no distribution for 70 days";
    BuildLocationPack(m_generator, m_setup);
    const DynarraySafe<DravonScavengeLocationEntry>& entries = m_setup.m_locationPackConfig.m_entries;
    ASSERT_EQ(entries.Size(), 9) << "the missing version is skipped";
    // The skipped location leaves no gap: the fifth moves up to index 3.
    EXPECT_EQ(entries[3].m_name, N("Loc4"));
    // Looks each entry up in the shared pack by name and version, since after the skip the indexes
    // no longer agree.
    for (const DravonScavengeLocationEntry& entry : entries)
        EXPECT_EQ(entry.m_group, GetDravonScavengeLocationsConfig()
                                     .m_locationPacks[0]
                                     .FindEntry(entry.m_name, entry.m_locationVersionName)
                                     ->m_group);
}

TEST_F(ScenarioGeneratorSteps, BlockingTakesOneOrTwoPerGroupAndWinterClosuresComeToTheirCount)
{
    m_config->m_locationBlockingSettings.m_blockStartingFromGroup = 2;
    m_config->m_locationBlockingSettings.m_twoLocationsBlockedThreshold = 2;
    m_config->m_locationBlockingSettings.m_winterBlockStartingFromGroup = 1;
    m_config->m_locationBlockingSettings.m_winterBlockLocationsCountInGroup = 1;
    // Group 0: 1 closed (opened); group 1: 3 closed (down to 1); group 2:
    // none closed (up to 1); group 3: one location (one block).
    const struct
    {
        u8 group;
        // Whether the location starts out closed in winter, before the step adjusts the number for
        // its group.
        bool closed;
    } locations[] = {{0, true}, {0, false}, {1, true},  {1, true},
                     {1, true}, {2, false}, {2, false}, {3, false}};
    // The seed may change which locations are chosen, but the counts below must be the same each
    // time.
    for (u32 seed = 1; seed <= 6; ++seed)
    {
        SCOPED_TRACE(seed);
        Seed(seed);
        DravonGameSetup setup;
        DravonLocationPackConfig& pack = setup.m_locationPackConfig;
        for (const auto& location : locations)
        {
            DravonScavengeLocationEntry& entry = pack.m_entries[pack.m_entries.Grow(1, true)];
            entry.m_group = location.group;
            entry.m_disabledInWinter = location.closed;
        }
        for (u8 group = 0; group < 4; ++group)
            pack.m_groups[pack.m_groups.Grow(1, true)].m_group = group;
        ScenarioGenerator generator;
        generator.m_config = m_config.get();
        generator.m_warDuration = 40;
        GenerateLocationBlocking(generator, setup);

        u32 blocked[4] = {};
        u32 closed[4] = {};
        for (const DravonScavengeLocationEntry& entry : pack.m_entries)
        {
            blocked[entry.m_group] += entry.m_blockingAvaliable ? 1 : 0;
            closed[entry.m_group] += entry.m_disabledInWinter ? 1 : 0;
        }
        EXPECT_EQ(blocked[0] + blocked[1], 0u) << "below the first blocked group";
        // Two locations reach the threshold of two, so two are blocked; the single one in group 3
        // stays below it and gives one.
        EXPECT_EQ(blocked[2], 2u) << "at the threshold";
        EXPECT_EQ(blocked[3], 1u);
        EXPECT_EQ(closed[0], 0u);
        EXPECT_EQ(closed[1], 1u);
        EXPECT_EQ(closed[2], 1u);
        // Group 3 has one location, which is therefore both blocked and closed in winter: the two
        // marks do not exclude each other.
        EXPECT_EQ(closed[3], 1u);
    }
}

TEST_F(ScenarioGeneratorSteps, TheCheckRefusesIndexesOutOfRangeAndLeavesTheSetUpUntouched)
{
    struct Case
    {
        const char* what;
        // Spoils one field of a valid scenario, so a refusal can be traced to that field. The war
        // length used below lies 16 under the 32-bit limit, where adding days would soon wrap to a
        // small number.
        void (*spoil)(DravonCustomContentScenario&);
        const char* logged;
    };
    const Case cases[] = {
        {"difficulty", [](DravonCustomContentScenario& s) { s.m_difficulty = 1; }, "Difficulty 1 refused"},
        {"winter start", [](DravonCustomContentScenario& s) { s.m_winterStartEnum = 3; }, "Winter start 3"},
        {"winter power", [](DravonCustomContentScenario& s) { s.m_winterPowerEnum = 2; }, "Winter power 2"},
        {"winter length", [](DravonCustomContentScenario& s) { s.m_winterLengthEnum = 2; },
         "Winter length 2"},
        {"dweller", [](DravonCustomContentScenario& s) { s.m_dwellerIndexes.Add(2); }, "Dweller 2 refused"},
        {"negative dweller", [](DravonCustomContentScenario& s) { s.m_dwellerIndexes.Add(-1); },
         "Dweller -1"},
        {"war length", [](DravonCustomContentScenario& s) { s.m_warDurationInDays = 0xFFFFFFF0u; }, "War of"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Works on a copy, so one case's spoiled value does not reach the next.
        DravonCustomContentScenario scenario(m_scenario);
        c.spoil(scenario);
        ScenarioGenerator generator;
        generator.m_config = m_config.get();
        DravonGameSetup setup;
        const u32 lcg = ReadRandomLCGSeed();
        LogCapture log;
        EXPECT_FALSE(CheckCustomScenario(*m_config, scenario));
        EXPECT_FALSE(GenerateCustomScenario(generator, scenario, setup));
        // Two messages: one from the direct check and one from the generation, which makes the
        // same check itself.
        EXPECT_EQ(log.Count(c.logged), 2) << log.All();
        // An unchanged seed shows that the refusal comes before the first draw.
        EXPECT_EQ(ReadRandomLCGSeed(), lcg) << "nothing drawn";
        // Compared with a newly made set-up, so the test does not depend on what the default
        // length is.
        EXPECT_EQ(setup.m_timeline.m_warDurationInDays, DravonGameSetup().m_timeline.m_warDurationInDays);
        EXPECT_TRUE(setup.m_timeline.m_temperatureSet.IsEmpty());
        EXPECT_TRUE(setup.m_shelterAttackRuleSet.m_rules.IsEmpty());
        EXPECT_TRUE(setup.m_locationPackConfig.m_entries.IsEmpty());
        EXPECT_TRUE(setup.m_initialDwellerSet.m_dwellerTemplates.IsEmpty());
        EXPECT_FALSE(log.Contains("CUSTOM SCENARIO TEMPERATURE"));
    }
    // Without a winter its indexes are not looked at.
    m_scenario.m_winterStartEnum = 0;
    // Both values lie beyond the indexes refused above, but pass here because the winter start is
    // 0.
    m_scenario.m_winterPowerEnum = 7;
    m_scenario.m_winterLengthEnum = 7;
    EXPECT_TRUE(CheckCustomScenario(*m_config, m_scenario));
}

TEST_F(ScenarioGeneratorSteps, TablesOfNoWidthSkipTheirDrawsInsteadOfDividingByZero)
{
    // A reference into the configuration, so the changes below reach the generation.
    DravonCustomScenarioDifficultySettings& difficulty = m_config->m_difficultySettings[0];
    // An empty attack-power range is its lower end; an empty vanishing
    // count none; no shelter set-up to draw; a winter starting on day 0 with
    // no cooling days before it.
    difficulty.m_attackPower = Range(5.0f, 3.0f);
    difficulty.m_vanishingEventsCount = Range(0.0f, -1.0f);
    difficulty.m_availableShelterSetups.Free();
    m_config->m_temperatureSettings.m_daysBeforeWinter = 0;
    // With no cooling days and a start on day 0, the ramp into the winter has a length of 0, and a
    // slope worked out over it would divide by zero.
    m_config->m_winterSettings.m_startDayPercentageRange[0] = Range(0.0f, 0.0f);
    ASSERT_TRUE(GenerateCustomScenario(m_generator, m_scenario, m_setup));

    EXPECT_EQ(m_generator.m_winterStartDay, 0u);
    EXPECT_EQ(m_setup.m_timeline.m_temperatureSet[0].m_temperature, -1.0f) << "the winter's warmest, not NaN";
    for (const ShelterAttackRule& rule : m_setup.m_shelterAttackRuleSet.m_rules)
    {
        const i32 day = static_cast<i32>(rule.m_validFromDay);
        const bool crime = m_generator.m_crimeSeasonPlaced && day >= m_generator.m_crimeSeasonStart &&
                           day < m_generator.m_crimeSeasonStart + m_generator.m_crimeSeasonLength;
        // The reversed range gives its lower end, 5, for each ordinary attack, and crime days
        // multiply that by 1.4 to 7.
        EXPECT_EQ(rule.m_powerRules[0].m_attackPower, crime ? 7u : 5u) << rule.m_validFromDay;
    }
    EXPECT_TRUE(m_setup.m_timeline.m_vanishItemRules.IsEmpty());
    EXPECT_TRUE(m_setup.m_initialShelterSetup.m_name.IsEmpty());

    // A war of no days leaves the price events no day to share: skipped,
    // with no draw.
    ScenarioGenerator generator;
    generator.m_config = m_config.get();
    generator.m_difficulty = &difficulty;
    DravonGameSetup setup;
    // There are two random generators, and both states are recorded, since a draw from either
    // would shift what later steps get.
    const u32 lcg = ReadRandomLCGSeed();
    u32 z = 0;
    u32 w = 0;
    ReadRandomMWCSeed(z, w);
    GeneratePriceEvents(generator, setup);
    EXPECT_TRUE(setup.m_timeline.m_itemPriceChangeRules.IsEmpty());
    EXPECT_EQ(ReadRandomLCGSeed(), lcg);
    u32 z2 = 0;
    u32 w2 = 0;
    ReadRandomMWCSeed(z2, w2);
    // The second generator's state is a pair, so both halves must be unchanged.
    EXPECT_EQ(z2, z);
    EXPECT_EQ(w2, w);
}

TEST_F(ScenarioGeneratorSteps, TheLogWritesEachBlockWithLettersAndCutsLongItemLists)
{
    // A price bucket of 300 items: its list is cut at 1,024 bytes.
    DravonCustomScenarioPriceChangeBucketDef& food =
        m_config->m_difficultySettings[0].m_priceChangeBuckets[0];
    // The names take 5 to 7 characters with their semicolons, 1,990 in all, and "Can;Bread;" adds
    // 10. That is far more than the buffer holds.
    for (int i = 0; i < 300; ++i)
        food.m_itemNames.Add(N(("Tin" + std::to_string(i)).c_str()));
    // Steers the ordinary price events to the enlarged bucket; otherwise its long line might not
    // be logged at all.
    m_config->m_difficultySettings[0].m_priceChangeBuckets[2].m_occurrenceProbability = 0.0f;
    LogCapture log;
    ASSERT_TRUE(GenerateCustomScenario(m_generator, m_scenario, m_setup));

    std::vector<std::string> headers;
    size_t longest = 0;
    for (const LogCapture::Line& line : log.Lines())
    {
        // rfind from position 0 is a prefix test: it looks at the start of the line alone.
        if (line.text.rfind("CUSTOM SCENARIO", 0) == 0 || line.text.rfind("======", 0) == 0)
            EXPECT_EQ(line.severity, 3) << line.text;
        if (line.text.rfind("======", 0) == 0)
            headers.push_back(line.text);
        // The item names pick out the enlarged bucket; the winter's price change writes a line
        // with the same prefix.
        if (line.text.rfind("CUSTOM SCENARIO ITEM PRICE CHANGE ::", 0) == 0 &&
            line.text.find("items = [Can;Bread;Tin0;") != std::string::npos)
        {
            // The 9 is the length of "items = [", so this is the position of the first item.
            const size_t open = line.text.find("items = [") + 9;
            // The 1 stands for the closing bracket, which must follow the list even when it has
            // been cut.
            longest = std::max(longest, line.text.size() - 1 - open);
        }
    }
    // 1,024 bytes less the terminating zero. The cut may fall in the middle of a name.
    EXPECT_EQ(longest, 1023u) << "cut at the buffer's end";
    const std::vector<std::string> expected = {
        "====== CUSTOM SCENARIO LOCATION PACK ======",
        "====== CUSTOM SCENARIO RADIO ======",
        "====== CUSTOM SCENARIO TEMPERATURES ======",
        "====== CUSTOM SCENARIO MAJOR EVENTS ======",
        "====== CUSTOM SCENARIO SHELTER ATTACKS ======",
        "====== CUSTOM SCENARIO LOCATION BLOCKING ======",
        "====== CUSTOM SCENARIO LOCATIONS BLOCKED IN WINTER ======",
        "====== CUSTOM SCENARIO ITEM PRICE CHANGES ======",
        "====== CUSTOM SCENARIO ITEM VANISHING ======",
        "====== CUSTOM SCENARIO INITIAL SETUP ======",
        "============================================",
    };
    // The headers were collected as they were logged, so this fixes the order of the blocks as
    // well as their text.
    EXPECT_EQ(headers, expected);
    // One line for each day of the war, not for each point of the curve, which has none on the
    // ramps and goes on to day 41.
    EXPECT_EQ(log.Count("CUSTOM SCENARIO TEMPERATURE :: day = ["), 40);
    // Groups are logged as letters from A: the first location is in group 0, and Loc9 below in
    // group 2, hence C.
    EXPECT_TRUE(log.Contains("CUSTOM SCENARIO LOCATION PACK :: name = [Loc0] group = [A]"));
    EXPECT_TRUE(log.Contains("CUSTOM SCENARIO LOCATION PACK :: name = [Loc9] group = [C]"));
    EXPECT_TRUE(log.Contains("CUSTOM SCENARIO MAJOR EVENT :: day = [" +
                             std::to_string(m_generator.m_firstFreezingDay) + "] type = [Winter Start]"));
    EXPECT_TRUE(log.Contains("CUSTOM SCENARIO INITIAL SETUP :: [CellarSetup]"));
}
} // namespace
} // namespace scenariogeneratortest
