#pragma once

class LuaModuleScope;

// The game entity and component classes of the game's script package, each
// registered with its script base, its variables, constants and rows so
// far. OpenGameScriptPackage calls each at its place in the package's order.
//
// "DravonGameEntity" (base CompoundEntity, second base DravonComponentHost).
void RegisterGameEntityClass(LuaModuleScope& module);
// "DravonComponent" (base LuaBaseClass).
void RegisterComponentClass(LuaModuleScope& module);
// "DravonRoomEntity" (base DravonGameEntity): no rows of its own.
void RegisterRoomEntityClass(LuaModuleScope& module);
// "DravonTriggerEntity", "DravonAmbientTriggerEntity" and
// "DravonAmbientTagTriggerEntity" (base TriggerEntity): no rows of their own.
void RegisterTriggerEntityClasses(LuaModuleScope& module);
// "DravonCollectionContainerComponent" (base DravonComponent), with the
// container modes and states as members of its table.
void RegisterCollectionContainerClass(LuaModuleScope& module);
// "DravonReinforcementComponent" (base DravonComponent).
void RegisterReinforcementClass(LuaModuleScope& module);
