/*
 * Builds a small, fully known world in code for the scenario generator tests, so that they need no
 * game data. SetUp saves and sets the random seeds, empties the shared configurations, fills them
 * and the test's own configuration, and points the generator at the latter. The parts find each
 * other by name, so "RiverPack" and "CellarSetup" must be spelled alike in FillConfig and in the
 * shared configurations. The location pack and the shelter set-up live in global objects, which is
 * why they are cleared both before and after a test.
 */
#pragma once
#include "core/random/RandomLCG.h"
#include "core/random/RandomMWC.h"
#include "game/content/DravonCustomContentConfig.h"
#include "game/content/DravonCustomContentScenario.h"
#include "game/content/DravonGameSetup.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/content/generator/ScenarioGenerator.h"
#include "game/shelter/DravonScavengeLocationsConfig.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

// What the scenario generator tests share: a small custom content
// configuration of their own (a winter of two starts and two powers, one
// difficulty with a crime season, price buckets for both seasons, vanishing
// food, three location groups), the location pack "RiverPack" of ten
// locations in the scavenge locations configuration, the shelter set-up
// "CellarSetup" in the scenarios configuration, and a scenario of 40 days
// with a winter that picks all ten locations. The shared generators are
// seeded per test and put back afterwards.
namespace scenariogeneratortest
{
inline NameString N(const char* text)
{
    return NameString(text);
}

inline DravonFloatRangeDef Range(float lo, float hi)
{
    return DravonFloatRangeDef(lo, hi);
}

// Grow returns the index of the new entry. The reference to it is used just within this call,
// before another bucket can make the array grow. A probability may exceed 1: "Food" is given 2.
inline void AddBucket(DravonCustomScenarioDifficultySettings& difficulty, const char* name, float probability,
                      bool winterOnly, std::initializer_list<const char*> items)
{
    DravonCustomScenarioPriceChangeBucketDef& bucket =
        difficulty.m_priceChangeBuckets[difficulty.m_priceChangeBuckets.Grow(1, true)];
    bucket.m_name = N(name);
    bucket.m_occurrenceProbability = probability;
    bucket.m_winterOnly = winterOnly;
    for (const char* item : items)
        bucket.m_itemNames.Add(N(item));
}

inline void FillConfig(DravonCustomContentConfig& config)
{
    config.m_locationPackName = N("RiverPack");
    config.m_visitsGroupName = N("Wanderers");
    // The order matters, as the scenario picks by index: its 1 and then 0 mean Odile first and
    // Ferrin second.
    config.m_availableDwellerTemplates.Add(N("Characters/Ferrin"));
    config.m_availableDwellerTemplates.Add(N("Characters/Odile"));

    DravonCustomScenarioLocationGroupDistribution& distribution =
        config.m_locationGroupDistribution[config.m_locationGroupDistribution.Grow(1, true)];
    // The scenario's 40 days lie inside this range, and the three shares below add up to 1.
    distribution.m_warDurationRange = Range(20.0f, 60.0f);
    for (const float share : {0.4f, 0.3f, 0.3f})
        distribution.m_groupAmounts.Add(share);

    DravonCustomScenarioTemperatureSettings& temperatures = config.m_temperatureSettings;
    temperatures.m_daysBeforeWinter = 5;
    temperatures.m_dailyTemperatureChange = Range(1.0f, 3.0f);
    temperatures.m_temperatureRange = Range(2.0f, 12.0f);

    DravonCustomScenarioWinterSettings& winter = config.m_winterSettings;
    winter.m_maxTemperature = -1;
    // Read as shares of the 40-day war, the two starts are days 12 to 16 and days 22 to 24.
    winter.m_startDayPercentageRange.Add(Range(0.3f, 0.4f));
    winter.m_startDayPercentageRange.Add(Range(0.55f, 0.6f));
    for (const float coldest : {-12.0f, -22.0f})
    {
        DravonCustomScenarioWinterPowerSettings& power =
            winter.m_powerSettings[winter.m_powerSettings.Grow(1, true)];
        // The range is four degrees wide and reaches up from the coldest value: -12 to -8 for the
        // first power, -22 to -18 for the second.
        power.m_minTemperatureRange = Range(coldest, coldest + 4.0f);
        // Durations and days to the minimum go in pairs by position: 6 to 9 days with 2, 12 to 15
        // days with 4. Keep both lists the same length. Even the latest start with the longest
        // winter, 24 + 15 = 39, stays within the 40 days.
        power.m_duration.Add(Range(6.0f, 9.0f));
        power.m_duration.Add(Range(12.0f, 15.0f));
        power.m_daysToMinTemperatureByLength.Add(2);
        power.m_daysToMinTemperatureByLength.Add(4);
    }

    DravonCustomScenarioLocationBlockingSettings& blocking = config.m_locationBlockingSettings;
    blocking.m_blockStartingFromGroup = 1;
    blocking.m_twoLocationsBlockedThreshold = 3;
    blocking.m_winterBlockStartingFromGroup = 1;
    blocking.m_winterBlockLocationsCountInGroup = 1;
    blocking.m_calmDaysOnWarBeginPercentage = Range(0.1f, 0.2f);
    blocking.m_daysPercentage = Range(0.1f, 0.15f);

    DravonCustomScenarioDifficultySettings& difficulty =
        config.m_difficultySettings[config.m_difficultySettings.Grow(1, true)];
    difficulty.m_availableShelterSetups.Add(N("CellarSetup"));
    difficulty.m_enabledInWinter = false;
    difficulty.m_crimeSeasonEnabled = true;
    difficulty.m_attackDaysPercentage = Range(0.2f, 0.3f);
    difficulty.m_attackPower = Range(2.0f, 6.0f);
    difficulty.m_priceEventsCount = 2;
    difficulty.m_minDaysBetweenPriceEvents = 3;
    difficulty.m_priceEventDaysPercentage = Range(0.1f, 0.2f);
    difficulty.m_priceMultiplier = Range(1.5f, 2.0f);
    difficulty.m_priceMultiplierWinter = Range(2.0f, 3.0f);
    // Two buckets are free of the winter mark, as many as m_priceEventsCount asks for, so there
    // are enough even without "Fuel".
    AddBucket(difficulty, "Food", 2.0f, false, {"Can", "Bread"});
    AddBucket(difficulty, "Fuel", 1.0f, true, {"Wood"});
    AddBucket(difficulty, "Meds", 1.0f, false, {"Bandage"});
    difficulty.m_vanishingEventsCount = Range(1.0f, 2.0f);
    difficulty.m_vanishingEventDaysPercentage = Range(0.1f, 0.2f);
    DravonCustomScenarioItemVanishingSettings& vanishing =
        difficulty.m_vanishingItemTypes[difficulty.m_vanishingItemTypes.Grow(1, true)];
    vanishing.m_itemTags.Add(N("Food"));
    vanishing.m_valuePercentageRange = Range(0.1f, 0.3f);
}

// Ten locations, "Loc0" to "Loc9", two of each group 0 to 4, the last two
// closed in winter; group records 1 to 4.
inline void AddRiverPack()
{
    DynarraySafe<DravonLocationPackConfig>& packs = GetDravonScavengeLocationsConfig().m_locationPacks;
    DravonLocationPackConfig& pack = packs[packs.Grow(1, true)];
    pack.m_name = N("RiverPack");
    // "Loc9" with its terminator takes 5 of the 8 bytes; the names have to stay the same as those
    // SetUp picks.
    char name[8];
    for (int i = 0; i < 10; ++i)
    {
        std::snprintf(name, sizeof(name), "Loc%d", i);
        DravonScavengeLocationEntry& entry = pack.m_entries[pack.m_entries.Grow(1, true)];
        entry.m_name = N(name);
        entry.m_locationVersionName = N("Day");
        // Whole-number division makes the pairs: 0 and 1 go to group 0, 8 and 9 to group 4. The
        // locations closed in winter are thus exactly group 4.
        entry.m_group = static_cast<u8>(i / 2);
        entry.m_disabledInWinter = i >= 8;
    }
    // Group 0 has locations but no record, so a record's position is its group less one: group 1
    // stands at position 0.
    for (u8 group = 1; group <= 4; ++group)
    {
        DravonScavengeLocationGroup& record = pack.m_groups[pack.m_groups.Grow(1, true)];
        record.m_group = group;
    }
}

// Frees the location packs but resets the scenarios configuration as a whole. Without it a second
// test would add another "RiverPack" beside the first.
inline void ResetScenarioWorld()
{
    GetDravonScavengeLocationsConfig().m_locationPacks.Free();
    GetDravonScenariosConfig().Reset();
}

class ScenarioGeneratorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The seeds must be read before Seed(1) overwrites them, or TearDown would have nothing to
        // put back. Clearing likewise comes before AddRiverPack, since it would free the new pack.
        m_savedLcg = ReadRandomLCGSeed();
        ReadRandomMWCSeed(m_savedMwcZ, m_savedMwcW);
        Seed(1);
        ResetScenarioWorld();
        AddRiverPack();
        DynarraySafe<DravonInitialShelterSetup>& shelters = GetDravonScenariosConfig().m_shelterSetups;
        shelters[shelters.Grow(1, true)].m_name = N("CellarSetup");
        FillConfig(*m_config);
        m_generator.m_config = m_config.get();

        m_scenario.m_warDurationInDays = 40;
        m_scenario.m_winterStartEnum = 1;
        m_scenario.m_winterPowerEnum = 1;
        m_scenario.m_winterLengthEnum = 1;
        m_scenario.m_difficulty = 0;
        m_scenario.m_dwellerIndexes.Add(1);
        m_scenario.m_dwellerIndexes.Add(0);
        char name[8];
        // Picks the locations in pack order; the key is the location's name and the value its
        // version, "Day" as in the pack.
        for (int i = 0; i < 10; ++i)
        {
            std::snprintf(name, sizeof(name), "Loc%d", i);
            DravonKeyValueNameString pick;
            pick.m_key = N(name);
            pick.m_value = N("Day");
            m_scenario.m_locationList.Add(pick);
        }
    }
    void TearDown() override
    {
        ResetScenarioWorld();
        SeedRandomLCG(m_savedLcg);
        SeedRandomMWC(m_savedMwcZ, m_savedMwcW);
    }

    // Sets both shared generators from one number, so the same number repeats the same draws. The
    // unsigned products and sums wrap at 32 bits, which is well defined: seed 2 gives the LCG
    // 1013904226. Tests can call it again to start another sequence.
    static void Seed(u32 seed)
    {
        SeedRandomLCG(seed * 2654435761u);
        SeedRandomMWC(362436069u + seed, 521288629u + seed * 7u);
    }

    // Declared before m_generator, which keeps a plain pointer to it, so the configuration is
    // destroyed after the generator.
    std::unique_ptr<DravonCustomContentConfig> m_config = std::make_unique<DravonCustomContentConfig>();
    ScenarioGenerator m_generator;
    DravonCustomContentScenario m_scenario;
    DravonGameSetup m_setup;
    u32 m_savedLcg = 0;
    u32 m_savedMwcZ = 0;
    u32 m_savedMwcW = 0;
};
} // namespace scenariogeneratortest
