/*
 * Turns a timeline definition into the running game's own rules and answers the temperature of a
 * day. InitFromDefinition copies the definition's lists entry by entry and leaves the major events
 * sorted with the latest day first. The temperature curve comes from the winter entry the
 * definition names, and GetTemperatureForDay interpolates between its points.
 */
#include "game/flow/DravonTimeline.h"

#include "game/config/DravonWinterConfig.h"
#include "game/content/DravonTimelineDef.h"

#include <cmath>
#include <utility>

static const RTTIRegistration<DravonTimeline> s_dravonTimelineRegistration;

void DravonTimeline::RegisterRTTI(RTTIClassBuilder<DravonTimeline>& builder)
{
    builder.Add("WarDurationInDays", &DravonTimeline::m_warDurationInDays);
    builder.Add("MajorEvents", &DravonTimeline::m_majorEvents);
    builder.Add("VanishItemRules", &DravonTimeline::m_vanishItemRules);
    builder.Add("ItemPriceChangeRules", &DravonTimeline::m_itemPriceChangeRules);
    builder.Add("BlockingLocationsRules", &DravonTimeline::m_blockingLocationsRules);
    builder.Add("TemperatureSet", &DravonTimeline::m_temperatureSet, kTemperatureSetFlags);
}

void DravonTimeline::InitFromDefinition(const DravonTimelineDef* definition)
{
    // The lists are emptied first, so a repeated call does not pile up entries. With a null
    // definition they stay empty, while the war's duration and the temperature curve keep their
    // values.
    m_majorEvents.Clear();
    m_vanishItemRules.Clear();
    m_itemPriceChangeRules.Clear();
    m_blockingLocationsRules.Clear();
    if (definition == nullptr)
        return;

    m_warDurationInDays = definition->m_warDurationInDays;

    for (const DravonMajorEventConfig& source : definition->m_majorEventConfig)
    {
        DravonMajorEvent event;
        event.m_day = source.m_day;
        event.m_majorEventId = source.m_majorEventId;
        m_majorEvents.Add(event);
    }
    if (m_majorEvents.Size() >= 2)
        SortMajorEvents(0, m_majorEvents.Size() - 1);

    for (const DravonItemPriceDefinition& source : definition->m_itemPriceDefs)
    {
        // The rule is added first and filled in place. A negative index means the list did not
        // grow: the rules copied so far stay and the remaining ones of this kind are left out.
        const i32 index = m_itemPriceChangeRules.Grow(1, true);
        if (index < 0)
            break;
        DravonItemPriceChangeRule& rule = m_itemPriceChangeRules[index];
        rule.m_itemNames.Assign(source.m_itemNames);
        rule.m_from = source.m_from;
        rule.m_to = source.m_to;
        rule.m_priceMult = source.m_priceMult;
    }

    for (const DravonVanishItemDefinition& source : definition->m_vanishItems)
    {
        const i32 index = m_vanishItemRules.Grow(1, true);
        if (index < 0)
            break;
        DravonVanishItemRule& rule = m_vanishItemRules[index];
        rule.m_itemTags.Assign(source.m_itemTags);
        rule.m_value = source.m_value;
        rule.m_from = source.m_from;
        rule.m_to = source.m_to;
    }

    for (const DravonBlockingLocations& source : definition->m_blockedLocations)
    {
        DravonBlockingLocationsRule rule;
        rule.m_from = source.m_from;
        rule.m_to = source.m_to;
        m_blockingLocationsRules.Add(rule);
    }

    // A curve that already has points is kept, and the winter configuration is not consulted.
    if (!m_temperatureSet.IsEmpty())
        return;
    if (const DravonWinterConfigEntry* winter = GetDravonWinterConfig().FindEntry(definition->m_winterConfigEntryName))
    {
        for (const DravonTemperatureSettings& point : winter->m_temperatureSet)
            m_temperatureSet.Add(point);
    }
}

// Quicksort by descending day over the inclusive range first to last. Events of the same day may
// change places.
void DravonTimeline::SortMajorEvents(i32 first, i32 last)
{
    if (first < 0)
        first = 0;
    if (last >= m_majorEvents.Size())
        last = m_majorEvents.Size() - 1;
    // The smaller side is sorted by recursion and the larger one by the
    // loop, so a long list of one day (every partition one-sided) costs no
    // deep stack.
    while (first < last)
    {
        const i32 middle = first + (last - first) / 2;
        // The pivot is parked at the end while the loop gathers the days not below it at the
        // front. Days 3, 7, 5 become 3, 5, 7 with pivot 7; no other day reaches it, so the swap
        // after the loop gives 7, 5, 3.
        std::swap(m_majorEvents[middle], m_majorEvents[last]);
        const u32 pivotDay = m_majorEvents[last].m_day;
        i32 store = first;
        for (i32 i = first; i < last; ++i)
        {
            if (m_majorEvents[i].m_day >= pivotDay)
            {
                if (i != store)
                    std::swap(m_majorEvents[i], m_majorEvents[store]);
                ++store;
            }
        }
        if (store != last)
            std::swap(m_majorEvents[store], m_majorEvents[last]);

        // The pivot at `store` is in its final place and belongs to neither side. Recursing only
        // into the smaller side at least halves the range at each level.
        if (store - first < last - store)
        {
            SortMajorEvents(first, store - 1);
            first = store + 1;
        }
        else
        {
            SortMajorEvents(store + 1, last);
            last = store - 1;
        }
    }
}

float DravonTimeline::GetTemperatureForDay(u32 day) const
{
    const i32 count = m_temperatureSet.Size();
    if (count < 2)
        return kDefaultTemperature;

    for (i32 i = 0; i + 1 < count; ++i)
    {
        const DravonTemperatureSettings& from = m_temperatureSet[i];
        const DravonTemperatureSettings& to = m_temperatureSet[i + 1];
        // The end day is excluded, so two points of the same day never match and the division
        // below is never by zero. With 0 degrees on day 10 and -8 on day 14, day 11 gives 0 + (-8
        // * 1 / 4) = -2.
        if (from.m_day <= day && day < to.m_day)
        {
            return from.m_temperature + (to.m_temperature - from.m_temperature) *
                                            static_cast<float>(day - from.m_day) /
                                            static_cast<float>(to.m_day - from.m_day);
        }
    }

    // Outside the curve: its latest point, the first one left out.
    const DravonTemperatureSettings* latest = nullptr;
    // Points of day 0 are passed over, and of several points sharing the latest day the first one
    // wins.
    for (i32 i = 1; i < count; ++i)
    {
        const DravonTemperatureSettings& point = m_temperatureSet[i];
        if (point.m_day != 0 && (latest == nullptr || point.m_day > latest->m_day))
            latest = &point;
    }
    // Only this fallback drops the fraction, towards zero: -7.8 becomes -7. Interpolated values
    // keep theirs.
    return latest != nullptr ? std::trunc(latest->m_temperature) : kDefaultTemperature;
}
