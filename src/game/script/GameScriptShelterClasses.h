#pragma once

class LuaModuleScope;

// The shelter's classes in the game's script package: a location's state,
// the scene, its sound entries and the campaign state. Each is registered
// with its script base, its variables and its rows so far;
// OpenGameScriptPackage calls each at its place in the package's order.
//
// "DravonLocationStateInfo" (base RTTIPolyBaseClass).
void RegisterLocationStateInfoClass(LuaModuleScope& module);
// "DravonScene" (base LuaBaseClass): the scene's script defines its hooks on
// this class.
void RegisterSceneClass(LuaModuleScope& module);
// "DravonSoundEntry" (base LuaBaseClass), with its creation forms.
void RegisterSoundEntryClass(LuaModuleScope& module);
// "DravonGlobalState" (base RTTIPropertiesBase).
void RegisterGlobalStateClass(LuaModuleScope& module);
