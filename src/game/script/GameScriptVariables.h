#pragma once
#include "script/binding/LuaBinder.h"

class DravonCellDescriptor;
class DravonGameEntity;
class DravonItemConfig;
class DravonItemElementConfig;
class DravonMainParams;
class DravonSoundEntry;
class DravonUIMessageBoxParams;
class DravonUIPanelBroadcastRadioParams;
class DravonUIPanelHeritageManagerParams;
class DravonUIPanelRadioParams;
class VCDravonItemAction;

// The script variables of the game's classes: one getter and (but for the
// entity's host part) one setter per field, registered in the class table
// the package has open. What each variable reads and takes follows its
// type: numbers as script numbers (an unsigned field keeps the value modulo
// 2^32), a Vector, a name or the host part as a reference into its owner,
// an object field (a weak reference) as the object under its own script
// class (nil when empty or when the object is gone). An object field takes an
// object of its class or nil; anything else raises a script error and leaves
// the field as it was, as does anything but an object of the type for a
// Vector or a name.
//
// OpenGameScriptPackage calls each inside its class's registration.
void RegisterItemActionVariables(LuaClassBinding<VCDravonItemAction>& action);
void RegisterGameEntityVariables(LuaClassBinding<DravonGameEntity>& entity);
void RegisterSoundEntryVariables(LuaClassBinding<DravonSoundEntry>& sound);
void RegisterCellDescriptorVariables(LuaClassBinding<DravonCellDescriptor>& cell);
void RegisterMainParamsVariables(LuaClassBinding<DravonMainParams>& params);
void RegisterItemConfigVariables(LuaClassBinding<DravonItemConfig>& config);
void RegisterItemElementConfigVariables(LuaClassBinding<DravonItemElementConfig>& item);
void RegisterRadioParamsVariables(LuaClassBinding<DravonUIPanelRadioParams>& params);
void RegisterBroadcastRadioParamsVariables(LuaClassBinding<DravonUIPanelBroadcastRadioParams>& params);
void RegisterHeritageManagerParamsVariables(LuaClassBinding<DravonUIPanelHeritageManagerParams>& params);
void RegisterMessageBoxParamsVariables(LuaClassBinding<DravonUIMessageBoxParams>& params);
