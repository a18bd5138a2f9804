#pragma once
#include "app/engine/EngineScriptHost.h"
#include "bindings/EngineScriptBindings.h"

class Game;

// The engine's script host on the Lua host (g_luaWrapper): the engine starts
// and closes it, runs its start-up scripts through it and steps its
// collector; the game makes its calls by name through it. Opening the host
// also opens the binding packages and the engine globals, with `game` as
// gGame. Main thread.
class LuaEngineScriptHost final : public EngineScriptHost
{
public:
    explicit LuaEngineScriptHost(Game& game) : m_bindings(game) {}
    // Takes the bindings back from the host.
    ~LuaEngineScriptHost() override;

    bool Init() override;
    void Close() override;
    bool ExecuteFile(const char* name, const char* folder) override;
    void CollectGarbageStep() override;
    void CollectGarbageFull() override;
    void SetLanguage(const LanguageID& language) override;
    bool ExecuteString(const char* text) override;
    bool CallObjectMethod(ScriptObject* object, const char* method, const char* textArgument) override;
    void ReleaseObject(ScriptObject* object) override;
    void ReleaseUserType(void* object, const char* className) override;
    CrashHandler::ScriptStackWriter GetCrashStackWriter(const void*& context) override;

private:
    EngineScriptBindings m_bindings;
};
