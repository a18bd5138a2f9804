#pragma once

class LuaModuleScope;

// The component classes of the game's script package, each registered with
// its script base and its rows. OpenGameScriptPackage calls each at its
// place in the package's order.
//
// "DravonComponent" (base LuaBaseClass): the host entity of a component.
void RegisterComponentClass(LuaModuleScope& module);
// "DravonCollectionContainerComponent" (base DravonComponent): the heritage
// collection container, its nine constants and ten rows.
void RegisterCollectionContainerClass(LuaModuleScope& module);
// "DravonReinforcementComponent" (base DravonComponent): a reinforced room.
void RegisterReinforcementClass(LuaModuleScope& module);
