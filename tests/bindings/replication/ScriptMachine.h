#pragma once
#include "app/delegate/GameDelegate.h"
#include "app/game/Game.h"
#include "bindings/EngineScriptBindings.h"
#include "net/MultiplayerEngine.h"
#include "scene/entities/Entity.h"
#include "scene/replication/ReplicationWorld.h"
#include "script/LuaWrapper.h"
#include "support/LoopbackNetwork.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace reptest
{
using nettest::LoopbackNetwork;
using nettest::LoopbackTransport;

// An entity of the script class "Crate" (derived from Entity).
class Crate final : public Entity
{
public:
    const char* GetLuaClassName() const override { return "Crate"; }
};

// The machine's entities by multiplayer id; nothing else of a world.
class IdWorld final : public ReplicationWorld
{
public:
    EntityReplicationData* GetReplicationData(Entity* entity) override;
    Entity* GetEntityByMID(u16 id) override;
    u16 AllocateDynamicMultiplayerId() override { return NULL_ENTITY_MULTIPLAYER_ID; }
    u16 AllocateStaticMultiplayerId() override { return NULL_ENTITY_MULTIPLAYER_ID; }
    void FreeDynamicMultiplayerId(u16) override {}
    void ResetMultiplayerIds() override {}
    void GetMultiplayerIdCounts(u32& dynamicCount, u32& staticCount) override;
    Entity* GetRootEntity() override { return nullptr; }
    ReplicationBounds GetReplicationBounds() override { return {}; }
    Entity* CreateProxyFromTemplate(const SimpleGUID&, bool& templateFound) override;
    void InitMPProperties(Entity*) override {}
    void IntroduceEntityInGame(Entity*) override {}
    void ApplyReplicatedLocation(Entity*, const Vector&, const Vector&) override {}

    std::map<u16, Entity*> ById;
};

// Accepts the peer and hands received calls to the machine's script host.
class ScriptMachineDelegate final : public GameDelegate
{
public:
    explicit ScriptMachineDelegate(LuaReplication& replication) : m_replication(replication) {}
    bool OnPlayerConnecting() override { return true; }
    void CallReplicatedMethod(Player* target, MPMethodCall* call) override;

private:
    LuaReplication& m_replication;
};

// One machine of a two-machine game: its game object, its script host opened
// with the engine's bindings, its multiplayer engine on one end of a
// loop-back link, and its crates.
struct ScriptMachine
{
    explicit ScriptMachine(LoopbackTransport& transport);
    ~ScriptMachine();

    // A crate with multiplayer id `id`, `role` and `owner`, known to scripts
    // as the global `name`.
    Crate* AddCrate(const char* name, u16 id, u8 role, Player* owner);
    // Publishes an object under the global `name`.
    void SetGlobal(const char* name, ScriptObject* object);
    // Runs `text`, which must succeed.
    void Run(const std::string& text);
    // Runs `text` ending in "return <value>" and answers the value as text.
    std::string Eval(const std::string& text);
    // The replicated-call commands this machine posted so far.
    int SentCallCount();

    Game GameObject;
    EngineScriptBindings Bindings{GameObject};
    ScriptMachineDelegate Delegate{Bindings.GetReplication()};
    IdWorld World;
    LoopbackTransport& Transport;
    MultiplayerEngine Multiplayer;
    std::vector<std::unique_ptr<Crate>> Crates;
    LuaWrapper Host;
};
} // namespace reptest
