#pragma once

class LuaModuleScope;

// The story classes of the game's script package: the diary, the visits,
// the quest modules and the heritage manager. Each is registered with its
// script base and its rows so far; OpenGameScriptPackage calls each at its
// place in the package's order.
//
// "DravonDiary" (base LuaBaseClass for scripts).
void RegisterDiaryClass(LuaModuleScope& module);
// "DravonVisitsSystem" (base LuaBaseClass for scripts).
void RegisterVisitsSystemClass(LuaModuleScope& module);
// "DravonQuestModule" (base RTTIPolyBaseClass) and "DravonQuestModuleThief"
// (base DravonQuestModule).
void RegisterQuestModuleClasses(LuaModuleScope& module);
// "DravonHeritageManager" (base RTTIPropertiesBase).
void RegisterHeritageManagerClass(LuaModuleScope& module);
