#pragma once
#include <cstddef>

struct lua_State;

// The interpreter's allocation function: every block comes from the engine
// heap. A failed growth returns null with the old block intact, which the
// interpreter reports as a memory error.
void* luaAllocHook(void* userData, void* block, size_t oldSize, size_t newSize);

// The interpreter's panic function, reached only by an error outside any
// protected call: logs the error; the interpreter then ends the process.
int luaPanicHandler(lua_State* state);
