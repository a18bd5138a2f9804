#pragma once
#include "app/game/Game.h"
#include "bindings/EngineScriptBindings.h"
#include "game/script/GameScriptPackage.h"
#include "script/LuaScriptCalls.h"
#include "script/LuaWrapper.h"
#include "script/ScriptCallInterface.h"

// The script host as the program opens it over the sample's scripts: the
// engine's bindings and script calls installed, the game's classes and the
// script-backed delegate's "Game" and "DravonGameDelegate" registered, and
// common/scripts/Main.lua run from the mounted data. For fixtures over the
// built sample data; Stop closes the host and puts back the calls it found.
class SampleScriptHost
{
public:
    // False when the host does not open or Main.lua fails; Stop still
    // undoes what was done.
    bool Start()
    {
        m_previousCalls = ScriptCallInterface::GetInstalled();
        ScriptCallInterface::Install(&GetLuaScriptCalls());
        g_luaWrapper.SetEngineBindings(&m_bindings);
        if (!g_luaWrapper.Init())
            return false;
        OpenGameScriptPackage(g_luaWrapper.GetState());
        g_luaWrapper.RegisterClass("Game", nullptr);
        g_luaWrapper.RegisterClass("DravonGameDelegate", nullptr);
        return g_luaWrapper.ExecuteFile("Main", "common/scripts", true);
    }
    void Stop()
    {
        g_luaWrapper.Close();
        g_luaWrapper.SetEngineBindings(nullptr);
        ScriptCallInterface::Install(m_previousCalls);
    }

private:
    EngineScriptBindings m_bindings{GetGame()};
    ScriptCallInterface* m_previousCalls = nullptr;
};
