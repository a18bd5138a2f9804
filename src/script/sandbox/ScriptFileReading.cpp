#include "core/memory/Memory.h"
#include "filesystem/FileSystem.h"
#include "script/sandbox/ScriptSandboxInternals.h"

#include <lua.hpp>
#include <memory>

namespace
{
// Far beyond any script or data file a script reads whole; a larger size
// comes from a damaged container entry.
constexpr u32 kMaxScriptFileBytes = 64u << 20;

const char kGuardMetatableKey = 0;

int FreeGuard(lua_State* state)
{
    void** slot = static_cast<void**>(lua_touserdata(state, 1));
    if (slot && *slot)
    {
        MemFree(*slot);
        *slot = nullptr;
    }
    return 0;
}

void** PushGuard(lua_State* state)
{
    void** slot = static_cast<void**>(lua_newuserdata(state, sizeof(void*)));
    *slot = nullptr;
    lua_pushlightuserdata(state, const_cast<char*>(&kGuardMetatableKey));
    lua_rawget(state, LUA_REGISTRYINDEX);
    if (!lua_istable(state, -1))
    {
        lua_pop(state, 1);
        lua_newtable(state);
        lua_pushcfunction(state, FreeGuard);
        lua_setfield(state, -2, "__gc");
        lua_pushlightuserdata(state, const_cast<char*>(&kGuardMetatableKey));
        lua_pushvalue(state, -2);
        lua_rawset(state, LUA_REGISTRYINDEX);
    }
    lua_setmetatable(state, -2);
    return slot;
}
} // namespace

bool IsPrecompiledChunk(const char* bytes, size_t size)
{
    return bytes && size > 0 && bytes[0] == LUA_SIGNATURE[0];
}

char* ReadGuardedScriptFile(lua_State* state, const char* path, u32* size, const char** failure)
{
    void** slot = PushGuard(state);
    *size = 0;
    // No interpreter call from here on: nothing can unwind past the stream.
    std::unique_ptr<FileSystemInputStream> stream(
        FileSystem::Get().OpenDataInputStream(path, nullptr, nullptr, kFileFlagNone));
    if (!stream || !stream->IsOpen())
    {
        *failure = "cannot open the file";
        return nullptr;
    }
    const u32 bytes = stream->GetSize();
    if (bytes > kMaxScriptFileBytes)
    {
        *failure = "the file is too large";
        return nullptr;
    }
    char* buffer = static_cast<char*>(MemAlloc(bytes + 1u));
    if (!buffer)
    {
        *failure = "not enough memory";
        return nullptr;
    }
    *slot = buffer;
    if (bytes > 0 && !stream->Read(buffer, bytes))
    {
        *failure = "cannot read the file";
        return nullptr;
    }
    buffer[bytes] = '\0';
    *size = bytes;
    return buffer;
}

void FreeGuardedScriptFile(lua_State* state, int index)
{
    void** slot = static_cast<void**>(lua_touserdata(state, index));
    if (slot && *slot)
    {
        MemFree(*slot);
        *slot = nullptr;
    }
}
