#pragma once
#include <array>

class Game;
class LuaWrapper;

// One of the engine's single objects as a script global: the object pushed
// under `className` (engine-owned, so it keeps its userdata for the life of
// the interpreter) and stored as the global `name`.
struct LuaEngineGlobal
{
    const char* name;
    const char* className;
    void* object;
};

// The eighteen engine globals in their setting order. `host` is both gLua and
// gVornexEngine (the receiver of the engine-level functions): one address
// under two unrelated classes, so two userdata. A global whose object does
// not exist (the string manager outside the engine's start and close, the
// default replacement container until the text services give it) or whose
// class no package declared yet (the UI package's) is nil.
std::array<LuaEngineGlobal, 18> GetLuaEngineGlobals(LuaWrapper& host, Game& game);

// Sets the eighteen globals in order; nothing without an interpreter. Part
// of the host's Init (EngineScriptBindings).
void registerLuaGlobals(LuaWrapper& host, Game& game);
