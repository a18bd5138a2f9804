#include "script/LuaWrapper.h"
#include "script/binding/LuaBinder.h"

#include <gtest/gtest.h>
#include <lua.hpp>
#include <string>

// Read-only variables of a module and named modules, through a real host.

namespace
{
int PushSeven(lua_State* state)
{
    lua_pushnumber(state, 7);
    return 1;
}

int PushEight(lua_State* state)
{
    lua_pushnumber(state, 8);
    return 1;
}

class LuaModuleVariableTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_host.Init()); }

    // The value of a script expression, as text ("<error>" when it raised).
    std::string Eval(const std::string& expression)
    {
        const std::string chunk = "return tostring(" + expression + ")";
        if (!m_host.ExecuteString(chunk.c_str(), 1))
            return "<error>";
        std::string text = m_host.ToString(-1);
        m_host.Pop(1);
        return text;
    }

    LuaWrapper m_host;
};

TEST_F(LuaModuleVariableTest, AMetatableTheGlobalsHadKeepsAnsweringOtherNames)
{
    // Reads of unknown names go to a function, stores to a side table.
    ASSERT_TRUE(m_host.ExecuteString("stored = {} "
                                     "setmetatable(_G, {__index = function(t, k) return 'old ' .. k end, "
                                     "__newindex = stored})"));
    {
        LuaModuleScope module(m_host.GetState());
        module.ReadOnlyVariable("SEVEN", &PushSeven);
        // A second variable shares the first one's events.
        module.ReadOnlyVariable("EIGHT", &PushEight);
    }
    EXPECT_EQ(Eval("SEVEN + EIGHT"), "15");
    EXPECT_EQ(Eval("unknown"), "old unknown");
    EXPECT_EQ(Eval("(function() fresh = 3 return stored.fresh, rawget(_G, 'fresh') end)()"), "3");
    EXPECT_EQ(Eval("rawget(_G, 'fresh')"), "nil");
    EXPECT_EQ(Eval("pcall(function() EIGHT = 1 end)"), "false");
    EXPECT_EQ(Eval("EIGHT"), "8");
    EXPECT_EQ(Eval("stored.EIGHT"), "nil") << "a refused store reaches no one";
}

TEST_F(LuaModuleVariableTest, ANamedModuleIsSharedByThePackagesThatOpenIt)
{
    for (const char* name : {"FIRST", "SECOND"})
    {
        LuaModuleScope module(m_host.GetState());
        LuaNamedModuleScope named(module, "Shared");
        named.Constant(name, 1);
    }
    EXPECT_EQ(Eval("Shared.FIRST + Shared.SECOND"), "2");
    EXPECT_EQ(m_host.GetTop(), 0);
}
} // namespace
