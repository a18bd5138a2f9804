#include "game/script/GameScriptCreation.h"

#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonSoundEntry.h"

void RegisterItemEntityCreation(LuaClassBinding<DravonItemEntity>&) {}

void RegisterSoundEntryCreation(LuaClassBinding<DravonSoundEntry>& sound)
{
    sound.Constructor<>();
}
