/*
 * Holds the one sound configuration object, ties its fields to named properties and answers
 * lookups by name. Other code reaches the object through GetDravonSoundParams, and FindEntry and
 * FindMusic share one linear search over their lists. The music lists hold only names, which the
 * player resolves through FindMusic when it chooses and starts a track.
 */
#include "game/story/ambience/DravonSoundParams.h"

#include "reflection/SerializationMode.h"
#include "script/DistributionFileList.h"

static const RTTIRegistration<DravonSoundParamsEntry> s_soundParamsEntryRegistration;
static const RTTIRegistration<DravonMusicParamsEntry> s_musicParamsEntryRegistration;
static const RTTIRegistration<DravonSoundParams> s_soundParamsRegistration;

namespace
{
DravonSoundParams g_soundParams;

// Where two entries share a name the first one wins. The result points into the list itself, so it
// must not be kept across a Reset or any other change to that list.
template <class Entry> const Entry* FindNamed(const DynarraySafe<Entry>& entries, const NameString& name)
{
    for (const Entry& entry : entries)
    {
        if (entry.m_name == name)
            return &entry;
    }
    return nullptr;
}
} // namespace

DravonSoundParams& GetDravonSoundParams()
{
    return g_soundParams;
}

void DravonSoundParamsEntry::RegisterRTTI(RTTIClassBuilder<DravonSoundParamsEntry>& builder)
{
    using E = DravonSoundParamsEntry;
    builder.Add("Name", &E::m_name);
    builder.Add("Tag", &E::m_tag);
    builder.Add("Range", &E::m_range);
    builder.Add("Duration", &E::m_duration);
    builder.Add("Visible", &E::m_visible);
    builder.Add("VisibleFromEnemy", &E::m_visibleFromEnemy);
    builder.Add("VisibleFromEverybody", &E::m_visibleFromEverybody);
    builder.Add("SFX repeat time", &E::m_sfxRepeatTime);
    builder.Add("SoundTableEntryName", &E::m_soundTableEntryName);
}

void DravonMusicParamsEntry::RegisterRTTI(RTTIClassBuilder<DravonMusicParamsEntry>& builder)
{
    using E = DravonMusicParamsEntry;
    builder.Add("Name", &E::m_name);
    builder.Add("Loop", &E::m_loop);
    builder.Add("Volume", &E::m_volume);
    builder.Add("FileName", &E::m_fileName);
    // Works together with the next property: with a limit of 1 and a last played of 4, PlayOneOf
    // counts the name among the newest 3 tracks and allows it at 0 or 1 occurrences, but not at 2.
    builder.Add("Occurrence limit in last played", &E::m_occurrenceLimitInLastPlayed);
    builder.Add("Last played", &E::m_lastPlayed);
}

void DravonSoundParams::RegisterRTTI(RTTIClassBuilder<DravonSoundParams>& builder)
{
    using P = DravonSoundParams;
    builder.Add("Entries", &P::m_entries, kPropertyHintList);
    builder.Add("Music", &P::m_music, kPropertyHintList);
    builder.Add("Scavenge default music entries", &P::m_scavengeDefaultMusicEntries, kPropertyHintList);
    builder.Add("Shelter default music entries", &P::m_shelterDefaultMusicEntries, kPropertyHintList);
    builder.Add("Shelter winter music entries", &P::m_shelterWinterMusicEntries, kPropertyHintList);
    builder.Add("Shelter cheerful music entries", &P::m_shelterCheerfulMusicEntries, kPropertyHintList);
}

const DravonSoundParamsEntry* DravonSoundParams::FindEntry(const NameString& name) const
{
    return FindNamed(m_entries, name);
}

const DravonMusicParamsEntry* DravonSoundParams::FindMusic(const NameString& name) const
{
    return FindNamed(m_music, name);
}

// Frees nothing, despite its name: it only adds file names to the caller's list and leaves the
// configuration as it was. A null list is accepted and ignored.
void DravonSoundParams::ReleaseResources(const char* packageName, DistributionFileList* resources)
{
    (void)packageName;
    if (resources == nullptr)
        return;
    for (const DravonMusicParamsEntry& music : m_music)
        resources->AddUnique(music.m_fileName.c_str());
}

// The constructor runs this too. On a filled object it invalidates every pointer FindEntry or
// FindMusic has returned, since the entries they point to are gone.
void DravonSoundParams::Reset()
{
    m_entries.Free();
    m_music.Free();
    m_scavengeDefaultMusicEntries.Free();
    m_shelterDefaultMusicEntries.Free();
    m_shelterWinterMusicEntries.Free();
    m_shelterCheerfulMusicEntries.Free();
}
