#pragma once
#include "script/ScriptCallInterface.h"

// The app's calls by name served by the engine's script host (g_luaWrapper).
// Main thread.
class LuaScriptCalls final : public ScriptCallInterface
{
public:
    bool ExecuteString(const char* text) override;
    // A class without the method is no call and no error; a failing method
    // is logged and counted by the host.
    bool CallObjectMethod(ScriptObject* object, const char* method, const char* textArgument) override;
};

// The program's instance.
LuaScriptCalls& GetLuaScriptCalls();
