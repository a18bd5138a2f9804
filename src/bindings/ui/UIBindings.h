#pragma once

class LuaModuleScope;

// The UI package: the element model's constants, the element class and the
// element classes scripts construct. UIPackage.cpp calls them in this order.
void BindUIElementConstants(LuaModuleScope& module);
void BindUIElementClass(LuaModuleScope& module);
void BindUIElementKindClasses(LuaModuleScope& module);
