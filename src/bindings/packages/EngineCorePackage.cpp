#include "bindings/LuaPackages.h"
#include "bindings/packages/LuaPackageOpeners.h"
#include "core/log/GameConsole.h"
#include "script/LuaProfiler.h"
#include "script/LuaUnicodeStringBinding.h"
#include "script/LuaWrapper.h"
#include "script/binding/LuaBinder.h"

#include <lua.hpp>

// The engine core package, least form: the classes of the engine's single
// objects, the script string class, the logger's three print functions and
// the script profiler's command. The remaining rows come with the engine core
// bindings.

namespace
{
const LuaClassDeclaration kClasses[] = {
    {"VornexEngine", nullptr},
    {"LuaWrapper", nullptr},
    {"Game", nullptr},
    {"SequenceSystem", nullptr},
    {"SequenceActionFactory", nullptr},
    {"SequenceSpawner", nullptr},
    {"GameConsole", nullptr},
    {"EngineTimer", nullptr},
    {"Profiler", nullptr},
    {"ShaderManager", nullptr},
    {"LUAConfigHelper", nullptr},
    {"StringManager", nullptr},
};

// The text is the last argument, so the class call GameConsole.Print(text)
// and the method call gConsole:Print(text) both work. A value that is not a
// string or a number prints nothing.
const char* TextArgument(lua_State* state)
{
    const int top = lua_gettop(state);
    return top > 0 ? lua_tostring(state, top) : nullptr;
}

int l_GameConsole_Print(lua_State* state)
{
    GameConsole::Print(TextArgument(state));
    return 0;
}

int l_GameConsole_PrintWarning(lua_State* state)
{
    GameConsole::PrintWarning(TextArgument(state));
    return 0;
}

int l_GameConsole_PrintError(lua_State* state)
{
    GameConsole::PrintError(TextArgument(state));
    return 0;
}

// gLua:ProfilerCommand(text). The profiler serves the one interpreter, so the
// row needs only the text.
int l_LuaWrapper_ProfilerCommand(lua_State* state)
{
    luaProfilerCommand(state, TextArgument(state));
    return 0;
}

const luaL_Reg kHostFunctions[] = {
    {"ProfilerCommand", l_LuaWrapper_ProfilerCommand},
};

const luaL_Reg kConsoleFunctions[] = {
    {"Print", l_GameConsole_Print},
    {"PrintWarning", l_GameConsole_PrintWarning},
    {"PrintError", l_GameConsole_PrintError},
};

// Stores the functions in the class table itself (raw: the class table's
// own events must not see the writes).
void RegisterFunctions(lua_State* state, const char* className, std::span<const luaL_Reg> functions)
{
    lua_getfield(state, LUA_REGISTRYINDEX, className);
    if (lua_istable(state, -1))
    {
        for (const luaL_Reg& function : functions)
        {
            lua_pushstring(state, function.name);
            lua_pushcfunction(state, function.func);
            lua_rawset(state, -3);
        }
    }
    lua_pop(state, 1);
}
} // namespace

void OpenEngineCorePackage(LuaWrapper& host)
{
    DeclareLuaClasses(host, kClasses);
    {
        LuaModuleScope module(host.GetState());
        BindLuaUnicodeString(module);
    }
    RegisterFunctions(host.GetState(), "LuaWrapper", kHostFunctions);
    RegisterFunctions(host.GetState(), "GameConsole", kConsoleFunctions);
}
