#pragma once

class LuaModuleScope;

// The heritage manager's script rows, on its class "DravonHeritageManager" (the global
// "gDravonHeritageManager"). OpenGameScriptPackage calls it after it has declared the class.
void RegisterHeritageManagerScriptRows(LuaModuleScope& module);
