#pragma once

class LuaModuleScope;

// The reinforcement component's script rows, on its class "DravonReinforcementComponent".
// OpenGameScriptPackage calls it.
void RegisterReinforcementScriptRows(LuaModuleScope& module);
