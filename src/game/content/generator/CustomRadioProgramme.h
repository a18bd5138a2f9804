#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"

class DravonCustomContentConfig;
class DravonCustomNewsRadioEntry;
class DravonGameSetup;
class DravonRadioChannelEvents;
class DravonRadioEvent;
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

// ---- Shared by the channel generators ----

// The generator's configuration, or the game's when it has none.
const DravonCustomContentConfig& GetCustomRadioConfig(const ScenarioGenerator& generator);
// Appends an empty programme for `channelName` to the set-up's radio
// programme; null when memory runs out.
DravonRadioChannelEvents* AppendCustomRadioChannel(DravonGameSetup& setup, const NameString& channelName);
// A day computed in 64 bits as an event day: beyond the range of days it is
// the nearest representable one (a negative day stays negative).
i32 ClampCustomRadioDay(i64 day);
// Appends the event (day, text), every other field at its default; null
// when memory runs out.
DravonRadioEvent* AddCustomRadioEvent(DravonRadioChannelEvents& channel, i32 day, const NameString& text);

// 12.-16. Each appends its channels to the set-up's radio programme; the
// weather, news and trivia channels are finished with their settings'
// sound entry, the music channels with none.
void GenerateWeatherChannel(ScenarioGenerator& generator, DravonGameSetup& setup);
void GenerateImportantNewsChannel(ScenarioGenerator& generator, DravonGameSetup& setup);
void GenerateTriviaChannel(ScenarioGenerator& generator, DravonGameSetup& setup);
void GenerateMusicChannels(ScenarioGenerator& generator, DravonGameSetup& setup);
void AddMissingChannels(ScenarioGenerator& generator, DravonGameSetup& setup);
