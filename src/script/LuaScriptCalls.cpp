/*
 * Serves script calls by name by passing them to the wrapped host. The two calls that run a named
 * function first check that the host is open; the others go straight through.
 */
#include "script/LuaScriptCalls.h"

#include "script/LuaWrapper.h"
#include "script/ScriptObject.h"

bool LuaScriptCalls::ExecuteString(const char* text)
{
    return m_host.ExecuteString(text);
}

bool LuaScriptCalls::CallObjectMethod(ScriptObject* object, const char* method, const char* textArgument)
{
    if (!m_host.IsOpen() || !object || !method)
        return false;
    const char* className = object->GetLuaClassName();

    // Look first, so that an object whose class lacks the method stays quiet.
    if (!m_host.HasClassMethod(object, className, method))
        return false;

    i32 nargs = 0;
    if (textArgument)
    {
        // Pushed only after the method is known to exist, so the early returns leave nothing on
        // the Lua stack.
        m_host.PushString(textArgument);
        nargs = 1;
    }
    return m_host.CallClassMethod(nargs, 0, object, className, method);
}

void LuaScriptCalls::ReleaseObject(ScriptObject* object)
{
    m_host.ReleaseObject(object);
}

void LuaScriptCalls::ReleaseUserType(void* object, const char* className)
{
    m_host.ReleaseUserType(object, className);
}

bool LuaScriptCalls::CallStaticFunction(const char* className, const char* functionName, bool& result)
{
    if (!m_host.IsOpen() || !m_host.ExecuteStaticFunction(className, functionName, 0, 1))
        return false;
    // The single result requested is on top; it is read, then popped. On failure `result` keeps
    // its old value.
    result = m_host.ToBool(-1);
    m_host.Pop(1);
    return true;
}

LuaScriptCalls& GetLuaScriptCalls()
{
    static LuaScriptCalls calls(g_luaWrapper);
    return calls;
}
