// A custom scenario made of the bytes (its numbers, indexes, characters and
// locations, and the seeds of the shared generators) is expanded against a
// small fixed configuration. The expansion is refused, the set-up left
// exactly as made, or it comes out whole: a temperature curve from day 0
// to the day after the war, events latest first, attacks by day, a
// blocking period inside the war and only the configuration's locations.
#include "CustomContentFuzzModes.h"
#include "core/random/RandomLCG.h"
#include "core/random/RandomMWC.h"
#include "game/content/DravonCustomContentConfig.h"
#include "game/content/DravonCustomContentScenario.h"
#include "game/content/DravonGameSetup.h"
#include "game/content/generator/ScenarioGenerator.h"
#include "game/shelter/DravonScavengeLocationsConfig.h"
#include "reflection/RTTIAddress.h"
#include "reflection/RTTIClass.h"
#include "reflection/SerializationMode.h"
#include "reflection/SolidStream.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace customscenariofuzz
{
// The pack holds Spot0 to Spot5. The same number bounds the names drawn from the input, so both
// sides move together when it changes.
constexpr int kPackLocations = 6;

// Pulls bytes from the input; zeros once it runs out.
struct ByteSource
{
    // Borrowed from the fuzzer for the length of one run; nothing here copies or frees it.
    const uint8_t* data;
    size_t size;
    size_t position = 0;

    // Past the end the position stays at size and zeros come back, so even an empty input
    // describes a complete scenario.
    uint8_t Byte() { return position < size ? data[position++] : 0; }
    uint32_t Word()
    {
        // The first byte read ends up highest: 80 00 00 05 gives 0x80000005. The war length
        // depends on this, as its top bit comes from the first of its four bytes.
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value = (value << 8) | Byte();
        return value;
    }
};

// Aborts in every build type, unlike assert, so the fuzzer keeps the failing input; the message
// tells which rule broke.
void Require(bool condition, const char* what)
{
    if (condition)
        return;
    std::fprintf(stderr, "custom scenario generation: %s\n", what);
    std::abort();
}

DravonFloatRangeDef Range(float lo, float hi)
{
    return DravonFloatRangeDef(lo, hi);
}

// One difficulty, two winter starts, one winter power of two lengths, two
// characters, and the pack "FuzzPack" of six locations in three groups.
const DravonCustomContentConfig& FixedConfig()
{
    // Built on the first call and kept until the process ends. The initializer also adds a pack to
    // the shared locations configuration, so running it once per input would pile up packs of the
    // same name.
    static DravonCustomContentConfig* const config = []
    {
        auto* made = new DravonCustomContentConfig();
        made->m_locationPackName = NameString("FuzzPack");
        made->m_availableDwellerTemplates.Add(NameString("Characters/One"));
        made->m_availableDwellerTemplates.Add(NameString("Characters/Two"));
        DravonCustomScenarioLocationGroupDistribution& distribution =
            made->m_locationGroupDistribution[made->m_locationGroupDistribution.Grow(1, true)];
        // War lengths drawn below run from 0 to 119 in the common case, so they fall on both sides
        // of this range as well as inside it.
        distribution.m_warDurationRange = Range(10.0f, 90.0f);
        distribution.m_groupAmounts.Add(0.5f);
        distribution.m_groupAmounts.Add(0.5f);
        made->m_temperatureSettings.m_daysBeforeWinter = 4;
        made->m_temperatureSettings.m_dailyTemperatureChange = Range(1.0f, 3.0f);
        made->m_temperatureSettings.m_temperatureRange = Range(-2.0f, 10.0f);
        DravonCustomScenarioWinterSettings& winter = made->m_winterSettings;
        winter.m_maxTemperature = -1;
        winter.m_startDayPercentageRange.Add(Range(0.0f, 0.3f));
        winter.m_startDayPercentageRange.Add(Range(0.6f, 1.0f));
        DravonCustomScenarioWinterPowerSettings& power =
            winter.m_powerSettings[winter.m_powerSettings.Grow(1, true)];
        power.m_minTemperatureRange = Range(-15.0f, -8.0f);
        power.m_duration.Add(Range(3.0f, 6.0f));
        power.m_duration.Add(Range(10.0f, 40.0f));
        // Kept in step with m_duration: the first length pairs 3 to 6 days with 1, the second 10
        // to 40 days with 5.
        power.m_daysToMinTemperatureByLength.Add(1);
        power.m_daysToMinTemperatureByLength.Add(5);
        made->m_locationBlockingSettings.m_calmDaysOnWarBeginPercentage = Range(0.0f, 0.2f);
        made->m_locationBlockingSettings.m_daysPercentage = Range(0.05f, 0.2f);
        DravonCustomScenarioDifficultySettings& difficulty =
            made->m_difficultySettings[made->m_difficultySettings.Grow(1, true)];
        difficulty.m_crimeSeasonEnabled = true;
        difficulty.m_attackDaysPercentage = Range(0.1f, 0.4f);
        difficulty.m_attackPower = Range(1.0f, 5.0f);
        difficulty.m_priceEventsCount = 3;
        difficulty.m_priceEventDaysPercentage = Range(0.1f, 0.3f);
        difficulty.m_priceMultiplier = Range(1.1f, 2.0f);
        DravonCustomScenarioPriceChangeBucketDef& bucket =
            difficulty.m_priceChangeBuckets[difficulty.m_priceChangeBuckets.Grow(1, true)];
        bucket.m_name = NameString("Food");
        bucket.m_itemNames.Add(NameString("Can"));
        difficulty.m_vanishingEventsCount = Range(0.0f, 3.0f);
        difficulty.m_vanishingEventDaysPercentage = Range(0.05f, 0.2f);
        difficulty.m_vanishingItemTypes[difficulty.m_vanishingItemTypes.Grow(1, true)].m_itemTags.Add(
            NameString("Food"));

        // The pack lives in the shared locations configuration and is tied to this one by name
        // alone, so m_name must equal m_locationPackName.
        DynarraySafe<DravonLocationPackConfig>& packs = GetDravonScavengeLocationsConfig().m_locationPacks;
        DravonLocationPackConfig& pack = packs[packs.Grow(1, true)];
        pack.m_name = NameString("FuzzPack");
        char name[16];
        for (int i = 0; i < kPackLocations; ++i)
        {
            std::snprintf(name, sizeof(name), "Spot%d", i);
            DravonScavengeLocationEntry& entry = pack.m_entries[pack.m_entries.Grow(1, true)];
            entry.m_name = NameString(name);
            // Spot0 and Spot3 fall in group 0, Spot1 and Spot4 in group 1, Spot2 and Spot5 in
            // group 2. That is one group more than the distribution has amounts for, so regrouping
            // has work to do.
            entry.m_group = static_cast<u8>(i % 3);
            entry.m_disabledInWinter = i == 5;
        }
        for (u8 group = 1; group < 3; ++group)
            pack.m_groups[pack.m_groups.Grow(1, true)].m_group = group;
        return made;
    }();
    return *config;
}

// Flattens the set-up through its reflected properties, so two states can be compared byte for
// byte without listing fields. Measuring and writing must use the same mode, or the buffer would
// not fit what is written.
std::vector<u8> SolidBytes(const DravonGameSetup& setup)
{
    const RTTIClass* record = setup.GetRTTIClass();
    const u32 size = record->MeasureSolidProperties(RTTIObjectAddress(&setup), kModeNoReferenceBatch);
    std::vector<u8> bytes(size);
    SolidWriter writer(bytes.data(), size, kModeNoReferenceBatch);
    record->SolidSerializeProperties(writer, RTTIObjectAddress(&setup));
    return bytes;
}

// Checks against the values the generator holds after expansion, so it must be given the same
// generator that filled this set-up, and only after a success.
void RequireWhole(const ScenarioGenerator& generator, const DravonGameSetup& setup)
{
    const u32 days = generator.m_warDuration;
    const DravonTimeline& timeline = setup.m_timeline;
    Require(timeline.m_warDurationInDays == days, "war length");
    const DynarraySafe<DravonTemperatureSettings>& points = timeline.m_temperatureSet;
    // The size test comes first and guards both index accesses. A war of 30 days needs its first
    // point on day 0 and its last on day 31.
    Require(points.Size() >= 2 && points[0].m_day == 0 && points[points.Size() - 1].m_day == days + 1,
            "temperature curve ends");
    for (i32 k = 1; k < points.Size(); ++k)
        Require(points[k].m_day > points[k - 1].m_day, "temperature days in order");
    // Equal days pass here, unlike in the temperature curve: several events may share a day.
    for (i32 k = 1; k < timeline.m_majorEvents.Size(); ++k)
        Require(timeline.m_majorEvents[k - 1].m_day >= timeline.m_majorEvents[k].m_day,
                "events latest first");
    const DynarraySafe<ShelterAttackRule>& rules = setup.m_shelterAttackRuleSet.m_rules;
    for (i32 k = 0; k < rules.Size(); ++k)
    {
        Require(rules[k].m_powerRules.Size() == 1, "one power per attack");
        Require(rules[k].m_validFromDay >= 1 && rules[k].m_validFromDay <= days, "attack inside the war");
        Require(k == 0 || rules[k].m_validFromDay > rules[k - 1].m_validFromDay, "attacks by day, one a day");
    }
    // The last blocked day must come before the war's last day: a war of 30 days allows 1 to 29 at
    // the widest.
    for (const DravonBlockingLocationsRule& rule : timeline.m_blockingLocationsRules)
        Require(rule.m_from >= 1 && rule.m_from <= rule.m_to && rule.m_to < static_cast<i32>(days),
                "blocking inside the war");
    // An upper bound, not an equality, because the picks can repeat a name or use one the pack
    // does not have.
    Require(setup.m_locationPackConfig.m_entries.Size() <= generator.m_locationList.Size(),
            "picked locations only");
    // Without a distribution the groups are not checked. With one, an entry such as Spot2 may not
    // keep its configured group 2.
    for (const DravonScavengeLocationEntry& entry : setup.m_locationPackConfig.m_entries)
        Require(generator.m_groupDistribution == nullptr || entry.m_group < 2,
                "regrouped into the distribution's two groups");
    Require(setup.m_initialDwellerSet.m_dwellerTemplates.Size() == generator.m_dwellerIndexes.Size(),
            "one template per character");
}
} // namespace customscenariofuzz

void FuzzCustomScenarioGeneration(const uint8_t* data, size_t size)
{
    using namespace customscenariofuzz;
    const DravonCustomContentConfig& config = FixedConfig();
    ByteSource bytes{data, size};

    // Both generators are shared by the process. Their state is saved here and put back at the
    // end, so a run draws from its own bytes and leaves later code undisturbed.
    const u32 savedLcg = ReadRandomLCGSeed();
    u32 savedZ = 0;
    u32 savedW = 0;
    ReadRandomMWCSeed(savedZ, savedW);
    SeedRandomLCG(bytes.Word());
    // Setting the low bit keeps both seeds from being zero, a state in which a multiply-with-carry
    // generator stays stuck.
    SeedRandomMWC(bytes.Word() | 1u, bytes.Word() | 1u);

    DravonCustomContentScenario scenario;
    const u32 war = bytes.Word();
    // Mostly wars of a playable length; now and then any number at all.
    scenario.m_warDurationInDays = (war & 0x80000000u) != 0 ? war : war % 120u;
    // The moduli here reach past the fixed configuration on purpose: starts 0 to 3 against two
    // ranges, powers 0 to 2 against one, lengths 0 to 2 against two, difficulties 0 and 1 against
    // one.
    scenario.m_winterStartEnum = bytes.Byte() % 4u;
    scenario.m_winterPowerEnum = bytes.Byte() % 3u;
    scenario.m_winterLengthEnum = bytes.Byte() % 3u;
    scenario.m_difficulty = bytes.Byte() % 2u;
    const u8 dwellers = bytes.Byte() % 6u;
    // The signed remainder gives -2 to 2: byte 200 is -56 as i8 and yields -2. With two templates,
    // only 0 and 1 name a character.
    for (u8 i = 0; i < dwellers; ++i)
        scenario.m_dwellerIndexes.Add(static_cast<i8>(bytes.Byte()) % 3);
    const u8 locations = bytes.Byte() % 10u;
    for (u8 i = 0; i < locations; ++i)
    {
        char name[16];
        // Spot6 and Spot7 can come up although the pack lacks them, and nothing stops the same
        // name from being picked twice.
        std::snprintf(name, sizeof(name), "Spot%d", bytes.Byte() % (kPackLocations + 2));
        DravonKeyValueNameString pick;
        pick.m_key = NameString(name);
        scenario.m_locationList.Add(pick);
    }

    ScenarioGenerator generator;
    generator.m_config = &config;
    DravonGameSetup setup;
    // Taken before the expansion, as the state a refusal must leave behind.
    const std::vector<u8> fresh = SolidBytes(setup);
    if (GenerateCustomScenario(generator, scenario, setup))
        RequireWhole(generator, setup);
    else
        Require(SolidBytes(setup) == fresh && setup.m_visitTypes.IsEmpty(),
                "a refused scenario changed the set-up");

    SeedRandomLCG(savedLcg);
    SeedRandomMWC(savedZ, savedW);
}
