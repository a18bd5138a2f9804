// The temperature curve of a custom war and the winter's major events.
#include "game/content/DravonCustomContentConfig.h"
#include "game/content/DravonGameSetup.h"
#include "game/content/generator/ScenarioDraws.h"
#include "game/content/generator/ScenarioGenerator.h"

#include <algorithm>

namespace scenariotemperatures
{
void AddPoint(DravonGameSetup& setup, i64 day, i32 temperature)
{
    DravonTemperatureSettings point;
    point.m_temperature = static_cast<float>(temperature);
    point.m_day = static_cast<u32>(day);
    setup.m_timeline.m_temperatureSet.Add(point);
}

// The walk's next whole-degree temperature from `c`.
i32 Walk(i32 c, float lo, float hi, const DravonFloatRangeDef& change)
{
    const float x = static_cast<float>(c);
    return ScenarioDraws::Trunc(x + DailyTemperatureChange(x, lo, hi, change.m_min, change.m_max));
}
} // namespace scenariotemperatures

float DailyTemperatureChange(float x, float lo, float hi, float changeMin, float changeMax)
{
    bool up = false;
    if (x <= lo)
        up = true;
    else if (x >= hi)
        up = false;
    else
        up = ScenarioDraws::Probability() >= 0.5f;
    const float most = ScenarioDraws::Uniform(changeMin, changeMax);
    return up ? std::min(hi - x, most) : -std::min(x - lo, most);
}

void GenerateTemperatures(ScenarioGenerator& generator, DravonGameSetup& setup)
{
    using ScenarioDraws::Trunc;
    using scenariotemperatures::AddPoint;
    using scenariotemperatures::Walk;
    const DravonCustomScenarioTemperatureSettings& settings = generator.m_config->m_temperatureSettings;
    const DravonFloatRangeDef& range = settings.m_temperatureRange;
    const DravonFloatRangeDef& change = settings.m_dailyTemperatureChange;
    const bool winter = generator.m_winterEnabled;
    const float winterMax = generator.m_winterMaxTemperature;
    const float winterMin = generator.m_winterMinTemperature;
    // Wide integers: a winter longer than the war must not wrap around.
    const i64 days = generator.m_warDuration;
    const i64 before = settings.m_daysBeforeWinter;
    const i64 start = generator.m_winterStartDay;
    const i64 toMin = generator.m_daysToMinTemperature;
    const i64 end = start + static_cast<i64>(generator.m_winterLength) + 1;
    const i64 first = start - before;

    i32 c = 0;
    if (winter && first <= 0)
    {
        // The war opens on the cooling ramp: the part of it already behind.
        // Without a ramp (no days before winter) the war opens at the
        // winter's warmest.
        c = before == 0 ? Trunc(winterMax)
                        : Trunc(range.m_min - (range.m_min - winterMax) * static_cast<float>(before - start) /
                                                  static_cast<float>(before));
    }
    else
    {
        c = ScenarioDraws::Integer(range);
    }
    AddPoint(setup, 0, c);

    const float plateauTop = std::min(winterMin + 1.0f, -1.0f);
    for (i64 i = 1; i <= days; ++i)
    {
        if (!(winter && i >= first && i <= end))
        {
            if (ScenarioDraws::Probability() >= 0.5f)
            {
                c = Walk(c, range.m_min, range.m_max, change);
                AddPoint(setup, i, c);
            }
            continue;
        }
        if (i == first)
        {
            AddPoint(setup, i, c);
        }
        else if (i == start || i == end)
        {
            c = Trunc(winterMax);
            AddPoint(setup, i, c);
        }
        else if ((i > first && i < start + toMin) || i > end - toMin)
        {
            // On a ramp: the curve runs straight between its points.
        }
        else if (i == start + toMin)
        {
            c = Trunc(winterMin);
            AddPoint(setup, i, c);
        }
        else if (start < i && i <= end)
        {
            const i32 previous = c;
            c = Walk(c, winterMin, plateauTop, change);
            if (c != previous || i == end - toMin)
                AddPoint(setup, i, c);
        }
        else if (i == days)
        {
            AddPoint(setup, i, c);
        }
    }
    AddPoint(setup, days + 1, c);
}

void AddWinterMajorEvents(ScenarioGenerator& generator, DravonGameSetup& setup)
{
    const DynarraySafe<DravonTemperatureSettings>& points = setup.m_timeline.m_temperatureSet;
    const i64 days = generator.m_warDuration;
    // Each day is tested on every stretch of the curve that holds it (a
    // point's day on both of its stretches); only the first and the last
    // freezing day are kept, so the stretches can be taken one by one.
    for (i32 k = 0; k + 1 < points.Size(); ++k)
    {
        const i64 d0 = points[k].m_day;
        const i64 d1 = points[k + 1].m_day;
        if (d1 <= d0)
            continue;
        const float t0 = points[k].m_temperature;
        const float slope = (points[k + 1].m_temperature - t0) / static_cast<float>(d1 - d0);
        for (i64 i = std::max<i64>(d0, 1); i <= std::min(d1, days); ++i)
        {
            if (t0 + slope * static_cast<float>(i - d0) > 0.0f)
                continue;
            const i32 day = static_cast<i32>(i);
            if (generator.m_firstFreezingDay < 0 || day < generator.m_firstFreezingDay)
                generator.m_firstFreezingDay = day;
            if (day > generator.m_lastFreezingDay)
                generator.m_lastFreezingDay = day;
        }
    }
    if (generator.m_firstFreezingDay > 0)
    {
        DravonMajorEvent start;
        start.m_day = static_cast<u32>(generator.m_firstFreezingDay);
        start.m_majorEventId = kMajorEventWinterStart;
        setup.m_timeline.m_majorEvents.Add(start);
        DravonMajorEvent end;
        end.m_day = static_cast<u32>(generator.m_lastFreezingDay + 1);
        end.m_majorEventId = kMajorEventWinterEnd;
        setup.m_timeline.m_majorEvents.Add(end);
    }
}
