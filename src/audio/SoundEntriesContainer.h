#pragma once
#include "audio/SoundEntry.h"
#include "audio/SoundEntryLevels.h"
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "platform/Types.h"

class SoundSourceOwner;

class SoundSource;

// The named sound entries the game plays by name, kept sorted by name without
// regard to letter case. One table serves the process; every operation holds
// its re-entrant lock and releases it before a sound is handed to the sound
// engine. The engine core empties it at close, before the sound worker stops.
class SoundEntriesContainer
{
public:
    static void RemoveAllSoundEntries();
    static u32 GetEntryCount();

    // Adds an entry named `name` with a copy of the description; false for a
    // null name or when an entry of that name exists (letter case and the
    // suffix ignored), which is logged.
    static bool AddSoundEntry(const char* name, const SoundEntryParams& params);
    // The entry, or null. Unless `noSuffix`, while a suffix is set the name
    // followed by the suffix is tried first; a name too long to take the
    // suffix within kMaxLookupName is looked up plain only. The entry stays
    // valid until entries are removed; callers hold the table's lock
    // (SoundEntryTable::Mutex) while they read it.
    static const SoundEntry* FindEntry(const char* name, bool noSuffix = false);
    // Names plus suffix shorter than this are tried with the suffix.
    static constexpr u32 kMaxLookupName = 256;

    // A copy of `suffix`; null removes it.
    static void SetSoundEntriesNameSuffix(const char* suffix);
    // Null when none is set.
    static const char* GetSoundEntriesNameSuffix();
    // Whether entry plays play anything (true at start).
    static void EnableSoundsPlay(bool enable);
    static bool IsSoundsPlayEnabled();
    // The ranges entries with a negative range of their own use (50 and 0 at start).
    static void SetSoundEntriesDefaultRanges(float rangeMin, float rangeMax);
    static float GetDefaultRangeMin();
    static float GetDefaultRangeMax();

    // The height of the sound listener over the scene, which widens the
    // ranges of scene sounds; null (the start) answers 0, as does a game
    // without a camera controller. Set by the layer that owns the cameras.
    using ListenerAltitudeSource = float (*)();
    static void SetListenerAltitudeSource(ListenerAltitudeSource source);

    // Plays one sound of an added entry: at `source` when given (then the
    // entry may be positional), else without position. Logs a missing entry
    // and a positional entry without a source. The tag set (null: none)
    // picks the list; `extraFlags` are OR-ed into the block. The id, 0 when
    // nothing played (also while plays are disabled).
    static u32 _PlaySoundEntry(const char* name, SoundSource* source, i32 channel, float startDelay,
                               float volume, const DynarraySafe<NameString>* tags, u32 extraFlags,
                               float* outVolume = nullptr);

    // The first step of a play at an owner, whatever its outcome: the owner
    // hears of the play (SoundSourceOwner::OnSoundEntryPlay), then its sound
    // source is taken, and so made when missing. Null without a name or an
    // owner, or while the sound engine makes no sources.
    static SoundSource* TakeSoundSource(const char* name, SoundSourceOwner* owner);

    // Plays the named entry at the owner's sound source (taken, and so made
    // when missing, whenever an owner is given), choosing among its sounds
    // with the tag set (null: none). `volume` multiplies the entry's volume;
    // `extraFlags` are OR-ed into the play block (SoundParamWrapper flags;
    // kFlagNoPosition plays without position). `outVolume`, when given and
    // the entry exists, receives the entry's volume. Returns the sound id, 0
    // when nothing played. TakeSoundSource runs first, then _PlaySoundEntry.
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
    // Preloads the sounds of the entry's sound lists: each is requested from
    // the sound engine with the defaults plus SOUNDSTARTFLAG_JUSTLOAD and the
    // entry name as second name (a streaming entry preloads nothing).
    static void LoadEntrySounds(const char* name);

    // The tags the scene's ambient sounds choose their sound lists with; the
    // game's ambience adds and removes them.
    static DynarraySafe<NameString>& GetAmbientTags();
};
