#pragma once
#include "audio/SoundEntry.h"
#include "audio/SoundEntryLevels.h"
#include "audio/SoundParamWrapper.h"
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

#include <mutex>
#include <string>

class DistributionFileList;
class SoundSourceOwner;
class SoundSource;

// The named sound entries the game plays by name, kept sorted by name without
// regard to letter case (lookups are binary searches). A reflected object
// ("SoundEntriesContainer"): the sound table file is one, read with the
// binary reader. One container serves the program (GetSoundEntriesContainer,
// known to scripts as gSoundEntriesContainer); the static operations below
// work on it. Main thread.
//
// Every operation holds the container's re-entrant lock and releases it
// before a sound is handed to the sound engine or a sound source; reading the
// container from a file holds it too (the deserialisation hooks take and
// leave it), so a load is atomic for other users. A container read from a
// file is sorted after loading, and of entries whose names differ only in
// letter case the first is kept (the others are logged and dropped), so a
// modder's unsorted table finds every entry. The engine core empties the
// program's container at close, before the sound worker stops.
class SoundEntriesContainer : public RTTIReflected<SoundEntriesContainer, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "SoundEntriesContainer";
    static void RegisterRTTI(RTTIClassBuilder<SoundEntriesContainer>& builder);

    // Empty, play enabled, default ranges 50 and 0.
    SoundEntriesContainer() = default;
    ~SoundEntriesContainer() override;
    SoundEntriesContainer(const SoundEntriesContainer&) = delete;
    SoundEntriesContainer& operator=(const SoundEntriesContainer&) = delete;

    // Enter the lock for the whole load; leaving, the entries are put in
    // order (see the class comment).
    void OnPreDeserialize(u32 mode) override;
    void OnPostDeserialize(u32 mode) override;

    // ---- This container ----

    // Adds an entry as AddSoundEntry describes.
    bool Add(const char* name, const SoundEntryParams& params);
    // The entry as FindEntry describes, in this container.
    const SoundEntry* Find(const char* name, bool noSuffix = false) const;
    // The entries in their order; the entry stays valid until entries are
    // removed or the container is read again. Callers hold GetLock() while
    // they read entries.
    i32 GetCount() const;
    const SoundEntry* GetEntry(i32 index) const;
    void RemoveAll();
    std::recursive_mutex& GetLock() const { return m_lock; }

    // ---- The program's container ----

    static void RemoveAllSoundEntries();
    static u32 GetEntryCount();

    // Adds an entry named `name` with a copy of the description; false for a
    // null name or when an entry of that name exists (letter case and the
    // suffix ignored), which is logged.
    static bool AddSoundEntry(const char* name, const SoundEntryParams& params);
    // The entry, or null. Unless `noSuffix`, while a suffix is set the name
    // followed by the suffix is tried first; a name too long to take the
    // suffix within kMaxLookupName is looked up plain only. The entry stays
    // valid until entries are removed; callers hold the container's lock
    // (GetSoundEntriesContainer().GetLock()) while they read it.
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
    static float GetListenerAltitude();

    // Plays one sound of an entry: at `source` when given (then the entry may
    // be positional; the sound is chosen with the source's memory of what it
    // played lately, which then learns of the choice), else without position
    // (chosen at random from the engine's generator). Logs a missing entry
    // and a positional entry without a source. The tag set (null: none)
    // picks the list; `extraFlags` are OR-ed into the block. The id, 0 when
    // nothing played (also while plays are disabled, without a message).
    static u32 _PlaySoundEntry(const char* name, SoundSource* source, i32 channel, float startDelay,
                               float volume, const DynarraySafe<NameString>* tags, u32 extraFlags,
                               float* outVolume = nullptr);

    // The first step of a play at an owner, whatever its outcome: the owner
    // hears of the play (SoundSourceOwner::OnSoundEntryPlay), then its sound
    // source is taken, and so made when missing. Null without a name or an
    // owner.
    static SoundSource* TakeSoundSource(const char* name, SoundSourceOwner* owner);

    // Plays the named entry at the owner's sound source (taken, and so made
    // when missing, whenever an owner is given), as _PlaySoundEntry does.
    // `volume` multiplies the entry's volume; `outVolume`, when given and the
    // entry plays, receives the entry's volume. Returns the sound id, 0 when
    // nothing played.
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

    // The first list of the entry (suffix applied) that a tag set chooses: a
    // list without tags, or one whose every tag is in the set. Its "Group"
    // and index; an empty group and -1 when there is no entry, no list or no
    // match. Either output may be null.
    static void FindSoundListForTags(const char* name, const DynarraySafe<NameString>& tags,
                                     NameString* outGroup, i32* outIndex);

    // Preloads the sounds of the entry's sound lists: each is requested from
    // the sound engine with the defaults plus the just-load flag and the entry
    // name as second name. A streaming entry preloads nothing; its sound
    // names are appended to `outStreamed` instead, when given, for the caller
    // to prepare as it sees fit.
    static void LoadEntrySounds(const char* name, DynarraySafe<NameString>* outStreamed = nullptr);
    // LoadEntrySounds for every entry whose name begins with `prefix`
    // (letter case counts); nothing for a null prefix.
    static void LoadEntrySoundsWithPrefix(const char* prefix,
                                          DynarraySafe<NameString>* outStreamed = nullptr);

    // The distribution report: adds to `files` the sound file names of every
    // list of every entry of this container whose name begins with `prefix`
    // (letter case counts; a name holding the prefix further in does not
    // count), streaming entries included, in entry order. Walks the entries
    // under the container's lock. Nothing for a null prefix.
    void ReportEntrySoundsWithPrefix(const char* prefix, DistributionFileList& files) const;

    // The tags the scene's ambient sounds choose their sound lists with; the
    // game's ambience adds and removes them.
    static DynarraySafe<NameString>& GetAmbientTags();

    // The play block of one sound of `entry`: the defaults, then the entry's
    // limits, loop count, volume (times `volume`), pitch, channel, start
    // delay and flags (2D: no position; important; not True3D: a scene sound;
    // `extraFlags`; streaming), and its ranges: none without position, else
    // the entry's own or, when negative, this container's defaults, which a
    // scene sound widens to the slant distance from the listener's altitude.
    SoundParamWrapper MakePlayBlock(const SoundEntry& entry, i32 channel, float startDelay, float volume,
                                    u32 extraFlags) const;

private:
    // The binary search of the sorted entries: the entry whose name equals
    // `name` without regard to case, or null.
    const SoundEntry* FindPlain(const char* name) const;
    // Puts loaded entries in order: empty slots go, the rest are sorted by
    // name without regard to case, and of equal names the first is kept.
    void SortLoadedEntries();

    // "Sound entries": owned, sorted by name.
    DynarrayOfPointers<SoundEntry> m_entries;
    std::string m_suffix;
    bool m_hasSuffix = false;
    float m_defaultRangeMin = 50.0f;
    float m_defaultRangeMax = 0.0f;
    mutable std::recursive_mutex m_lock;
    bool m_playEnabled = true;
};

// The program's container. Constructed on first use; its entries are removed
// at engine close.
SoundEntriesContainer& GetSoundEntriesContainer();
