#pragma once

struct lua_State;

// Receives one formatted line of a stack dump, ending in "\n".
using LuaStackLineSink = void (*)(void* context, const char* line);

// Walks the interpreter's call stack, innermost frame (level 0) first: one
// line per frame, then one line per local of that frame.
//
// Allocates nothing and takes no lock (lines are built in a buffer on the
// stack and numbers are formatted here rather than converted by the
// interpreter), so a crash handler may call it. Leaves the stack as it was.
void DumpLuaStack(lua_State* state, LuaStackLineSink sink, void* context);
