#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"

class DravonCustomNewsRadioEntry;
class DravonGameSetup;
class DravonRadioChannelEvents;
struct ScenarioGenerator;

// The radio programme of a custom war (steps 12 to 16 of the scenario
// generator), on the generator's state and its draws: a weather channel
// that follows the temperatures, important news and trivia tied to the
// generated events, the music channels, and an empty programme for every
// other channel of the radio configuration.

// The day of a news entry (its TimeRange in days, or as a share of the war)
// when `day` is negative; adds the event (day, text) ending that day.
void AddNewsEntryOnDay(const ScenarioGenerator& generator, DravonRadioChannelEvents& channel,
                       const DravonCustomNewsRadioEntry& entry, i32 day);
// Places a news entry relative to the period [a, b] by its occurrence mode;
// an offset that does not fit, or a negative day, places nothing.
void PlaceNewsEntry(const ScenarioGenerator& generator, DravonRadioChannelEvents& channel,
                    const DravonCustomNewsRadioEntry& entry, i32 a, i32 b);
// Sorts the channel's events by (start, end), stretches each end to the
// day before the next start, and (when `soundTableEntryName` is not null)
// gives every event that sound entry.
void FinishRadioChannel(DravonRadioChannelEvents& channel, const NameString* soundTableEntryName);

// 12.-16.
void GenerateWeatherChannel(ScenarioGenerator& generator, DravonGameSetup& setup);
void GenerateImportantNewsChannel(ScenarioGenerator& generator, DravonGameSetup& setup);
void GenerateTriviaChannel(ScenarioGenerator& generator, DravonGameSetup& setup);
void GenerateMusicChannels(ScenarioGenerator& generator, DravonGameSetup& setup);
void AddMissingChannels(ScenarioGenerator& generator, DravonGameSetup& setup);
