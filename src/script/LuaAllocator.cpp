#include "script/LuaAllocator.h"

#include "core/log/GameConsole.h"
#include "core/memory/Memory.h"
#include "core/profiler/Profiler.h"

#include <cstring>
#include <lua.hpp>

namespace
{
const LuaHeap kEngineHeap{&MemAlloc, &MemFree};
} // namespace

void* luaAllocHook(void* userData, void* block, size_t oldSize, size_t newSize)
{
    const LuaHeap& heap = userData ? *static_cast<const LuaHeap*>(userData) : kEngineHeap;
    Profiler& profiler = GetProfiler();
    ProfilerScope timing(profiler, kCounterLuaAllocTime);
    if (newSize == 0)
    {
        heap.Free(block);
        return nullptr;
    }
    profiler.AddCounterValue(kCounterLuaAllocNum, 1.0f);
    void* moved = heap.Alloc(newSize);
    if (!moved)
    {
        // The interpreter takes a shrink as unable to fail (its collector
        // shrinks buffers outside protected calls), and the old block is
        // already big enough for it.
        if (block && newSize <= oldSize)
            return block;
        return nullptr;
    }
    if (block)
    {
        std::memcpy(moved, block, oldSize < newSize ? oldSize : newSize);
        heap.Free(block);
    }
    return moved;
}

int luaPanicHandler(lua_State* state)
{
    const char* message = lua_tostring(state, -1);
    GameConsole::PrintErrorMessage(kChannelScriptConsole, "LUA panic: %s!!!\n", message ? message : "");
    return 0;
}
