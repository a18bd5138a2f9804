#pragma once
#include "platform/Types.h"

struct lua_State;
struct MPMethodCall;
class Entity;
class Game;
class LuaWrapper;
class MultiplayerEngine;
class Player;
class ReplicatedMethodRegistry;

// The script side of replication for one script host: the script function
// "ReplicateMethod" and the proxies it installs (ReplicatedMethodProxy.h),
// the running of received calls, and the notice that replicated properties
// were applied to an entity.
//
// Method ids are handed out by the engine's ReplicatedMethodRegistry, which
// the multiplayer engine consults before it delivers a received call, so a
// script id and an engine id are one number. The script keeps each method's
// undecorated function in the host's registry table "REP_METHODS__" under
// that id: {function, class is Player, flags}.
//
// The multiplayer engine is the game's (null in a single-player game); the
// entity that a received entity argument names is looked up in its world.
// Main thread only.
class LuaReplication
{
public:
    LuaReplication(Game& game, ReplicatedMethodRegistry& methods) : m_game(game), m_methods(methods) {}
    LuaReplication(const LuaReplication&) = delete;
    LuaReplication& operator=(const LuaReplication&) = delete;

    // After the host's own reset: forgets every registration, publishes
    // "ReplicateMethod" and makes this object the host's replication side
    // (Find). Nothing without an interpreter.
    void Reset(LuaWrapper& host);
    // The replication side of the interpreter, null when none was reset in.
    static LuaReplication* Find(lua_State* state);
    // Keeps the undecorated function at absolute stack index `function` under `id`
    // for the received calls of that method.
    static void StoreMethod(lua_State* state, i32 id, int function, bool isPlayerClass, i32 flags);

    // Runs a received call for the player it came from (null: none known).
    // An unknown id, an argument that cannot be decoded, an object of a class
    // the method does not belong to and, on the server, a call from a client
    // about an entity that client does not own are logged and run nothing.
    // Leaves the stack as it was.
    void CallReplicatedMethod(Player* player, const MPMethodCall& call);
    // Calls the entity's script method "OnPropertiesReplicated", when it has
    // one, with the entity as its argument.
    void SetEntityReplicatedProperty(Entity* entity);

    LuaWrapper* GetHost() const { return m_host; }
    ReplicatedMethodRegistry& GetMethods() const { return m_methods; }
    MultiplayerEngine* GetMultiplayerEngine() const;

private:
    // On the server, a call from a client about an entity runs only when
    // its first argument names an entity that client owns.
    bool IsCallAllowed(Player* player, const MPMethodCall& call, bool isPlayerClass) const;
    // Whether the object that a received call of method `id` runs on (the
    // engine object at stack index `self`, its first argument) is of the
    // class that decorated the method or of one derived from it; a refusal
    // is logged. A first argument that is no engine object is left to
    // IsCallAllowed.
    bool IsOfMethodClass(lua_State* state, int self, u8 id) const;

    Game& m_game;
    ReplicatedMethodRegistry& m_methods;
    LuaWrapper* m_host = nullptr;
};
