#pragma once
#include "support/LogCapture.h"

#include "app/game/Game.h"
#include "bindings/EngineScriptBindings.h"
#include "script/LuaWrapper.h"

#include <gtest/gtest.h>
#include <string>

// A script host opened with the engine's bindings, as the program opens it,
// with gGame naming this fixture's game object.
class BoundHostTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_host.SetEngineBindings(&m_bindings);
        ASSERT_TRUE(m_host.Init());
        m_state = m_host.GetState();
    }

    // Runs the case helpers (ScriptCases.lua), then the case script at
    // `relativePath` below tests/bindings (for example "core/TimeCases.lua").
    // The script raises one error listing every failed case; the log of the
    // run explains a failure.
    void RunCases(const char* relativePath);

    // Runs `text`, which must succeed.
    void Run(const char* text) { ASSERT_TRUE(m_host.ExecuteString(text)) << text; }
    // Runs `text` ending in "return <number>" and answers the number.
    double Number(const char* text);

    Game m_game;
    EngineScriptBindings m_bindings{m_game};
    LuaWrapper m_host;
    lua_State* m_state = nullptr;
};
