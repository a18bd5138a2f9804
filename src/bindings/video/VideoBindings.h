#pragma once

class LuaModuleScope;

// The video package: the class of gVideoEngine. VideoPackage.cpp calls it.
void BindVideoEngineClass(LuaModuleScope& module);
