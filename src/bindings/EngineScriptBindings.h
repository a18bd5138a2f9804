#pragma once
#include "script/LuaEngineBindings.h"

class Game;

// What the program hands the script host: the engine's binding packages
// (registerLuaPackages) and its globals with `game` as gGame
// (registerLuaGlobals), opened by the host's Init. Main thread.
class EngineScriptBindings final : public LuaEngineBindings
{
public:
    explicit EngineScriptBindings(Game& game) : m_game(game) {}

    void OpenEngineBindings(LuaWrapper& host) override;

private:
    Game& m_game;
};
