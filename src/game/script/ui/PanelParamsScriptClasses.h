#pragma once

class LuaModuleScope;

// The panel parameter classes of the game's script package: the base
// "DravonUIPanelParams" (no base) and the four parameter classes scripts
// fill (base DravonUIPanelParams), each with its variables.
// OpenGameScriptPackage calls it at its place in the package's order.
void RegisterPanelParamsClasses(LuaModuleScope& module);
