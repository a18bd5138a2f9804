#pragma once
#include "filesystem/path/LogicalPath.h"
#include "platform/Types.h"

// Which files scripts may touch. Every script, mods' included, names files by
// logical path ("mount/inside/the/mount"): a physical path, a ".." component
// or an empty component is refused. Any mount may be read. Scripts write (and
// remove and rename) only inside "user" and "locals"; "project", where the
// engine keeps profiles and settings, is the engine's, save the files the
// engine hands to scripts by name (AllowScriptWrite). Because "project" lies
// inside the "user" folder on disk, a write through "user" that lands in the
// project folder is refused as well.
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
