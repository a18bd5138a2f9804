#pragma once

class LuaModuleScope;

// The game profile's script class "VCDravonGamerProfile" (based on the
// engine's "LocalGamerProfile") and its row "PrintGameHistory": the game-history
// dump. Scripts may define "OnInit" and "OnRelease" on the class; the
// profile calls them at login and release.
void RegisterProfileScriptRows(LuaModuleScope& module);
