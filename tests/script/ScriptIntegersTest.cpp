/*
 * Fixes, row by row, how a script's double becomes a C++ integer or float. The conversions part
 * ways outside the target range: the general one truncates into 64 bits and keeps the low bits,
 * the bit operand falls to the lowest i32, the float overflows to infinity and the saturating one
 * stops at the nearest end. The tests share nothing but the two constants for NaN and infinity.
 */
#include "script/ScriptIntegers.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace
{
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(ScriptIntegers, NumbersTruncateThroughSixtyFourBitsIntoAnyInteger)
{
    // Each row gives one input and its answer at three widths. For -2.5 the truncated value is -2,
    // whose low 32 bits are 0xFFFFFFFE and low 8 bits 0xFE; 2147483648 is 0x80000000, so its u8
    // answer is 0.
    const struct
    {
        double value;
        i32 asInt32;
        u32 asUInt32;
        u8 asUInt8;
    } cases[] = {
        {0.0, 0, 0u, 0},
        {-0.9, 0, 0u, 0},
        {2.9, 2, 2u, 2},
        {-1.0, -1, 0xFFFFFFFFu, 0xFF},
        {-2.5, -2, 0xFFFFFFFEu, 0xFE},
        {2147483648.0, std::numeric_limits<i32>::min(), 0x80000000u, 0},
        {4294967296.0 + 5.0, 5, 5u, 5},
        {9223372036854775808.0, 0, 0u, 0},  // 2^63: beyond the 64-bit range
        {-9223372036854775808.0, 0, 0u, 0}, // -2^63 itself fits
        {1e300, 0, 0u, 0},
        {kNaN, 0, 0u, 0},
        {kInfinity, 0, 0u, 0},
        {-kInfinity, 0, 0u, 0},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(ScriptNumberToInteger<i32>(c.value), c.asInt32) << c.value;
        EXPECT_EQ(ScriptNumberToInteger<u32>(c.value), c.asUInt32) << c.value;
        EXPECT_EQ(ScriptNumberToInteger<u8>(c.value), c.asUInt8) << c.value;
    }
    EXPECT_EQ(ScriptNumberToInt64(kNaN), kScriptIntegerInvalid);
    EXPECT_EQ(ScriptNumberToInt64(-9223372036854775808.0), std::numeric_limits<i64>::min());
    EXPECT_EQ(ScriptNumberToInt64(9007199254740993.0), 9007199254740992); // nearest double
    // For bool the question is "not zero", asked before any truncation: 0.5 cut to an integer
    // would be 0 and answer false.
    EXPECT_TRUE(ScriptNumberToInteger<bool>(0.5));
    EXPECT_FALSE(ScriptNumberToInteger<bool>(0.0));
}

TEST(ScriptIntegers, BitOperandsOutsideTheSigned32BitRangeAreTheLowestValue)
{
    // The range is tested after truncation, so 2147483647.9 still counts as 2147483647. There is
    // no wrapping here: 4294967295 gives the lowest value, where the general conversion would give
    // -1.
    const struct
    {
        double value;
        i32 operand;
    } cases[] = {
        {-7.9, -7},
        {2147483647.0, 2147483647},
        {2147483647.9, 2147483647},
        {-2147483648.0, std::numeric_limits<i32>::min()},
        {-2147483648.5, std::numeric_limits<i32>::min()}, // truncates into range
        {2147483648.0, std::numeric_limits<i32>::min()},
        {4294967295.0, std::numeric_limits<i32>::min()},
        {-2147483649.0, std::numeric_limits<i32>::min()},
        {kNaN, std::numeric_limits<i32>::min()},
        {kInfinity, std::numeric_limits<i32>::min()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScriptNumberToBitOperand(c.value), c.operand) << c.value;
}

TEST(ScriptIntegers, FloatsRoundAndOverflowToInfinity)
{
    EXPECT_EQ(ScriptNumberToFloat(0.1), 0.1f);
    // The literal lies slightly above the largest float, yet nearer to it than to the next step,
    // so it rounds down to the maximum instead of becoming infinity.
    EXPECT_EQ(ScriptNumberToFloat(3.4028235e38), std::numeric_limits<float>::max());
    EXPECT_EQ(ScriptNumberToFloat(-3.4028235e38), -std::numeric_limits<float>::max());
    EXPECT_EQ(ScriptNumberToFloat(1e39), std::numeric_limits<float>::infinity());
    EXPECT_EQ(ScriptNumberToFloat(-1e300), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(ScriptNumberToFloat(kNaN)));
}

TEST(ScriptIntegers, SaturatedAnswersHoldAtTheEndsOfTheSigned32BitRange)
{
    // The 7 passed with each call is the answer for NaN, which has no nearest end. The lowest
    // value is written as -2147483647 - 1 because the literal 2147483648 does not fit an int.
    const struct
    {
        double value;
        i32 expected;
    } cases[] = {
        {2.9, 2},
        {-2.9, -2},
        {2147483647.9, 2147483647},
        {2147483648.0, 2147483647},
        {1e300, 2147483647},
        {kInfinity, 2147483647},
        {-2147483648.9, -2147483647 - 1},
        {-1e300, -2147483647 - 1},
        {-kInfinity, -2147483647 - 1},
        {kNaN, 7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScriptNumberToSaturatedInt32(c.value, 7), c.expected) << c.value;
}
} // namespace
