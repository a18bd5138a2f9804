#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

#include <vector>

// One list of alternative sounds of an entry: a play picks one of its file
// names. A list is eligible for a tag set when it has no tags or all of its
// tags are in the set. A reflected record ("SoundEntrySoundList"), stored
// inside its entry; its class record summarises it by its tags.
class SoundEntrySoundList : public RTTIReflected<SoundEntrySoundList, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "SoundEntrySoundList";
    static void RegisterRTTI(RTTIClassBuilder<SoundEntrySoundList>& builder);

    SoundEntrySoundList() = default;
    SoundEntrySoundList(const SoundEntrySoundList& other);
    SoundEntrySoundList& operator=(const SoundEntrySoundList& other);

    // The list's tags joined by single spaces, or "[All tags]" when it has
    // none, cut to `size` bytes with the terminator.
    static void GetDisplayText(const SoundEntrySoundList& list, char* buffer, u32 size);

    // Handed back to tag queries.
    NameString Group;
    DynarraySafe<NameString> Tags;
    // The sound file names.
    DynarraySafe<NameString> Sounds;
    // In random play, how many of the last played sounds per entity to leave out.
    u32 RememberLastPlayed = 0;
};

// A named sound: its lists with the playback parameters every sound of it
// shares. Ranges below zero take the container's defaults. A reflected
// record ("SoundEntry") owned by the container.
class SoundEntry : public RTTIReflected<SoundEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "SoundEntry";
    static void RegisterRTTI(RTTIClassBuilder<SoundEntry>& builder);

    NameString Name;
    DynarraySafe<SoundEntrySoundList> Lists;
    float Volume = 1.0f;
    float RangeMin = 100.0f;
    float RangeMax = 100.0f;
    float Pitch = 1.0f;
    // Given to callers that schedule repeats: wait RandomDelay plus up to
    // RandomDelayVar more.
    float RandomDelay = 5.0f;
    float RandomDelayVar = 5.0f;
    // Heard without position or attenuation; needs no entity.
    bool Is2D = false;
    bool Loop = false;
    // Never culled by distance.
    bool Important = false;
    // False makes it a scene sound, with ranges corrected for the listener's altitude.
    bool True3D = false;
    // Streamed from disk rather than preloaded.
    bool Streaming = false;
    // Sounds of the entry playing at once, overall and per emitter; 0 no limit.
    u32 PlayedSoundsLimit = 0;
    u32 EmitterSoundsLimit = 0;
};

// What a script fills in to describe a new entry (SoundEntriesContainer::
// AddSoundEntry copies it). Attenuate stands for the entry's 2D mark, as it is.
struct SoundEntryParams
{
    std::vector<SoundEntrySoundList> Lists;
    float Volume = 1.0f;
    float RangeMin = 100.0f;
    float RangeMax = 100.0f;
    float Pitch = 1.0f;
    float RandomDelay = 5.0f;
    float RandomVar = 5.0f;
    bool Attenuate = false;
    bool Loop = false;
    bool Important = false;
    bool True3D = false;

    // Appends the sound to the first list, making that list when there is
    // none; nothing for a null name.
    void AddSound(const char* name);
    // Empties and removes every list.
    void RemoveAllSounds() { Lists.clear(); }
};
