#pragma once
#include "script/LuaWrapper.h"

#include <lua.hpp>

#include <fstream>
#include <sstream>
#include <string>

// Script cases over whatever state g_luaWrapper has open, so fixtures that
// open the host their own way share them. A test script (a file under
// tests/game/script/, named without ".lua") fills the table `tests` with
// one function per case and checks with
//     expect(condition, what)
//     expect_eq(actual, expected, what)
// A case passes when it runs to its end with no failed expectation.
namespace ScriptCases
{
// Run once per state, before any test script.
inline constexpr const char* kPrelude = R"(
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

// Runs the test script `file` in the open state: empty when it loads,
// otherwise what went wrong.
inline std::string LoadFile(const std::string& file)
{
    std::ifstream in(std::string(VX_GAME_SCRIPT_TESTS_DIR) + "/" + file + ".lua");
    if (!in)
        return "no test script " + file;
    std::stringstream text;
    text << in.rdbuf();
    if (!g_luaWrapper.ExecuteString(text.str().c_str()))
        return "the test script " + file + " does not load";
    return "";
}

// Runs the loaded case `name`: the failed expectations, or the script error
// that stopped it, as one text (empty when the case passed).
inline std::string RunLoadedCase(const char* name)
{
    const std::string call = std::string("run_case('") + name + "') return case_report";
    if (!g_luaWrapper.ExecuteString(call.c_str(), 1))
        return "run_case failed";
    const char* text = g_luaWrapper.ToString(-1);
    std::string report = text != nullptr ? text : "no report";
    g_luaWrapper.Pop(1);
    return report;
}

// Stores the object in the script global `name`, under its own class.
template <typename T> void SetGlobal(T* object, const char* name)
{
    g_luaWrapper.PushObject(object);
    lua_setglobal(g_luaWrapper.GetState(), name);
}
} // namespace ScriptCases
