// The hour count of a clock jump, as every caller that skips time makes it.
#include "game/shelter/SkipTimeInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(SkipTimeHours, AreWholeHoursWithinTwoDaysWhateverTheSpan)
{
    struct Case
    {
        double hours;
        i32 expected;
    };
    const Case cases[] = {
        {-3.0, 0},
        {std::nan(""), 0},
        {0.9, 0},
        {10.5, 10},
        {47.99, 47},
        {48.0, kLongestSkipHours},
        // A day of billions of hours (a broken configuration) would burn
        // the heaters billions of times and overflows a whole count.
        {4.0e9, kLongestSkipHours},
        {std::numeric_limits<double>::infinity(), kLongestSkipHours},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SkipHoursOf(c.hours), c.expected) << c.hours;
}
