// The weather channel of a custom war: broadcasts that follow the
// temperature curve day by day, and one about lasting cold.
#include "game/config/DravonCustomWeatherRadioSettings.h"
#include "game/config/DravonRadioEvent.h"
#include "game/content/DravonCustomContentConfig.h"
#include "game/content/DravonGameSetup.h"
#include "game/content/generator/CustomRadioProgramme.h"
#include "game/content/generator/ScenarioDraws.h"
#include "game/content/generator/ScenarioGenerator.h"

namespace CustomWeatherChannel
{
// A rule that keeps matching is silent for this many days after its
// broadcast; the next one then takes another of its texts.
constexpr u32 kSilentRepeats = 3;
// Redraws looking for another text are bounded: a generator stuck on one
// value (a zero state) would otherwise never leave the loop. Past the bound
// the text after the last one is taken.
constexpr u32 kMaxTextRedraws = 64;
// Lasting cold: this many days in a row in [kLastingLow, kLastingHigh).
constexpr u32 kLastingDays = 3;
constexpr float kLastingLow = -1.0f;
constexpr float kLastingHigh = 8.0f;

// Where the channel's broadcasts stand while the days are walked.
struct WeatherWalk
{
    i32 lastRule = -1;
    u32 lastText = 0;
    u32 repeats = 0;
    u32 lastingCount = 0;
    bool lastingDone = false;
};

// The day before `day` becomes the end of the channel's latest broadcast.
void CloseLastEvent(DravonRadioChannelEvents& channel, i64 day)
{
    if (!channel.m_events.IsEmpty())
        channel.m_events.Last().m_endDay = ClampCustomRadioDay(day - 1);
}

bool RuleMatches(const DravonCustomWeatherRadioEntry& rule, float temperature, i32 trend)
{
    if (rule.m_localizedEntries.IsEmpty())
        return false;
    if (rule.m_temperatureChange != 0 && rule.m_temperatureChange != trend)
        return false;
    return temperature >= rule.m_temperatureRange.m_min && temperature < rule.m_temperatureRange.m_max;
}

u32 PickText(const DravonCustomWeatherRadioEntry& rule, const WeatherWalk& walk)
{
    const u32 count = static_cast<u32>(rule.m_localizedEntries.Size());
    u32 index = ScenarioDraws::Modulo(count);
    if (walk.repeats > kSilentRepeats && count > 1)
    {
        for (u32 redraw = 0; index == walk.lastText; ++redraw)
        {
            index = redraw < kMaxTextRedraws ? ScenarioDraws::Modulo(count) : (walk.lastText + 1) % count;
        }
    }
    return index;
}

// The rules of one day, in order; every matching rule may broadcast.
void ApplyRules(const DravonCustomWeatherRadioSettings& settings, DravonRadioChannelEvents& channel,
                WeatherWalk& walk, i64 day, float temperature, i32 trend)
{
    for (i32 ruleIndex = 0; ruleIndex < settings.m_eventRules.Size(); ++ruleIndex)
    {
        const DravonCustomWeatherRadioEntry& rule = settings.m_eventRules[ruleIndex];
        if (!RuleMatches(rule, temperature, trend))
            continue;
        if (ruleIndex == walk.lastRule && walk.repeats <= kSilentRepeats)
        {
            ++walk.repeats;
            continue;
        }
        CloseLastEvent(channel, day);
        const u32 text = PickText(rule, walk);
        AddCustomRadioEvent(channel, ClampCustomRadioDay(day),
                            rule.m_localizedEntries[static_cast<i32>(text)]);
        walk.lastRule = ruleIndex;
        walk.lastText = text;
        walk.repeats = 0;
    }
}

void TrackLastingCold(const DravonCustomWeatherRadioSettings& settings, DravonRadioChannelEvents& channel,
                      WeatherWalk& walk, i64 day, float temperature)
{
    if (walk.lastingDone)
        return;
    if (temperature < kLastingLow || temperature >= kLastingHigh)
    {
        walk.lastingCount = 0;
        return;
    }
    if (++walk.lastingCount < kLastingDays)
        return;
    CloseLastEvent(channel, day);
    AddCustomRadioEvent(channel, ClampCustomRadioDay(day), settings.m_lastingWinterEvent);
    walk.lastingDone = true;
}
} // namespace CustomWeatherChannel

void GenerateWeatherChannel(ScenarioGenerator& generator, DravonGameSetup& setup)
{
    using namespace CustomWeatherChannel;
    const DravonCustomWeatherRadioSettings& settings =
        GetCustomRadioConfig(generator).m_customRadioWeatherChannel;
    DravonRadioChannelEvents* channel = AppendCustomRadioChannel(setup, settings.m_channelName);
    if (channel == nullptr)
        return;

    const DravonTimeline& timeline = setup.GetTimeline();
    // Days are counted in 64 bits: the last day of the longest war is the
    // whole unsigned range.
    const i64 warDuration = generator.m_warDuration;
    float previous = timeline.GetTemperatureForDay(0);
    WeatherWalk walk;
    for (i64 day = 1; day <= warDuration; ++day)
    {
        const float temperature = timeline.GetTemperatureForDay(static_cast<u32>(day));
        const i32 trend = temperature > previous ? 1 : (temperature < previous ? -1 : 0);
        ApplyRules(settings, *channel, walk, day, temperature, trend);
        TrackLastingCold(settings, *channel, walk, day, temperature);
        previous = temperature;
    }
    // The last broadcast lasts to the day after the war.
    if (!channel->m_events.IsEmpty())
        channel->m_events.Last().m_endDay = ClampCustomRadioDay(warDuration + 1);
    FinishRadioChannel(*channel, &settings.m_soundTableEntryName);
}
