#pragma once

struct lua_State;

// Opens the game's script package on `state` (the script host's one state,
// with the engine's packages already open): the game's type names, its
// classes with their script bases, its constants, its variables and the
// package's globals, so that every game script from the main script on
// finds the game's class tree. Answers 1 (the package convention); nothing
// is registered for a null state. Opening it again registers the same
// names with the same values (declared classes keep their first
// declaration). Main thread only.
int OpenGameScriptPackage(lua_State* state);
