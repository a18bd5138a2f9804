#pragma once

class LuaModuleScope;

// The package's variables of the global table, each over one game object.
// "gDravonScene" reads the running scene (nil between scenes); the only
// value it takes is the running scene itself: anything else, nil included,
// is refused with a warning, so no script leaves the game pointing at a
// foreign or freed object. "gDravonDiary", "gDravonHeritageManager",
// "gDravonGlobalState" and "gDravonFieldOfVision" read the game's singleton
// itself; assigning one copies the given object into the singleton.
//
// OpenGameScriptPackage registers each at its place in the package's order.
void RegisterSceneGlobal(LuaModuleScope& module);
void RegisterDiaryGlobal(LuaModuleScope& module);
void RegisterHeritageManagerGlobal(LuaModuleScope& module);
void RegisterGlobalStateGlobal(LuaModuleScope& module);
void RegisterFieldOfVisionGlobal(LuaModuleScope& module);
