#pragma once
#include "app/game/Game.h"
#include "bindings/EngineScriptBindings.h"
#include "game/flow/DravonGameDelegate.h"
#include "script/LuaScriptCalls.h"
#include "script/LuaWrapper.h"
#include "script/ScriptCallInterface.h"
#include "script/binding/LuaObjectRuntime.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

// The real script host as the program opens it: the engine's packages, then
// the game's package through the delegate's RegisterScriptAPI (no data
// mounted, no main script). Test scripts are the files beside this one
// (tests/game/script/<file>.lua): each fills the table `tests` with one
// function per case and checks with
//     expect(condition, what)
//     expect_eq(actual, expected, what)
// A case passes when it runs to its end with no failed expectation.
class GameScriptHost : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previousCalls = ScriptCallInterface::GetInstalled();
        ScriptCallInterface::Install(&GetLuaScriptCalls());
        g_luaWrapper.SetEngineBindings(&m_bindings);
        ASSERT_TRUE(g_luaWrapper.Init());
        GetDravonGameDelegate().RegisterScriptAPI();
        ASSERT_TRUE(g_luaWrapper.ExecuteString(kPrelude));
    }
    void TearDown() override
    {
        g_luaWrapper.Close();
        g_luaWrapper.SetEngineBindings(nullptr);
        ScriptCallInterface::Install(m_previousCalls);
    }

    // Loads `file` (once per test) and runs its case `name`; the failed
    // expectations, or the script error that stopped it, as one text (empty
    // when the case passed).
    std::string RunCase(const char* file, const char* name)
    {
        if (m_loaded != file)
        {
            std::ifstream in(std::string(VX_GAME_SCRIPT_TESTS_DIR) + "/" + file + ".lua");
            if (!in)
                return std::string("no test script ") + file;
            std::stringstream text;
            text << in.rdbuf();
            if (!g_luaWrapper.ExecuteString(text.str().c_str()))
                return std::string("the test script ") + file + " does not load";
            m_loaded = file;
        }
        const std::string call = std::string("run_case('") + name + "')";
        if (!g_luaWrapper.ExecuteString(call.c_str()))
            return "run_case failed";
        return Text("case_report");
    }

    // Runs a chunk of script; false when it fails.
    bool Run(const char* chunk) { return g_luaWrapper.ExecuteString(chunk); }

    // The compiled object behind the global `name` as an object of
    // `className`; null when it holds none (or a released one).
    static void* ObjectOf(const char* name, const char* className)
    {
        lua_State* state = g_luaWrapper.GetState();
        lua_getglobal(state, name);
        const LuaObjectRef ref = ToLuaObject(state, -1, className, false);
        lua_pop(state, 1);
        return ref.status == LuaObjectStatus::Live ? ref.address : nullptr;
    }

    // The value of a script expression as a number (NaN when it is none) or
    // a text ("<nil>" for nil, "<type>" for other non-strings).
    double Number(const char* expression)
    {
        const std::string chunk = std::string("probe_value = ") + expression;
        if (!Run(chunk.c_str()))
            return std::nan("");
        return ReadProbe<double>();
    }
    std::string Text(const char* expression)
    {
        const std::string chunk = std::string("probe_value = ") + expression;
        if (!Run(chunk.c_str()))
            return "<error>";
        return ReadProbe<std::string>();
    }

private:
    template <typename T> T ReadProbe()
    {
        lua_State* state = g_luaWrapper.GetState();
        lua_getglobal(state, "probe_value");
        T value{};
        if constexpr (std::is_same_v<T, double>)
            value = lua_isnumber(state, -1) ? static_cast<double>(lua_tonumber(state, -1)) : std::nan("");
        else if (lua_type(state, -1) == LUA_TSTRING)
            value = lua_tostring(state, -1);
        else
            value = std::string("<") + luaL_typename(state, -1) + ">";
        lua_pop(state, 1);
        return value;
    }

    static constexpr const char* kPrelude = R"(
tests = {}
local failures
function expect(condition, what)
  if not condition then failures[#failures + 1] = tostring(what) end
end
function expect_eq(actual, expected, what)
  if actual ~= expected then
    failures[#failures + 1] = tostring(what) .. ': ' .. tostring(actual) .. ' where ' .. tostring(expected) .. ' was expected'
  end
end
function run_case(name)
  failures = {}
  local case = tests[name]
  if case == nil then
    case_report = 'no case ' .. name
    return
  end
  local ok, message = pcall(case)
  if not ok then failures[#failures + 1] = 'stopped: ' .. tostring(message) end
  case_report = table.concat(failures, '\n')
end
)";

    EngineScriptBindings m_bindings{GetGame()};
    ScriptCallInterface* m_previousCalls = nullptr;
    std::string m_loaded;
};
