#pragma once

class LuaModuleScope;

// The game entity classes of the game's script package, each
// registered with its script base, its variables, constants and rows so
// far. OpenGameScriptPackage calls each at its place in the package's order.
//
// "DravonGameEntity" (base CompoundEntity, second base DravonComponentHost).
void RegisterGameEntityClass(LuaModuleScope& module);
// "DravonRoomEntity" (base DravonGameEntity): no rows of its own.
void RegisterRoomEntityClass(LuaModuleScope& module);
// "DravonTriggerEntity", "DravonAmbientTriggerEntity" and
// "DravonAmbientTagTriggerEntity" (base TriggerEntity): no rows of their own.
void RegisterTriggerEntityClasses(LuaModuleScope& module);
// "DravonReinforcementComponent" (base DravonComponent); the other component
// classes are in components/.
void RegisterReinforcementClass(LuaModuleScope& module);
