#pragma once

class LuaModuleScope;

// The item classes of the game's script package, each registered with its
// script base, its variables and its rows so far. OpenGameScriptPackage
// calls each at its place in the package's order.
//
// "DravonItemActionAnimationCallbackObject" (base AnimationCallbackObject).
void RegisterItemActionAnimationCallbackClass(LuaModuleScope& module);
// "VCDravonItemAction" (base LuaBaseClass): every action is pushed under its
// own script class, which derives from this one.
void RegisterItemActionClass(LuaModuleScope& module);
// "DravonItemEntity" (base DravonGameEntity), with its creation forms.
void RegisterItemEntityClass(LuaModuleScope& module);
// "DravonEnemyEntity" (base DravonItemEntity): no rows of its own.
void RegisterEnemyEntityClass(LuaModuleScope& module);
// "DravonItemConfig" (base DravonConfigBase).
void RegisterItemConfigClass(LuaModuleScope& module);
// "DravonItemElementConfig" (base RTTIPropertiesBase): one item definition.
void RegisterItemElementConfigClass(LuaModuleScope& module);
