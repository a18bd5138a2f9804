#pragma once

class LuaModuleScope;

// The heritage manager's script rows, on its class "DravonHeritageManager" (the global
// "gDravonHeritageManager"), and the heritage states' global constants (HERITAGE_STATE_*).
// OpenGameScriptPackage calls it.
void RegisterHeritageManagerScriptRows(LuaModuleScope& module);
