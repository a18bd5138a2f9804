#pragma once
#include "ScriptCases.h"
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
#include <string>

// The real script host as the program opens it: the engine's packages, then
// the game's package through the delegate's RegisterScriptAPI (no data
// mounted, no main script), with the script cases of ScriptCases.h.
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
        ASSERT_TRUE(g_luaWrapper.ExecuteString(ScriptCases::kPrelude));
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
            const std::string failure = ScriptCases::LoadFile(file);
            if (!failure.empty())
                return failure;
            m_loaded = file;
        }
        return ScriptCases::RunLoadedCase(name);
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

    EngineScriptBindings m_bindings{GetGame()};
    ScriptCallInterface* m_previousCalls = nullptr;
    std::string m_loaded;
};
