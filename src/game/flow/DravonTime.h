#pragma once
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// A time of day on the game's clock. A plain record, embedded in the running
// clock and stamped on diary entries.
class DravonTime : public RTTIReflected<DravonTime, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonTime";
    static void RegisterRTTI(RTTIClassBuilder<DravonTime>& builder);

    // Room for "hh:mm" and its terminating zero.
    static constexpr u32 kFormattedSize = 6;

    DravonTime() = default;
    DravonTime(u32 hours, u32 minutes) : m_hours(hours), m_minutes(minutes) {}

    // "hh:mm" with the hours above 12 less 12 (13:05 is "01:05"; 12 and 0
    // stay "12" and "00"); no am or pm marker. Answers the characters
    // written, the terminating zero not counted; a field too wide for the
    // buffer is cut off.
    u32 FormatTwelveHour(char (&buffer)[kFormattedSize]) const;
    // "hh:mm" with the hours as they are.
    u32 FormatTwentyFourHour(char (&buffer)[kFormattedSize]) const;

    bool operator==(const DravonTime& other) const
    {
        return m_hours == other.m_hours && m_minutes == other.m_minutes;
    }

    // 0 to 23.
    u32 m_hours = 0;
    // 0 to 59.
    u32 m_minutes = 0;
};

// Whether `a` comes before `b` within one game day, which starts at the main
// parameters' DayBeginHour: hours below it belong to the end of the game day
// (after midnight), so with the day beginning at 8, 23:00 is earlier than
// 02:00 and 07:30 is later than 09:00.
bool IsEarlier(const DravonTime& a, const DravonTime& b);
