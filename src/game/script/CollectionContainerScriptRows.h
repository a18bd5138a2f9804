#pragma once

class LuaModuleScope;

// The collection container's script rows, on its class "DravonCollectionContainerComponent" (whose
// table also holds the CONTAINER_MODE_* and CONTAINER_STATE_* constants). OpenGameScriptPackage calls
// it after it has declared the class.
void RegisterCollectionContainerScriptRows(LuaModuleScope& module);
