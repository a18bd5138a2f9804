#include "script/LuaScriptCalls.h"

#include "script/LuaWrapper.h"
#include "script/ScriptObject.h"

bool LuaScriptCalls::ExecuteString(const char* text)
{
    return g_luaWrapper.ExecuteString(text);
}

bool LuaScriptCalls::CallObjectMethod(ScriptObject* object, const char* method, const char* textArgument)
{
    if (!g_luaWrapper.IsOpen() || !object || !method)
        return false;
    const char* className = object->GetLuaClassName();

    // Look first, so that an object whose class lacks the method stays quiet.
    if (!g_luaWrapper.HasClassMethod(object, className, method))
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
