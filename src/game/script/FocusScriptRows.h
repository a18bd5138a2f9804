#pragma once

class LuaModuleScope;

// The selected dweller's script rows: the delegate's "GetFocusData", which
// hands scripts the delegate's focus data under its class
// "DravonFocusData", and that class's rows "GetFocusedDweller" (the
// focused dweller under its own script class, nil when none is or it is
// gone) and "SetFocusedDweller" (character, flag: the flag is optional and
// unused). OpenGameScriptPackage calls it after it has declared the
// delegate's class.
void RegisterFocusScriptRows(LuaModuleScope& module);
