#include "core/memory/Memory.h"
#include "filesystem/FileSystem.h"
#include "script/sandbox/ScriptFileAccess.h"
#include "script/sandbox/ScriptSandboxInternals.h"

#include <cstdio>
#include <cstring>
#include <lua.hpp>
#include <memory>
#include <new>

// Script files are ordinary Lua file handles (the io library's "FILE*"
// userdata), so every method of the io library works on them; their stdio
// streams read from a copy of the file in memory or write into the file
// system's output stream, which publishes the file when the handle closes.
namespace
{
// A file read whole into the engine heap.
struct MemoryFile
{
    char* data = nullptr;
    size_t size = 0;
    size_t position = 0;
};

ssize_t ReadMemoryFile(void* cookie, char* buffer, size_t size)
{
    MemoryFile* file = static_cast<MemoryFile*>(cookie);
    const size_t left = file->size - file->position;
    const size_t count = size < left ? size : left;
    std::memcpy(buffer, file->data + file->position, count);
    file->position += count;
    return static_cast<ssize_t>(count);
}

int SeekMemoryFile(void* cookie, off64_t* offset, int whence)
{
    MemoryFile* file = static_cast<MemoryFile*>(cookie);
    const off64_t base = whence == SEEK_SET   ? 0
                         : whence == SEEK_CUR ? static_cast<off64_t>(file->position)
                                              : static_cast<off64_t>(file->size);
    const off64_t target = base + *offset;
    if (target < 0 || target > static_cast<off64_t>(file->size))
        return -1;
    file->position = static_cast<size_t>(target);
    *offset = target;
    return 0;
}

int CloseMemoryFile(void* cookie)
{
    MemoryFile* file = static_cast<MemoryFile*>(cookie);
    MemFree(file->data);
    delete file;
    return 0;
}

ssize_t WriteOutputStream(void* cookie, const char* buffer, size_t size)
{
    FileSystemOutputStream* stream = static_cast<FileSystemOutputStream*>(cookie);
    size_t written = 0;
    while (written < size)
    {
        const size_t left = size - written;
        const u32 chunk = left > (1u << 30) ? (1u << 30) : static_cast<u32>(left);
        if (!stream->Write(buffer + written, chunk))
            return 0;
        written += chunk;
    }
    return static_cast<ssize_t>(written);
}

int CloseOutputStream(void* cookie)
{
    FileSystemOutputStream* stream = static_cast<FileSystemOutputStream*>(cookie);
    const bool published = stream->Commit();
    delete stream;
    return published ? 0 : -1;
}

FILE* OpenForReading(const char* path)
{
    std::unique_ptr<FileSystemInputStream> stream(
        FileSystem::Get().OpenDataInputStream(path, nullptr, nullptr, kFileFlagNone));
    if (!stream || !stream->IsOpen())
        return nullptr;
    const u32 size = stream->GetSize();
    MemoryFile* file = new (std::nothrow) MemoryFile;
    if (!file)
        return nullptr;
    file->data = static_cast<char*>(MemAlloc(size + 1u));
    file->size = size;
    if (!file->data || (size > 0 && !stream->Read(file->data, size)))
    {
        CloseMemoryFile(file);
        return nullptr;
    }
    const cookie_io_functions_t functions{ReadMemoryFile, nullptr, SeekMemoryFile, CloseMemoryFile};
    FILE* handle = fopencookie(file, "r", functions);
    if (!handle)
        CloseMemoryFile(file);
    return handle;
}

// Copies the current bytes of `path`, when it exists, into `stream`.
bool CopyExisting(const char* path, FileSystemOutputStream& stream)
{
    std::unique_ptr<FileSystemInputStream> old(
        FileSystem::Get().OpenDataInputStream(path, nullptr, nullptr, kFileFlagNone));
    if (!old || !old->IsOpen())
        return true;
    char buffer[4096];
    for (u32 left = old->GetSize(); left > 0;)
    {
        const u32 chunk = left < sizeof(buffer) ? left : static_cast<u32>(sizeof(buffer));
        if (!old->Read(buffer, chunk) || !stream.Write(buffer, chunk))
            return false;
        left -= chunk;
    }
    return true;
}

FILE* OpenForWriting(const char* path, bool append)
{
    FileSystemOutputStream* stream =
        FileSystem::Get().OpenOutputStream(path, nullptr, nullptr, kFileFlagNone);
    if (!stream || !stream->IsOpen() || (append && !CopyExisting(path, *stream)))
    {
        delete stream;
        return nullptr;
    }
    const cookie_io_functions_t functions{nullptr, WriteOutputStream, nullptr, CloseOutputStream};
    FILE* handle = fopencookie(stream, append ? "a" : "w", functions);
    if (!handle)
        delete stream;
    return handle;
}

int Failure(lua_State* state, const char* name, const char* reason)
{
    lua_pushnil(state);
    lua_pushfstring(state, "%s: %s", name, reason);
    return 2;
}

// io.open(name [, mode]): modes "r", "w" and "a", each with an optional "b";
// reading and writing one handle at once is not offered.
int SafeOpen(lua_State* state)
{
    const char* name = luaL_checkstring(state, 1);
    const char* mode = luaL_optstring(state, 2, "r");
    const bool validMode = (mode[0] == 'r' || mode[0] == 'w' || mode[0] == 'a') &&
                           (mode[1] == '\0' || (mode[1] == 'b' && mode[2] == '\0'));
    if (!validMode)
        return luaL_argerror(state, 2, "invalid mode (\"r\", \"w\" or \"a\", with an optional \"b\")");
    // The handle is made first so that the stream below is never left
    // without an owner by an error; this function runs with the io
    // library's environment, so the handle closes as the io library's own.
    FILE** handle = static_cast<FILE**>(lua_newuserdata(state, sizeof(FILE*)));
    *handle = nullptr;
    luaL_getmetatable(state, LUA_FILEHANDLE);
    lua_setmetatable(state, -2);

    const bool reading = mode[0] == 'r';
    const ScriptPath path = ResolveScriptPath(name, reading ? ScriptFileMode::Read : ScriptFileMode::Write);
    if (path.refusal)
        return Failure(state, name, path.refusal);
    *handle = reading ? OpenForReading(path.path) : OpenForWriting(path.path, mode[0] == 'a');
    if (!*handle)
        return Failure(state, name, "cannot open the file");
    return 1;
}

// Opens `name` with the mode given through our io.open (upvalue 1) and
// leaves the handle on top; raises the open's message otherwise.
void OpenOrRaise(lua_State* state, int name, const char* mode)
{
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_pushvalue(state, name);
    lua_pushstring(state, mode);
    lua_call(state, 2, 2);
    if (lua_isnil(state, -2))
        lua_error(state);
    lua_pop(state, 1);
}

// The iterator of io.lines(name): the next line, closing the file at the end.
int NextLine(lua_State* state)
{
    const int file = lua_upvalueindex(1);
    lua_getfield(state, file, "read");
    lua_pushvalue(state, file);
    lua_pushstring(state, "*l");
    lua_call(state, 2, 1);
    if (!lua_isnil(state, -1))
        return 1;
    lua_getfield(state, file, "close");
    lua_pushvalue(state, file);
    lua_call(state, 1, 0);
    return 1;
}

// io.lines(name): upvalue 1 our io.open, 2 the library's io.lines (for the
// default input, without a name).
int SafeLines(lua_State* state)
{
    if (lua_isnoneornil(state, 1))
    {
        lua_settop(state, 0);
        lua_pushvalue(state, lua_upvalueindex(2));
        lua_call(state, 0, 1);
        return 1;
    }
    luaL_checkstring(state, 1);
    OpenOrRaise(state, 1, "r");
    lua_pushcclosure(state, NextLine, 1);
    return 1;
}

// io.input / io.output: a name is opened through our io.open, then the
// library's function (upvalue 2) takes the handle.
int SelectFile(lua_State* state, const char* mode)
{
    if (lua_type(state, 1) == LUA_TSTRING)
    {
        OpenOrRaise(state, 1, mode);
        lua_replace(state, 1);
    }
    lua_settop(state, 1);
    lua_pushvalue(state, lua_upvalueindex(2));
    lua_insert(state, 1);
    lua_call(state, lua_gettop(state) - 1, 1);
    return 1;
}

int SafeInput(lua_State* state)
{
    return SelectFile(state, "r");
}

int SafeOutput(lua_State* state)
{
    return SelectFile(state, "w");
}

int SafeRemove(lua_State* state)
{
    const char* name = luaL_checkstring(state, 1);
    const ScriptPath path = ResolveScriptPath(name, ScriptFileMode::Write);
    if (path.refusal)
        return Failure(state, name, path.refusal);
    if (!FileSystem::Get().Delete(path.path, nullptr, nullptr, false))
        return Failure(state, name, "cannot remove the file");
    lua_pushboolean(state, 1);
    return 1;
}

// The target must not exist (the file system does not replace files here).
int SafeRename(lua_State* state)
{
    const char* from = luaL_checkstring(state, 1);
    const char* to = luaL_checkstring(state, 2);
    const ScriptPath source = ResolveScriptPath(from, ScriptFileMode::Write);
    if (source.refusal)
        return Failure(state, from, source.refusal);
    const ScriptPath target = ResolveScriptPath(to, ScriptFileMode::Write);
    if (target.refusal)
        return Failure(state, to, target.refusal);
    if (!FileSystem::Get().MoveFile(source.path, nullptr, nullptr, target.path, nullptr, nullptr))
        return Failure(state, from, "cannot rename the file");
    lua_pushboolean(state, 1);
    return 1;
}

// Replaces the field `name` of the table on top with `function`, closed over
// our io.open (at `open`, or the new function itself when 0) and the field's
// old value, and running in the io library's environment.
void Replace(lua_State* state, const char* name, lua_CFunction function, int open)
{
    if (open)
        lua_pushvalue(state, open);
    else
        lua_pushnil(state);
    lua_getfield(state, -2, name);
    lua_pushcclosure(state, function, 2);
    lua_getfield(state, -2, "open");
    lua_getfenv(state, -1);
    lua_setfenv(state, -3);
    lua_pop(state, 1);
    lua_setfield(state, -2, name);
}
} // namespace

void InstallSafeFileFunctions(lua_State* state)
{
    lua_getglobal(state, "io");
    if (lua_istable(state, -1))
    {
        const int io = lua_gettop(state);
        lua_pushnil(state);
        lua_setfield(state, io, "popen");
        // io.open first: the others open through it.
        Replace(state, "open", SafeOpen, 0);
        lua_getfield(state, io, "open");
        const int open = lua_gettop(state);
        lua_pushvalue(state, io);
        Replace(state, "lines", SafeLines, open);
        Replace(state, "input", SafeInput, open);
        Replace(state, "output", SafeOutput, open);
        lua_settop(state, io);
    }
    lua_pop(state, 1);

    lua_getglobal(state, "os");
    if (lua_istable(state, -1))
    {
        lua_pushcfunction(state, SafeRemove);
        lua_setfield(state, -2, "remove");
        lua_pushcfunction(state, SafeRename);
        lua_setfield(state, -2, "rename");
        for (const char* name : {"execute", "exit", "tmpname"})
        {
            lua_pushnil(state);
            lua_setfield(state, -2, name);
        }
    }
    lua_pop(state, 1);
}
