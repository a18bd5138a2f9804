#pragma once
#include "platform/Types.h"

struct lua_State;
struct MPMethodCall;
class ReplicationWorld;

// The script values a replicated call carries, one encoding for both
// directions: the record's own checked appends and reads.

// Appends the value at `index` to `call`: nil, booleans, numbers, strings
// (at most 255 bytes), vectors, and entities (an Entity object, or a
// LuaEntityPointer, whose empty form travels as the null id) that take part
// in replication and have a multiplayer id. False, with the reason logged on
// the script channel, for anything else or when the record is full; the
// stack and `call` are then as they were.
bool ToMPMethodCallArg(lua_State* state, int index, MPMethodCall& call);

// Pushes argument `argument` (0-based) of `call`; an entity is looked up by
// its id in `world` (may be null) and pushed under its script class, a
// vector becomes a script-owned Vector. False, with nil pushed and the reason
// logged, when the entity is not found or the argument cannot be read.
bool PushMPMethodCallArg(lua_State* state, const MPMethodCall& call, u32 argument, ReplicationWorld* world);
