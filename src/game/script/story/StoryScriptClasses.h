#pragma once

class LuaModuleScope;

// The story classes of the game's script package: the diary, the emotion
// configuration, the field of vision, the visits, the quest modules, the
// location states and the heritage manager. Each is registered with its
// script base, its variables and its rows; OpenGameScriptPackage calls each
// at its place in the package's order.
//
// "DravonDiary" (base LuaBaseClass for scripts).
void RegisterDiaryClass(LuaModuleScope& module);
// "DravonEmotionalInfluenceConfig" (base LuaBaseClass).
void RegisterEmotionalInfluenceConfigClass(LuaModuleScope& module);
// "DravonFieldOfVision" (no base).
void RegisterFieldOfVisionClass(LuaModuleScope& module);
// "DravonVisitsSystem" (base LuaBaseClass for scripts).
void RegisterVisitsSystemClass(LuaModuleScope& module);
// "DravonQuestModule" (base RTTIPolyBaseClass) and "DravonQuestModuleThief"
// (base DravonQuestModule).
void RegisterQuestModuleClasses(LuaModuleScope& module);
// "DravonLocationStateInfo" (base RTTIPolyBaseClass).
void RegisterLocationStateInfoClass(LuaModuleScope& module);
// "DravonHeritageManager" (base RTTIPropertiesBase).
void RegisterHeritageManagerClass(LuaModuleScope& module);
