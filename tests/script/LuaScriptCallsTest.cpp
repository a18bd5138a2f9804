/*
 * Checks how engine code calls a named method on a script object with an optional text argument.
 * The calls go through the global g_luaWrapper, so the fixture opens and closes that one instead
 * of owning an interpreter. Success is seen in a global the method writes; a missing method and a
 * failing lookup both return false, but only the latter is logged.
 */
#include "support/LogCapture.h"

#include "script/LuaScriptCalls.h"
#include "script/LuaWrapper.h"
#include "script/ScriptObject.h"

#include <gtest/gtest.h>

namespace
{
class Lodger final : public ScriptObject
{
public:
    const char* GetLuaClassName() const override { return "Lodger"; }
};

class LuaScriptCallsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(g_luaWrapper.Init());
        g_luaWrapper.RegisterClass("Lodger", nullptr);
        ASSERT_TRUE(g_luaWrapper.ExecuteString("function Lodger:Greet(text) lastGreeting = text end"));
        // The quiet case expects an empty log, so lines from the setup must not remain.
        m_log.Clear();
    }
    // The wrapper outlives the fixture; closing it lets the next SetUp start with fresh globals.
    void TearDown() override { g_luaWrapper.Close(); }

    std::string LastGreeting()
    {
        std::string text;
        if (g_luaWrapper.ExecuteString("return lastGreeting", 1))
        {
            // An unset global gives a null pointer here, which must not be assigned to a
            // std::string.
            const char* value = g_luaWrapper.ToString(-1);
            text = value ? value : "";
            g_luaWrapper.Pop(1);
        }
        return text;
    }

    LogCapture m_log;
    Lodger m_lodger;
};
} // namespace

TEST_F(LuaScriptCallsTest, AMethodRunsWithItsTextAndAMissingOneIsQuiet)
{
    const i32 top = g_luaWrapper.GetTop();
    EXPECT_TRUE(GetLuaScriptCalls().CallObjectMethod(&m_lodger, "Greet", "evening"));
    EXPECT_EQ(LastGreeting(), "evening");
    EXPECT_FALSE(GetLuaScriptCalls().CallObjectMethod(&m_lodger, "Missing", nullptr));
    EXPECT_TRUE(m_log.Lines().empty()) << m_log.All();
    EXPECT_EQ(g_luaWrapper.GetTop(), top);
}

TEST_F(LuaScriptCallsTest, ALookupThatRaisesIsReportedNotFatal)
{
    // A script replaced its class's member lookup with one that fails.
    ASSERT_TRUE(g_luaWrapper.ExecuteString("Lodger.__index = function() error('no reads here') end"));
    const i32 top = g_luaWrapper.GetTop();
    // The error comes from finding the method, before it is called. Outside a protected call it
    // would reach Lua's panic function and end the process.
    EXPECT_FALSE(GetLuaScriptCalls().CallObjectMethod(&m_lodger, "Greet", "evening"));
    EXPECT_TRUE(m_log.Contains("no reads here")) << m_log.All();
    // The failed lookup must also take the object and any error value off the stack.
    EXPECT_EQ(g_luaWrapper.GetTop(), top);
}
