#include "game/content/generator/CustomRadioProgramme.h"

#include "game/config/DravonCustomNewsRadioEntry.h"
#include "game/config/DravonRadioConfig.h"
#include "game/config/DravonRadioEvent.h"
#include "game/content/DravonCustomContentConfig.h"
#include "game/content/DravonGameSetup.h"
#include "game/content/generator/ScenarioDraws.h"
#include "game/content/generator/ScenarioGenerator.h"

#include <cstdint>
#include <utility>

namespace CustomRadioProgramme
{
// trunc toward zero, with values beyond the calendar's days (and NaN)
// brought into it instead of overflowing.
i64 TruncDays(float value)
{
    if (!(value > -2147483648.0f))
        return value < 0.0f ? INT32_MIN : 0;
    if (value >= 2147483648.0f)
        return INT32_MAX;
    return ScenarioDraws::Trunc(value);
}

// The offset or day a news entry's TimeRange gives: whole days from one MWC
// draw, or a share of the war from one LCG draw. A range in days whose ends
// are reversed is its lower end, and takes no draw.
i64 DrawNewsDays(const ScenarioGenerator& generator, const DravonCustomNewsRadioEntry& entry)
{
    if (entry.m_timeInDays)
        return ScenarioDraws::Integer(entry.m_timeRange);
    return TruncDays(ScenarioDraws::Uniform(entry.m_timeRange) * static_cast<float>(generator.m_warDuration));
}

bool EventComesBefore(const DravonRadioEvent& a, const DravonRadioEvent& b)
{
    return a.m_startDay < b.m_startDay || (a.m_startDay == b.m_startDay && a.m_endDay < b.m_endDay);
}

// Ascending by (start, end): a quicksort with the middle event as pivot. The
// smaller side is sorted by recursion and the larger one by the loop, so a
// long run of equal events costs no deep stack. Events with equal days keep
// no fixed order.
void SortEvents(DynarraySafe<DravonRadioEvent>& events, i32 first, i32 last)
{
    while (first < last)
    {
        const i32 middle = first + (last - first) / 2;
        std::swap(events[middle], events[last]);
        i32 store = first;
        for (i32 i = first; i < last; ++i)
        {
            if (EventComesBefore(events[i], events[last]))
            {
                std::swap(events[i], events[store]);
                ++store;
            }
        }
        std::swap(events[store], events[last]);
        if (store - first < last - store)
        {
            SortEvents(events, first, store - 1);
            first = store + 1;
        }
        else
        {
            SortEvents(events, store + 1, last);
            last = store - 1;
        }
    }
}
} // namespace CustomRadioProgramme

i32 ClampCustomRadioDay(i64 day)
{
    return day > INT32_MAX ? INT32_MAX : static_cast<i32>(day < INT32_MIN ? INT32_MIN : day);
}

const DravonCustomContentConfig& GetCustomRadioConfig(const ScenarioGenerator& generator)
{
    return generator.m_config != nullptr ? *generator.m_config : GetDravonCustomContentConfig();
}

DravonRadioChannelEvents* AppendCustomRadioChannel(DravonGameSetup& setup, const NameString& channelName)
{
    DynarraySafe<DravonRadioChannelEvents>& programme = setup.GetRadioChannelEvents();
    const i32 index = programme.Grow(1, true);
    if (index < 0)
        return nullptr;
    programme[index].m_channelName = channelName;
    return &programme[index];
}

DravonRadioEvent* AddCustomRadioEvent(DravonRadioChannelEvents& channel, i32 day, const NameString& text)
{
    const i32 index = channel.m_events.Grow(1, true);
    if (index < 0)
        return nullptr;
    DravonRadioEvent& event = channel.m_events[index];
    event.m_startDay = day;
    event.m_localizedText = text;
    return &event;
}

void AddNewsEntryOnDay(const ScenarioGenerator& generator, DravonRadioChannelEvents& channel,
                       const DravonCustomNewsRadioEntry& entry, i32 day)
{
    if (day < 0)
        day = ClampCustomRadioDay(CustomRadioProgramme::DrawNewsDays(generator, entry));
    if (DravonRadioEvent* event = AddCustomRadioEvent(channel, day, entry.m_localizedEntry))
        event->m_endDay = day;
}

void PlaceNewsEntry(const ScenarioGenerator& generator, DravonRadioChannelEvents& channel,
                    const DravonCustomNewsRadioEntry& entry, i32 a, i32 b)
{
    // The offset is drawn whatever the mode, so every placement takes the
    // same draws.
    const i64 offset = CustomRadioProgramme::DrawNewsDays(generator, entry);
    const bool tooLong = offset >= static_cast<i64>(b) - a + 1;
    i64 day = b;
    switch (entry.m_occuranceMode)
    {
    case DravonCustomNewsRadioEntry::kOnEventStart:
        day = a;
        break;
    case DravonCustomNewsRadioEntry::kOnEventEnd:
        day = b;
        break;
    case DravonCustomNewsRadioEntry::kBeforeStart:
        day = a - offset;
        break;
    case DravonCustomNewsRadioEntry::kBeforeEnd:
        if (tooLong)
            return;
        day = b - offset;
        break;
    case DravonCustomNewsRadioEntry::kNotRelated:
        if (tooLong)
            return;
        day = a + offset;
        break;
    default:
        break;
    }
    if (day < 0)
        return;
    AddNewsEntryOnDay(generator, channel, entry, ClampCustomRadioDay(day));
}

void FinishRadioChannel(DravonRadioChannelEvents& channel, const NameString* soundTableEntryName)
{
    DynarraySafe<DravonRadioEvent>& events = channel.m_events;
    CustomRadioProgramme::SortEvents(events, 0, events.Size() - 1);
    for (i32 i = 0; i + 1 < events.Size(); ++i)
    {
        const i32 dayBeforeNext = ClampCustomRadioDay(static_cast<i64>(events[i + 1].m_startDay) - 1);
        if (events[i].m_endDay < dayBeforeNext)
            events[i].m_endDay = dayBeforeNext;
    }
    if (soundTableEntryName == nullptr)
        return;
    for (DravonRadioEvent& event : events)
        event.m_soundTableEntryName = *soundTableEntryName;
}

void GenerateMusicChannels(ScenarioGenerator& generator, DravonGameSetup& setup)
{
    const DravonCustomContentConfig& config = GetCustomRadioConfig(generator);
    // Music plays past the longest war the editor offers.
    const i32 lastDay = ClampCustomRadioDay(CustomRadioProgramme::TruncDays(config.m_warDuration.m_max) + 10);
    for (const DravonCustomMusicRadioSettings& music : config.m_customRadioMusicChannels)
    {
        DravonRadioChannelEvents* channel = AppendCustomRadioChannel(setup, music.m_channelName);
        if (channel == nullptr)
            return;
        if (DravonRadioEvent* event = AddCustomRadioEvent(*channel, 1, music.m_localizedEventName))
            event->m_endDay = lastDay;
        FinishRadioChannel(*channel, nullptr);
    }
}

void AddMissingChannels(ScenarioGenerator& generator, DravonGameSetup& setup)
{
    (void)generator;
    for (const DravonRadioChannel& channel : GetDravonRadioConfig().m_fmChannels)
    {
        if (setup.FindRadioChannelEvents(channel.m_name) == nullptr &&
            !AppendCustomRadioChannel(setup, channel.m_name))
            return;
    }
}
