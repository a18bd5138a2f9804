#pragma once
#include "filesystem/path/LogicalPath.h"
#include "platform/Types.h"

// Which files scripts may touch. Every script, mods' included, names files by
// logical path ("mount/inside/the/mount"): a physical path, a ".." component
// or an empty component is refused. Any mount may be read.
//
// Scripts write (and remove and rename) only inside "locals", the game's own
// user folder. "project", where the engine keeps profiles and settings, is the
// engine's, save the files the engine hands to scripts by name
// (AllowScriptWrite). Every other mount is closed to script writes: the data
// mounts, "programDir", and "user", which is the whole application-data
// folder of the user, shared with every other program. Whatever a mount or an
// allowance says, the files the engine reads at start or keeps for the player
// (ProtectFromScripts) are never written, removed or renamed by a script. A
// refused write is logged on the script-files channel ("Script write refused:
// <path>: <reason>").
//
// Main thread (the script host's thread).

enum class ScriptFileMode
{
    Read,
    Write,
};

struct ScriptPath
{
    char path[kMaxPathLength] = {};
    // Why the path was refused, for the script's error message; null when it
    // was accepted.
    const char* refusal = nullptr;
};

// Builds the logical path of a script's file name and checks it for `mode`.
ScriptPath ResolveScriptPath(const char* name, ScriptFileMode mode);

// Lets scripts write the one file `logicalPath` of "project" (for a file a
// script is meant to save there). Paths compare without regard to case.
void AllowScriptWrite(const char* logicalPath);
// Forgets every file allowed so far.
void ClearScriptWriteAllowances();

// Keeps scripts from writing, removing or renaming `logicalPath`: a file, or a
// folder with everything in it (and the folders that hold it, which a rename
// would carry along). Paths compare without regard to case, as folder mounts
// find names. The engine names its own files at start-up.
void ProtectFromScripts(const char* logicalPath);
// Forgets every protection (tests and a closing engine).
void ClearScriptFileProtections();
// Whether a protection covers `logicalPath`: the path is a protected file or
// folder, lies inside one, or holds one. `except`, when not null, is one
// protection that does not count (a caller asking about a folder it
// protected itself).
bool IsProtectedFromScripts(const char* logicalPath, const char* except = nullptr);
