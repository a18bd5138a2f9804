#pragma once

class LuaModuleScope;

// The character-controller package: one class, created by scripts with
// Instance and owned by them; the collector or "delete" destroys it, once.
void BindVerySimpleCharacterControllerClass(LuaModuleScope& module);
