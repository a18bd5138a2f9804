// The calendar date, the time of day and its two text forms, the game-day
// order of times, and the running clock derived from the day's or night's
// progress with the main parameters' hours.
#include "game/config/DravonMainParams.h"
#include "game/flow/DravonCurrentDateTime.h"
#include "game/flow/DravonDate.h"
#include "game/flow/DravonTime.h"
#include "reflection/RTTIProperty.h"
#include "reflection/SolidStream.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <new>
#include <string>
#include <vector>

namespace calendarclocktest
{
// Names come out in the order the class registered its properties, so a comparison with the result
// checks the stored order as well as the names.
std::vector<std::string> KeysOf(const RTTIClass& record)
{
    std::vector<std::string> keys;
    for (const RTTIProperty* property : record.GetProperties())
        keys.push_back(property->GetName());
    return keys;
}

std::string Text(const DravonDate& date)
{
    return std::to_string(date.m_day) + "." + std::to_string(date.m_month) + "." + std::to_string(date.m_year);
}

// The returned string is built from the local buffer before that goes out of scope, so the caller
// may keep it.
std::string Text(const DravonTime& time)
{
    char buffer[DravonTime::kFormattedSize];
    time.FormatTwentyFourHour(buffer);
    return buffer;
}

TEST(CalendarDate, AddCarriesThroughMonthsAndYearsWithTheGregorianLeapRule)
{
    // Traces: 15.11.2022 plus 70 days is day 85 of November; taking off 30 leaves 55 in December,
    // taking off 31 leaves 24 January 2023. For 5.6.2021 plus 30 months and 1 year, 6 + 30 = 36 is
    // December with two years carried, so 2021 + 1 + 2 = 2024. 1900 and 2100 have no 29 February,
    // 2000 and 2400 do.
    const struct
    {
        DravonDate from;
        i32 days;
        // Unsigned, so the rows go back by days or years but not by months.
        u32 months;
        i32 years;
        DravonDate to;
    } cases[] = {
        {{28, 2, 2023}, 1, 0, 0, {1, 3, 2023}},
        {{28, 2, 2024}, 1, 0, 0, {29, 2, 2024}},
        {{28, 2, 2000}, 1, 0, 0, {29, 2, 2000}},
        {{28, 2, 1900}, 1, 0, 0, {1, 3, 1900}},
        {{28, 2, 2100}, 1, 0, 0, {1, 3, 2100}},
        {{31, 12, 1999}, 1, 0, 0, {1, 1, 2000}},
        {{15, 11, 2022}, 70, 0, 0, {24, 1, 2023}},
        {{1, 1, 2024}, 366, 0, 0, {1, 1, 2025}},
        {{1, 1, 2023}, 365, 0, 0, {1, 1, 2024}},
        {{10, 3, 2020}, 0, 0, 0, {10, 3, 2020}},
        // Months and years after the days, months carrying whole years; the
        // day is not checked against the new month.
        {{31, 1, 2021}, 0, 1, 0, {31, 2, 2021}},
        {{5, 11, 2021}, 0, 3, 0, {5, 2, 2022}},
        {{5, 6, 2021}, 0, 30, 1, {5, 12, 2024}},
        {{5, 6, 2021}, 0, 0, -3, {5, 6, 2018}},
        // 400 years of days bring the same day back.
        {{29, 2, 2000}, 146097, 0, 0, {29, 2, 2400}},
        {{1, 3, 1900}, 146097 * 3 + 1, 0, 0, {2, 3, 3100}},
        // Going back through the months before.
        {{3, 3, 2024}, -3, 0, 0, {29, 2, 2024}},
        {{1, 1, 2000}, -1, 0, 0, {31, 12, 1999}},
        {{5, 3, 2023}, -2, 0, 0, {3, 3, 2023}},
        {{1, 1, 2000}, -146097, 0, 0, {1, 1, 1600}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(Text(c.from) + " + " + std::to_string(c.days) + "d " + std::to_string(c.months) + "m " +
                     std::to_string(c.years) + "y");
        // Add changes the date in place and the row is const, so each row works on a copy.
        DravonDate date = c.from;
        date.Add(c.days, c.months, c.years);
        EXPECT_EQ(Text(date), Text(c.to));
    }
}

TEST(CalendarDate, AMonthOutOfRangeIsBroughtIntoRangeBeforeTheMonthLengthsAreRead)
{
    // A month past 12 carries whole years first, and the month length is then read for the new
    // year: 27.14.2023 becomes 27.2.2024, whose February has 29 days, so 3 more days reach 1
    // March. For 4000000000, 3999999999 / 12 gives 333333333 years and remainder 3, which is
    // April.
    const struct
    {
        const char* what;
        DravonDate from;
        i32 days;
        DravonDate to;
    } cases[] = {
        {"month 0 counts as January", {30, 0, 2023}, 5, {4, 2, 2023}},
        {"month 13 is January of the next year", {30, 13, 2023}, 5, {4, 2, 2024}},
        {"month 14 is February of the next year", {27, 14, 2023}, 3, {1, 3, 2024}},
        {"month 25 is January two years on", {1, 25, 2022}, 0, {1, 1, 2024}},
        {"a huge month", {1, 4000000000u, 0}, 0, {1, 4, 333333333}},
        {"the date of day 0 left empty", {0, 0, 0}, 0, {0, 1, 0}},
        {"day 0 advanced", {0, 0, 2023}, 31, {31, 1, 2023}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        DravonDate date = c.from;
        date.Add(c.days, 0, 0);
        EXPECT_EQ(Text(date), Text(c.to));
        // Holds for the rows adding 0 days too: Add repairs the month even when there is nothing
        // to advance.
        EXPECT_STRNE(date.GetMonthName(), "?");
    }
}

TEST(CalendarDate, MonthNamesCoverTheTwelveMonthsAndAnswerAQuestionMarkOtherwise)
{
    // Indexed by the month number itself; the question marks at 0 and 13 stand for the first
    // values outside the range on either side.
    const char* const names[] = {"?",    "January", "February",  "March",   "April",    "May",      "June",
                                 "July", "August",  "September", "October", "November", "December", "?"};
    for (u32 month = 0; month <= 13; ++month)
        EXPECT_STREQ(DravonDate(1, month, 2023).GetMonthName(), names[month]) << month;
    // The largest u32 checks that the upper bound holds far beyond 13 and that the value is not
    // taken for -1.
    EXPECT_STREQ(DravonDate(1, 0xFFFFFFFFu, 2023).GetMonthName(), "?");
}

TEST(CalendarDate, IsStoredYearMonthDayOverItsMembersDayMonthYear)
{
    const RTTIClass& record = *DravonDate::GetStaticRTTIClass();
    EXPECT_EQ(KeysOf(record), (std::vector<std::string>{"Year", "Month", "Day"}));

    // Three different values, so two swapped fields would show in the bytes and in the text.
    const DravonDate written(17, 4, 1994);
    const u32 size = record.MeasureSolidProperties(RTTIObjectAddress(&written), 0);
    // Three four-byte fields with no names or padding between them. The buffer below is allocated
    // from this size, so a wrong one ends the test here.
    ASSERT_EQ(size, 12u);
    std::vector<u8> bytes(size);
    SolidWriter writer(bytes.data(), size, 0);
    record.SolidSerializeProperties(writer, RTTIObjectAddress(&written));
    // The writer got exactly the measured size; an overflow would mean that measuring and writing
    // disagree about the layout.
    ASSERT_FALSE(writer.HasOverflowed());
    // Little-endian: 1994 is 0x07CA, so 0xCA comes before 0x07.
    EXPECT_EQ(bytes, (std::vector<u8>{0xCA, 0x07, 0, 0, 4, 0, 0, 0, 17, 0, 0, 0})) << "year, month, day";

    DravonDate read;
    SolidReader reader(bytes.data(), size, 0);
    ASSERT_TRUE(record.SolidDeserializeProperties(reader, RTTIObjectAddress(&read)));
    EXPECT_EQ(Text(read), "17.4.1994");

    // The same element is filled and then read back in memory, so this covers the property
    // conversion and not the parsing of XML text.
    TiXmlElement element("Object");
    record.XMLSerializeProperties(RTTIObjectAddress(&written), element, 0);
    DravonDate fromXML;
    record.XMLDeserializeProperties(RTTIObjectAddress(&fromXML), element, 0);
    EXPECT_EQ(Text(fromXML), "17.4.1994");
    EXPECT_STREQ(fromXML.GetMonthName(), "April");
}

TEST(CalendarTime, TheTwelveHourFormSubtractsTwelveOnlyAboveTwelve)
{
    // 12:30 keeps its 12 and 00:15 keeps its 00, because subtraction starts at 13: 13:05 gives
    // 01:05 and 23:59 gives 11:59.
    const struct
    {
        DravonTime time;
        const char* twelve;
        const char* twentyFour;
    } cases[] = {
        {{13, 5}, "01:05", "13:05"}, {{12, 30}, "12:30", "12:30"}, {{0, 15}, "00:15", "00:15"},
        {{23, 59}, "11:59", "23:59"}, {{9, 0}, "09:00", "09:00"},
    };
    for (const auto& c : cases)
    {
        char buffer[DravonTime::kFormattedSize];
        // The answer is the number of characters without the terminator. Both forms use the same
        // buffer in turn, so each text is checked before the next call overwrites it.
        EXPECT_EQ(c.time.FormatTwelveHour(buffer), 5u);
        EXPECT_STREQ(buffer, c.twelve);
        EXPECT_EQ(c.time.FormatTwentyFourHour(buffer), 5u);
        EXPECT_STREQ(buffer, c.twentyFour);
    }
    // A damaged time is cut to the buffer.
    char buffer[DravonTime::kFormattedSize];
    // In full the text would be 123456:07, nine characters. The answer is the 5 characters that
    // were kept, not the 9 that were wanted.
    EXPECT_EQ(DravonTime(123456, 7).FormatTwentyFourHour(buffer), 5u);
    EXPECT_STREQ(buffer, "12345");
}

// Keeps the clock's keys of the main parameters and the game's clock as the
// test found them.
class RunningClock : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const DravonMainParams& params = GetDravonMainParams();
        // TearDown reads these back by index, so both lists must keep the same order.
        m_saved = {params.m_dayBeginHour, params.m_dayEndHour, params.m_nightEndHour,
                   params.m_dayGranularityInMinutes, params.m_nightGranularityInMinutes};
        m_savedSecondsPerHour = params.m_nightSecondsPerGameHour;
    }
    void TearDown() override
    {
        // Restoring is needed even for a test that sets no hours of its own after a run, since
        // SetProgress itself can write m_dayEndHour. Without it a day end of 28 would reach the
        // tests that follow.
        DravonMainParams& params = GetDravonMainParams();
        params.m_dayBeginHour = m_saved[0];
        params.m_dayEndHour = m_saved[1];
        params.m_nightEndHour = m_saved[2];
        params.m_dayGranularityInMinutes = m_saved[3];
        params.m_nightGranularityInMinutes = m_saved[4];
        params.m_nightSecondsPerGameHour = m_savedSecondsPerHour;
    }
    // Hours are on the 24-hour clock, steps in minutes, and secondsPerHour is the real length of
    // one game hour at night. The values go into the shared main parameters, which the clock and
    // IsEarlier read, so this must come before either is used.
    static void SetHours(u32 dayBegin, u32 dayEnd, u32 nightEnd, u32 dayStep, u32 nightStep,
                         float secondsPerHour)
    {
        DravonMainParams& params = GetDravonMainParams();
        params.m_dayBeginHour = dayBegin;
        params.m_dayEndHour = dayEnd;
        params.m_nightEndHour = nightEnd;
        params.m_dayGranularityInMinutes = dayStep;
        params.m_nightGranularityInMinutes = nightStep;
        params.m_nightSecondsPerGameHour = secondsPerHour;
    }

    std::vector<u32> m_saved;
    float m_savedSecondsPerHour = 0.0f;
};

// With the day beginning at 8, 02:00 ranks as hour 26 and so comes after 23:00, and 07:30 ranks as
// 31:30, after 09:00. 08:00 itself opens the game day and 07:59 closes it. Equal times are not
// earlier, so the order is strict.
TEST_F(RunningClock, IsEarlierCountsTheHoursBeforeTheDayBeginsAsTheEndOfTheGameDay)
{
    SetHours(8, 20, 5, 1, 1, 60.0f);
    const struct
    {
        DravonTime a;
        DravonTime b;
        bool earlier;
    } cases[] = {
        {{23, 0}, {2, 0}, true},    {{2, 0}, {23, 0}, false},  {{7, 30}, {9, 0}, false},
        {{9, 0}, {7, 30}, true},    {{8, 0}, {7, 59}, true},   {{7, 59}, {8, 0}, false},
        {{10, 15}, {10, 16}, true}, {{10, 16}, {10, 15}, false}, {{10, 15}, {10, 15}, false},
        {{1, 10}, {1, 20}, true},   {{12, 0}, {13, 0}, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(Text(c.a) + " before " + Text(c.b));
        EXPECT_EQ(IsEarlier(c.a, c.b), c.earlier);
    }
    // Beginning at midnight, the game day is the calendar day.
    SetHours(0, 20, 5, 1, 1, 60.0f);
    EXPECT_FALSE(IsEarlier(DravonTime(23, 0), DravonTime(2, 0)));
}

TEST_F(RunningClock, TheDaytimeClockRunsFromTheDaysBeginToItsEndRoundedDownToTheGranularity)
{
    // The day is 12 hours from 8, so 0.125 is 90 minutes, 09:30. Rounding works on the minutes
    // within the hour: at step 7, 30 becomes 28, while rounding the 570 minutes since midnight
    // would give 09:27. Step 0 acts as 1. Exactly 08:00 is shown as 08:01, even at step 15, so
    // that minute is added after rounding. Progress outside 0 to 1 wraps around midnight: 1.5 is
    // hour 26, 02:00, and -0.75 is hour -1, 23:00.
    const struct
    {
        u32 step;
        float progress;
        const char* time;
    } cases[] = {
        {1, 0.0f, "08:01"},    {1, 0.5f, "14:00"},     {1, 1.0f, "20:00"},   {1, 0.25f, "11:00"},
        {1, 0.125f, "09:30"},  {10, 0.5097f, "14:00"}, {20, 0.125f, "09:20"}, {7, 0.125f, "09:28"},
        {15, 0.0f, "08:01"},   {0, 0.125f, "09:30"},   {1, 1.5f, "02:00"},   {1, -0.75f, "23:00"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.progress) + " at steps of " + std::to_string(c.step));
        SetHours(8, 20, 5, c.step, 1, 60.0f);
        DravonCurrentDateTime clock;
        // Selects the day's formula, so it must be set before SetProgress, which computes the time
        // at once.
        clock.m_day = true;
        clock.SetProgress(c.progress);
        EXPECT_EQ(Text(clock.m_time), c.time);
        // Progress is stored as given, without clamping: 1.5 and -0.75 read back unchanged.
        EXPECT_FLOAT_EQ(clock.m_progress, c.progress);
    }
}

TEST_F(RunningClock, ADayEndingBeforeItBeginsGainsADayInTheMainParameters)
{
    // The end hour 4 lies before the begin hour 20, so it becomes 4 + 24 = 28 and the day lasts 8
    // hours. Half of that reaches hour 24, shown as 00:00, and three quarters reach hour 26,
    // 02:00.
    SetHours(20, 4, 5, 1, 1, 60.0f);
    DravonCurrentDateTime clock;
    clock.m_day = true;
    clock.SetProgress(0.5f);
    EXPECT_EQ(Text(clock.m_time), "00:00");
    EXPECT_EQ(GetDravonMainParams().m_dayEndHour, 28u) << "kept for the rest of the run";
    // By now the stored end is 28, after the begin, so a second call finds nothing to add.
    clock.SetProgress(0.75f);
    EXPECT_EQ(Text(clock.m_time), "02:00");
    EXPECT_EQ(GetDravonMainParams().m_dayEndHour, 28u) << "added once";
}

TEST_F(RunningClock, TheNightClockEndsAtTheNightsEndAndNeverSitsOnTheHoursItBeginsOrEndsAt)
{
    // The clock is anchored at the night's end: 540 seconds at 60 per game hour are 9 hours, so a
    // night ending at 5 starts at 20:00, and 0.25 adds 2 hours 15 minutes. 20:00 is the day's end
    // hour and moves to 20:01; 05:00 moves back to 04:59. With 480 seconds the night starts at
    // 21:00, which is neither hour and stays.
    const struct
    {
        u32 nightEnd;
        float length;
        float secondsPerHour;
        u32 step;
        float progress;
        const char* time;
    } cases[] = {
        {5, 540.0f, 60.0f, 1, 0.0f, "20:01"},   {5, 540.0f, 60.0f, 1, 1.0f, "04:59"},
        {5, 540.0f, 60.0f, 1, 0.5f, "00:30"},   {5, 540.0f, 60.0f, 1, 0.25f, "22:15"},
        {5, 540.0f, 60.0f, 10, 0.25f, "22:10"}, {5, 540.0f, 60.0f, 20, 0.25f, "22:00"},
        // Only DayEndHour's and NightEndHour's own hours are moved.
        {5, 480.0f, 60.0f, 1, 0.0f, "21:00"},   {5, 480.0f, 60.0f, 1, 0.125f, "22:00"},
        // A night ending at midnight ends at 23:59.
        {0, 240.0f, 60.0f, 1, 1.0f, "23:59"},
        // Granularity 0 counts as 1.
        {5, 540.0f, 60.0f, 0, 0.25f, "22:15"},
        // No seconds per game hour: no readable clock, 00:00.
        {5, 540.0f, 0.0f, 1, 0.5f, "00:00"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.time) + " at " + std::to_string(c.progress));
        SetHours(8, 20, c.nightEnd, 1, c.step, c.secondsPerHour);
        DravonCurrentDateTime clock;
        clock.m_day = false;
        // Length, like m_day, is an input of the calculation and has to be in place before
        // SetProgress.
        clock.m_lengthInSeconds = c.length;
        clock.SetProgress(c.progress);
        EXPECT_EQ(Text(clock.m_time), c.time);
    }
}

TEST_F(RunningClock, ANewDayStartsAtProgressZeroAndTheGamesClockStartsAtZero)
{
    SetHours(8, 20, 5, 1, 1, 60.0f);
    DravonCurrentDateTime clock;
    clock.m_day = true;
    clock.SetProgress(0.6f);
    // At 0.6 the clock stood at 15:12. Setting the day of war also puts progress back to 0 and
    // computes the time anew, hence 08:01.
    clock.SetDayOfWar(12);
    EXPECT_EQ(clock.m_dayOfWar, 12u);
    EXPECT_FLOAT_EQ(clock.m_progress, 0.0f);
    EXPECT_EQ(Text(clock.m_time), "08:01");

    // The class factory's record is daytime; the game's own clock is all
    // zero until the first day begins.
    const RTTIClass& record = *DravonCurrentDateTime::GetStaticRTTIClass();
    EXPECT_EQ(KeysOf(record),
              (std::vector<std::string>{"DayOfWar", "Time", "Day", "Progress", "LengthInSeconds"}));
    EXPECT_EQ(KeysOf(*DravonTime::GetStaticRTTIClass()), (std::vector<std::string>{"Hours", "Minutes"}));
    // The create function builds the object in memory the caller supplies, so the storage needs
    // the class's size and alignment.
    alignas(DravonCurrentDateTime) unsigned char storage[sizeof(DravonCurrentDateTime)];
    ASSERT_NE(record.GetCreateFunction(), nullptr);
    ASSERT_NE(record.GetCreateFunction()(storage), nullptr);
    // The bytes were declared as plain storage; launder gives a valid pointer to the object that
    // now lives in them.
    auto* made = std::launder(reinterpret_cast<DravonCurrentDateTime*>(storage));
    EXPECT_TRUE(made->m_day);
    // Creation leaves the time at zero and does not run the day's formula, which would give 08:01.
    EXPECT_EQ(Text(made->m_time), "00:00");
    EXPECT_FLOAT_EQ(made->m_progress, 0.0f);
    EXPECT_FLOAT_EQ(made->m_lengthInSeconds, 0.0f);
    // The object was built in place, so its destructor is called by hand and nothing is deleted.
    made->~DravonCurrentDateTime();
}
} // namespace calendarclocktest
