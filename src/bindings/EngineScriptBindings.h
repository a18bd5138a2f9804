#pragma once
#include "bindings/replication/LuaReplication.h"
#include "net/ReplicatedMethodRegistry.h"
#include "script/LuaEngineBindings.h"

class Game;

// What the program hands the script host: the engine's binding packages
// (registerLuaPackages), its globals with `game` as gGame
// (registerLuaGlobals), opened by the host's Init, and the script side of
// replication, which starts over with every ResetReplication. Main thread.
class EngineScriptBindings final : public LuaEngineBindings
{
public:
    explicit EngineScriptBindings(Game& game) : m_game(game), m_replication(game, m_methods) {}

    void OpenEngineBindings(LuaWrapper& host) override;
    void OnReplicationReset(LuaWrapper& host) override { m_replication.Reset(host); }

    // The methods scripts decorated, for the multiplayer engine to check
    // received calls against.
    ReplicatedMethodRegistry& GetReplicatedMethods() { return m_methods; }
    LuaReplication& GetReplication() { return m_replication; }

private:
    Game& m_game;
    ReplicatedMethodRegistry m_methods;
    LuaReplication m_replication;
};
