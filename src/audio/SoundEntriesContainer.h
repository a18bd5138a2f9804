#pragma once
#include "audio/SoundCallRecord.h"
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "platform/Types.h"

class SoundSourceOwner;

// The named sound entries the game plays by name. The engine core empties it
// at close, before the sound worker stops. Main thread.
class SoundEntriesContainer
{
public:
    static void RemoveAllSoundEntries();
    static u32 GetEntryCount();

    // Plays the named entry at the owner's sound source (taken, and so made
    // when missing, whenever an owner is given), choosing among its sounds
    // with the tag set (null: none). `volume` multiplies the entry's volume;
    // `extraFlags` are OR-ed into the play block (SoundParamWrapper flags;
    // kFlagNoPosition plays without position). `outVolume`, when given and
    // the entry exists, receives the entry's volume. Returns the sound id, 0
    // when nothing played. Until entries are loaded only entries defined on
    // the SoundCallRecord play; every call is kept there.
    static u32 PlaySoundEntry(const char* name, SoundSourceOwner* owner, i32 channel, float startDelay,
                              float volume, const DynarraySafe<NameString>* tags, u32 extraFlags,
                              float* outVolume = nullptr);
    // The entry's volume, minimum and maximum range and pitch; all zero for a
    // name that is no entry.
    static SoundEntryLevels GetSoundEntryParams(const char* name);
    // The entry's "Random delay" and "Random delay var"; false, with the
    // outputs untouched, for a name that is no entry.
    static bool GetSoundEntryRandomTimeValues(const char* name, float* outDelay, float* outDelayVar);
    // The entry's "Loop"; false for a name that is no entry.
    static bool IsSoundEntryLooped(const char* name);
    // Preloads the sounds of the entry's sound lists (recorded until sound
    // resources load).
    static void LoadEntrySounds(const char* name);

    // The tags the scene's ambient sounds choose their sound lists with; the
    // game's ambience adds and removes them.
    static DynarraySafe<NameString>& GetAmbientTags();
};
