/*
 * Keeps the replicated script methods in a table in the Lua registry and runs them when a call
 * arrives for one. Reset ties this object to a host's state, and until it has run the entry points
 * below return without doing anything. An incoming call is looked up by its id, checked against
 * its sender, given its arguments on the Lua stack, checked against the class of its self, and
 * only then run. Property updates take a shorter path that only invokes a callback on the entity.
 * Both paths note the stack top first and restore it afterwards.
 */
#include "bindings/replication/LuaReplication.h"

#include "app/game/Game.h"
#include "bindings/replication/MPMethodCallArgs.h"
#include "bindings/replication/ReplicatedMethodProxy.h"
#include "core/log/GameConsole.h"
#include "net/MPMethodCall.h"
#include "net/MultiplayerEngine.h"
#include "net/NetConstants.h"
#include "net/Player.h"
#include "net/ReplicatedMethodRegistry.h"
#include "scene/entities/Entity.h"
#include "scene/replication/ReplicationWorld.h"
#include "script/LuaProfiler.h"
#include "script/LuaWrapper.h"
#include "script/ScriptIntegers.h"
#include "script/binding/LuaObjectRuntime.h"

#include <lua.hpp>

namespace
{
const char* const kReplicatedMethodsKey = "REP_METHODS__";
// The registry key of the host's LuaReplication (its address is the key).
const char kReplicationKey = 0;

// What the registry table holds for a method id.
struct MethodInfo
{
    // When set, the sending player is pushed as self and the ownership and class checks are
    // skipped.
    bool isPlayerClass = false;
    i32 flags = 0;
};

// Pushes the undecorated function of `id` and answers its info; pushes
// nothing and answers false for an id without one.
bool PushMethod(lua_State* state, u8 id, MethodInfo& info)
{
    lua_getfield(state, LUA_REGISTRYINDEX, kReplicatedMethodsKey);
    if (!lua_istable(state, -1))
    {
        lua_pop(state, 1);
        return false;
    }
    lua_rawgeti(state, -1, id);
    if (!lua_istable(state, -1))
    {
        lua_pop(state, 2);
        return false;
    }
    // The record is an array: 1 the function, 2 the player-class mark, 3 the flags. The negative
    // indices shift by one with each push, so -1, -2 and -3 all name the record.
    lua_rawgeti(state, -1, 2);
    info.isPlayerClass = lua_toboolean(state, -1) != 0;
    lua_rawgeti(state, -2, 3);
    info.flags = ScriptNumberToInteger<i32>(lua_tonumber(state, -1));
    lua_rawgeti(state, -3, 1);
    // The stack is table, record, mark, flags, function. Replacing -5 puts the function in the
    // table's slot, and popping three leaves just the function.
    lua_replace(state, -5);
    lua_pop(state, 3);
    return true;
}

// (entity): entity:OnPropertiesReplicated() when its script class has that
// method. Run as one protected call, so that a failing read or callback is
// reported and counted under the callback's name.
int CallPropertiesReplicated(lua_State* state)
{
    // This read may run a metamethod that raises, which is why it happens inside the protected
    // call.
    lua_getfield(state, 1, "OnPropertiesReplicated");
    if (!lua_isfunction(state, -1))
        return 0;
    lua_pushvalue(state, 1);
    lua_call(state, 1, 0);
    return 0;
}
} // namespace

// `function` must be an absolute stack index, since two tables are pushed before it is read.
// Storing an id again replaces its record, and without the registry table nothing is stored.
void LuaReplication::StoreMethod(lua_State* state, i32 id, int function, bool isPlayerClass, i32 flags)
{
    lua_getfield(state, LUA_REGISTRYINDEX, kReplicatedMethodsKey);
    if (lua_istable(state, -1))
    {
        lua_createtable(state, 3, 0);
        lua_pushvalue(state, function);
        lua_rawseti(state, -2, 1);
        lua_pushboolean(state, isPlayerClass ? 1 : 0);
        lua_rawseti(state, -2, 2);
        lua_pushinteger(state, flags);
        lua_rawseti(state, -2, 3);
        lua_rawseti(state, -2, id);
    }
    lua_pop(state, 1);
}

// The registry receives a plain pointer to this object, so the object has to stay at its address
// for as long as the state can look it up.
void LuaReplication::Reset(LuaWrapper& host)
{
    lua_State* state = host.GetState();
    if (!state)
        return;
    m_host = &host;
    m_methods.Reset();
    lua_pushlightuserdata(state, const_cast<char*>(&kReplicationKey));
    lua_pushlightuserdata(state, this);
    lua_rawset(state, LUA_REGISTRYINDEX);
    lua_pushstring(state, "ReplicateMethod");
    lua_pushcfunction(state, ReplicateMethod);
    lua_rawset(state, LUA_GLOBALSINDEX);
}

LuaReplication* LuaReplication::Find(lua_State* state)
{
    if (!state)
        return nullptr;
    lua_pushlightuserdata(state, const_cast<char*>(&kReplicationKey));
    lua_rawget(state, LUA_REGISTRYINDEX);
    // A missing entry reads as nil, for which lua_touserdata gives null, so a state that was never
    // Reset yields null.
    auto* replication = static_cast<LuaReplication*>(lua_touserdata(state, -1));
    lua_pop(state, 1);
    return replication;
}

MultiplayerEngine* LuaReplication::GetMultiplayerEngine() const
{
    return m_game.GetMultiplayerEngine();
}

// Only a server restricts calls, and only those of entity methods from anyone but its local
// player. Such a call passes when its first argument resolves to an entity owned by the sender:
// peer 3 naming an entity of peer 2 is refused, as is a call with a null player.
bool LuaReplication::IsCallAllowed(Player* player, const MPMethodCall& call, bool isPlayerClass) const
{
    const MultiplayerEngine* engine = GetMultiplayerEngine();
    // A Player method runs with its sender as self; the server's own calls
    // and everything the server sends are trusted.
    if (isPlayerClass || !engine || !engine->IsServer() || (player && player == engine->GetLocalPlayer()))
        return true;
    u16 id = NULL_ENTITY_MULTIPLAYER_ID;
    ReplicationWorld* world = engine->GetWorld();
    const Entity* entity = world && call.FirstArgEntity(id) ? world->GetEntityByMID(id) : nullptr;
    if (player && entity && entity->GetPlayerOwner().Get() == player)
        return true;
    GameConsole::PrintWarningMessage(
        kChannelNetwork,
        "Replicated method %d from peer %u refused: its first argument is not an entity "
        "that peer owns",
        static_cast<i32>(call.MethodId), player ? player->GetPeerID() : 0u);
    return false;
}

// `self` is an absolute index. A missing argument, a value without a class name and a class table
// all pass, so only objects are compared. An object is refused when the id has no recorded class.
bool LuaReplication::IsOfMethodClass(lua_State* state, int self, u8 id) const
{
    bool isClassTable = false;
    const char* selfClass = self <= lua_gettop(state) ? LuaClassNameOf(state, self, &isClassTable) : nullptr;
    if (!selfClass || isClassTable)
        return true;
    const ReplicatedMethodRegistry::Info* method = m_methods.Find(id);
    const char* methodClass = method ? method->ClassName.GetText() : nullptr;
    // The pop below relies on a metatable being there: lua_getmetatable pushes nothing without
    // one, and the pop would then remove the caller's value.
    lua_getmetatable(state, self);
    const bool fits = methodClass && LuaClassDerivesFrom(state, -1, methodClass);
    lua_pop(state, 1);
    if (!fits)
        GameConsole::PrintWarningMessage(kChannelNetwork,
                                         "Replicated method %d of class %s refused: it was called on an "
                                         "object of class %s",
                                         static_cast<i32>(id), methodClass ? methodClass : "?", selfClass);
    return fits;
}

void LuaReplication::CallReplicatedMethod(Player* player, const MPMethodCall& call)
{
    lua_State* state = m_host ? m_host->GetState() : nullptr;
    if (!state)
        return;
    const LuaProfiledCall profiled(state);
    const int top = lua_gettop(state);
    MethodInfo info;
    // On failure nothing has been pushed, so this exit needs no stack reset.
    if (!PushMethod(state, call.MethodId, info))
    {
        GameConsole::PrintWarningMessage(
            kChannelNetwork,
            "Tried to call replicated method with id %d, but there is no methodinfo for "
            "this id (possibly malicious attack)",
            static_cast<i32>(call.MethodId));
        return;
    }
    if (!IsCallAllowed(player, call, info.isPlayerClass))
    {
        lua_settop(state, top);
        return;
    }
    // The player takes slot top + 2, directly above the function, so the sent arguments become the
    // ones after self.
    if (info.isPlayerClass)
        m_host->PushObject(player);
    const MultiplayerEngine* engine = GetMultiplayerEngine();
    ReplicationWorld* world = engine ? engine->GetWorld() : nullptr;
    bool failed = false;
    // The count comes with the call, so it is capped at kMaxArgs. The loop goes on after a failure
    // so that each bad argument is reported.
    for (u32 argument = 0; argument < call.ArgCount && argument < MPMethodCall::kMaxArgs; ++argument)
    {
        if (!PushMPMethodCallArg(state, call, argument, world))
        {
            GameConsole::PrintErrorMessage(kChannelScriptConsole,
                                           "LuaWrapper::CallReplicatedMethod - error while pushing argument "
                                           "[function:%d] [arg:%d]",
                                           static_cast<i32>(call.MethodId), static_cast<i32>(argument + 1));
            failed = true;
        }
    }
    // This has to wait for the arguments, because an entity method's self is the first of them, at
    // top + 2.
    if (!failed && !info.isPlayerClass && !IsOfMethodClass(state, top + 2, call.MethodId))
        failed = true;
    if (!failed)
    {
        if (!(info.flags & REPLICATEMETHOD_NOLOG))
            GameConsole::PrintMessage(2, kChannelNetwork, "Calling received replicated method %d remotely %u",
                                      static_cast<i32>(call.MethodId), static_cast<u32>(info.flags));
        // Everything above the function is an argument. With top 5 and two sent arguments, an
        // entity method ends at 8 and passes 2; a player method ends at 9 and passes 3, self
        // included.
        m_host->CallPushedFunction(lua_gettop(state) - top - 1, 0, "CallReplicatedMethod");
    }
    lua_settop(state, top);
}

void LuaReplication::SetEntityReplicatedProperty(Entity* entity)
{
    lua_State* state = m_host ? m_host->GetState() : nullptr;
    if (!state || !entity)
        return;
    const LuaProfiledCall profiled(state);
    const int top = lua_gettop(state);
    const char* className = entity->GetLuaClassName();
    if (!PushLuaObject(state, entity, className))
    {
        GameConsole::PrintErrorMessage(
            kChannelScriptConsole,
            "LuaWrapper::SetEntityReplicatedProperty couldn't push entity on lua stack "
            "class:%s",
            className ? className : "");
        lua_settop(state, top);
        return;
    }
    lua_pushcfunction(state, CallPropertiesReplicated);
    // The call expects the function below its argument, so it is moved under the entity pushed
    // before it.
    lua_insert(state, -2);
    m_host->CallPushedFunction(1, 0, "SetEntityReplicatedProperty - callback");
    lua_settop(state, top);
}
