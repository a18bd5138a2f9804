/*
 * Registers the gameplay sound record and its table for reading by property name, and owns the one
 * table object. Lookups walk the entry list and answer pointers into it, so a pointer from
 * FindEntry must not be kept across Reset, which frees the list.
 */
#include "game/story/DravonSoundParams.h"

static const RTTIRegistration<DravonSoundParamsEntry> s_soundParamsEntryRegistration;
static const RTTIRegistration<DravonSoundParams> s_soundParamsRegistration;

namespace
{
DravonSoundParams g_soundParams;
} // namespace

DravonSoundParams& GetDravonSoundParams()
{
    return g_soundParams;
}

void DravonSoundParamsEntry::RegisterRTTI(RTTIClassBuilder<DravonSoundParamsEntry>& builder)
{
    using E = DravonSoundParamsEntry;
    // These names are the properties' own and differ from the members', so renaming a member
    // leaves them as they are.
    builder.Add("Name", &E::m_name);
    builder.Add("Range", &E::m_range);
    builder.Add("Duration", &E::m_duration);
    builder.Add("Visible", &E::m_visible);
    builder.Add("VisibleFromEnemy", &E::m_visibleFromEnemy);
    builder.Add("VisibleFromEverybody", &E::m_visibleFromEverybody);
    builder.Add("SFX repeat time", &E::m_sfxRepeatTime);
    builder.Add("SoundTableEntryName", &E::m_soundTableEntryName);
}

void DravonSoundParams::RegisterRTTI(RTTIClassBuilder<DravonSoundParams>& builder)
{
    builder.Add("Entries", &DravonSoundParams::m_entries);
}

const DravonSoundParamsEntry* DravonSoundParams::FindEntry(const NameString& name) const
{
    for (const DravonSoundParamsEntry& entry : m_entries)
    {
        // With two entries of one name the earlier wins; the later is never reached.
        if (entry.m_name == name)
            return &entry;
    }
    return nullptr;
}

void DravonSoundParams::Reset()
{
    // Remembered ahead of the frees, so the request is noted while the lists are still filled.
    Remember(ConfigRequest::Reset);
    m_entries.Free();
    m_music.Free();
    m_scavengeDefaultMusicEntries.Free();
    m_shelterDefaultMusicEntries.Free();
    m_shelterWinterMusicEntries.Free();
    m_shelterCheerfulMusicEntries.Free();
}
