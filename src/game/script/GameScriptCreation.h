#pragma once
#include "script/binding/LuaBinder.h"

class DravonItemEntity;
class DravonSoundEntry;

// The creation forms scripts have for the two classes they may make:
// "new" makes a default object the script does not own (it hands it to the
// game), "new_local" and a call of the class table make one the script owns,
// destroyed when its script value is collected. A script-owned item entity
// that the game has taken over by then (it hangs in an entity tree, or the
// running scene lists it) is the game's and is left alone; a script-owned
// sound entry of the running scene's list is the scene's.
//
// OpenGameScriptPackage calls each inside its class's registration.
void RegisterItemEntityCreation(LuaClassBinding<DravonItemEntity>& item);
void RegisterSoundEntryCreation(LuaClassBinding<DravonSoundEntry>& sound);
