/*
 * Publishes the engine's single objects to scripts as named globals. A table pairs each global's
 * name with a class name and an object's address, and a loop pushes each object as a userdata and
 * stores it. The table is built anew for every registration, so it holds the addresses of that
 * moment. The binding packages have to be open by then, because a class that is not declared
 * yields nil.
 */
#include "bindings/LuaEngineGlobals.h"

#include "app/config/LUAConfigHelper.h"
#include "app/engine/EngineTimer.h"
#include "app/game/Game.h"
#include "audio/SoundEngine.h"
#include "audio/SoundEntriesContainer.h"
#include "core/log/GameConsole.h"
#include "core/profiler/Profiler.h"
#include "localization/StringManager.h"
#include "renderer/ShaderManager.h"
#include "renderer/video/VideoEngine.h"
#include "scene/EntityManager.h"
#include "script/LuaWrapper.h"
#include "sequences/SequenceActionFactory.h"
#include "sequences/SequenceSpawner.h"
#include "sequences/SequenceSystem.h"
#include "text/DefaultReplacementContainer.h"
#include "ui/UIProperties.h"

#include <lua.hpp>

namespace
{
// The logger keeps its state in static members; scripts reach it through one
// object, whose address is all its rows need.
GameConsole g_console;
} // namespace

std::array<LuaEngineGlobal, 18> GetLuaEngineGlobals(LuaWrapper& host, Game& game)
{
    // The outer braces are for std::array, the inner ones for the array it wraps. The string
    // manager's entry copies a pointer, so a manager created later does not reach gStringManager
    // until the globals are registered again.
    return {{
        {"gVornexEngine", "VornexEngine", &host},
        {"gLua", "LuaWrapper", &host},
        {"gConsole", "GameConsole", &g_console},
        {"gGame", "Game", &game},
        {"gEntityManager", "EntityManager", &GetEntityManager()},
        {"gProfiler", "Profiler", &GetProfiler()},
        {"gShaderManager", "ShaderManager", &GetShaderManager()},
        {"gEngineTimer", "EngineTimer", &GetEngineTimer()},
        {"gSoundEngine", "SoundEngine", &GetSoundEngine()},
        {"gSoundEntriesContainer", "SoundEntriesContainer", &GetSoundEntriesContainer()},
        {"gDefaultReplacementContainer", "StringReplacementContainer", &GetDefaultReplacementContainer()},
        {"gConfigHelper", "LUAConfigHelper", &LUAConfigHelper::GetInstance()},
        {"gSequenceSystem", "SequenceSystem", &SequenceSystem::GetInstance()},
        {"gSequenceSpawner", "SequenceSpawner", &GetSequenceSpawner()},
        {"gSequenceActionFactory", "SequenceActionFactory", &GetSequenceActionFactory()},
        {"gVideoEngine", "VideoEngine", &GetVideoEngine()},
        {"gStringManager", "StringManager", g_stringManager},
        // The UI package's assignable variable: setting it to the bag itself
        // changes nothing.
        {"gUIProperties", "UIProperties", &GetUIProperties()},
    }};
}

void registerLuaGlobals(LuaWrapper& host, Game& game)
{
    lua_State* state = host.GetState();
    // Without an interpreter the table is not even built, so none of the engine accessors are
    // called.
    if (!state)
        return;
    for (const LuaEngineGlobal& global : GetLuaEngineGlobals(host, game))
    {
        // The class name decides which methods scripts see on the object; the address alone
        // carries no type, so the two must match in the table.
        host.PushUserType(global.object, global.className);
        // Pops the value just pushed, so the stack is level again after each round.
        lua_setglobal(state, global.name);
    }
}
