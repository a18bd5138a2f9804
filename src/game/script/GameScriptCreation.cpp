#include "game/script/GameScriptCreation.h"

void RegisterItemEntityCreation(LuaClassBinding<DravonItemEntity>&) {}
void RegisterSoundEntryCreation(LuaClassBinding<DravonSoundEntry>&) {}
