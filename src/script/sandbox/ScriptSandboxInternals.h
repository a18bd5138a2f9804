#pragma once
#include "platform/Types.h"

#include <cstddef>

struct lua_State;

// What OpenSafeStandardLibraries puts together (see ScriptSandbox.h).

// load, loadstring, loadfile, dofile and the searcher of `require`.
void InstallSafeChunkLoading(lua_State* state);
// io.open, io.lines, io.input, io.output, os.remove and os.rename.
void InstallSafeFileFunctions(lua_State* state);

// The text scripts get when a chunk is precompiled.
inline constexpr const char* kPrecompiledRefusal = "precompiled chunks are not loaded";
bool IsPrecompiledChunk(const char* bytes, size_t size);

// Reads the whole file at the logical path (already checked) into a buffer of
// the engine heap, one byte longer than the file and zero-terminated. The
// buffer is owned by a userdata this pushes first, so that an error raised
// before the caller frees it does not leak it; the caller pops the userdata.
// Null, with `failure` set, when the file cannot be read.
char* ReadGuardedScriptFile(lua_State* state, const char* path, u32* size, const char** failure);
// Frees the buffer of the guard userdata at `index` at once.
void FreeGuardedScriptFile(lua_State* state, int index);
