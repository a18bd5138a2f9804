#pragma once

class LuaModuleScope;

// The item entity's rows a crafter's scripts use: "ContinueCrafting"
// (worker; begins or resumes the crafter's run for that character with the
// shelter's stock as the source, answering whether it was let in; a
// non-game entity or nil is no worker), "TickCrafting" (one step of the
// user phase over the gameplay clock's last step), "GetCraftingProgress"
// (the user phase's progress, -1 when nothing runs or the item crafts
// nothing), "OnCraftingInterrupted" (the worker was called away: the run
// waits to be resumed) and "CancelCrafting" (the run stops, its
// ingredients return to the shelter's stock). OpenGameScriptPackage
// calls it after it has declared the item entity's class.
void RegisterCraftingScriptRows(LuaModuleScope& module);
