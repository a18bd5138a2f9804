#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "platform/Types.h"

#include <array>

// One volume change asked of the sound-group player.
struct SoundGroupVolumeRequest
{
    u32 channel = 0;
    float volume = 0.0f;
    float fadeSeconds = 0.0f;
};

class Entity;

// One looping sound the player keeps at an entity (AddEntityAmbientSound).
struct DravonEntityAmbientSound
{
    i32 handle = 0;
    NameString entryName;
    SafePointer<Entity> entity;
};

// One ambient group entry the player plays: a sound-table entry and the
// variant asked for (empty: the entry's own).
struct DravonGroupSoundEntry
{
    NameString entryName;
    NameString variantName;
};

// The ambient sound-group player's volume channels (0 to 8; the music plays
// on 6, effects on 0 to 3), its set of active ambient condition tags (which
// select the ambient sound groups, "exterior" or "danger" for example) and
// its group entries. The game does not play sound groups yet: a volume
// takes effect at once, whatever the fade, and each accepted change is
// remembered (GetRequests) so that the order of the game's calls can be
// checked; the tags and entries are only kept, each change logged (severity
// 1, sound channel) and recorded in the game-system call log.
//
// Main thread only.
class DravonSoundGroupPlayer
{
public:
    static constexpr u32 kChannelCount = 9;
    // Every channel's volume before any change.
    static constexpr float kDefaultVolume = 1.0f;

    DravonSoundGroupPlayer() { m_volumes.fill(kDefaultVolume); }

    // Sets `channel` to `volume`, reached over `fadeSeconds`. A channel of 9
    // or more is ignored (logged) and not remembered.
    void SetChannelVolume(u32 channel, float volume, float fadeSeconds);
    // The channel's volume; 0 for a channel of 9 or more.
    float GetChannelVolume(u32 channel) const;

    // The per-tick update of the ambient groups. Nothing plays yet: it only
    // records its call in the game-system call log (GameSystemCallLog.h).
    void Update();
    // Stops and forgets every group: the group entries and the ambient tags
    // that selected groups go, the channel volumes stay. Records its call in
    // the game-system call log.
    void Clear();
    // The end of the war: every ambient group stops. Least form: nothing
    // plays yet, so it only records "DravonSoundGroupPlayer::StopAllGroups".
    void StopAllGroups();
    // ---- Location sound groups ----
    // The ambient groups of the location `locationName` take part in the
    // choice of what plays; Clear... forgets them. Least form until the
    // locations' sound groups are read: the name is kept and the calls are
    // recorded ("DravonSoundGroupPlayer::SetLocationSoundGroups",
    // "DravonSoundGroupPlayer::ClearLocationSoundGroups").
    void SetLocationSoundGroups(const NameString& locationName);
    void ClearLocationSoundGroups();
    const NameString& GetLocationSoundGroups() const { return m_locationSoundGroups; }
    // ---- End of location sound groups ----
    // ---- Leaving a run ----
    // Stops every sound the player plays: the group entries, the ambient
    // sounds kept at entities and the music (no current music afterwards);
    // the channel volumes and the ambient tags stay. Records
    // "DravonSoundGroupPlayer::StopAllSounds".
    void StopAllSounds();
    // ---- End of leaving a run ----
    // The reset of every game start: what Clear empties goes, then the
    // radio's group entry "RADIO" (its own variant) plays again. Not
    // recorded in the call log: the entries show it.
    void Reset();

    // Starts the sound-table entry `entryName` looping at `entity` as one of
    // the player's ambient sounds and answers its handle (1 upward, never
    // reused while the program runs); -1 for an empty name, which plays
    // nothing. Nothing plays yet: the sound is only kept, so that its
    // owner's calls can be checked.
    i32 AddEntityAmbientSound(const NameString& entryName, Entity* entity);
    // Stops the ambient sound of `handle` and forgets it; a handle the
    // player does not hold (-1, 0, one already removed) does nothing.
    void RemoveEntityAmbientSound(i32 handle);
    // The ambient sounds held, oldest first.
    const DynarraySafe<DravonEntityAmbientSound>& GetEntityAmbientSounds() const { return m_entitySounds; }

    // ---- Ambient condition tags and group entries ----

    // Puts `tag` into the set of active ambient tags, kept sorted by
    // ASCII-lower-cased text; a tag equal to one there ignoring case, or an
    // empty one, changes nothing. Records "DravonSoundGroupPlayer::AddAmbientTag".
    void AddAmbientTag(const NameString& tag);
    // Takes the tag equal to `tag` ignoring case out of the set; nothing when
    // there is none. Records "DravonSoundGroupPlayer::RemoveAmbientTag".
    void RemoveAmbientTag(const NameString& tag);
    // Whether the set holds `tag`, ignoring case.
    bool HasAmbientTag(const NameString& tag) const;
    const DynarraySafe<NameString>& GetAmbientTags() const { return m_ambientTags; }

    // Starts the sound-table entry `entryName` (in its variant `variantName`,
    // empty for its own) as an ambient group entry; an entry of the same
    // names already playing is refreshed instead, so it is listed once.
    // Nothing for an empty name. Records "DravonSoundGroupPlayer::PlayGroupSound".
    void PlayGroupSound(const NameString& entryName, const NameString& variantName);
    // Fades out every group entry named `entryName`, whatever its variant.
    // Records "DravonSoundGroupPlayer::StopGroupEntry".
    void StopGroupEntry(const NameString& entryName);
    // The group entries playing, in the order they started.
    const DynarraySafe<DravonGroupSoundEntry>& GetGroupEntries() const { return m_groupEntries; }

    // ---- Music and the radio group ----
    // The group every playing entry but the radio's fades out for.
    static constexpr const char* kRadioGroup = "RADIO";
    // Stops the music of `handle` (-1: the current music) over `fadeSeconds`;
    // a handle that is not the current music's changes nothing. Nothing
    // plays yet: the current music is only forgotten. Records
    // "DravonSoundGroupPlayer::StopMusic".
    void StopMusic(float fadeSeconds, i32 handle = -1);
    // Makes "RADIO" the current group and fades out every other playing group
    // entry. Records "DravonSoundGroupPlayer::SwitchToRadio".
    void SwitchToRadio();
    // Starts the music `musicName` in place of the current one and keeps its
    // handle (1 upward); an empty name starts nothing and leaves no current
    // music (handle -1). Records
    // "DravonSoundGroupPlayer::PlayMusic".
    void PlayMusic(const NameString& musicName);
    // The music playing and its handle; empty and -1 while none plays.
    const NameString& GetCurrentMusic() const { return m_currentMusic; }
    i32 GetCurrentMusicHandle() const { return m_currentMusicHandle; }
    // The current group; empty until SwitchToRadio.
    const NameString& GetCurrentGroup() const { return m_currentGroup; }
    // ---- End of music and the radio group ----

    // ---- The shelter's groups ----
    // The shelter's ambient sound groups become the ones the player picks
    // from. Least form until the player plays groups: records
    // "DravonSoundGroupPlayer::TakeShelterSoundGroups".
    void TakeShelterSoundGroups();
    // ---- End of the shelter's groups ----

    // ---- Music overrides ----
    // Sounds that play as music of their own (a guitar track): while the
    // player holds one, the ambience is to be turned down. Least form until
    // the player plays its ambient groups: the ids are only kept, so that
    // their owners' calls can be checked. Adding an id held already, or 0
    // (no sound), changes nothing; removing an id not held does nothing.
    // Each accepted change is recorded
    // ("DravonSoundGroupPlayer::AddMusicOverride",
    // "DravonSoundGroupPlayer::RemoveMusicOverride").
    void AddMusicOverride(u32 soundId);
    void RemoveMusicOverride(u32 soundId);
    bool IsMusicOverridden() const { return !m_musicOverrides.IsEmpty(); }
    // The ids held, oldest first.
    const Dynarray<u32>& GetMusicOverrides() const { return m_musicOverrides; }
    // ---- End of music overrides ----

    // Every accepted change since the last ClearRequests, oldest first.
    const Dynarray<SoundGroupVolumeRequest>& GetRequests() const { return m_requests; }
    void ClearRequests() { m_requests.Clear(); }

private:
    NameString m_locationSoundGroups;
    std::array<float, kChannelCount> m_volumes{};
    Dynarray<SoundGroupVolumeRequest> m_requests;
    DynarraySafe<DravonEntityAmbientSound> m_entitySounds;
    DynarraySafe<NameString> m_ambientTags;
    DynarraySafe<DravonGroupSoundEntry> m_groupEntries;
    i32 m_lastEntitySoundHandle = 0;
    NameString m_currentMusic;
    i32 m_currentMusicHandle = -1;
    i32 m_lastMusicHandle = 0;
    NameString m_currentGroup;
    Dynarray<u32> m_musicOverrides;
};

// The game's one sound-group player, built before main and destroyed at exit.
DravonSoundGroupPlayer& GetDravonSoundGroupPlayer();
