#pragma once

class LuaModuleScope;

// The rows a heater's scripts use: the component's "GetMyHost" (the game
// entity whose component host holds the component, under its own script
// class; nil while detached), and the item entity's fuel rows "AddFuel"
// (amount, 1 when left out; force, false when left out; answers whether
// the fuel was taken, false with no heater) and "GetFuel" (the heater's
// fuel, 0 with none). OpenGameScriptPackage calls it after it has
// declared the component's and the item entity's classes.
void RegisterHeaterScriptRows(LuaModuleScope& module);
