#include "script/LuaWrapper.h"
#include "script/binding/LuaBinder.h"

#include <gtest/gtest.h>
#include <lua.hpp>
#include <string>

// Read-only and assignable variables of a module and named modules, through
// a real host.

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

// An assignable variable's store: the value assigned, kept as a number.
double g_assigned = 0.0;
int PushAssigned(lua_State* state)
{
    lua_pushnumber(state, g_assigned);
    return 1;
}
// Called with (module, value); refuses anything but a number.
int StoreAssigned(lua_State* state)
{
    g_assigned = luaL_checknumber(state, 2) * 10.0;
    return 0;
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

TEST_F(LuaModuleVariableTest, AnAssignableVariableHandsAssignmentsToItsSetter)
{
    g_assigned = 1.0;
    {
        LuaModuleScope module(m_host.GetState());
        module.Variable("TENFOLD", &PushAssigned, &StoreAssigned);
    }
    EXPECT_EQ(Eval("TENFOLD"), "1");
    EXPECT_EQ(Eval("(function() TENFOLD = 4 return TENFOLD end)()"), "40") << "read through the getter";
    EXPECT_EQ(Eval("rawget(_G, 'TENFOLD')"), "nil") << "the value is never stored as a field";
    EXPECT_EQ(Eval("pcall(function() TENFOLD = 'x' end)"), "false")
        << "the setter's error reaches the script";
    EXPECT_EQ(Eval("TENFOLD"), "40");
    {
        LuaModuleScope module(m_host.GetState());
        module.ReadOnlyVariable("TENFOLD", &PushSeven);
    }
    EXPECT_EQ(Eval("pcall(function() TENFOLD = 2 end)"), "false") << "registered again read-only";
    EXPECT_EQ(g_assigned, 40.0);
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
