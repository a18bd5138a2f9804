#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/config/DravonConfigStandIn.h"

// The game's sounds and music: the sound entries, the music tracks and the
// default music of scavenging and of the shelter by mood and season. The game
// does not read its keys yet; it already holds what its Reset empties, so that
// emptying the table can be checked.
class DravonSoundParams : public RTTIReflected<DravonSoundParams, DravonConfigStandIn>
{
public:
    static constexpr const char* kRTTIClassName = "DravonSoundParams";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // A file is read into a fresh object first, so the class is created by
    // name.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonSoundParams>& builder) { (void)builder; }

    const char* GetFileName() const override { return "SoundConfig"; }
    const char* GetDisplayName() const override { return "Sound Config"; }
    // Remembers the request, then empties every list below.
    void Reset() override;

    // Lists of names until their element records come with the
    // configuration's keys.
    DynarraySafe<NameString> m_entries;
    DynarraySafe<NameString> m_music;
    DynarraySafe<NameString> m_scavengeDefaultMusicEntries;
    DynarraySafe<NameString> m_shelterDefaultMusicEntries;
    DynarraySafe<NameString> m_shelterWinterMusicEntries;
    DynarraySafe<NameString> m_shelterCheerfulMusicEntries;
};

// The game's one sound configuration, built before main and destroyed at exit.
DravonSoundParams& GetDravonSoundParams();
