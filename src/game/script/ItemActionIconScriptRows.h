#pragma once

class LuaModuleScope;

// The item action's icon rows: what a script tells the action's icon (its
// count and total, progress and busy look, pick-up marker, sub-icon, fuel
// resource picture, enabling, a redraw request), when the icon is offered
// at all (in the context menu, while running, while disabled, to NPCs
// only, during the combat slow-down, with a carried weapon) and the instant
// action buttons an action makes for an entity. Counts below 0 are 0 and
// counts past the 32-bit range its largest value; nil texts are empty.
// OpenGameScriptPackage calls it after it has declared the action's
// class.
void RegisterItemActionIconScriptRows(LuaModuleScope& module);
