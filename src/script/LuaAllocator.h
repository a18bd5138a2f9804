#pragma once
#include <cstddef>

struct lua_State;

// Where the allocation hook takes its blocks from. The host creates the
// interpreter with no user data, which means the engine heap (MemAlloc and
// MemFree); a state may be handed a heap of its own as the hook's user data,
// whose blocks MemFree must still be able to release (tests wrap the engine
// heap this way to make it fail on demand).
struct LuaHeap
{
    void* (*Alloc)(size_t size);
    void (*Free)(void* block);
};

// The interpreter's allocation function. Every growth or shrink moves the
// block to a fresh one of the new size. A failed growth returns null with the
// old block intact, which the interpreter reports as a memory error; a failed
// shrink keeps the old block, which is big enough (the interpreter treats
// shrinking as unable to fail). Counts each allocation in "LuaAllocNum" and
// times the hook in "LuaAllocTime" (main thread, like the interpreter).
void* luaAllocHook(void* userData, void* block, size_t oldSize, size_t newSize);

// The interpreter's panic function, reached only by an error outside any
// protected call: logs the error; the interpreter then ends the process.
int luaPanicHandler(lua_State* state);
