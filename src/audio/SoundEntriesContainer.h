#pragma once
#include "platform/Types.h"

// The named sound entries the game plays by name. The engine core empties it
// at close, before the sound worker stops. Main thread.
class SoundEntriesContainer
{
public:
    static void RemoveAllSoundEntries();
    static u32 GetEntryCount();
};
