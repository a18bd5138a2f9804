#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Envelope.h"
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "core/time/Time.h"
#include "core/weak/SafePointer.h"
#include "platform/Types.h"
#include "scene/entities/Entity.h"

#include <array>

class DravonSoundGroupsParamsEntry;

// One volume change asked of the sound-group player (SetChannelVolume),
// remembered so that the order of the game's calls can be read back.
struct SoundGroupVolumeRequest
{
    u32 channel = 0;
    float volume = 0.0f;
    float fadeSeconds = 0.0f;
};

// One requested group sound, or one secondary ambient sound of a scene
// entity, with its fade state.
struct DravonSoundRecord
{
    // Bits of m_flags.
    static constexpr u32 kSilent = 0x1;
    static constexpr u32 kFadingIn = 0x2;
    static constexpr u32 kFadingOut = 0x4;
    static constexpr u32 kFull = 0x8;
    static constexpr u32 kSuppressed = 0x10;
    static constexpr u32 kStopping = 0x20;

    NameString m_tableEntry;
    // Group of the resolved sound list; its curves fade the record.
    NameString m_group;
    // Joins the active tags while this record's list is resolved and while
    // it starts.
    NameString m_extraTag;
    // Sound instance id; -1 before the sound is started.
    i32 m_instance = -1;
    // Index of the resolved sound list; -1 when none matched (the record
    // stays silent and never competes).
    i32 m_variant = -1;
    u32 m_requestOrder = 0;
    u32 m_flags = kSilent;
    float m_factor = 0.0f;
    float m_factorAtFadeStart = 0.0f;
    // The sound-table entry's "Volume".
    float m_volume = 0.0f;
    SafePointer<Entity> m_source;
};

// One tunable channel of the shelter radio: what it plays and where on the
// dial it fades in and out.
struct DravonRadioChannelSound
{
    NameString m_tableEntry;
    // Group of its sound list, whose curves shape the tuning edges.
    NameString m_group;
    i32 m_instance = -1;
    // Tuning factor 0..1 from the dial position.
    float m_factor = 0.0f;
    float m_volume = 0.0f;
    float m_fadeInBegin = 0.0f;
    float m_fadeInEnd = 0.0f;
    float m_fadeOutBegin = 0.0f;
    float m_fadeOutEnd = 0.0f;
    // Seconds the fade-out waits when the radio closes on this channel.
    float m_closeDelay = 0.0f;
    // Text key of today's broadcast on this channel; empty for noise.
    NameString m_text;
};

// One of the nine volume channels the player forwards to the sound engine's
// channel groups of the same index.
struct DravonSoundChannel
{
    float m_from = 1.0f;
    float m_to = 1.0f;
    // Multiplies the faded volume (channel 1 follows the current group,
    // channel 3 ducks under the radio).
    float m_scale = 1.0f;
    Time m_fadeStart;
    float m_fadeTime = 0.0f;
};

// What the shelter sounds like between sound effects: the one looping
// ambience that wins among the requested group sounds (by its group's
// priority, the newest request breaking ties) cross-faded under the current
// group's curves, the secondary ambient sounds of scene entities that may
// be heard under it, the music chosen by place, mood and season, the radio
// while the player tunes it, and the volume of nine sound channels (1 the
// scene's ambient sound entities, 2 the group, ambient and radio sounds, 3
// ducked under the radio while the music is held, 6 the music, 8 the
// sequences' sounds).
//
// Callers name sound-table entries and tags; the player resolves them
// against the sound table and the sound groups configuration and queues
// its requests to the sound engine. Times are the engine clock's. Every
// public operation but the read-outs records "DravonSoundGroupPlayer::<name>"
// in the game-system call log (GameSystemCallLog.h). Nothing of this state is
// saved.
//
// Main thread only.
class DravonSoundGroupPlayer
{
public:
    static constexpr u32 kChannelCount = 9;
    // Every channel's volume before any change.
    static constexpr float kDefaultVolume = 1.0f;
    // Channels the player itself uses.
    static constexpr u32 kAmbientEntitiesChannel = 1;
    static constexpr u32 kGroupSoundsChannel = 2;
    static constexpr u32 kDuckedChannel = 3;
    static constexpr u32 kMusicChannel = 6;
    // The group of the shelter radio, and its group sound's table entry.
    static constexpr const char* kRadioGroup = "RADIO";
    // RecentMusic keeps at most this many names.
    static constexpr i32 kRecentMusicLimit = 23;

    // Bits of the radio state.
    static constexpr u32 kRadioOff = 0x1;
    static constexpr u32 kRadioFadingIn = 0x2;
    static constexpr u32 kRadioFadingOut = 0x4;
    static constexpr u32 kRadioOn = 0x8;
    // With kRadioFadingOut: the fade-out waits for the close delay.
    static constexpr u32 kRadioCloseWait = 0x40;

    DravonSoundGroupPlayer() = default;
    DravonSoundGroupPlayer(const DravonSoundGroupPlayer&) = delete;
    DravonSoundGroupPlayer& operator=(const DravonSoundGroupPlayer&) = delete;

    // Once per game tick: the groups, the ambient sounds, then the radio.
    void Update();

    // ---- Group sounds (DravonSoundGroupPlayerGroups.cpp) ----

    // Requests the table entry as a group sound resolved with `extraTag`
    // among the active tags: a record of the same entry and variant is
    // renewed (and revived when it was stopping), else a silent one is
    // added. Nothing for an empty name.
    void PlayGroupSound(const NameString& tableEntry, const NameString& extraTag);
    // Fades out, then removes, every record of the entry.
    void StopGroupEntry(const NameString& tableEntry);
    // Stops every record of the entry at once and removes it.
    void RemoveGroupEntries(const NameString& tableEntry);
    // Makes "RADIO" the current group; every group record and ambient sound
    // fades out and stops.
    void SwitchToRadio();
    // Replaces tag-changed records, chooses the winner and fades every
    // record under the current group's curves.
    void UpdateGroups();

    // ---- Ambient tags (DravonSoundGroupPlayerTags.cpp) ----

    // Counted: a tag added twice needs two removals. A new tag joins the
    // active tags and the sound table's global ambient tag list.
    void AddAmbientTag(const NameString& tag);
    void RemoveAmbientTag(const NameString& tag);
    void ClearAmbientTags();
    bool HasAmbientTag(const NameString& tag) const;
    // Active tags in the order they were added.
    const DynarraySafe<NameString>& GetActiveTags() const { return m_activeTags; }

    // ---- Ambient sounds of scene entities (DravonSoundGroupPlayerAmbient.cpp) ----

    // Starts the entry at `entity` on channel 2, silent, fading in unless the
    // current group keeps secondary ambients out. Its instance id, -1 for an
    // empty name.
    i32 PlayAmbientSound(const NameString& tableEntry, Entity* entity);
    // Stops and forgets the first ambient sound of that instance.
    void StopAmbientSound(i32 instance);
    // Channel 1's scale and the ambient sounds' fades.
    void UpdateAmbientSounds();

    // ---- Channels (DravonSoundGroupPlayerChannels.cpp) ----

    // Channel 0..8 moves to `volume` over `fadeSeconds`; other indexes are
    // ignored.
    void SetChannelVolume(i32 channel, float volume, float fadeSeconds);
    // The volume the channel is set to (its target), 0 for an index out of
    // range.
    float GetChannelVolume(i32 channel) const;
    const DravonSoundChannel& GetChannel(u32 channel) const { return m_channels[channel]; }

    // ---- Music (DravonSoundGroupPlayerMusic.cpp) ----

    // Plays the music entry of the sound configuration on channel 6; its
    // instance, -1 (and no current music) for a name without an entry.
    i32 PlayMusic(const NameString& musicName);
    // Pick a track from the location's or the shelter's lists (mood and
    // winter), not repeating recent ones beyond their limit; -1 when none.
    i32 PlayScavengeMusic();
    i32 PlayShelterMusic();
    // Stops instance `instance`, or the current music when it is negative.
    void StopMusic(float fadeSeconds, i32 instance = -1);
    // While any holder id is held the music is paused and channel 3 ducks
    // under the radio.
    void PauseMusicFor(i32 holder);
    void ResumeMusicFor(i32 holder);

    // ---- The radio (DravonSoundGroupPlayerRadio.cpp) ----

    void TurnOnRadio();
    void TurnOffRadio();
    void SetRadioFrequency(float frequency);
    void SetRadioSwitchedOff(bool switchedOff);
    void StopRadioChannelSounds();
    // The radio's blend and channel sounds for this tick.
    void UpdateRadio();
    // Where the channel sounds play.
    void SetRadioSource(Entity* source) { m_radioSource = source; }

    // ---- Leaving ----

    // Stops every group, ambient, music and radio sound at once and forgets
    // the records; the radio fades to off.
    void StopAll();
    // Forgets every record, tag and the current group without stopping a
    // sound (the game closes).
    void Clear();

    // ---- Read-outs ----

    const NameString& GetCurrentGroup() const { return m_currentGroup; }
    const DynarraySafe<DravonSoundRecord>& GetGroupEntries() const { return m_groupEntries; }
    const DynarraySafe<DravonSoundRecord>& GetAmbientSounds() const { return m_ambientSounds; }
    const DynarraySafe<DravonRadioChannelSound>& GetFmChannels() const { return m_fmChannels; }
    const DynarraySafe<NameString>& GetRecentMusic() const { return m_recentMusic; }
    const Dynarray<i32>& GetMusicPauseRequests() const { return m_musicPauseRequests; }
    // The music entry last played, empty once it stopped or none played.
    const NameString& GetCurrentMusic() const { return m_currentMusic; }
    i32 GetMusicInstance() const { return m_musicInstance; }
    u32 GetRadioState() const { return m_radioState; }
    float GetRadioBlend() const { return m_radioBlend; }
    float GetRadioFrequency() const { return m_radioFrequency; }
    float GetRadioCloseDelay() const { return m_radioCloseDelay; }
    i32 GetChannelsDay() const { return m_channelsDay; }
    // Every accepted SetChannelVolume since the last ClearRequests.
    const Dynarray<SoundGroupVolumeRequest>& GetRequests() const { return m_requests; }
    void ClearRequests() { m_requests.Clear(); }

private:
    // ---- Shared helpers (DravonSoundGroupPlayer.cpp) ----

    // The engine clock's time, and the seconds since `since`.
    static Time Now();
    static float SecondsSince(Time since);
    // The next request order; the counter only grows.
    static u32 NextRequestOrder();
    // The group and list index of `tableEntry` for the active tags with
    // `extraTag` appended for the call (an equal tag already active stays).
    void Resolve(const NameString& tableEntry, const NameString& extraTag, NameString* outGroup,
                 i32* outVariant);
    // The group's entry in the sound groups configuration, or null (the
    // configuration logs the missing group).
    static const DravonSoundGroupsParamsEntry* FindGroup(const NameString& group);
    // The group's fade curves at `seconds` (rewinding the one shared curve
    // state first): x the fade-in factor, y the fade-out factor. False, with
    // the outputs untouched, for a group that is not configured.
    bool EvaluateFadeCurves(const NameString& group, float seconds, float* outFadeIn, float* outFadeOut);
    // Steps 3.1 to 3.4 of the group fades for one record: fade in or out,
    // set its instance volume, then answer whether the record is to be
    // removed (stopping and no longer fading out; its instance is stopped).
    bool StepRecordFade(DravonSoundRecord& record, float fadeIn, float fadeOut);
    // Instance commands to the sound engine, fade 0 unless given. Ids of 0
    // or below name no sound and send nothing: -1 read as an engine id would
    // address every sound.
    static void StopInstance(i32 instance, float fadeSeconds = 0.0f);
    static void PauseInstance(i32 instance);
    static void ResumeInstance(i32 instance, float fadeSeconds = 0.0f);
    static void SetInstanceVolume(i32 instance, float volume);
    // Sends channel `channel`'s current volume to the engine (and its fade
    // for the rest of the way).
    void ApplyChannel(u32 channel);
    // The radio's tuning factor of one channel sound at the dial position,
    // and the channel list refresh (DravonSoundGroupPlayerRadio.cpp).
    void RefreshRadioChannels();
    void RebuildFmChannels();
    void ApplyRadioChannelVolumes();
    float TuningFactor(DravonRadioChannelSound& sound, bool activeList);
    // Choosing a track among `candidates` (DravonSoundGroupPlayerMusic.cpp).
    i32 PlayOneOf(const DynarraySafe<NameString>& candidates);

    EnvelopeState m_curveState;
    bool m_tagsChanged = false;
    bool m_groupsDirty = false;
    NameString m_currentGroup;
    Time m_groupFadeStart;

    // Reference-counted active tags, sorted by NameString order.
    struct TagCount
    {
        NameString m_tag;
        i32 m_count = 0;
    };
    DynarraySafe<TagCount> m_tagCounts;
    DynarraySafe<NameString> m_activeTags;

    DynarraySafe<DravonSoundRecord> m_groupEntries;
    Time m_ambientFadeStart;
    DynarraySafe<DravonSoundRecord> m_ambientSounds;

    float m_radioBlend = 0.0f;
    float m_radioBlendStart = 0.0f;
    float m_radioFrequency = 0.0f;
    i32 m_channelsDay = -1;
    u32 m_radioState = kRadioOff;
    bool m_radioSwitchedOff = true;
    float m_radioCloseDelay = 0.0f;
    SafePointer<Entity> m_radioSource;
    // Audible only while the switch is off; nothing fills it.
    DynarraySafe<DravonRadioChannelSound> m_offChannels;
    DynarraySafe<DravonRadioChannelSound> m_fmChannels;
    Time m_radioFadeStart;

    Dynarray<i32> m_musicPauseRequests;
    DynarraySafe<NameString> m_recentMusic;
    // 0 before any music, -1 after a failed PlayMusic.
    i32 m_musicInstance = 0;
    float m_musicVolume = 0.0f;
    NameString m_currentMusic;

    std::array<DravonSoundChannel, kChannelCount> m_channels{};
    Dynarray<SoundGroupVolumeRequest> m_requests;

    // Group sounds and ambient sounds: when the current group last changed.
    // Channel 1's scale follows the group's curves from here, not from the
    // ambient fade start, which every new ambient sound and renewed request
    // moves: the scene's ambient entities would drop to silence each time.
    Time m_currentGroupSince;
};

// The game's one sound-group player, built before main and destroyed at exit.
DravonSoundGroupPlayer& GetDravonSoundGroupPlayer();
