// Whole custom wars from the fixture's 40-day scenario over many seeds: the
// rules of each step hold as invariants of every plan, whatever the draws.
#include "ScenarioGeneratorFixture.h"
#include "game/story/visits/DravonVisitTypeInfo.h"

#include <cmath>
#include <set>

namespace scenariogeneratortest
{
namespace
{
// Generates the fixture's scenario for seeds 1 to 24 and checks properties that must hold for each
// plan instead of exact values. Generate resets the generator and the set-up, and the tests then
// compare the plan in m_setup with the places of winter, crime season and blocking that
// m_generator recorded. The day helpers read the same two members, so they mean something only
// after Generate has run. Tests whose checks depend on an optional season or period count how
// often it occurred. The last test uses a single seed and extends the configuration first.
constexpr u32 kSeeds = 24;

class ScenarioGeneratorPlan : public ScenarioGeneratorTest
{
protected:
    // Generates the fixture's scenario after seeding with `seed` into a
    // fresh generator and set-up.
    void Generate(u32 seed)
    {
        // Seeding fixes the draws but not the state: without the resets below, rules and recorded
        // days of the previous seed would mix with the new plan.
        Seed(seed);
        m_generator = {};
        // The reset above also dropped the configuration pointer, so it has to be set again before
        // generating.
        m_generator.m_config = m_config.get();
        m_setup.Clear();
        ASSERT_TRUE(GenerateCustomScenario(m_generator, m_scenario, m_setup));
    }

    const DynarraySafe<DravonTemperatureSettings>& Points() const
    {
        return m_setup.m_timeline.m_temperatureSet;
    }
    std::set<u32> AttackDays() const
    {
        // A set drops duplicates, so comparing its size with the number of rules reveals two
        // attacks on one day.
        std::set<u32> days;
        for (const ShelterAttackRule& rule : m_setup.m_shelterAttackRuleSet.m_rules)
            days.insert(rule.m_validFromDay);
        return days;
    }
    bool IsCrimeDay(i64 day) const
    {
        // The end is exclusive: a season from day 16 with length 4 covers days 16 to 19. Without a
        // placed season no day counts.
        return m_generator.m_crimeSeasonPlaced && m_generator.m_crimeSeasonStart <= day &&
               day < m_generator.m_crimeSeasonStart + m_generator.m_crimeSeasonLength;
    }
    bool IsFreezing(i64 day) const
    {
        // Both ends count, unlike the crime season's end.
        return m_generator.m_firstFreezingDay <= day && day <= m_generator.m_lastFreezingDay;
    }
};

TEST_F(ScenarioGeneratorPlan, TheTemperatureWalksInsideItsRangeAndTheWinterFollowsItsRamps)
{
    for (u32 seed = 1; seed <= kSeeds; ++seed)
    {
        SCOPED_TRACE(seed);
        Generate(seed);
        // Held in signed 64 bits, so that subtracting the cooling days from an early start gives a
        // negative number for the check below instead of wrapping.
        const i64 s = m_generator.m_winterStartDay;
        const i64 m = m_generator.m_daysToMinTemperature;
        // The day on which the curve is back at the winter's warmest: a start on day 15 and a
        // length of 10 give 26.
        const i64 end = s + m_generator.m_winterLength + 1;
        const i64 first = s - m_config->m_temperatureSettings.m_daysBeforeWinter;
        ASSERT_TRUE(m_generator.m_winterEnabled);
        ASSERT_GT(first, 0) << "the fixture's winter starts after a walk";
        ASSERT_LT(end, 40);
        ASSERT_GE(Points().Size(), 2);
        EXPECT_EQ(Points()[0].m_day, 0u);
        // The curve ends one day past the 40-day war, so the last day still lies between two
        // points.
        EXPECT_EQ(Points()[Points().Size() - 1].m_day, 41u);

        for (i32 k = 0; k < Points().Size(); ++k)
        {
            const i64 day = Points()[k].m_day;
            const float t = Points()[k].m_temperature;
            EXPECT_EQ(t, std::trunc(t)) << "whole degrees";
            if (k > 0)
                EXPECT_GT(day, static_cast<i64>(Points()[k - 1].m_day));
            if (day < first || day > end)
            {
                // The walk: inside its range, except while it climbs back
                // from the winter's warmest, by at most one day's change.
                EXPECT_LE(t, 12.0f) << day;
                if (k == 0)
                    continue;
                // For the first point after the winter this is the winter's warmest, -1. A change
                // of 2 from there gives 1, still below the range, so the next change must climb
                // again.
                const float previous = Points()[k - 1].m_temperature;
                EXPECT_LE(std::fabs(t - previous), 3.0f) << "one day's change, day " << day;
                if (day < first)
                    EXPECT_GE(t, 2.0f) << day;
                else if (t < 2.0f)
                    EXPECT_GE(t, previous) << "below its range the walk only climbs, day " << day;
                continue;
            }
            // Inside the winter: the ramps have no points between their ends.
            const bool rampEnd = day == first || day == s || day == s + m || day == end;
            // With s = 15, m = 3 and end = 26, points may lie on 15, 18, 19 to 23 and 26 besides
            // the first cooling day, but not on 16, 17, 24 or 25.
            EXPECT_TRUE(rampEnd || (day > s + m && day <= end - m)) << "a point on a ramp, day " << day;
            if (day == s || day == end)
                EXPECT_EQ(t, -1.0f) << "the winter's warmest, day " << day;
            // The recorded minimum may have a fraction, which the point loses toward zero: -19.6
            // becomes -19.
            if (day == s + m)
                EXPECT_EQ(t, std::trunc(m_generator.m_winterMinTemperature));
            if (day > s + m && day <= end - m)
            {
                // The floor, not the truncated value, is the lower bound: for -19.6 a later cold
                // day may still be -20.
                EXPECT_GE(t, std::floor(m_generator.m_winterMinTemperature)) << day;
                EXPECT_LE(t, -1.0f) << day;
            }
        }
        // The walk of the days after the winter goes on from its warmest.
        EXPECT_GE(m_generator.m_winterMinTemperature, -22.0f);
        EXPECT_LE(m_generator.m_winterMinTemperature, -18.0f);
    }
}

TEST_F(ScenarioGeneratorPlan, TheFreezingDaysMakeTheWinterEventsAndEventsAreLatestFirst)
{
    for (u32 seed = 1; seed <= kSeeds; ++seed)
    {
        SCOPED_TRACE(seed);
        Generate(seed);
        const u32 s = m_generator.m_winterStartDay;
        const u32 end = s + m_generator.m_winterLength + 1;
        // The cooling ramp crosses 0 before the winter's start, the warming
        // one after its end.
        EXPECT_LT(m_generator.m_firstFreezingDay, static_cast<i32>(s) + 1);
        // Together with the check above this admits s - 4 to s: for a winter from day 15, days 11
        // to 15.
        EXPECT_GT(m_generator.m_firstFreezingDay, static_cast<i32>(s) - 5);
        // The curve is still at -1 on the day `end`, so the freezing cannot stop before it.
        EXPECT_GE(m_generator.m_lastFreezingDay, static_cast<i32>(end));
        // Asks for the temperature of each day, which also covers the ramp days that have no point
        // of their own.
        for (i32 day = m_generator.m_firstFreezingDay; day <= m_generator.m_lastFreezingDay; ++day)
            EXPECT_LE(m_setup.m_timeline.GetTemperatureForDay(static_cast<u32>(day)), 0.0f) << day;

        // A multiset keeps duplicates, so a count of 1 below also rules out an event added twice.
        std::multiset<std::pair<u32, u32>> events;
        const DynarraySafe<DravonMajorEvent>& major = m_setup.m_timeline.m_majorEvents;
        for (i32 k = 0; k < major.Size(); ++k)
        {
            events.insert({major[k].m_majorEventId, major[k].m_day});
            if (k > 0)
                EXPECT_GE(major[k - 1].m_day, major[k].m_day) << "latest first";
        }
        EXPECT_EQ(events.count({kMajorEventWinterStart, m_generator.m_firstFreezingDay}), 1u);
        // The end event falls on the first day after the cold: a last freezing day of 27 gives day
        // 28.
        EXPECT_EQ(events.count({kMajorEventWinterEnd, m_generator.m_lastFreezingDay + 1}), 1u);
        // A placed season brings a start and an end event. With the two of the winter the total is
        // 2 or 4, which leaves no room for events of another kind.
        const u32 crimeEvents = m_generator.m_crimeSeasonPlaced ? 2 : 0;
        EXPECT_EQ(major.Size(), static_cast<i32>(2 + crimeEvents));
    }
}

TEST_F(ScenarioGeneratorPlan, AttacksKeepOffFreezingCalmAndNeighbouringDaysAroundTheCrimeSeason)
{
    // Counts the seeds with a season, since the season's own checks are skipped for the others.
    u32 seasons = 0;
    for (u32 seed = 1; seed <= kSeeds; ++seed)
    {
        SCOPED_TRACE(seed);
        Generate(seed);
        const DynarraySafe<ShelterAttackRule>& rules = m_setup.m_shelterAttackRuleSet.m_rules;
        ASSERT_FALSE(rules.IsEmpty());
        const std::set<u32> days = AttackDays();
        EXPECT_EQ(days.size(), static_cast<size_t>(rules.Size())) << "one attack a day at most";
        for (i32 k = 0; k < rules.Size(); ++k)
        {
            const ShelterAttackRule& rule = rules[k];
            const u32 day = rule.m_validFromDay;
            if (k > 0)
                EXPECT_GT(day, rules[k - 1].m_validFromDay) << "sorted by day";
            EXPECT_EQ(rule.m_validToDay, day);
            ASSERT_EQ(rule.m_powerRules.Size(), 1);
            EXPECT_GT(day, 3u) << "calm days at the war's start";
            EXPECT_FALSE(IsFreezing(day)) << "no attack in the cold: " << day;
            const u32 power = rule.m_powerRules[0].m_attackPower;
            if (IsCrimeDay(day))
            {
                // The multiplied power is a whole number: 2 times 1.4 is 2.8 and 6 times 1.4 is
                // 8.4, so 2 to 8 contains the results.
                EXPECT_GE(power, 2u);
                EXPECT_LE(power, 8u) << "at most 6 times 1.4";
                continue;
            }
            EXPECT_GE(power, 2u);
            EXPECT_LE(power, 6u);
            // Looking one day ahead is enough, because the day before was checked the same way if
            // it had an ordinary attack. A following crime day does not count here; the calm days
            // are checked further down.
            EXPECT_EQ(days.count(day + 1) != 0 && !IsCrimeDay(day + 1), false)
                << "neighbouring attacks on " << day;
        }
        if (!m_generator.m_crimeSeasonPlaced)
            continue;
        ++seasons;
        const i32 start = m_generator.m_crimeSeasonStart;
        const i32 length = m_generator.m_crimeSeasonLength;
        // 40 / 6 is about 6.7, so a whole length of 6 or 7 fits between the share and the limit.
        EXPECT_GE(length, 6) << "a sixth of 40 days at least";
        EXPECT_LE(length, 7) << "the day limit";
        for (i32 day = start; day < start + length; ++day)
            EXPECT_EQ(days.count(static_cast<u32>(day)), 1u) << "an attack each crime day: " << day;
        // Calm before and after, two days each.
        for (i32 day = start - 2; day < start + length + 2; ++day)
            EXPECT_EQ(days.count(static_cast<u32>(day)) != 0, IsCrimeDay(day)) << day;
    }
    // More than 12 of the 24 seeds must have a season, or the checks above would have tested
    // little.
    EXPECT_GT(seasons, kSeeds / 2) << "the war leaves room for a season most of the time";
}

TEST_F(ScenarioGeneratorPlan, PriceAndVanishingEventsComeFromTheDifficultysTables)
{
    for (u32 seed = 1; seed <= kSeeds; ++seed)
    {
        SCOPED_TRACE(seed);
        Generate(seed);
        const DynarraySafe<DravonItemPriceChangeRule>& prices = m_setup.m_timeline.m_itemPriceChangeRules;
        // The winter's change stands first, so the loop over the ordinary events starts at index
        // 1. This relies on the rules staying in the order they were made.
        ASSERT_EQ(prices.Size(), 3) << "the winter's change and two ordinary ones";
        const DravonItemPriceChangeRule& winter = prices[0];
        EXPECT_EQ(winter.m_from, m_generator.m_firstFreezingDay);
        EXPECT_EQ(winter.m_to, m_generator.m_lastFreezingDay);
        ASSERT_EQ(winter.m_itemNames.Size(), 1);
        EXPECT_EQ(winter.m_itemNames[0], N("Wood"));
        EXPECT_GE(winter.m_priceMult, 2.0f);
        EXPECT_LE(winter.m_priceMult, 3.0f);
        // Each event draws its start in its share of the 32 days left:
        // half of them for the first, what the first leaves for the second.
        EXPECT_LE(prices[1].m_from, 16);
        // If the first event ends on day 12, the second may start no later than 32 - 15 = 17.
        EXPECT_LE(prices[2].m_from, 32 - (prices[1].m_to + 3));
        for (i32 k = 1; k < prices.Size(); ++k)
        {
            const DravonItemPriceChangeRule& rule = prices[k];
            EXPECT_GE(rule.m_from, 1);
            EXPECT_GE(rule.m_to - rule.m_from, 4) << "the vanishing share of the war";
            EXPECT_LE(rule.m_to - rule.m_from, 8);
            EXPECT_TRUE(rule.ListsItem(N("Can")) || rule.ListsItem(N("Bandage")));
            EXPECT_FALSE(rule.ListsItem(N("Wood"))) << "a winter bucket outside winter";
            EXPECT_GE(rule.m_priceMult, 1.5f);
            EXPECT_LE(rule.m_priceMult, 2.0f);
        }
        // The generator remembers the event it placed last, which must be the last rule in the
        // list.
        EXPECT_EQ(m_generator.m_lastPriceStart, prices[prices.Size() - 1].m_from);
        EXPECT_EQ(m_generator.m_lastPriceEnd, prices[prices.Size() - 1].m_to);
        EXPECT_EQ(m_generator.m_lastPriceBucketName,
                  prices[prices.Size() - 1].ListsItem(N("Can")) ? N("Food") : N("Meds"));

        const DynarraySafe<DravonVanishItemRule>& vanishing = m_setup.m_timeline.m_vanishItemRules;
        ASSERT_GE(vanishing.Size(), 1);
        ASSERT_LE(vanishing.Size(), 2);
        for (const DravonVanishItemRule& rule : vanishing)
        {
            ASSERT_EQ(rule.m_itemTags.Size(), 1);
            EXPECT_EQ(rule.m_itemTags[0], N("Food"));
            // The strength of the event is in the percentage; the plain value stays 0.
            EXPECT_EQ(rule.m_value, 0);
            EXPECT_GE(rule.m_from, 1);
            EXPECT_GE(rule.m_to - rule.m_from, 4);
            EXPECT_LE(rule.m_to - rule.m_from, 8);
            EXPECT_GE(rule.m_valuePercentage, 0.1f);
            EXPECT_LE(rule.m_valuePercentage, 0.3f);
        }
        if (vanishing.Size() == 2)
            EXPECT_GE(vanishing[1].m_from, 1);
        EXPECT_EQ(m_generator.m_lastVanishingStart, vanishing[vanishing.Size() - 1].m_from);
        EXPECT_EQ(m_generator.m_lastVanishingEnd, vanishing[vanishing.Size() - 1].m_to);
    }
}

TEST_F(ScenarioGeneratorPlan, LocationsAreRegroupedBlockedAndClosedInWinterAwayFromColdAndCrime)
{
    // Counts the seeds with a blocking period, since the others leave the loop early.
    u32 periods = 0;
    for (u32 seed = 1; seed <= kSeeds; ++seed)
    {
        SCOPED_TRACE(seed);
        Generate(seed);
        const DynarraySafe<DravonScavengeLocationEntry>& entries = m_setup.m_locationPackConfig.m_entries;
        ASSERT_EQ(entries.Size(), 10);
        EXPECT_EQ(m_setup.m_locationPackConfig.m_groups.Size(), 4);
        // 10 locations at 0.4, 0.3 and 0.3: 4, 3 and 3, in the pack's order.
        u32 blocked[3] = {};
        u32 closed[3] = {};
        for (i32 i = 0; i < entries.Size(); ++i)
        {
            const u8 group = entries[i].m_group;
            EXPECT_EQ(group, i < 4 ? 0 : (i < 7 ? 1 : 2)) << entries[i].m_name.c_str();
            blocked[group] += entries[i].m_blockingAvaliable ? 1 : 0;
            closed[group] += entries[i].m_disabledInWinter ? 1 : 0;
        }
        EXPECT_EQ(blocked[0], 0u) << "the first group is never blocked";
        EXPECT_EQ(blocked[1], 2u) << "three locations reach the threshold of two";
        EXPECT_EQ(blocked[2], 2u);
        EXPECT_EQ(closed[0], 0u) << "the first group stays open in winter";
        EXPECT_EQ(closed[1], 1u);
        EXPECT_EQ(closed[2], 1u);

        // A length of 0 stands for a war without a blocking period, and then no rule may exist
        // either.
        if (m_generator.m_blockingLength == 0)
        {
            EXPECT_TRUE(m_setup.m_timeline.m_blockingLocationsRules.IsEmpty());
            continue;
        }
        ++periods;
        ASSERT_EQ(m_setup.m_timeline.m_blockingLocationsRules.Size(), 1);
        const DravonBlockingLocationsRule& rule = m_setup.m_timeline.m_blockingLocationsRules[0];
        EXPECT_EQ(rule.m_from, m_generator.m_blockingStart);
        // The last day is inclusive: a start on day 10 with length 5 ends on day 14.
        EXPECT_EQ(rule.m_to, rule.m_from + m_generator.m_blockingLength - 1);
        EXPECT_GE(m_generator.m_blockingLength, 4);
        EXPECT_LE(m_generator.m_blockingLength, 6);
        EXPECT_GE(rule.m_from, 5) << "after a tenth of the war";
        EXPECT_LT(rule.m_to, 40) << "never on the war's last day";
        for (i32 day = rule.m_from; day <= rule.m_to; ++day)
        {
            EXPECT_FALSE(IsFreezing(day)) << day;
            // The barred days reach one day before the season and two past its last day: a season
            // from day 16 with length 6 ends on 21, and days 15 to 23 are barred.
            EXPECT_FALSE(m_generator.m_crimeSeasonPlaced && m_generator.m_crimeSeasonStart - 1 <= day &&
                         day <= m_generator.m_crimeSeasonStart + m_generator.m_crimeSeasonLength + 1)
                << "next to the crime season: " << day;
        }
    }
    EXPECT_GT(periods, 0u);
}

TEST_F(ScenarioGeneratorPlan, CharactersShelterAndVisitsComeFromTheConfiguration)
{
    // The difficulty owns its visit types; the set-up only points at them.
    DravonVisitTypeInfo* const someType = new DravonVisitTypeDwellerJoinInfo();
    // Has to be added before Generate, which passes the difficulty's visit types on to the set-up.
    m_config->m_difficultySettings[0].m_visitTypesSettings.Add(someType);
    Generate(3);

    const DynarraySafe<NameString>& templates = m_setup.m_initialDwellerSet.m_dwellerTemplates;
    ASSERT_EQ(templates.Size(), 2) << "templates the manager does not know bring no protector";
    EXPECT_EQ(templates[0], N("Characters/Odile"));
    EXPECT_EQ(templates[1], N("Characters/Ferrin"));
    EXPECT_EQ(m_setup.m_initialShelterSetup.m_name, N("CellarSetup"));
    EXPECT_EQ(m_setup.m_visitsGroupName, N("Wanderers"));
    ASSERT_EQ(m_setup.GetVisitTypes().Size(), 1);
    // Compares the pointers themselves, so a copy of the visit type would fail.
    EXPECT_EQ(m_setup.GetVisitTypes()[0], someType);
    EXPECT_TRUE(m_setup.GetInfo().m_scenarioName.IsEmpty()) << "a custom run has no built-in scenario";
    EXPECT_EQ(m_setup.m_timeline.m_warDurationInDays, 40u);
}
} // namespace
} // namespace scenariogeneratortest
