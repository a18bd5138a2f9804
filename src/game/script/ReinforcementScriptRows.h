#pragma once

class LuaModuleScope;

// The reinforcement component's script rows, on its class "DravonReinforcementComponent".
// RegisterGameScriptClasses calls it.
void RegisterReinforcementScriptRows(LuaModuleScope& module);
