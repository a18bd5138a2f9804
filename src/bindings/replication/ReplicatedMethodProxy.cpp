// ReplicateMethod and the proxy it puts in place of a class's method.
#include "bindings/replication/ReplicatedMethodProxy.h"

#include "bindings/replication/LuaReplication.h"
#include "bindings/replication/MPMethodCallArgs.h"
#include "core/log/GameConsole.h"
#include "net/MPMethodCall.h"
#include "net/MultiplayerEngine.h"
#include "net/NetConstants.h"
#include "net/Player.h"
#include "net/ReplicatedMethodRegistry.h"
#include "scene/entities/Entity.h"
#include "script/ScriptIntegers.h"
#include "script/binding/LuaObjectRuntime.h"

#include <cstring>
#include <lua.hpp>

namespace
{
// The proxy's closure values, in order.
enum ProxyUpvalue
{
    // Lua counts closure values from 1. The order must match the pushes in ReplicateMethod, and
    // the count is the last entry's number, 8; a new value goes after kFlags and the count must
    // then follow it.
    kToServer = 1,
    kReliable,
    kClassName,
    kFunction,
    kIsPlayerClass,
    kMethodId,
    kMethodName,
    kFlags,
    kProxyUpvalueCount = kFlags,
};

bool UpvalueFlag(lua_State* state, int upvalue)
{
    return lua_toboolean(state, lua_upvalueindex(upvalue)) != 0;
}

// A missing text becomes an empty one, because the result goes straight into %s in the log calls.
const char* UpvalueText(lua_State* state, int upvalue)
{
    const char* text = lua_tostring(state, lua_upvalueindex(upvalue));
    return text ? text : "";
}

i32 UpvalueInteger(lua_State* state, int upvalue)
{
    return ScriptNumberToInteger<i32>(lua_tonumber(state, lua_upvalueindex(upvalue)));
}

// Reads the method's self from argument 1. T must be the type that className stands for, since the
// address is cast without a further check.
template <typename T> T* LiveSelf(lua_State* state, const char* className)
{
    if (lua_gettop(state) < 1)
        return nullptr;
    const LuaObjectRef ref = ToLuaObject(state, 1, className, true);
    return ref.status == LuaObjectStatus::Live ? static_cast<T*>(ref.address) : nullptr;
}

// Runs the method here: the undecorated function with every argument,
// unprotected (an error belongs to the calling script), all results back.
int RunLocally(lua_State* state, int argumentCount)
{
    // The function is slid under the arguments, so the stack must hold exactly those arguments on
    // entry. After the call only results remain: three arguments and two results leave a top of 2,
    // which is the count returned to Lua. Taking the function from the closure rather than the
    // class table matters, as the table now holds the proxy and would call it again.
    lua_pushvalue(state, lua_upvalueindex(kFunction));
    lua_insert(state, 1);
    lua_call(state, argumentCount, LUA_MULTRET);
    return lua_gettop(state);
}

// Stands in for the decorated method. It finds the owning player, then either runs the original
// function on this machine or packs the arguments and sends them. Only the local path returns
// results; a call that is sent or refused gives the script none.
int ReplicatedMethodProxy(lua_State* state)
{
    const int argumentCount = lua_gettop(state);
    const bool toServer = UpvalueFlag(state, kToServer);
    const bool isPlayerClass = UpvalueFlag(state, kIsPlayerClass);
    const char* className = UpvalueText(state, kClassName);
    const char* methodName = UpvalueText(state, kMethodName);
    const i32 id = UpvalueInteger(state, kMethodId);
    // Quiet: none of the "Calling ..." lines; errors are still logged.
    const bool quiet = (UpvalueInteger(state, kFlags) & REPLICATEMETHOD_NOLOG) != 0;

    Entity* entity = LiveSelf<Entity>(state, "Entity");
    // An entity is addressed through the player that owns it; when self is not an entity it has to
    // be a Player, which is then its own owner.
    Player* owner = entity ? entity->GetPlayerOwner().Get() : LiveSelf<Player>(state, "Player");
    if (!owner)
    {
        GameConsole::PrintErrorMessage(
            kChannelNetwork,
            "LuaReplicateMethodDecorator - calling replicated method without player "
            "owner! [function:%s:%s %d]",
            className, methodName, id);
        return 0;
    }

    LuaReplication* replication = LuaReplication::Find(state);
    MultiplayerEngine* engine = replication ? replication->GetMultiplayerEngine() : nullptr;
    // For an entity the authority over it decides. For a player, this machine counts as the right
    // one when there is no engine, no multiplayer game, or it is the server, so a single-player
    // game runs the method directly.
    const bool here = entity ? entity->IsMultiplayerAuthority()
                             : !engine || !engine->IsMultiplayerGame() || engine->IsServer();
    // Both conditions are needed: a method not marked toServer takes the sending path even on the
    // machine with authority.
    if (toServer && here)
    {
        if (!quiet)
            GameConsole::PrintMessage(2, kChannelNetwork, "Calling replicated method %s:%s locally",
                                      className, methodName);
        return RunLocally(state, argumentCount);
    }

    MPMethodCall call;
    // The id travels as a u8, so ids have to stay below 256 for both machines to mean the same
    // method.
    call.MethodId = static_cast<u8>(id);
    // A Player method's self is the receiving machine's player: not sent.
    for (int argument = isPlayerClass ? 2 : 1; argument <= argumentCount; ++argument)
    {
        // One refused argument drops the whole call. The record is local and is sent only after
        // the loop, so no partial call goes out.
        if (!ToMPMethodCallArg(state, argument, call))
        {
            // The logged number leaves self out: stack index 3 is reported as arg 2, and an entity
            // self as arg 0.
            GameConsole::PrintErrorMessage(kChannelNetwork,
                                           "LuaReplicateMethodDecorator - Error while retriving argument "
                                           "[function:%s:%s %d] [arg:%d] [type:%s]",
                                           className, methodName, id, argument - 1,
                                           lua_typename(state, lua_type(state, argument)));
            return 0;
        }
    }
    if (!quiet)
        GameConsole::PrintMessage(2, kChannelNetwork, "Calling replicated method %s:%s remotely", className,
                                  methodName);
    if (engine)
        engine->SendMethodCall(owner, call, UpvalueFlag(state, kReliable));
    return 0;
}
} // namespace

// Checks the arguments, registers the method for an id, stores the original function under it and
// then writes the proxy into the class table. Each failure raises a Lua error before the table is
// changed.
int ReplicateMethod(lua_State* state)
{
    LuaReplication* replication = LuaReplication::Find(state);
    if (lua_gettop(state) < 4)
        return luaL_error(state, "ReplicateMethod expects a class table, a method name and the two flags.");
    i32 flags = 0;
    // The optional flags are read and then cut off, so the stack holds exactly four values from
    // here on, whichever form the script used.
    if (lua_gettop(state) >= 5)
    {
        flags = ScriptNumberToInteger<i32>(lua_tonumber(state, 5));
        lua_settop(state, 4);
    }

    // A class table is known to the registry by its name.
    const char* className = nullptr;
    if (lua_istable(state, 1))
    {
        // The table itself is the registry key, and the raw get replaces it with the name. That
        // string stays on the stack until the function ends, which keeps className valid.
        lua_pushvalue(state, 1);
        lua_rawget(state, LUA_REGISTRYINDEX);
        className = lua_type(state, -1) == LUA_TSTRING ? lua_tostring(state, -1) : nullptr;
    }
    if (!className)
        return luaL_error(state, "First argument to ReplicateMethod is excepted to be a class table.");
    const char* methodName = luaL_checkstring(state, 2);
    lua_pushvalue(state, 2);
    // This lookup honours metamethods, so it can find an inherited method, while the raw set at
    // the end writes to this class table alone.
    lua_gettable(state, 1);
    if (!lua_isfunction(state, -1))
        return luaL_error(state, "Field %s of class %s is not a function! It is a %s.", methodName, className,
                          luaL_typename(state, -1));
    const int function = lua_gettop(state);
    const bool toServer = lua_toboolean(state, 3) != 0;
    const bool reliable = lua_toboolean(state, 4) != 0;
    const bool isPlayerClass = std::strcmp(className, "Player") == 0;

    // A host without a replication side gets -1 and so takes the same error path as a refused
    // registration.
    const i32 id = replication
                       ? replication->GetMethods().Register(className, methodName, toServer, reliable, flags)
                       : -1;
    // The registry logs the decoration (and a refusal) itself.
    if (id < 0)
        return luaL_error(state,
                          "ReplicateMethod: no id left for method %s of class %s (%u methods between resets)",
                          methodName, className, ReplicatedMethodRegistry::kMaxMethods);

    // Received calls run the function stored here. This has to be the original: a stored proxy
    // would decide again where to run the call.
    LuaReplication::StoreMethod(state, id, function, isPlayerClass, flags);

    // The name goes first as the key for the final raw set. The eight values above it follow
    // ProxyUpvalue's order; creating the closure pops them and leaves key and closure, which the
    // set consumes.
    lua_pushvalue(state, 2);
    lua_pushboolean(state, toServer ? 1 : 0);
    lua_pushboolean(state, reliable ? 1 : 0);
    lua_pushstring(state, className);
    lua_pushvalue(state, function);
    lua_pushboolean(state, isPlayerClass ? 1 : 0);
    lua_pushinteger(state, id);
    lua_pushstring(state, methodName);
    lua_pushinteger(state, flags);
    lua_pushcclosure(state, ReplicatedMethodProxy, kProxyUpvalueCount);
    lua_rawset(state, 1);
    return 0;
}
