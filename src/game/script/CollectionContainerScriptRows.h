#pragma once

class LuaModuleScope;

// The collection container's script rows and its constants (CONTAINER_MODE_*, CONTAINER_STATE_*), on its
// class "DravonCollectionContainerComponent". OpenGameScriptPackage calls it.
void RegisterCollectionContainerScriptRows(LuaModuleScope& module);
