#pragma once
#include "script/binding/LuaBoundType.h"

class LuaModuleScope;
struct lua_State;
using lua_CFunction = int (*)(lua_State*);

// The classes of the math package, each bound by its own file. The Vector
// rows compute in the binding (four lanes at once); the rows of the other
// classes forward to the engine's operations. Every object argument, self
// included, must be a live object of its class (a script error otherwise),
// and rows that change self or an out argument refuse read-only views, so
// that the engine's shared constants never change.
void BindVectorClass(LuaModuleScope& module);
void BindMatrixClass(LuaModuleScope& module);
void BindQuaternionClass(LuaModuleScope& module);
void BindBoundingBox4Class(LuaModuleScope& module);
void BindOBBox4Class(LuaModuleScope& module);

// Helpers for rows the declarative binder does not express, for the class
// table on top of the stack.

// The 0-based index at `index`, truncated toward zero; a script error naming
// the row unless it is a number from 0 to `count` - 1.
int RequireMathIndex(lua_State* state, int index, int count);
