#include "script/sandbox/ScriptSandbox.h"

#include "script/binding/LuaObjectRuntime.h"
#include "script/sandbox/ScriptSandboxInternals.h"

#include <initializer_list>
#include <lua.hpp>

namespace
{
void RemoveFields(lua_State* state, const char* table, std::initializer_list<const char*> names)
{
    lua_getglobal(state, table);
    if (lua_istable(state, -1))
    {
        for (const char* name : names)
        {
            lua_pushnil(state);
            lua_setfield(state, -2, name);
        }
    }
    lua_pop(state, 1);
}

// debug.getfenv: engine objects answer their peer (nil without one); host
// functions answer the globals, as the base library's getfenv does; other
// userdata answer nil. Lua functions and threads as the library does
// (upvalue 1).
int SafeGetfenv(lua_State* state)
{
    lua_settop(state, 1);
    const int type = lua_type(state, 1);
    if (type == LUA_TUSERDATA)
    {
        bool isClassTable = false;
        if (!LuaClassNameOf(state, 1, &isClassTable))
        {
            lua_pushnil(state);
            return 1;
        }
        lua_getfenv(state, 1);
        if (lua_rawequal(state, -1, LUA_REGISTRYINDEX))
            lua_pushnil(state);
        return 1;
    }
    if (lua_iscfunction(state, 1))
    {
        lua_pushvalue(state, LUA_GLOBALSINDEX);
        return 1;
    }
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_insert(state, 1);
    lua_call(state, 1, 1);
    return 1;
}

// debug.getupvalue: the upvalues of Lua functions only (upvalue 1: the
// library's function).
int SafeGetupvalue(lua_State* state)
{
    if (lua_iscfunction(state, 1))
        return 0;
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_insert(state, 1);
    lua_call(state, lua_gettop(state) - 1, LUA_MULTRET);
    return lua_gettop(state);
}

void WrapDebugFunction(lua_State* state, const char* name, lua_CFunction function)
{
    lua_getfield(state, -1, name);
    lua_pushcclosure(state, function, 1);
    lua_setfield(state, -2, name);
}
} // namespace

void OpenSafeStandardLibraries(lua_State* state)
{
    luaL_openlibs(state);

    lua_pushnil(state);
    lua_setglobal(state, "newproxy");
    // Process-wide state: the locale decides how the whole engine reads and
    // writes numbers, and the environment is the player's, not the game's.
    RemoveFields(state, "os", {"setlocale", "getenv"});
    RemoveFields(state, "debug",
                 {"sethook", "setlocal", "setupvalue", "setmetatable", "setfenv", "getregistry"});
    lua_getglobal(state, "debug");
    if (lua_istable(state, -1))
    {
        WrapDebugFunction(state, "getfenv", SafeGetfenv);
        WrapDebugFunction(state, "getupvalue", SafeGetupvalue);
    }
    lua_pop(state, 1);

    InstallSafeChunkLoading(state);
    InstallSafeFileFunctions(state);
}
