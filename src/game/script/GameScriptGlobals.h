#pragma once

class LuaModuleScope;

// The package's variables of the global table, each over one game object.
// "gDravonScene" reads the running scene (nil between scenes); the only
// value it takes is the running scene itself: anything else, nil included,
// is refused with a warning, so no script leaves the game pointing at a
// foreign or freed object. "gDravonDiary", "gDravonHeritageManager",
// "gDravonGlobalState" and "gDravonFieldOfVision" read the game's singleton
// itself (under its own class); assigning one hands a live object of that
// class to AssignScriptSingleton (GameScriptSingletonAssignment.h), and
// anything else is refused with a warning naming the global. Refusals raise
// no script error: the script goes on and the game object is unchanged.
//
// OpenGameScriptPackage registers each at its place in the package's order.
void RegisterSceneGlobal(LuaModuleScope& module);
void RegisterDiaryGlobal(LuaModuleScope& module);
void RegisterHeritageManagerGlobal(LuaModuleScope& module);
void RegisterGlobalStateGlobal(LuaModuleScope& module);
void RegisterFieldOfVisionGlobal(LuaModuleScope& module);

// The plain globals of the game's configuration singletons, stored once the
// delegate has them (its OnInit): "gDravonItemConfig", "gDravonVisitsSystem",
// "gDravonEmotionalInfluenceConfig" and "gDravonMainParams", each the object
// under its class of the package. Nothing without a script state. Main
// thread only. (Loading the configurations stores "gDravonMainParams"
// again, DravonConfigRegistry::LoadConfigurations.)
void StoreConfigurationScriptGlobals();
