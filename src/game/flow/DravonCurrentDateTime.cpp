#include "game/flow/DravonCurrentDateTime.h"

#include "game/config/DravonMainParams.h"

#include <cmath>

static const RTTIRegistration<DravonCurrentDateTime> s_currentDateTimeRegistration;

namespace
{
DravonCurrentDateTime MakeDravonClockBeforeTheFirstDay()
{
    DravonCurrentDateTime clock;
    clock.m_day = false;
    return clock;
}

DravonCurrentDateTime g_dravonCurrentDateTime = MakeDravonClockBeforeTheFirstDay();

constexpr i64 kDravonClockMinutesPerDay = 24 * 60;

// `hours` as whole minutes, cut toward zero; 0 for what no clock can show.
i64 DravonClockWholeMinutes(float hours)
{
    const double minutes = static_cast<double>(hours * 60.0f);
    if (!std::isfinite(minutes) || std::fabs(minutes) > 1.0e15)
        return 0;
    return static_cast<i64>(minutes);
}

// The clock reading of `totalMinutes`, the minutes rounded down to a
// multiple of `granularity`. Minutes are counted around the clock, so a
// reading before midnight (negative) or past a day shows its hour of the
// day.
DravonTime DravonClockReading(i64 totalMinutes, u32 granularity)
{
    i64 ofDay = totalMinutes % kDravonClockMinutesPerDay;
    if (ofDay < 0)
        ofDay += kDravonClockMinutesPerDay;
    const u32 step = granularity > 0 ? granularity : 1;
    const u32 minutes = static_cast<u32>(ofDay % 60);
    return DravonTime(static_cast<u32>(ofDay / 60), minutes - minutes % step);
}
} // namespace

DravonCurrentDateTime& GetDravonCurrentDateTime()
{
    return g_dravonCurrentDateTime;
}

void DravonCurrentDateTime::RegisterRTTI(RTTIClassBuilder<DravonCurrentDateTime>& builder)
{
    builder.Add("DayOfWar", &DravonCurrentDateTime::m_dayOfWar);
    builder.Add("Time", &DravonCurrentDateTime::m_time);
    builder.Add("Day", &DravonCurrentDateTime::m_day);
    builder.Add("Progress", &DravonCurrentDateTime::m_progress);
    builder.Add("LengthInSeconds", &DravonCurrentDateTime::m_lengthInSeconds);
}

void DravonCurrentDateTime::SetDayOfWar(u32 day)
{
    m_dayOfWar = day;
    m_progress = 0.0f;
    DeriveTime();
}

void DravonCurrentDateTime::SetProgress(float progress)
{
    m_progress = progress;
    DeriveTime();
}

void DravonCurrentDateTime::DeriveTime()
{
    DravonMainParams& params = GetDravonMainParams();
    const float p = m_progress;
    if (m_day)
    {
        if (params.m_dayEndHour < params.m_dayBeginHour)
            params.m_dayEndHour += 24;
        const float hours = (1.0f - p) * static_cast<float>(params.m_dayBeginHour) +
                            p * static_cast<float>(params.m_dayEndHour);
        m_time = DravonClockReading(DravonClockWholeMinutes(hours), params.m_dayGranularityInMinutes);
        if (m_time.m_minutes == 0 && m_time.m_hours == params.m_dayBeginHour)
            m_time.m_minutes = 1;
        return;
    }

    float hours = static_cast<float>(params.m_nightEndHour) -
                  (1.0f - p) * m_lengthInSeconds / params.m_nightSecondsPerGameHour;
    if (hours < 0.0f)
        hours += 24.0f;
    m_time = DravonClockReading(DravonClockWholeMinutes(hours), params.m_nightGranularityInMinutes);
    if (m_time.m_minutes != 0)
        return;
    if (m_time.m_hours == params.m_nightEndHour)
    {
        // One minute before the night ends; before midnight when it ends at 0.
        m_time.m_hours = (params.m_nightEndHour + 23) % 24;
        m_time.m_minutes = 59;
    }
    else if (m_time.m_hours == params.m_dayEndHour)
    {
        m_time.m_minutes = 1;
    }
}
