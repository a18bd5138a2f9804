/*
 * Tracks which group entries, ambient tags, entity sounds, music and overrides are in force by
 * changing plain lists and fields. Volume changes take a second path: the value is stored per
 * channel and a request carrying the fade is queued. Entity sounds and music are told apart by
 * handles drawn from two separate counters. The ways of emptying the state differ in reach: Clear
 * and Reset touch group entries and tags, while StopAllSounds drops group entries, entity sounds
 * and music but keeps the tags.
 */
#include "game/story/DravonSoundGroupPlayer.h"

#include "core/log/GameConsole.h"
#include "game/flow/GameSystemCallLog.h"
#include "scene/entities/Entity.h"

namespace
{
DravonSoundGroupPlayer g_soundGroupPlayer;
} // namespace

DravonSoundGroupPlayer& GetDravonSoundGroupPlayer()
{
    return g_soundGroupPlayer;
}

void DravonSoundGroupPlayer::SetChannelVolume(u32 channel, float volume, float fadeSeconds)
{
    // The channel indexes m_volumes directly, so a number at or past kChannelCount must leave
    // before the write; no request is queued for it either.
    if (channel >= kChannelCount)
    {
        GameConsole::PrintWarningMessage(kChannelSound,
                                         "Sound group player has no channel %u: volume ignored", channel);
        return;
    }
    // The target is stored at once and the fade length travels only in the request, so
    // GetChannelVolume returns the final value even while a two-second fade is still due.
    m_volumes[channel] = volume;
    SoundGroupVolumeRequest request;
    request.channel = channel;
    request.volume = volume;
    request.fadeSeconds = fadeSeconds;
    m_requests.Add(request);
}

float DravonSoundGroupPlayer::GetChannelVolume(u32 channel) const
{
    return channel < kChannelCount ? m_volumes[channel] : 0.0f;
}

void DravonSoundGroupPlayer::Update()
{
    RecordGameSystemCall("DravonSoundGroupPlayer::Update");
}

void DravonSoundGroupPlayer::Clear()
{
    RecordGameSystemCall("DravonSoundGroupPlayer::Clear");
    m_groupEntries.Clear();
    m_ambientTags.Clear();
}

void DravonSoundGroupPlayer::Reset()
{
    m_groupEntries.Clear();
    m_ambientTags.Clear();
    static const NameString s_radioGroup("RADIO");
    const i32 index = m_groupEntries.Grow(1, true);
    // A negative index means there is no new element to name; the list then stays empty. On
    // success the radio entry is the only one, whereas Clear leaves none.
    if (index >= 0)
        m_groupEntries[index].entryName = s_radioGroup;
}

void DravonSoundGroupPlayer::AddAmbientTag(const NameString& tag)
{
    RecordGameSystemCall("DravonSoundGroupPlayer::AddAmbientTag");
    if (tag.IsEmpty())
        return;
    // The first place whose tag does not sort before the new one.
    i32 place = 0;
    // Keeps the list sorted without regard to case. With "Rain" and "Wind" held, adding "storm"
    // passes "Rain", stops at "Wind" and is inserted at 1; adding "RAIN" stops at 0 and is dropped
    // as a duplicate.
    while (place < m_ambientTags.Size() && m_ambientTags[place].CompareNoCase(tag) < 0)
        ++place;
    // The size test must come first: a tag that sorts after all held ones leaves the place one
    // past the last element.
    if (place < m_ambientTags.Size() && m_ambientTags[place].EqualsNoCase(tag))
        return;
    m_ambientTags.InsertAt(tag, place);
    GameConsole::PrintMessage(1, kChannelSound, "Ambient tag added: %s", tag.c_str());
}

void DravonSoundGroupPlayer::RemoveAmbientTag(const NameString& tag)
{
    RecordGameSystemCall("DravonSoundGroupPlayer::RemoveAmbientTag");
    for (i32 i = 0; i < m_ambientTags.Size(); ++i)
    {
        if (m_ambientTags[i].EqualsNoCase(tag))
        {
            GameConsole::PrintMessage(1, kChannelSound, "Ambient tag removed: %s", m_ambientTags[i].c_str());
            m_ambientTags.RemoveAt(i);
            return;
        }
    }
}

bool DravonSoundGroupPlayer::HasAmbientTag(const NameString& tag) const
{
    for (const NameString& held : m_ambientTags)
    {
        if (held.EqualsNoCase(tag))
            return true;
    }
    return false;
}

void DravonSoundGroupPlayer::PlayGroupSound(const NameString& entryName, const NameString& variantName)
{
    RecordGameSystemCall("DravonSoundGroupPlayer::PlayGroupSound");
    if (entryName.IsEmpty())
        return;
    for (const DravonGroupSoundEntry& playing : m_groupEntries)
    {
        // Name and variant together identify an entry, so one name can be listed several times
        // with different variants.
        if (playing.entryName == entryName && playing.variantName == variantName)
        {
            GameConsole::PrintMessage(1, kChannelSound, "Ambient group entry refreshed: %s",
                                      entryName.c_str());
            return;
        }
    }
    DravonGroupSoundEntry entry;
    entry.entryName = entryName;
    entry.variantName = variantName;
    m_groupEntries.Add(entry);
    GameConsole::PrintMessage(1, kChannelSound, "Ambient group entry started: %s", entryName.c_str());
}

void DravonSoundGroupPlayer::StopGroupEntry(const NameString& entryName)
{
    RecordGameSystemCall("DravonSoundGroupPlayer::StopGroupEntry");
    // Goes on after a match because StopGroupEntry takes out every variant of the name. Walking
    // backwards means a removal cannot make the loop skip an element it has not yet looked at.
    for (i32 i = m_groupEntries.Size() - 1; i >= 0; --i)
    {
        if (m_groupEntries[i].entryName == entryName)
        {
            GameConsole::PrintMessage(1, kChannelSound, "Ambient group entry fading out: %s",
                                      entryName.c_str());
            m_groupEntries.RemoveAt(i);
        }
    }
}

i32 DravonSoundGroupPlayer::AddEntityAmbientSound(const NameString& entryName, Entity* entity)
{
    if (entryName.IsEmpty())
        return -1;
    DravonEntityAmbientSound sound;
    // The counter is not wound back when sounds are removed, so an old handle does not come to
    // mean a newer sound. An empty name uses up no handle.
    sound.handle = ++m_lastEntitySoundHandle;
    sound.entryName = entryName;
    sound.entity = entity;
    m_entitySounds.Add(sound);
    GameConsole::PrintMessage(1, kChannelSound, "Ambient sound %d at an entity: %s", sound.handle,
                              entryName.GetText());
    return sound.handle;
}

void DravonSoundGroupPlayer::RemoveEntityAmbientSound(i32 handle)
{
    for (i32 i = 0; i < m_entitySounds.Size(); ++i)
    {
        if (m_entitySounds[i].handle == handle)
        {
            m_entitySounds.RemoveAt(i);
            return;
        }
    }
}

void DravonSoundGroupPlayer::StopMusic(float fadeSeconds, i32 handle)
{
    RecordGameSystemCall("DravonSoundGroupPlayer::StopMusic");
    // A negative current handle means no music plays. With 3 playing, a request for -1 or 3 stops
    // it, while a late request for 2 is ignored and cannot cut off the newer track.
    if (m_currentMusicHandle < 0 || (handle != -1 && handle != m_currentMusicHandle))
        return;
    GameConsole::PrintMessage(1, kChannelSound, "Music fading out over %.2f s: %s", static_cast<double>(fadeSeconds),
                              m_currentMusic.c_str());
    // The name is emptied only after the log line above has printed it.
    m_currentMusic = NameString();
    m_currentMusicHandle = -1;
}

void DravonSoundGroupPlayer::SwitchToRadio()
{
    RecordGameSystemCall("DravonSoundGroupPlayer::SwitchToRadio");
    static const NameString s_radioGroup(kRadioGroup);
    m_currentGroup = s_radioGroup;
    for (i32 i = m_groupEntries.Size() - 1; i >= 0; --i)
    {
        // Radio entries already listed survive with their variants; unlike Reset, nothing is added
        // when there is none.
        if (!(m_groupEntries[i].entryName == s_radioGroup))
            m_groupEntries.RemoveAt(i);
    }
}

void DravonSoundGroupPlayer::PlayMusic(const NameString& musicName)
{
    RecordGameSystemCall("DravonSoundGroupPlayer::PlayMusic");
    // An empty name ends the current music at once, with no fade line, and leaves the handle
    // counter alone.
    if (musicName.IsEmpty())
    {
        m_currentMusic = NameString();
        m_currentMusicHandle = -1;
        return;
    }
    GameConsole::PrintMessage(1, kChannelSound, "Music starting: %s", musicName.c_str());
    m_currentMusic = musicName;
    // Starting the same track again also takes a new handle, so a stop meant for the earlier start
    // does not match.
    m_currentMusicHandle = ++m_lastMusicHandle;
}

void DravonSoundGroupPlayer::StopAllGroups()
{
    RecordGameSystemCall("DravonSoundGroupPlayer::StopAllGroups");
}

void DravonSoundGroupPlayer::StopAllSounds()
{
    RecordGameSystemCall("DravonSoundGroupPlayer::StopAllSounds");
    m_groupEntries.Clear();
    m_entitySounds.Clear();
    m_currentMusic = NameString();
    m_currentMusicHandle = -1;
}

void DravonSoundGroupPlayer::SetLocationSoundGroups(const NameString& locationName)
{
    RecordGameSystemCall("DravonSoundGroupPlayer::SetLocationSoundGroups");
    m_locationSoundGroups = locationName;
}

void DravonSoundGroupPlayer::ClearLocationSoundGroups()
{
    RecordGameSystemCall("DravonSoundGroupPlayer::ClearLocationSoundGroups");
    m_locationSoundGroups = NameString();
}

// ---- The shelter's groups ----

void DravonSoundGroupPlayer::TakeShelterSoundGroups()
{
    RecordGameSystemCall("DravonSoundGroupPlayer::TakeShelterSoundGroups");
}

void DravonSoundGroupPlayer::AddMusicOverride(u32 soundId)
{
    // Each id is held at most once and not counted: after two adds, a single remove ends the
    // override. Zero is refused, and a call that changes nothing is not recorded.
    if (soundId == 0 || m_musicOverrides.Find(soundId) >= 0)
        return;
    RecordGameSystemCall("DravonSoundGroupPlayer::AddMusicOverride");
    m_musicOverrides.Add(soundId);
}

void DravonSoundGroupPlayer::RemoveMusicOverride(u32 soundId)
{
    if (m_musicOverrides.RemoveAll(soundId) == 0)
        return;
    RecordGameSystemCall("DravonSoundGroupPlayer::RemoveMusicOverride");
}
