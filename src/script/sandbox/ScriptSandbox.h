#pragma once

struct lua_State;

// The one standard library every script gets, mods' included: Lua's base,
// package, table, io, os, string, math and debug libraries, less what lets a
// script leave the engine's control:
//  - absent: os.execute, os.exit, os.tmpname, os.setlocale, os.getenv,
//    io.popen, package.loadlib, the C-module searchers of `require`,
//    newproxy, and the debug library's setters (sethook, setlocal,
//    setupvalue, setmetatable, setfenv) and getregistry;
//  - io.open, io.lines, io.input, io.output, dofile, loadfile, require,
//    os.remove and os.rename take logical paths only, through the file
//    system's data-facing entry points (ScriptFileAccess.h for what may be
//    read and written; `require` searches package.path, whose templates are
//    logical paths, "common/scripts/?.lua" by default);
//  - precompiled chunks are refused wherever a chunk is loaded (load,
//    loadstring, loadfile, dofile, require), because the interpreter runs
//    bytecode without verifying it;
//  - debug.getfenv and debug.getupvalue do not hand out the environments and
//    upvalues of host functions or of userdata other than engine objects
//    (the io library keeps its close functions there).
// Refusals answer nil and a message where the standard function reports
// failures that way (io.open, loadfile, load, loadstring, os.remove,
// os.rename) and raise a script error otherwise.
//
// Game data (trees, speech lines) calls script functions by name only under
// the rule of ScriptCallAllowList.h.
//
// Raises on running out of memory: call in protected mode.
void OpenSafeStandardLibraries(lua_State* state);
