#pragma once
// The program's script host (g_luaWrapper, which the event agent's trigger
// calls) with every binding package, over the sample UI layouts the data
// tool built and mounted and the real render thread (uiwidget::UIWidgetTest).
// Elements are handed to scripts as globals under the class they report.
#include "ui/UIWidgetFixture.h"
#include "support/SourcePaths.h"

#include "app/game/Game.h"
#include "bindings/EngineScriptBindings.h"
#include "script/LuaScriptCalls.h"
#include "script/LuaWrapper.h"
#include "script/binding/LuaConversions.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <fstream>
#include <sstream>
#include <string>

namespace uiwidgetrows
{
class UIWidgetRowsTest : public uiwidget::UIWidgetTest
{
protected:
    void SetUp() override
    {
        uiwidget::UIWidgetTest::SetUp();
        // Releases drop the elements' script values through the host, as in
        // the program.
        m_previousCalls = ScriptCallInterface::GetInstalled();
        ScriptCallInterface::Install(&GetLuaScriptCalls());
        g_luaWrapper.SetEngineBindings(&m_bindings);
        ASSERT_TRUE(g_luaWrapper.Init());
        m_state = g_luaWrapper.GetState();
        m_errors = LuaWrapper::GetErrorCount();
    }
    // The host closes first (its collectors may release elements), then the
    // kept elements are released and the render side flushed.
    void TearDown() override
    {
        EXPECT_EQ(LuaWrapper::GetErrorCount(), m_errors) << "a script failed";
        g_luaWrapper.Close();
        g_luaWrapper.SetEngineBindings(nullptr);
        ScriptCallInterface::Install(m_previousCalls);
        uiwidget::UIWidgetTest::TearDown();
    }

    void Run(const std::string& text) { ASSERT_TRUE(g_luaWrapper.ExecuteString(text.c_str())) << text; }
    // A script error expected: the host's error count is kept as it was.
    bool Fails(const std::string& text)
    {
        const bool failed = !g_luaWrapper.ExecuteString(text.c_str());
        m_errors = LuaWrapper::GetErrorCount();
        return failed;
    }
    // `text` ends in "return <value>"; the value as text ("nil" for nil,
    // "true"/"false", numbers with %.17g).
    std::string Value(const std::string& text)
    {
        if (!g_luaWrapper.ExecuteString(text.c_str(), 1))
        {
            ADD_FAILURE() << text;
            return "<error>";
        }
        std::string out;
        if (lua_isnil(m_state, -1))
            out = "nil";
        else if (lua_isboolean(m_state, -1))
            out = lua_toboolean(m_state, -1) ? "true" : "false";
        else if (lua_type(m_state, -1) == LUA_TNUMBER)
        {
            char buffer[64];
            std::snprintf(buffer, sizeof(buffer), "%.17g", lua_tonumber(m_state, -1));
            out = buffer;
        }
        else if (lua_isstring(m_state, -1))
            out = lua_tostring(m_state, -1);
        else
            out = luaL_typename(m_state, -1);
        lua_pop(m_state, 1);
        return out;
    }
    // The element a script expression gives, null for nil or another value.
    template <typename T = UIElement> T* Element(const std::string& expression)
    {
        if (!g_luaWrapper.ExecuteString(("return " + expression).c_str(), 1))
        {
            ADD_FAILURE() << expression;
            return nullptr;
        }
        const LuaObjectRef ref = ToLuaObject(m_state, -1, "UIElement", true);
        lua_pop(m_state, 1);
        if (ref.status != LuaObjectStatus::Live)
            return nullptr;
        return dynamic_cast<T*>(luabind::FromAddress<UIElement>(ref.address));
    }
    void SetGlobal(const char* name, UIElement* element)
    {
        if (element)
            g_luaWrapper.PushObject(element);
        else
            lua_pushnil(m_state);
        lua_setglobal(m_state, name);
    }

    // Runs the case helpers (ScriptCases.lua), then the case file at
    // `relativePath` below tests/bindings; one script error lists every
    // failed case.
    void RunCases(const char* relativePath)
    {
        for (const char* script : {"ScriptCases.lua", relativePath})
        {
            std::ifstream file(testsupport::SourcePath("tests/bindings") + "/" + script, std::ios::binary);
            std::ostringstream text;
            text << file.rdbuf();
            const std::string bytes = text.str();
            ASSERT_FALSE(bytes.empty()) << script;
            g_luaWrapper.ExecuteFileContents(script, nullptr, bytes.data(), bytes.size());
        }
        EXPECT_EQ(LuaWrapper::GetErrorCount(), m_errors) << m_log.All();
        m_errors = LuaWrapper::GetErrorCount();
        EXPECT_GT(std::stod(Value("return casesRun")), 0.0) << relativePath << " ran no cases";
    }

    Game m_game;
    EngineScriptBindings m_bindings{m_game};
    lua_State* m_state = nullptr;

private:
    ScriptCallInterface* m_previousCalls = nullptr;
    i32 m_errors = 0;
};
} // namespace uiwidgetrows
