#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/config/DravonConfigStandIn.h"

// One gameplay sound as the scene starts it by name (DravonScene::StartSound):
// how far characters hear it, how long it lasts, how often its range marker
// repeats, who makes it noticeable, and the sound-table entry that plays when
// the caller names none.
class DravonSoundParamsEntry : public RTTIReflected<DravonSoundParamsEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonSoundParamsEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonSoundParamsEntry>& builder);

    NameString m_name;
    NameString m_soundTableEntryName;
    // Hearing range before the source's own multiplier.
    float m_range = 0.0f;
    // Seconds the playing sound lasts; negative: until it is finished.
    float m_duration = 0.0f;
    // Seconds between two range markers; 0 or less: one marker only.
    float m_sfxRepeatTime = 0.0f;
    // The marker shows for a dweller's sound, an enemy's, or anybody's.
    bool m_visible = false;
    bool m_visibleFromEnemy = false;
    bool m_visibleFromEverybody = false;
};

// The game's sounds and music: the gameplay sound entries, the music tracks
// and the default music of scavenging and of the shelter by mood and season.
// The game reads the gameplay sound entries ("Entries"); the music lists are
// not read yet, and it already holds what its Reset empties, so that
// emptying the table can be checked.
class DravonSoundParams : public RTTIReflected<DravonSoundParams, DravonConfigStandIn>
{
public:
    static constexpr const char* kRTTIClassName = "DravonSoundParams";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // A file is read into a fresh object first, so the class is created by
    // name.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonSoundParams>& builder);

    const char* GetFileName() const override { return "SoundConfig"; }
    const char* GetDisplayName() const override { return "Sound Config"; }
    // Remembers the request, then empties every list below.
    void Reset() override;

    // The first gameplay sound entry named `name` (interned identity); null
    // when there is none.
    const DravonSoundParamsEntry* FindEntry(const NameString& name) const;

    DynarraySafe<DravonSoundParamsEntry> m_entries;
    // Lists of names until their element records come with the
    // configuration's keys.
    DynarraySafe<NameString> m_music;
    DynarraySafe<NameString> m_scavengeDefaultMusicEntries;
    DynarraySafe<NameString> m_shelterDefaultMusicEntries;
    DynarraySafe<NameString> m_shelterWinterMusicEntries;
    DynarraySafe<NameString> m_shelterCheerfulMusicEntries;
};

// The game's one sound configuration, built before main and destroyed at exit.
DravonSoundParams& GetDravonSoundParams();
