/*
 * Formats clock times and compares them within a game day. Both formatters report their length
 * through DravonTimeWritten, and IsEarlier first shifts the hours after midnight behind those of
 * the evening.
 */
#include "game/flow/DravonTime.h"

#include "game/config/DravonMainParams.h"

#include <cstdio>

static const RTTIRegistration<DravonTime> s_dravonTimeRegistration;

namespace
{
u32 DravonTimeWritten(int written)
{
    // snprintf answers the length the whole text would have had, or a negative value on error. For
    // 123:45 it answers 6, which is cut to the 5 characters that fit.
    if (written < 0)
        return 0;
    const u32 fits = DravonTime::kFormattedSize - 1;
    return static_cast<u32>(written) < fits ? static_cast<u32>(written) : fits;
}

// The hour as the game day orders it.
u64 DravonTimeHourOfGameDay(u32 hours, u32 dayBeginHour)
{
    // With the day beginning at 8, hour 2 becomes 26 and sorts after 23. The sum is 64 bits wide,
    // so it cannot wrap.
    return hours < dayBeginHour ? static_cast<u64>(hours) + 24 : hours;
}
} // namespace

void DravonTime::RegisterRTTI(RTTIClassBuilder<DravonTime>& builder)
{
    builder.Add("Hours", &DravonTime::m_hours);
    builder.Add("Minutes", &DravonTime::m_minutes);
}

u32 DravonTime::FormatTwelveHour(char (&buffer)[kFormattedSize]) const
{
    if (m_hours > 12)
    {
        const int hours = static_cast<int>(m_hours - 12);
        return DravonTimeWritten(std::snprintf(buffer, kFormattedSize, "%02d:%02u", hours, m_minutes));
    }
    return DravonTimeWritten(std::snprintf(buffer, kFormattedSize, "%02u:%02u", m_hours, m_minutes));
}

u32 DravonTime::FormatTwentyFourHour(char (&buffer)[kFormattedSize]) const
{
    return DravonTimeWritten(std::snprintf(buffer, kFormattedSize, "%02u:%02u", m_hours, m_minutes));
}

bool IsEarlier(const DravonTime& a, const DravonTime& b)
{
    const u32 dayBeginHour = GetDravonMainParams().m_dayBeginHour;
    const u64 hoursA = DravonTimeHourOfGameDay(a.m_hours, dayBeginHour);
    const u64 hoursB = DravonTimeHourOfGameDay(b.m_hours, dayBeginHour);
    // Equal times are not earlier in either direction.
    if (hoursA == hoursB)
        return a.m_minutes < b.m_minutes;
    return hoursA < hoursB;
}
