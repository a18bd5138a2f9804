/*
 * Moves a calendar date by days, months and years. Add brings the month into range, walks the day
 * forward or back month by month with the lengths from GetDaysInMonth, then adds months and years.
 * The walks rely on a month of 1 to 12: a length of 0 would bring them no nearer to their end.
 */
#include "game/flow/DravonDate.h"

static const RTTIRegistration<DravonDate> s_dravonDateRegistration;

namespace
{
const char* const kDravonDateMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                             "July",    "August",   "September", "October", "November", "December"};
const u32 kDravonDateMonthLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// Days of 400 Gregorian years: the calendar repeats itself after them.
constexpr u32 kDravonDateDaysPerCycle = 146097;
constexpr u32 kDravonDateYearsPerCycle = 400;

// Months above 12 become years; month 0 becomes January.
void DravonDateBringMonthIntoRange(DravonDate& date)
{
    // Taken apart because 0 - 1 would wrap in the unsigned arithmetic below.
    if (date.m_month == 0)
    {
        date.m_month = 1;
        return;
    }
    if (date.m_month > 12)
    {
        // The year goes first, as it needs the old month: month 25 adds 2 years and becomes 1.
        date.m_year += (date.m_month - 1) / 12;
        date.m_month = (date.m_month - 1) % 12 + 1;
    }
}

void DravonDateMoveForward(DravonDate& date, u64 dayOfMonth)
{
    // Whole cycles first, so that a date far off ends in bounded time.
    while (dayOfMonth > kDravonDateDaysPerCycle)
    {
        dayOfMonth -= kDravonDateDaysPerCycle;
        date.m_year += kDravonDateYearsPerCycle;
    }
    // The length is asked anew for each month: day 65 of January 1940 loses 31, then 29, and ends
    // as 5 March.
    for (u32 length = GetDaysInMonth(date.m_month, date.m_year); dayOfMonth > length;
         length = GetDaysInMonth(date.m_month, date.m_year))
    {
        dayOfMonth -= length;
        if (++date.m_month > 12)
        {
            date.m_month = 1;
            ++date.m_year;
        }
    }
    date.m_day = static_cast<u32>(dayOfMonth);
}

// `dayOfMonth` below 1: the day lies in a month before the date's.
void DravonDateMoveBack(DravonDate& date, i64 dayOfMonth)
{
    while (dayOfMonth < -static_cast<i64>(kDravonDateDaysPerCycle))
    {
        dayOfMonth += kDravonDateDaysPerCycle;
        date.m_year -= kDravonDateYearsPerCycle;
    }
    while (dayOfMonth < 1)
    {
        // The earlier month is entered before its length is added: day 0 of March 1941 becomes 28
        // February.
        if (--date.m_month == 0)
        {
            date.m_month = 12;
            --date.m_year;
        }
        dayOfMonth += GetDaysInMonth(date.m_month, date.m_year);
    }
    date.m_day = static_cast<u32>(dayOfMonth);
}
} // namespace

void DravonDate::RegisterRTTI(RTTIClassBuilder<DravonDate>& builder)
{
    // The files hold the year first, unlike the members.
    builder.Add("Year", &DravonDate::m_year);
    builder.Add("Month", &DravonDate::m_month);
    builder.Add("Day", &DravonDate::m_day);
}

bool IsGregorianLeapYear(u32 year)
{
    return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0);
}

u32 GetDaysInMonth(u32 month, u32 year)
{
    if (month < 1 || month > 12)
        return 0;
    if (month == 2 && IsGregorianLeapYear(year))
        return 29;
    return kDravonDateMonthLengths[month - 1];
}

void DravonDate::Add(i32 days, u32 months, i32 years)
{
    DravonDateBringMonthIntoRange(*this);

    const i64 dayOfMonth = static_cast<i64>(m_day) + days;
    // With `days` of 0 or more the sum can't be negative, so the cast to u64 keeps its value.
    if (days < 0 && dayOfMonth < 1)
        DravonDateMoveBack(*this, dayOfMonth);
    else
        DravonDateMoveForward(*this, static_cast<u64>(dayOfMonth));

    // Counted from 0 so that the division carries: November plus 3 gives 13, one year and
    // February.
    const u64 monthsFromJanuary = static_cast<u64>(m_month - 1) + months;
    m_year += static_cast<u32>(monthsFromJanuary / 12);
    m_month = static_cast<u32>(monthsFromJanuary % 12) + 1;

    // A negative count wraps in the cast and the unsigned sum wraps back, so it subtracts.
    m_year += static_cast<u32>(years);
}

const char* DravonDate::GetMonthName() const
{
    if (m_month < 1 || m_month > 12)
        return "?";
    return kDravonDateMonthNames[m_month - 1];
}
