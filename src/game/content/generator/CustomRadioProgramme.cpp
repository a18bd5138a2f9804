#include "game/content/generator/CustomRadioProgramme.h"

#include "game/config/DravonCustomNewsRadioEntry.h"
#include "game/config/DravonRadioEvent.h"
#include "game/content/DravonGameSetup.h"
#include "game/content/generator/ScenarioGenerator.h"

void AddNewsEntryOnDay(const ScenarioGenerator& generator, DravonRadioChannelEvents& channel,
                       const DravonCustomNewsRadioEntry& entry, i32 day)
{
    (void)generator;
    (void)channel;
    (void)entry;
    (void)day;
}

void PlaceNewsEntry(const ScenarioGenerator& generator, DravonRadioChannelEvents& channel,
                    const DravonCustomNewsRadioEntry& entry, i32 a, i32 b)
{
    (void)generator;
    (void)channel;
    (void)entry;
    (void)a;
    (void)b;
}

void FinishRadioChannel(DravonRadioChannelEvents& channel, const NameString* soundTableEntryName)
{
    (void)channel;
    (void)soundTableEntryName;
}

void GenerateWeatherChannel(ScenarioGenerator& generator, DravonGameSetup& setup)
{
    (void)generator;
    (void)setup;
}

void GenerateImportantNewsChannel(ScenarioGenerator& generator, DravonGameSetup& setup)
{
    (void)generator;
    (void)setup;
}

void GenerateTriviaChannel(ScenarioGenerator& generator, DravonGameSetup& setup)
{
    (void)generator;
    (void)setup;
}

void GenerateMusicChannels(ScenarioGenerator& generator, DravonGameSetup& setup)
{
    (void)generator;
    (void)setup;
}

void AddMissingChannels(ScenarioGenerator& generator, DravonGameSetup& setup)
{
    (void)generator;
    (void)setup;
}
