#pragma once

class LuaModuleScope;

// The scene and world classes of the game's script package, each registered
// with its script base, its variables and its rows. OpenGameScriptPackage
// calls each at its place in the package's order.
//
// "DravonScene" (base LuaBaseClass): the running scene.
void RegisterSceneClass(LuaModuleScope& module);
// "DravonSoundEntry" (base LuaBaseClass), with its creation forms.
void RegisterSoundEntryClass(LuaModuleScope& module);
// "DravonCellDescriptor" (base LuaBaseClass): one cell of the world grid.
void RegisterCellDescriptorClass(LuaModuleScope& module);
// "Dravon" (base LuaBaseClass): the world grid and walking graph.
void RegisterWalkingGraphClass(LuaModuleScope& module);
// "VCDravonWalkingLinkEvaluator" (base LuaBaseClass).
void RegisterWalkingLinkEvaluatorClass(LuaModuleScope& module);
