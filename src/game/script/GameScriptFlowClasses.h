#pragma once

class LuaModuleScope;

// The classes of the game's flow in its script package: the profile, the
// focus, the delegate and the two configurations the delegate hands over.
// Each is registered with its script base, its variables and its rows so
// far; OpenGameScriptPackage calls each at its place in the package's order.
//
// "VCDravonGamerProfile" (base LocalGamerProfile).
void RegisterGamerProfileClass(LuaModuleScope& module);
// "DravonFocusData" (no base).
void RegisterFocusDataClass(LuaModuleScope& module);
// "DravonGameDelegate" (base LuaGameDelegate).
void RegisterGameDelegateClass(LuaModuleScope& module);
// "DravonMainParams" (base LuaBaseClass for scripts).
void RegisterMainParamsClass(LuaModuleScope& module);
// "DravonEmotionalInfluenceConfig" (base LuaBaseClass for scripts).
void RegisterEmotionalInfluenceConfigClass(LuaModuleScope& module);
