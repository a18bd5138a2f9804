#pragma once

class LuaModuleScope;
struct lua_State;

// The UI package: the element model's constants, the element class, the
// element classes scripts construct and the screen. UIPackage.cpp calls them in this order.
void BindUIElementConstants(LuaModuleScope& module);
void BindUIElementClass(LuaModuleScope& module);
void BindUIElementKindClasses(LuaModuleScope& module);
// The screen class and the UIENTITYTRACKING_ constants.
void BindUIScreenClass(LuaModuleScope& module);

// Registers the global uitext_printtable (text box, table [, key list]).
void RegisterUITextPrintTable(lua_State* state);
