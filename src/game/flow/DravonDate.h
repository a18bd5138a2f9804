#pragma once
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// A calendar date of the Gregorian calendar. A plain record: the timeline
// definition's date of day 0 and the dates the panels show, that date
// advanced by the day of the war.
class DravonDate : public RTTIReflected<DravonDate, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonDate";
    static void RegisterRTTI(RTTIClassBuilder<DravonDate>& builder);

    DravonDate() = default;
    DravonDate(u32 day, u32 month, u32 year) : m_day(day), m_month(month), m_year(year) {}

    // Advances the date: first by `days` (carrying through the months and
    // years, with February's 29th in Gregorian leap years), then by `months`
    // (carrying whole years), then by `years`. A month outside 1 to 12 (a
    // damaged saved game, a mod's date) is first brought into range: months
    // above 12 carry into the years and month 0 counts as January. Days
    // taking the date before the 1st of its month go back through the
    // months before it; a day 0 is left as it is by 0 days.
    void Add(i32 days, u32 months, i32 years);

    // "January" to "December" for months 1 to 12, "?" for any other value.
    const char* GetMonthName() const;

    bool operator==(const DravonDate& other) const
    {
        return m_day == other.m_day && m_month == other.m_month && m_year == other.m_year;
    }

    // Day of the month, 1 to 31.
    u32 m_day = 0;
    // 1 (January) to 12.
    u32 m_month = 0;
    u32 m_year = 0;
};

// Whether `year` has a 29th of February: divisible by 400, or by 4 and not
// by 100.
bool IsGregorianLeapYear(u32 year);
// The number of days of `month` (1 to 12) in `year`; 0 for any other month.
u32 GetDaysInMonth(u32 month, u32 year);
