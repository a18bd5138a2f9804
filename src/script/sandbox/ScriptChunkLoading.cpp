/*
 * Replaces Lua's own chunk loaders with ones that find files through ResolveScriptPath and turn
 * away precompiled chunks, whether the code comes from a file, a string or a reader function.
 * LoadScriptFile does the file work for loadfile, dofile and the module searcher behind `require`;
 * it leaves one value, the function or an error message, and each caller reports a failure in its
 * own way. The installer puts the functions into the globals and the searcher into
 * package.loaders.
 */
#include "filesystem/FileSystem.h"
#include "script/sandbox/ScriptFileAccess.h"
#include "script/sandbox/ScriptSandboxInternals.h"

#include <cstring>
#include <lua.hpp>

namespace
{
// Answers a failed load the way the standard functions do: nil and a message.
int LoadFailure(lua_State* state, const char* format, const char* name, const char* reason)
{
    lua_pushnil(state);
    lua_pushfstring(state, format, name, reason);
    return 2;
}

// With status 0 the compiled function on top is the one result. Otherwise the message is on top,
// and nil is slid beneath it so that the script receives nil first and the message second.
int LoadResult(lua_State* state, int status)
{
    if (status == 0)
        return 1;
    lua_pushnil(state);
    lua_insert(state, -2);
    return 2;
}

// Compiles the script file `name` (a logical path) and pushes its function;
// otherwise pushes an error message and answers false.
bool LoadScriptFile(lua_State* state, const char* name)
{
    const ScriptPath path = ResolveScriptPath(name, ScriptFileMode::Read);
    if (path.refusal)
    {
        lua_pushfstring(state, "cannot open %s: %s", name, path.refusal);
        return false;
    }
    u32 size = 0;
    const char* failure = nullptr;
    const char* bytes = ReadGuardedScriptFile(state, path.path, &size, &failure);
    // The read leaves one value on the stack even when it fails, so each way out below has to
    // remove this slot.
    const int guard = lua_gettop(state);
    if (!bytes)
    {
        lua_pop(state, 1);
        lua_pushfstring(state, "cannot open %s: %s", name, failure);
        return false;
    }
    if (IsPrecompiledChunk(bytes, size))
    {
        FreeGuardedScriptFile(state, guard);
        lua_pop(state, 1);
        lua_pushfstring(state, "cannot load %s: %s", name, kPrecompiledRefusal);
        return false;
    }
    lua_pushfstring(state, "@%s", path.path);
    const int status = luaL_loadbuffer(state, bytes, size, lua_tostring(state, -1));
    FreeGuardedScriptFile(state, guard);
    // The stack is now guard, chunk name, result. Removing the upper slot first keeps the index of
    // the lower one valid and leaves the result on top.
    lua_remove(state, guard + 1);
    lua_remove(state, guard);
    return status == 0;
}

int SafeLoadfile(lua_State* state)
{
    // The standard loadfile reads standard input when no name is given; here that case answers nil
    // and a message.
    if (lua_isnoneornil(state, 1))
        return LoadFailure(state, "%s%s", "loadfile: ", "a file name is required");
    const char* name = luaL_checkstring(state, 1);
    lua_settop(state, 1);
    return LoadResult(state, LoadScriptFile(state, name) ? 0 : 1);
}

int SafeDofile(lua_State* state)
{
    const char* name = luaL_checkstring(state, 1);
    lua_settop(state, 1);
    if (!LoadScriptFile(state, name))
        return lua_error(state);
    lua_call(state, 0, LUA_MULTRET);
    // Slot 1 still holds the file name, so a top of 3 means the chunk returned two values.
    return lua_gettop(state) - 1;
}

int SafeLoadstring(lua_State* state)
{
    size_t length = 0;
    const char* text = luaL_checklstring(state, 1, &length);
    const char* chunkName = luaL_optstring(state, 2, text);
    if (IsPrecompiledChunk(text, length))
        return LoadFailure(state, "%s%s", "", kPrecompiledRefusal);
    return LoadResult(state, luaL_loadbuffer(state, text, length, chunkName));
}

struct ReaderState
{
    bool first = true;
};

// Hands lua_load the fragments the script's reader function returns (argument 1;
// slot 3 keeps the current fragment alive), refusing a precompiled first fragment.
const char* ScriptReader(lua_State* state, void* data, size_t* size)
{
    ReaderState* reader = static_cast<ReaderState*>(data);
    luaL_checkstack(state, 2, "too many nested functions");
    lua_pushvalue(state, 1);
    lua_call(state, 0, 1);
    if (lua_isnil(state, -1))
    {
        *size = 0;
        return nullptr;
    }
    if (!lua_isstring(state, -1))
        luaL_error(state, "reader function must return a string");
    lua_replace(state, 3);
    const char* fragment = lua_tolstring(state, 3, size);
    // The signature of a precompiled chunk stands at its start, so only the first non-empty
    // fragment is tested.
    if (reader->first && *size > 0)
    {
        reader->first = false;
        if (IsPrecompiledChunk(fragment, *size))
        {
            lua_pushstring(state, kPrecompiledRefusal);
            // lua_load runs its reader in protected mode, so this error becomes a non-zero status
            // and `load` answers nil and the message instead of raising.
            lua_error(state);
        }
    }
    return fragment;
}

int SafeLoad(lua_State* state)
{
    const char* chunkName = luaL_optstring(state, 2, "=(load)");
    luaL_checktype(state, 1, LUA_TFUNCTION);
    // Makes exactly three slots: the reader function, the chunk name and the place where
    // ScriptReader stores the current fragment by index.
    lua_settop(state, 3);
    ReaderState reader;
    return LoadResult(state, lua_load(state, ScriptReader, &reader, chunkName));
}

// The searcher of `require` for script modules: each ";"-separated template
// of package.path with "?" replaced by the module name (dots becoming "/")
// is tried as a logical path.
int SearchScriptModule(lua_State* state)
{
    const char* module = luaL_checkstring(state, 1);
    // For the module "ai.walk" this gives "ai/walk", which the template "common/scripts/?.lua"
    // turns into "common/scripts/ai/walk.lua".
    const char* name = luaL_gsub(state, module, ".", "/");
    lua_getglobal(state, "package");
    lua_getfield(state, -1, "path");
    const char* templates = lua_tostring(state, -1);
    if (!templates)
        return luaL_error(state, "'package.path' must be a string");
    luaL_Buffer tried;
    luaL_buffinit(state, &tried);
    for (const char* start = templates; *start;)
    {
        const char* end = std::strchr(start, ';');
        const size_t length = end ? static_cast<size_t>(end - start) : std::strlen(start);
        if (length > 0)
        {
            lua_pushlstring(state, start, length);
            const char* candidate = luaL_gsub(state, lua_tostring(state, -1), "?", name);
            lua_remove(state, -2);
            const ScriptPath path = ResolveScriptPath(candidate, ScriptFileMode::Read);
            lua_pop(state, 1);
            // A refused or missing file moves the search to the next template. One that exists but
            // does not load raises, so a broken module is not hidden by a later match.
            if (!path.refusal && FileSystem::Get().DataFileExists(path.path, nullptr, nullptr))
            {
                if (!LoadScriptFile(state, path.path))
                    return luaL_error(state, "error loading module '%s' from file '%s':\n\t%s", module,
                                      path.path, lua_tostring(state, -1));
                return 1;
            }
            lua_pushfstring(state, "\n\tno file '%s'", path.refusal ? candidate : path.path);
            luaL_addvalue(&tried);
        }
        start = end ? end + 1 : start + length;
    }
    // A string result tells `require` that this searcher found nothing; it becomes part of the
    // error message.
    luaL_pushresult(&tried);
    return 1;
}

void SetGlobalFunction(lua_State* state, const char* name, lua_CFunction function)
{
    lua_pushcfunction(state, function);
    lua_setglobal(state, name);
}
} // namespace

// Has to run after the base and package libraries are opened, since opening them later would put
// their own functions back, and before scripts can keep the originals under other names.
void InstallSafeChunkLoading(lua_State* state)
{
    SetGlobalFunction(state, "loadfile", SafeLoadfile);
    SetGlobalFunction(state, "dofile", SafeDofile);
    SetGlobalFunction(state, "loadstring", SafeLoadstring);
    SetGlobalFunction(state, "load", SafeLoad);

    lua_getglobal(state, "package");
    if (lua_istable(state, -1))
    {
        lua_pushstring(state, "common/scripts/?.lua");
        lua_setfield(state, -2, "path");
        lua_pushstring(state, "");
        lua_setfield(state, -2, "cpath");
        lua_pushnil(state);
        lua_setfield(state, -2, "loadlib");
        // The searchers: the preload table, then script modules only.
        lua_getfield(state, -1, "loaders");
        if (lua_istable(state, -1))
        {
            lua_pushcfunction(state, SearchScriptModule);
            lua_rawseti(state, -2, 2);
            // The standard Lua 5.1 table has four searchers, the last two for C libraries: 4 is
            // cleared, then 3. Going down from the end leaves no hole in the sequence.
            for (int index = static_cast<int>(lua_objlen(state, -1)); index > 2; --index)
            {
                lua_pushnil(state);
                lua_rawseti(state, -2, index);
            }
        }
        lua_pop(state, 1);
    }
    lua_pop(state, 1);
}
