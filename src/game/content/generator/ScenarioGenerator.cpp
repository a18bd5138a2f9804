// The expansion of a custom scenario: its check against the configuration,
// the generator's state from the scenario, and the eighteen steps in order.
#include "game/content/generator/ScenarioGenerator.h"

#include "core/log/GameConsole.h"
#include "game/content/DravonCustomContentConfig.h"
#include "game/content/DravonCustomContentManager.h"
#include "game/content/DravonCustomContentScenario.h"
#include "game/content/DravonGameSetup.h"
#include "game/content/generator/CustomRadioProgramme.h"
#include "game/content/generator/ScenarioDraws.h"

namespace scenariogenerator
{
constexpr u8 kCheckLogChannel = 0;

// The winter power the scenario names, or null when an index is out of
// range (CheckCustomScenario refuses such a scenario before it gets here).
const DravonCustomScenarioWinterPowerSettings*
FindWinterPower(const DravonCustomScenarioWinterSettings& winter, const DravonCustomContentScenario& scenario)
{
    // Winter starts count from 1, as 0 means no winter: with 3 start ranges, 1 to 3 are valid and
    // 3 reads entry 2. Power and length count from 0, hence the different comparisons.
    if (scenario.m_winterStartEnum == 0 ||
        scenario.m_winterStartEnum > static_cast<u32>(winter.m_startDayPercentageRange.Size()) ||
        scenario.m_winterPowerEnum >= static_cast<u32>(winter.m_powerSettings.Size()))
        return nullptr;
    const DravonCustomScenarioWinterPowerSettings& power = winter.m_powerSettings[scenario.m_winterPowerEnum];
    // The length indexes both of these tables, so it has to fit each of them.
    if (scenario.m_winterLengthEnum >= static_cast<u32>(power.m_duration.Size()) ||
        scenario.m_winterLengthEnum >= static_cast<u32>(power.m_daysToMinTemperatureByLength.Size()))
        return nullptr;
    return &power;
}
} // namespace scenariogenerator

// GenerateCustomScenario fills in a missing configuration by itself but not the custom content
// manager. Without this call a generator that has no manager adds no custom dwellers.
void PrepareScenarioGenerator(ScenarioGenerator& generator)
{
    generator.m_config = &GetDravonCustomContentConfig();
    generator.m_customContent = GetCurrentCustomContentManager();
}

// Stops at the first rule the scenario breaks, logs it and returns false. It only reads its
// arguments and takes no draw, so a refusal leaves the random sequence where it was.
bool CheckCustomScenario(const DravonCustomContentConfig& config, const DravonCustomContentScenario& scenario)
{
    using scenariogenerator::kCheckLogChannel;
    if (scenario.m_warDurationInDays > kMaxCustomWarDays)
    {
        GameConsole::PrintWarningMessage(kCheckLogChannel,
                                         "CUSTOM SCENARIO:: War of %u days refused (at most %u)",
                                         scenario.m_warDurationInDays, kMaxCustomWarDays);
        return false;
    }
    if (scenario.m_difficulty >= static_cast<u32>(config.m_difficultySettings.Size()))
    {
        GameConsole::PrintWarningMessage(kCheckLogChannel,
                                         "CUSTOM SCENARIO:: Difficulty %u refused (%d difficulties)",
                                         scenario.m_difficulty, config.m_difficultySettings.Size());
        return false;
    }
    const DravonCustomScenarioWinterSettings& winter = config.m_winterSettings;
    // Without a winter the power and length are not looked at, so they may hold anything.
    if (scenario.m_winterStartEnum > 0)
    {
        if (scenario.m_winterStartEnum > static_cast<u32>(winter.m_startDayPercentageRange.Size()))
        {
            GameConsole::PrintWarningMessage(
                kCheckLogChannel, "CUSTOM SCENARIO:: Winter start %u refused (%d starts)",
                scenario.m_winterStartEnum, winter.m_startDayPercentageRange.Size());
            return false;
        }
        if (scenario.m_winterPowerEnum >= static_cast<u32>(winter.m_powerSettings.Size()))
        {
            GameConsole::PrintWarningMessage(kCheckLogChannel,
                                             "CUSTOM SCENARIO:: Winter power %u refused (%d powers)",
                                             scenario.m_winterPowerEnum, winter.m_powerSettings.Size());
            return false;
        }
        const DravonCustomScenarioWinterPowerSettings& power =
            winter.m_powerSettings[scenario.m_winterPowerEnum];
        // The shorter table decides: with 4 durations and 3 day counts, length 3 is refused
        // although it has a duration.
        const i32 lengths = power.m_duration.Size() < power.m_daysToMinTemperatureByLength.Size()
                                ? power.m_duration.Size()
                                : power.m_daysToMinTemperatureByLength.Size();
        if (scenario.m_winterLengthEnum >= static_cast<u32>(lengths))
        {
            GameConsole::PrintWarningMessage(kCheckLogChannel,
                                             "CUSTOM SCENARIO:: Winter length %u refused (%d lengths)",
                                             scenario.m_winterLengthEnum, lengths);
            return false;
        }
    }
    // One bad index refuses the whole scenario. Custom dweller GUIDs are not checked here;
    // AddDwellersAndShelter passes over those it cannot find.
    for (const i32 index : scenario.m_dwellerIndexes)
    {
        if (index < 0 || index >= config.m_availableDwellerTemplates.Size())
        {
            GameConsole::PrintWarningMessage(kCheckLogChannel,
                                             "CUSTOM SCENARIO:: Dweller %d refused (%d dweller templates)",
                                             index, config.m_availableDwellerTemplates.Size());
            return false;
        }
    }
    return true;
}

bool GenerateCustomScenario(ScenarioGenerator& generator, const DravonCustomContentScenario& scenario,
                            DravonGameSetup& setup)
{
    if (generator.m_config == nullptr)
        generator.m_config = &GetDravonCustomContentConfig();
    // The check comes before the set-up is touched, so a refused scenario leaves it as the caller
    // passed it.
    if (!CheckCustomScenario(*generator.m_config, scenario))
        return false;

    // From here on the order of the calls is part of the result. The steps hand values on through
    // the generator and the set-up, and they share the random generators, so moving one changes
    // what the later ones draw.
    InitGenerator(generator, scenario);
    setup.m_timeline.m_warDurationInDays = generator.m_warDuration;
    GenerateTemperatures(generator, setup);
    AddWinterMajorEvents(generator, setup);
    // Both attack steps read the first and last freezing day, which InitGenerator does not set, so
    // these must be in place by now. The ordinary attacks come first because the crime season
    // clears them from its own and its calm days; the other way round, they could land there
    // again.
    GenerateShelterAttacks(generator, setup);
    GenerateCrimeSeason(generator, setup);
    GeneratePriceEvents(generator, setup);
    GenerateVanishing(generator, setup);
    BuildLocationPack(generator, setup);
    GenerateLocationBlocking(generator, setup);
    AddDwellersAndShelter(generator, setup);

    setup.m_visitsGroupName = generator.m_config->m_visitsGroupName;
    if (generator.m_difficulty != nullptr)
    {
        for (const DravonVisitTypeInfo* type : generator.m_difficulty->m_visitTypesSettings)
            setup.m_visitTypes.Add(type);
    }

    GenerateWeatherChannel(generator, setup);
    GenerateImportantNewsChannel(generator, setup);
    GenerateTriviaChannel(generator, setup);
    GenerateMusicChannels(generator, setup);
    // This has to be the last radio step. It gives an empty programme to each configured channel
    // that has none yet, and the steps above append theirs without looking for an existing one, so
    // running it earlier could list a channel twice.
    AddMissingChannels(generator, setup);

    DynarraySafe<DravonMajorEvent>& events = setup.m_timeline.m_majorEvents;
    // Several steps append major events in their own order, so one sort after all of them is
    // enough. The arguments are the first and the last index, which a list of fewer than two
    // events has no need of.
    if (events.Size() >= 2)
        setup.m_timeline.SortMajorEvents(0, events.Size() - 1);

    LogCustomScenario(generator, setup);
    return true;
}

// Can also be called without GenerateCustomScenario, so it copes with a missing configuration and
// with indexes nobody checked.
void InitGenerator(ScenarioGenerator& generator, const DravonCustomContentScenario& scenario)
{
    using namespace ScenarioDraws;
    const DravonCustomContentConfig& config =
        generator.m_config != nullptr ? *generator.m_config : GetDravonCustomContentConfig();
    // The generator keeps pointers into the configuration, here and for the difficulty and the
    // group distribution below, so the configuration has to outlive it.
    generator.m_config = &config;

    const u32 days = scenario.m_warDurationInDays;
    generator.m_warDuration = days;
    const DravonCustomScenarioWinterSettings& winter = config.m_winterSettings;
    // A winter the tables cannot describe (only a scenario that skipped the
    // check) is no winter.
    const DravonCustomScenarioWinterPowerSettings* power =
        scenariogenerator::FindWinterPower(winter, scenario);
    // Without a winter no draw is taken and the other winter fields keep their old values, so they
    // mean something only while this flag is set.
    generator.m_winterEnabled = power != nullptr;
    if (power != nullptr)
    {
        // FindWinterPower has already made sure that the start is at least 1 and within the table,
        // so the subtraction cannot wrap.
        const DravonFloatRangeDef& start = winter.m_startDayPercentageRange[scenario.m_winterStartEnum - 1];
        // The start is a share of the war cut to a whole day: 0.25 of 40 days is day 10, and a
        // small share such as 0.02 gives day 0.
        generator.m_winterStartDay = static_cast<u32>(Trunc(Uniform(start) * static_cast<float>(days)));
        generator.m_winterLength = static_cast<u32>(Integer(power->m_duration[scenario.m_winterLengthEnum]));
        generator.m_winterMinTemperature = Uniform(power->m_minTemperatureRange);
        generator.m_winterMaxTemperature = static_cast<float>(winter.m_maxTemperature);
        generator.m_daysToMinTemperature =
            static_cast<u32>(power->m_daysToMinTemperatureByLength[scenario.m_winterLengthEnum]);
    }

    // An unknown difficulty becomes null instead of an error. The attack steps, the shelter choice
    // and the visit types each test for that and add nothing.
    generator.m_difficulty = scenario.m_difficulty < static_cast<u32>(config.m_difficultySettings.Size())
                                 ? &config.m_difficultySettings[scenario.m_difficulty]
                                 : nullptr;
    generator.m_crimeSeasonEnabled =
        generator.m_difficulty != nullptr && generator.m_difficulty->m_crimeSeasonEnabled;
    // Cleared first, so a generator used again does not keep the distribution of its last war when
    // no range matches.
    generator.m_groupDistribution = nullptr;
    const float length = static_cast<float>(days);
    for (const DravonCustomScenarioLocationGroupDistribution& distribution :
         config.m_locationGroupDistribution)
    {
        // Both ends belong to the range and the first match wins: with ranges of 20 to 30 and 30
        // to 40 days, a war of 30 days takes the one listed first.
        if (distribution.m_warDurationRange.m_min <= length &&
            length <= distribution.m_warDurationRange.m_max)
        {
            generator.m_groupDistribution = &distribution;
            break;
        }
    }

    // Later steps get only the generator, not the scenario, so the lists they need are handed over
    // here.
    generator.m_dwellerIndexes.Assign(scenario.m_dwellerIndexes);
    generator.m_customDwellerGuids.Assign(scenario.m_customDwellerGuids);
    generator.m_locationList.Assign(scenario.m_locationList);
}
