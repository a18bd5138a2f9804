#include "script/LuaScriptCalls.h"

#include "app/scripting/ScriptObject.h"
#include "script/LuaWrapper.h"

#include <lua.hpp>

bool LuaScriptCalls::ExecuteString(const char* text)
{
    return g_luaWrapper.ExecuteString(text);
}

bool LuaScriptCalls::CallObjectMethod(ScriptObject* object, const char* method, const char* textArgument)
{
    lua_State* state = g_luaWrapper.GetState();
    if (!state || !object || !method)
        return false;
    const char* className = object->GetLuaClassName();

    // Look first, so that an object whose class lacks the method stays quiet.
    const i32 top = g_luaWrapper.GetTop();
    g_luaWrapper.PushUserType(object, className);
    bool hasMethod = false;
    if (!lua_isnil(state, -1))
    {
        lua_getfield(state, -1, method);
        hasMethod = lua_isfunction(state, -1);
    }
    lua_settop(state, top);
    if (!hasMethod)
        return false;

    i32 nargs = 0;
    if (textArgument)
    {
        g_luaWrapper.PushString(textArgument);
        nargs = 1;
    }
    return g_luaWrapper.CallClassMethod(nargs, 0, object, className, method);
}

LuaScriptCalls& GetLuaScriptCalls()
{
    static LuaScriptCalls calls;
    return calls;
}
