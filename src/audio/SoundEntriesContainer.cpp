#include "audio/SoundEntriesContainer.h"
#include "audio/SoundEntryTable.h"
#include "core/log/GameConsole.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <strings.h>
#include <utility>

SoundEntryTable& GetSoundEntryTable()
{
    static SoundEntryTable table;
    return table;
}

namespace
{
// Case-insensitive order of entry names; an entry without a name sorts as
// empty text.
int CompareName(const SoundEntry& entry, const char* name)
{
    return strcasecmp(entry.Name.c_str(), name);
}

// The binary search of the sorted table: the entry whose name equals `name`
// without regard to case, or null.
const SoundEntry* FindPlain(const SoundEntryTable& table, const char* name)
{
    const auto at = std::lower_bound(table.Entries.begin(), table.Entries.end(), name,
                                     [](const std::unique_ptr<SoundEntry>& entry, const char* key)
                                     { return CompareName(*entry, key) < 0; });
    if (at == table.Entries.end() || CompareName(**at, name) != 0)
        return nullptr;
    return at->get();
}
} // namespace

void SoundEntriesContainer::RemoveAllSoundEntries()
{
    SoundEntryTable& table = GetSoundEntryTable();
    std::lock_guard lock(table.Mutex);
    table.Entries.clear();
}

u32 SoundEntriesContainer::GetEntryCount()
{
    SoundEntryTable& table = GetSoundEntryTable();
    std::lock_guard lock(table.Mutex);
    return static_cast<u32>(table.Entries.size());
}

const SoundEntry* SoundEntriesContainer::FindEntry(const char* name, bool noSuffix)
{
    if (name == nullptr)
        return nullptr;
    SoundEntryTable& table = GetSoundEntryTable();
    std::lock_guard lock(table.Mutex);
    if (!noSuffix && !table.Suffix.empty())
    {
        // A joined name that does not fit is not tried at all: cut short it
        // could name another entry.
        char joined[kMaxLookupName];
        const int length = std::snprintf(joined, sizeof(joined), "%s%s", name, table.Suffix.c_str());
        if (length >= 0 && length < static_cast<int>(sizeof(joined)))
        {
            if (const SoundEntry* entry = FindPlain(table, joined))
                return entry;
        }
    }
    return FindPlain(table, name);
}

bool SoundEntriesContainer::AddSoundEntry(const char* name, const SoundEntryParams& params)
{
    if (name == nullptr)
        return false;
    SoundEntryTable& table = GetSoundEntryTable();
    std::lock_guard lock(table.Mutex);
    if (FindPlain(table, name) != nullptr)
    {
        GameConsole::PrintErrorMessage(kChannelSound,
                                       "Attempt to add sound entry with already existing name %s !!!", name);
        return false;
    }
    auto entry = std::make_unique<SoundEntry>();
    entry->Name.Set(name);
    entry->Lists = params.Lists;
    entry->Volume = params.Volume;
    entry->RangeMin = params.RangeMin;
    entry->RangeMax = params.RangeMax;
    entry->Pitch = params.Pitch;
    entry->RandomDelay = params.RandomDelay;
    entry->RandomDelayVar = params.RandomVar;
    entry->Is2D = params.Attenuate;
    entry->Loop = params.Loop;
    entry->Important = params.Important;
    entry->True3D = params.True3D;
    // After every entry whose name is not greater, so equal names keep their order.
    const auto at = std::upper_bound(table.Entries.begin(), table.Entries.end(), name,
                                     [](const char* key, const std::unique_ptr<SoundEntry>& other)
                                     { return CompareName(*other, key) > 0; });
    table.Entries.insert(at, std::move(entry));
    return true;
}

void SoundEntriesContainer::SetSoundEntriesNameSuffix(const char* suffix)
{
    SoundEntryTable& table = GetSoundEntryTable();
    std::lock_guard lock(table.Mutex);
    table.Suffix = suffix != nullptr ? suffix : "";
    table.HasSuffix = suffix != nullptr;
}

const char* SoundEntriesContainer::GetSoundEntriesNameSuffix()
{
    SoundEntryTable& table = GetSoundEntryTable();
    std::lock_guard lock(table.Mutex);
    return table.HasSuffix ? table.Suffix.c_str() : nullptr;
}

void SoundEntriesContainer::EnableSoundsPlay(bool enable)
{
    SoundEntryTable& table = GetSoundEntryTable();
    std::lock_guard lock(table.Mutex);
    table.PlayEnabled = enable;
}

bool SoundEntriesContainer::IsSoundsPlayEnabled()
{
    SoundEntryTable& table = GetSoundEntryTable();
    std::lock_guard lock(table.Mutex);
    return table.PlayEnabled;
}

void SoundEntriesContainer::SetSoundEntriesDefaultRanges(float rangeMin, float rangeMax)
{
    SoundEntryTable& table = GetSoundEntryTable();
    std::lock_guard lock(table.Mutex);
    table.DefaultRangeMin = rangeMin;
    table.DefaultRangeMax = rangeMax;
}

float SoundEntriesContainer::GetDefaultRangeMin()
{
    SoundEntryTable& table = GetSoundEntryTable();
    std::lock_guard lock(table.Mutex);
    return table.DefaultRangeMin;
}

float SoundEntriesContainer::GetDefaultRangeMax()
{
    SoundEntryTable& table = GetSoundEntryTable();
    std::lock_guard lock(table.Mutex);
    return table.DefaultRangeMax;
}

void SoundEntriesContainer::SetListenerAltitudeSource(ListenerAltitudeSource source)
{
    SoundEntryTable& table = GetSoundEntryTable();
    std::lock_guard lock(table.Mutex);
    table.AltitudeSource = source;
}

DynarraySafe<NameString>& SoundEntriesContainer::GetAmbientTags()
{
    static DynarraySafe<NameString> s_ambientTags;
    return s_ambientTags;
}

void SoundEntryParams::AddSound(const char* name)
{
    if (name == nullptr)
        return;
    if (Lists.empty())
        Lists.emplace_back();
    Lists.front().Sounds.emplace_back(name);
}
