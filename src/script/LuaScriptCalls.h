#pragma once
#include "script/ScriptCallInterface.h"

class LuaWrapper;

// The calls by name served by a script host (the engine's: g_luaWrapper).
// Main thread.
class LuaScriptCalls final : public ScriptCallInterface
{
public:
    explicit LuaScriptCalls(LuaWrapper& host) : m_host(host) {}

    bool ExecuteString(const char* text) override;
    // A class without the method is no call and no error; a failing method
    // is logged and counted by the host.
    bool CallObjectMethod(ScriptObject* object, const char* method, const char* textArgument) override;
    void ReleaseObject(ScriptObject* object) override;
    void ReleaseUserType(void* object, const char* className) override;
    bool CallStaticFunction(const char* className, const char* functionName, bool& result) override;

private:
    LuaWrapper& m_host;
};

// The program's instance, on g_luaWrapper.
LuaScriptCalls& GetLuaScriptCalls();
