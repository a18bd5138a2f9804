#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/config/DravonConfigBase.h"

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
    NameString m_tag;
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

// One music track: the file the sound engine streams, its volume, whether it
// loops, and how often it may come back among the tracks played lately.
class DravonMusicParamsEntry : public RTTIReflected<DravonMusicParamsEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonMusicParamsEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonMusicParamsEntry>& builder);

    NameString m_name;
    NameString m_fileName;
    float m_volume = 1.0f;
    bool m_loop = true;
    // How often the name may occur among the newest (m_lastPlayed - 1)
    // tracks played and still be chosen.
    i32 m_occurrenceLimitInLastPlayed = 0;
    // The recent window's size plus one; 0 and 1 never exclude a track.
    i32 m_lastPlayed = 0;
};

// The game's sounds and music: the gameplay sound entries, the music tracks
// and the names of the music that may play while scavenging and in the
// shelter by mood and season. Read from "SoundConfig"; read-only after the
// load.
class DravonSoundParams : public RTTIReflected<DravonSoundParams, DravonConfigBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonSoundParams";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // A file is read into a fresh object first, so the class is created by
    // name.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonSoundParams>& builder);

    DravonSoundParams() { Reset(); }

    const char* GetFileName() const override { return "SoundConfig"; }
    const char* GetDisplayName() const override { return "Sound Config"; }
    // Empties the six lists.
    void Reset() override;
    // Adds the file of every music entry, in order, to the sounds loaded
    // before play.
    void ReleaseResources(const char* packageName, DistributionFileList* resources) override;

    // The first entry named `name` (interned identity); null when there is
    // none.
    const DravonSoundParamsEntry* FindEntry(const NameString& name) const;
    const DravonMusicParamsEntry* FindMusic(const NameString& name) const;

    DynarraySafe<DravonSoundParamsEntry> m_entries;
    DynarraySafe<DravonMusicParamsEntry> m_music;
    DynarraySafe<NameString> m_scavengeDefaultMusicEntries;
    DynarraySafe<NameString> m_shelterDefaultMusicEntries;
    DynarraySafe<NameString> m_shelterWinterMusicEntries;
    DynarraySafe<NameString> m_shelterCheerfulMusicEntries;
};

// The game's one sound configuration, built before main and destroyed at exit.
DravonSoundParams& GetDravonSoundParams();
