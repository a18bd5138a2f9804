// Splicing a named temperature set of the winter configuration into the
// running timeline's curve, with the curve logged before and after.
#include "core/log/GameConsole.h"
#include "game/config/DravonWinterConfig.h"
#include "game/flow/DravonTimeline.h"
#include "game/shelter/DravonGlobalState.h"

namespace
{
const char* const kTemperatureInjectionRule =
    "=================================================================================";

// Text goes in as the argument of "%s", so a percent sign inside it is printed and not read as a
// format.
void TemperatureInjectionLog(const char* text)
{
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "%s", text);
}

void TemperatureInjectionLogPoints(const DynarraySafe<DravonTemperatureSettings>& points)
{
    for (const DravonTemperatureSettings& point : points)
    {
        GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "[InjectTemperatureTimeline] Day %d\tTemp: %0.2fC",
                                  static_cast<int>(point.m_day), static_cast<double>(point.m_temperature));
    }
}
} // namespace

// Example: on day 5 the curve has points on days 1, 4, 6, 9 and 12, and the set has days 1 and 3.
// The shift is 4, so the new points fall on days 5 and 7 and go in before day 6. Old points up to
// day 5 + 3 = 8 then go, which removes day 6 and leaves 1, 4, 5, 7, 9, 12.
void DravonTimeline::InjectTemperatureTimeline(const NameString& setName)
{
    const u32 today = GetDravonGlobalState().GetCurrentDay();
    const char* name = setName.c_str();

    for (int i = 0; i < 3; ++i)
        TemperatureInjectionLog(kTemperatureInjectionRule);
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral,
                              "[InjectTemperatureTimeline] Day: %d, Injecting temperature set \"%s\"",
                              static_cast<int>(today), name);

    const DravonWinterConfigEntry* entry = GetDravonWinterConfig().FindEntry(setName);
    // Leaves before the curve is touched, so after an unknown name only the log has grown.
    if (entry == nullptr)
    {
        GameConsole::PrintErrorMessage(kChannelGeneral, "[InjectTemperatureTimeline] Can't find temperature set \"%s\"",
                                       name);
        return;
    }
    // A reference into the winter configuration: the loops below shift copies of its points, so
    // the set can be injected again on another day with its own day numbers intact.
    const DynarraySafe<DravonTemperatureSettings>& inserted = entry->m_temperatureSet;

    TemperatureInjectionLog(kTemperatureInjectionRule);
    TemperatureInjectionLog("[InjectTemperatureTimeline] Current temperature set");
    TemperatureInjectionLogPoints(m_temperatureSet);
    TemperatureInjectionLog(kTemperatureInjectionRule);
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral,
                              "[InjectTemperatureTimeline] Temperature set to insert (day %d, set name: %s)",
                              static_cast<int>(today), name);
    TemperatureInjectionLogPoints(inserted);

    // The set's days count from 1, so its first day falls on today.
    const u32 shift = today - 1;
    // Stays -1 when the old points all lie before today, which includes an empty curve.
    i32 first = -1;
    for (i32 i = 0; i < m_temperatureSet.Size(); ++i)
    {
        if (m_temperatureSet[i].m_day >= today)
        {
            first = i;
            break;
        }
    }

    // With no old point from today on, appending keeps the day order and there is nothing to
    // remove.
    if (first < 0)
    {
        for (const DravonTemperatureSettings& point : inserted)
        {
            DravonTemperatureSettings shifted = point;
            shifted.m_day = point.m_day + shift;
            m_temperatureSet.Add(shifted);
        }
    }
    else if (!inserted.IsEmpty())
    {
        // Widened to 64 bits so the sum cannot wrap. The last entry is taken as the set's latest
        // day, which relies on the set being in day order; the emptiness test above guarantees
        // that this entry exists.
        const u64 lastCoveredDay = static_cast<u64>(today) + inserted[inserted.Size() - 1].m_day;
        i32 next = first;
        for (const DravonTemperatureSettings& point : inserted)
        {
            DravonTemperatureSettings shifted = point;
            shifted.m_day = point.m_day + shift;
            // Steps forward only when the point went in, so after the loop `next` is the index of
            // the first old point from today on.
            if (m_temperatureSet.InsertAt(shifted, next) >= 0)
                ++next;
        }
        // RemoveAt closes the gap, so `next` stays put while the following old points move down to
        // it. The loop stops at the first later day, which is enough because the curve is in day
        // order.
        while (next < m_temperatureSet.Size() && m_temperatureSet[next].m_day <= lastCoveredDay)
            m_temperatureSet.RemoveAt(next);
    }

    TemperatureInjectionLog(kTemperatureInjectionRule);
    TemperatureInjectionLog("[InjectTemperatureTimeline] Current temperature set:");
    TemperatureInjectionLogPoints(m_temperatureSet);
    TemperatureInjectionLog(kTemperatureInjectionRule);
    TemperatureInjectionLog(kTemperatureInjectionRule);
}
