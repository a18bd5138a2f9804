#pragma once

class LuaModuleScope;

// The game-flow classes of the game's script package, each registered with
// its script base, its variables and its rows. OpenGameScriptPackage calls
// each at its place in the package's order.
//
// "VCDravonGamerProfile" (base LocalGamerProfile): the player's profile.
void RegisterGamerProfileClass(LuaModuleScope& module);
// "DravonFocusData" (no base): the focused character.
void RegisterFocusDataClass(LuaModuleScope& module);
// "DravonGameDelegate" (base LuaGameDelegate): the game's delegate.
void RegisterGameDelegateClass(LuaModuleScope& module);
// "DravonMainParams" (base LuaBaseClass): the main parameters.
void RegisterMainParamsClass(LuaModuleScope& module);
// "DravonGlobalState" (base RTTIPropertiesBase): the campaign state.
void RegisterGlobalStateClass(LuaModuleScope& module);
