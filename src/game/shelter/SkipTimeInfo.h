#pragma once
#include "platform/Types.h"

// A jump of the game clock: how many game hours and how many real seconds of
// the day were skipped, and whether the skip happened during the day (true)
// or is the night's (false). What the day flow hands every game entity when
// game time is skipped (DRAVON_EVENT_SKIPTIME and the script hook
// "OnSkipTime", arguments seconds, hours, flag) and what the shelter burns
// its heaters over.
struct SkipTimeInfo
{
    bool flag = false;
    i32 hours = 0;
    float seconds = 0.0f;
};

// The longest skip the game plays through, two days: each skipped hour
// burns the heaters and samples the temperature tables, and a longer skip
// only comes of a configuration fault (day hours in the billions).
constexpr i32 kLongestSkipHours = 48;

// The whole game hours of a skip of `hours` (cut toward zero) within 0 to
// kLongestSkipHours; 0 for a negative count or one that is not a number.
inline i32 SkipHoursOf(double hours)
{
    if (!(hours > 0.0))
        return 0;
    if (hours >= static_cast<double>(kLongestSkipHours))
        return kLongestSkipHours;
    return static_cast<i32>(hours);
}
