#pragma once

struct lua_State;

// The script function ReplicateMethod(classTable, methodName, toServer,
// reliable [, flags]): replaces the class's method by a proxy that runs it
// here or sends it to the machine that owns the call. Ids come from the
// host's LuaReplication (LuaReplication::Find).
int ReplicateMethod(lua_State* state);
