/*
 * Builds one side of a two-machine game and gives tests short ways to drive its scripts. The
 * constructor wires engine, world, transport and script host together; the destructor undoes the
 * links. An incoming call passes from the engine through the delegate to the script replication,
 * which finds entities through the id map that AddCrate fills.
 */
#include "bindings/replication/ScriptMachine.h"

#include "net/NetConstants.h"
#include "net/Player.h"

#include <gtest/gtest.h>
#include <lua.hpp>

namespace reptest
{
EntityReplicationData* IdWorld::GetReplicationData(Entity* entity)
{
    return entity ? &entity->GetReplicationData() : nullptr;
}

Entity* IdWorld::GetEntityByMID(u16 id)
{
    const auto it = ById.find(id);
    return it == ById.end() ? nullptr : it->second;
}

void IdWorld::GetMultiplayerIdCounts(u32& dynamicCount, u32& staticCount)
{
    dynamicCount = static_cast<u32>(ById.size());
    staticCount = 0;
}

Entity* IdWorld::CreateProxyFromTemplate(const SimpleGUID&, bool& templateFound)
{
    templateFound = false;
    return nullptr;
}

void ScriptMachineDelegate::CallReplicatedMethod(Player* target, MPMethodCall* call)
{
    m_replication.CallReplicatedMethod(target, *call);
}

namespace
{
MultiplayerEngine::Collaborators Wire(LoopbackTransport& transport, GameDelegate& gameDelegate,
                                      ReplicatedMethodRegistry& methods)
{
    MultiplayerEngine::Collaborators c;
    c.Network = &transport;
    c.Delegate = &gameDelegate;
    c.Methods = &methods;
    return c;
}
} // namespace

// Multiplayer is wired from Delegate and Bindings, so both must stay declared before it in the
// struct.
ScriptMachine::ScriptMachine(LoopbackTransport& transport)
    : Transport(transport), Multiplayer(Wire(transport, Delegate, Bindings.GetReplicatedMethods()))
{
    Multiplayer.SetWorld(&World);
    GameObject.SetMultiplayerEngine(&Multiplayer);
    transport.Attach(&Multiplayer);
    // The bindings are set before Init so that the host opens with them; Crate is registered
    // afterwards, on the opened host.
    Host.SetEngineBindings(&Bindings);
    EXPECT_TRUE(Host.Init());
    Host.RegisterClass("Crate", "Entity");
}

ScriptMachine::~ScriptMachine()
{
    // Scripts close first, while the crates and the engine they refer to still exist.
    Host.Close();
    Transport.Attach(nullptr);
    GameObject.SetMultiplayerEngine(nullptr);
}

Crate* ScriptMachine::AddCrate(const char* name, u16 id, u8 role, Player* owner)
{
    Crates.push_back(std::make_unique<Crate>());
    Crate* crate = Crates.back().get();
    crate->SetName(name);
    crate->GetReplicationData().Role = role;
    crate->SetMultiplayerId(id);
    crate->SetPlayerOwner(SafePointer<Player>(owner));
    // The map holds a plain pointer, while Crates owns the object. Reusing an id replaces the
    // earlier entry.
    World.ById[id] = crate;
    SetGlobal(name, crate);
    return crate;
}

void ScriptMachine::SetGlobal(const char* name, ScriptObject* object)
{
    Host.PushObject(object);
    lua_setglobal(Host.GetState(), name);
}

void ScriptMachine::Run(const std::string& text)
{
    EXPECT_TRUE(Host.ExecuteString(text.c_str())) << text;
}

std::string ScriptMachine::Eval(const std::string& text)
{
    if (!Host.ExecuteString(text.c_str(), 1))
    {
        ADD_FAILURE() << text;
        return "<error>";
    }
    const char* value = Host.ToString(-1);
    // A value without text is answered by its type name, such as "nil". The text is copied before
    // Pop, since Lua may free it afterwards.
    std::string result = value ? value : lua_typename(Host.GetState(), lua_type(Host.GetState(), -1));
    Host.Pop(1);
    return result;
}

int ScriptMachine::SentCallCount()
{
    Transport.Pump();
    int count = 0;
    for (const auto& command : Transport.Commands)
        count += command.first == kNetCmdMethodCall ? 1 : 0;
    return count;
}
} // namespace reptest
