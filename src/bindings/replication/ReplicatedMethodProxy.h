#pragma once

struct lua_State;

// The script function ReplicateMethod(classTable, methodName, toServer,
// reliable [, flags]): replaces the class's method by a proxy that runs it
// here or sends it to the machine that owns the call. Its one upvalue is the
// host's LuaReplication.
int ReplicateMethod(lua_State* state);
