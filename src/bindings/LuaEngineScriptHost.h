#pragma once
#include "app/engine/EngineScriptHost.h"

class Game;

// The engine's script host on the Lua host (g_luaWrapper): the engine starts
// and closes it, runs its start-up scripts through it and steps its
// collector; the game makes its calls by name through it. Opening the host
// also declares the program's script globals for `game`. Main thread.
class LuaEngineScriptHost final : public EngineScriptHost
{
public:
    explicit LuaEngineScriptHost(Game& game) : m_game(game) {}

    bool Init() override;
    void Close() override;
    bool ExecuteFile(const char* name, const char* folder) override;
    void CollectGarbageStep() override;
    void SetLanguage(const LanguageRecord& language) override;
    bool ExecuteString(const char* text) override;
    bool CallObjectMethod(ScriptObject* object, const char* method, const char* textArgument) override;
    CrashHandler::ScriptStackWriter GetCrashStackWriter(const void*& context) override;

private:
    Game& m_game;
};
