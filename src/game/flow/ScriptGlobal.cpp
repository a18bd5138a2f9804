/*
 * Publishes engine objects as Lua globals and withdraws them again; both functions check for a
 * script state before doing anything else.
 */
#include "game/flow/ScriptGlobal.h"

#include "script/LuaWrapper.h"

#include <lua.hpp>

bool SetScriptGlobal(void* object, const char* className, const char* globalName, const char* baseClassName)
{
    lua_State* state = g_luaWrapper.GetState();
    if (state == nullptr)
    {
        return false;
    }
    g_luaWrapper.RegisterClass(className, baseClassName);
    // The class must be declared before the object is pushed as one. lua_setglobal then pops the
    // pushed value, which leaves the stack balanced.
    g_luaWrapper.PushUserType(object, className);
    lua_setglobal(state, globalName);
    return true;
}

bool ClearScriptGlobal(const char* globalName)
{
    lua_State* state = g_luaWrapper.GetState();
    if (state == nullptr)
    {
        return false;
    }
    lua_pushnil(state);
    lua_setglobal(state, globalName);
    return true;
}
