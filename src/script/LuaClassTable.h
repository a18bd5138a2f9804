#pragma once

struct lua_State;

// Script classes without bindings: a class table kept in the registry under
// its name (and the name under the table, for messages), published as the
// global of the same name. Functions stored in a class table are methods of
// every object pushed under that class; reads that miss a class fall back to
// its base class.
//
// Pushed objects are full userdata holding the engine pointer, one per pointer
// (a cache in the registry), each with a table of its own script fields that
// reads search before the class. The engine keeps owning the objects.
//
// None of these raise script errors: class lookups read raw, and the only
// failure left is running out of memory.

// Declares `name` with the optional base `baseName`, replacing nothing: call
// only when the registry holds no value under `name`. A base that was never
// declared is declared first, without a base of its own.
void DefineScriptClass(lua_State* state, const char* name, const char* baseName);

// Pushes the script value of `object` as a `className` object and answers
// true; pushes nil and answers false for a null object or an undeclared class.
bool PushScriptObject(lua_State* state, void* object, const char* className);

// Drops the cached script value of `object`, if any.
void ForgetScriptObject(lua_State* state, void* object);

// The class name of a class table or of a pushed object's class, or null.
// Allocates nothing; the text lives as long as the class.
const char* ScriptClassNameOf(lua_State* state, int index, bool* isClassTable);
