/*
 * Runs one-line Lua chunks against the script library `bitlib` and compares each outcome with a
 * row of a table. Value rows must return the expected number and leave the error count at zero;
 * error rows must fail, log their message and raise the count by one. Each test gets its own
 * interpreter from the fixture, while the error counter is shared by them.
 */
#include "support/LogCapture.h"

#include "script/LuaWrapper.h"

#include <gtest/gtest.h>
#include <string>

namespace
{
class LuaBitLibTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.Init());
        // The counter is static, so failures counted by an earlier test would still be in it here.
        LuaWrapper::ResetErrorCounter();
    }

    LuaWrapper m_host;
};

// Shift counts wrap at 32 in the rows below: lshift(1, 33) shifts by 1 and gives 2, and lshift(1,
// -1) shifts by 31 and gives -2147483648.
struct BitCase
{
    const char* call;
    double expected;
};

// Operands are signed 32-bit after truncation toward zero; NaN, the
// infinities and values outside that range are -2147483648. Script numbers
// are doubles, so unsigned results read back exactly.
const BitCase kCases[] = {
    {"rshift(-1, 28)", 15},
    {"arshift(-16, 2)", -4},
    {"lshift(1, 33)", 2},
    {"bchg(0xF0, 0x01, 0x30)", 0xC1},
    {"band(7)", 7},
    {"imod(-7, 3)", -1},
    {"imod(7, -3)", 1},
    {"bnot(0)", -1},
    {"rshift(-1, 0)", 4294967295.0},
    {"band(0xFF, 0x0F, 0x3)", 3},
    {"bor(1, 2, 4, 8)", 15},
    {"bxor(5, 3, 1)", 7},
    {"lshift(1, 31)", -2147483648.0},
    {"lshift(1, -1)", -2147483648.0},
    {"arshift(-1, 31)", -1},
    {"arshift(-2147483648, 32)", -2147483648.0},
    {"rshift(-2147483648, 31)", 1},
    {"bchg(-1, 0, 0)", 4294967295.0},
    {"band(-3.7, -1)", -3},
    {"band(3.7, -1)", 3},
    {"band(2147483647.9, -1)", 2147483647},
    {"band(2147483648, -1)", -2147483648.0},
    {"band(4294967295, 1)", 0},
    {"band(-2147483649, -1)", -2147483648.0},
    {"band(0/0, -1)", -2147483648.0},
    {"band(math.huge, -1)", -2147483648.0},
    {"band(-math.huge, -1)", -2147483648.0},
};

struct BitError
{
    const char* call;
    const char* message;
};

const BitError kErrors[] = {
    {"bor()", "bad argument #1 to 'bor' (number expected, got no value)"},
    {"band(1, 'x')", "bad argument #2 to 'band' (number expected, got string)"},
    {"bxor(1, 2, nil)", "bad argument #3 to 'bxor' (number expected, got nil)"},
    {"lshift(1)", "bad argument #2 to 'lshift' (number expected, got no value)"},
    {"bchg(1, 2, {})", "bad argument #3 to 'bchg' (number expected, got table)"},
    {"imod(1, 0)", "bitlib.imod: division by zero"},
    {"imod(-2147483648, -1)", "bitlib.imod: -2147483648 divided by -1 overflows"},
};
} // namespace

TEST_F(LuaBitLibTest, OperationsFollowTheThirtyTwoBitRules)
{
    for (const BitCase& c : kCases)
    {
        const std::string chunk = std::string("return bitlib.") + c.call;
        ASSERT_TRUE(m_host.ExecuteString(chunk.c_str(), 1)) << c.call;
        EXPECT_EQ(m_host.ToDouble(-1), c.expected) << c.call;
        // Each row leaves one result, which must go before the next chunk runs or the stack would
        // grow by a value per row.
        m_host.Pop(1);
    }
    EXPECT_EQ(LuaWrapper::GetErrorCount(), 0);
}

TEST_F(LuaBitLibTest, BadOperandsRaiseScriptErrors)
{
    int failures = 0;
    for (const BitError& e : kErrors)
    {
        // A new capture for each row keeps a message logged by an earlier row from satisfying this
        // one.
        LogCapture log;
        const std::string chunk = std::string("bitlib.") + e.call;
        EXPECT_FALSE(m_host.ExecuteString(chunk.c_str())) << e.call;
        EXPECT_TRUE(log.Contains(e.message)) << e.call << "\n" << log.All();
        EXPECT_EQ(m_host.GetTop(), 0);
        // The increment is part of the check: the count must be 1 after the first row and 7 after
        // the last.
        EXPECT_EQ(LuaWrapper::GetErrorCount(), ++failures);
    }
}

TEST_F(LuaBitLibTest, TheLibraryIsAGlobalAndALoadedPackage)
{
    // The chunk yields false when the two tables differ, so the one comparison with "function"
    // covers both the identity and the presence of bchg.
    ASSERT_TRUE(m_host.ExecuteString("return package.loaded.bitlib == bitlib and type(bitlib.bchg)", 1));
    EXPECT_STREQ(m_host.ToString(-1), "function");
    m_host.Pop(1);
}
