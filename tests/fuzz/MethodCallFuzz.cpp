// Feeds arbitrary bytes to the replicated-call record reader, and the same
// bytes to a connected server engine as a received call, chat line and
// entity state, as a hostile peer's network thread would hand them over.
// A record the reader accepts must read back only bytes inside its data.
// The engine hands the calls it accepts to a script host with decorated
// methods, and every accepted record is also run there directly, as the
// server's own player's (whose calls skip the ownership check) and as the
// client's: the decoded arguments reach real script functions.
#include "app/delegate/GameDelegate.h"
#include "app/game/Game.h"
#include "bindings/EngineScriptBindings.h"
#include "net/EntityStateRecord.h"
#include "net/MPMethodCall.h"
#include "net/MultiplayerEngine.h"
#include "net/NetConstants.h"
#include "net/Player.h"
#include "net/ReplicatedMethodRegistry.h"
#include "scene/entities/Entity.h"
#include "scene/replication/ReplicationWorld.h"
#include "script/LuaWrapper.h"

#include <cstring>
#include <vector>

namespace
{
void CheckAccepted(const MPMethodCall& call)
{
    if (call.ArgCount > MPMethodCall::kMaxArgs || call.DataLength > MPMethodCall::kDataBytes)
        __builtin_trap();
    for (u32 i = 0; i < call.ArgCount; ++i)
    {
        const char* text = nullptr;
        u32 length = 0;
        if (call.GetString(i, text, length))
        {
            const u8* start = reinterpret_cast<const u8*>(text);
            if (start < call.Data || start + length > call.Data + call.DataLength)
                __builtin_trap();
        }
        Vector v;
        float f = 0.0f;
        u16 id = 0;
        bool b = false;
        call.GetVector(i, v);
        call.GetNumber(i, f);
        call.GetEntity(i, id);
        call.GetBool(i, b);
    }
}

class Crate final : public Entity
{
public:
    const char* GetLuaClassName() const override { return "Crate"; }
};

// Crates 0..3 belong to the client's player, 4..7 to the server's.
class CrateWorld final : public ReplicationWorld
{
public:
    EntityReplicationData* GetReplicationData(Entity* entity) override
    {
        return entity ? &entity->GetReplicationData() : nullptr;
    }
    Entity* GetEntityByMID(u16 id) override { return id < 8 ? &crates[id] : nullptr; }
    u16 AllocateDynamicMultiplayerId() override { return NULL_ENTITY_MULTIPLAYER_ID; }
    u16 AllocateStaticMultiplayerId() override { return NULL_ENTITY_MULTIPLAYER_ID; }
    void FreeDynamicMultiplayerId(u16) override {}
    void ResetMultiplayerIds() override {}
    void GetMultiplayerIdCounts(u32& dynamicCount, u32& staticCount) override
    {
        dynamicCount = 8;
        staticCount = 0;
    }
    Entity* GetRootEntity() override { return nullptr; }
    ReplicationBounds GetReplicationBounds() override { return {}; }
    Entity* CreateProxyFromTemplate(const SimpleGUID&, bool& templateFound) override
    {
        templateFound = false;
        return nullptr;
    }
    void InitMPProperties(Entity*) override {}
    void IntroduceEntityInGame(Entity*) override {}
    void ApplyReplicatedLocation(Entity*, const Vector&, const Vector&) override {}

    Crate crates[8];
};

class ForwardingDelegate final : public GameDelegate
{
public:
    explicit ForwardingDelegate(LuaReplication& replication) : m_replication(replication) {}
    void CallReplicatedMethod(Player* target, MPMethodCall* call) override
    {
        m_replication.CallReplicatedMethod(target, *call);
    }

private:
    LuaReplication& m_replication;
};

// Ten crate methods, alternately to the server and to the client, and one
// Player method, each turning every argument into text.
const char* const kDecorations = R"(
local seen = 0
local function touch(...)
    for i = 1, select('#', ...) do seen = seen + #tostring((select(i, ...))) end
end
for i = 0, 9 do
    local name = 'M' .. i
    Crate[name] = function(self, ...) touch(self, ...) end
    ReplicateMethod(Crate, name, i % 2 == 0, reliable)
end
function Player:Hello(...) touch(self, ...) end
ReplicateMethod(Player, 'Hello', toServer, reliable)
)";

struct ServerMachine
{
    ServerMachine()
    {
        host.SetEngineBindings(&bindings);
        host.Init();
        host.RegisterClass("Crate", "Entity");
        host.ExecuteString(kDecorations);
        game.SetMultiplayerEngine(&engine);
        engine.SetWorld(&world);
        engine.InitRemotePlayers(1);
        const u32 ok = 0;
        const u32 peer = 1;
        engine.PostMessage(kNetMsgHosted, &ok, 4);
        engine.PostMessage(kNetMsgPlayerConnected, &peer, 4);
        engine.ProcessMessages();
        for (u16 id = 0; id < 8; ++id)
        {
            Crate& crate = world.crates[id];
            crate.GetReplicationData().Role = kMultiplayerRoleAuthority;
            crate.SetMultiplayerId(id);
            crate.SetPlayerOwner(
                SafePointer<Player>(id < 4 ? engine.GetRemotePlayer(0) : engine.GetLocalPlayer()));
        }
    }

    static MultiplayerEngine::Collaborators Wire(ForwardingDelegate& gameDelegate,
                                                 ReplicatedMethodRegistry& methods)
    {
        MultiplayerEngine::Collaborators c;
        c.Delegate = &gameDelegate;
        c.Methods = &methods;
        return c;
    }

    Game game;
    EngineScriptBindings bindings{game};
    ForwardingDelegate gameDelegate{bindings.GetReplication()};
    CrateWorld world;
    MultiplayerEngine engine{Wire(gameDelegate, bindings.GetReplicatedMethods())};
    LuaWrapper host;
};

// Never destroyed: the fuzzer ends the process.
ServerMachine& Server()
{
    static ServerMachine* machine = new ServerMachine;
    return *machine;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size > 4096)
        return 0;
    const u32 length = static_cast<u32>(size);
    ServerMachine& server = Server();
    MultiplayerEngine& engine = server.engine;
    MPMethodCall call;
    if (MPMethodCall::Read(data, length, call))
    {
        CheckAccepted(call);
        server.bindings.GetReplication().CallReplicatedMethod(engine.GetLocalPlayer(), call);
        server.bindings.GetReplication().CallReplicatedMethod(engine.GetRemotePlayer(0), call);
    }

    engine.PostMessage(kNetMsgMethodCall, data, length);
    engine.PostMessage(kNetMsgChat, data, length);
    engine.PostMessage(kNetMsgEntityState, data, length);
    engine.ProcessMessages();
    return 0;
}
