#pragma once

class LuaModuleScope;

// The game entity classes of the game's script package, each registered
// with its script base, its variables and its rows. OpenGameScriptPackage
// calls each at its place in the package's order.
//
// "DravonGameEntity" (base CompoundEntity, second base DravonComponentHost).
void RegisterGameEntityClass(LuaModuleScope& module);
// "DravonRoomEntity" (base DravonGameEntity): no rows of its own.
void RegisterRoomEntityClass(LuaModuleScope& module);
// "DravonTriggerEntity", "DravonAmbientTriggerEntity" and
// "DravonAmbientTagTriggerEntity" (base TriggerEntity): no rows of their own.
void RegisterTriggerEntityClasses(LuaModuleScope& module);
