/*
 * Keeps sound entries in one owned array sorted by name without regard to letter case, and answers
 * lookups by binary search. Two paths fill it: a file load, where the pre-load hook takes the lock
 * and the post-load hook sorts, drops repeats and releases it, and Add, which inserts each entry
 * at its sorted place. Find builds on the same search and tries the suffixed name first. The
 * static functions work on the single container, under its lock, while the altitude source sits
 * outside it in an atomic pointer.
 */
#include "audio/SoundEntriesContainer.h"

#include "core/log/GameConsole.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <strings.h>
#include <utility>

static const RTTIRegistration<SoundEntriesContainer> s_soundEntriesContainerRegistration;

namespace
{
// Case-insensitive order of entry names (both sides lowered, as the sort
// order around '_' depends on it); an entry without a name sorts as empty
// text.
int CompareEntryName(const SoundEntry& entry, const char* name)
{
    // Sorting, searching and inserting all go through this one comparison; a search with a
    // different order would miss entries that are present. Lowering puts '_' before the letters,
    // so "gun_x" sorts before "guna", while raising to capitals would reverse the two.
    return strcasecmp(entry.Name.c_str(), name);
}

void LogDuplicateEntry(const char* name)
{
    GameConsole::PrintErrorMessage(kChannelSound,
                                   "Attempt to add sound entry with already existing name %s !!!", name);
}

std::atomic<SoundEntriesContainer::ListenerAltitudeSource> g_altitudeSource{nullptr};
} // namespace

SoundEntriesContainer& GetSoundEntriesContainer()
{
    static SoundEntriesContainer s_container;
    return s_container;
}

void SoundEntriesContainer::RegisterRTTI(RTTIClassBuilder<SoundEntriesContainer>& builder)
{
    builder.Add("Sound entries", &SoundEntriesContainer::m_entries);
}

SoundEntriesContainer::~SoundEntriesContainer()
{
    std::lock_guard lock(m_lock);
    m_entries.Free();
}

void SoundEntriesContainer::OnPreDeserialize(u32 mode)
{
    (void)mode;
    // Left locked on purpose: OnPostDeserialize releases it, so the two hooks must run as a pair
    // on the same thread. Without the second call other threads would wait forever.
    m_lock.lock();
}

void SoundEntriesContainer::OnPostDeserialize(u32 mode)
{
    (void)mode;
    // Sorting comes before the unlock because FindPlain's binary search gives wrong answers on
    // entries still in file order.
    SortLoadedEntries();
    m_lock.unlock();
}

void SoundEntriesContainer::SortLoadedEntries()
{
    // Empty slots (an "Empty" element of the file) are no entries.
    m_entries.RemoveAll(nullptr);
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const SoundEntry* a, const SoundEntry* b)
                     { return CompareEntryName(*a, b->Name.c_str()) < 0; });
    // The sort keeps the file's order among equal names: the first of them stays.
    i32 kept = 0;
    for (i32 i = 0; i < m_entries.Size(); ++i)
    {
        SoundEntry* entry = m_entries[i];
        // Equal names are neighbours after the sort, so comparing with the last kept entry finds
        // every repeat. A file with "Door", "bell", "DOOR" sorts to "bell", "Door", "DOOR"; the
        // third is logged and deleted, and kept ends at 2.
        if (kept > 0 && CompareEntryName(*m_entries[kept - 1], entry->Name.c_str()) == 0)
        {
            LogDuplicateEntry(entry->Name.c_str());
            delete entry;
            continue;
        }
        // kept never exceeds i, so this write cannot overwrite an entry that has not been looked
        // at yet.
        m_entries[kept++] = entry;
    }
    // The slots past kept still hold pointers that were moved down or deleted. They are cleared
    // before the owning array is shortened, so that it holds no second reference to an entry.
    for (i32 i = kept; i < m_entries.Size(); ++i)
        m_entries[i] = nullptr;
    m_entries.SetSize(kept);
}

const SoundEntry* SoundEntriesContainer::FindPlain(const char* name) const
{
    // Finds the first entry not less than the name, which may be the end or merely the next
    // greater name, hence the equality test below. With "axe" and "door" stored, "bell" lands on
    // "door" and gives null, while "DOOR" lands there and matches. The caller must hold the lock.
    const SoundEntry* const* at = std::lower_bound(m_entries.begin(), m_entries.end(), name,
                                                   [](const SoundEntry* entry, const char* key)
                                                   { return CompareEntryName(*entry, key) < 0; });
    if (at == m_entries.end() || CompareEntryName(**at, name) != 0)
        return nullptr;
    return *at;
}

const SoundEntry* SoundEntriesContainer::Find(const char* name, bool noSuffix) const
{
    if (name == nullptr)
        return nullptr;
    std::lock_guard lock(m_lock);
    if (!noSuffix && m_hasSuffix && !m_suffix.empty())
    {
        // A joined name that does not fit is not tried at all: cut short it
        // could name another entry.
        char joined[kMaxLookupName];
        const int length = std::snprintf(joined, sizeof(joined), "%s%s", name, m_suffix.c_str());
        // snprintf returns the length the whole text needs, even when it was cut. With the limit
        // of 256, a joined name of 255 characters is tried and one of 256 is not, as the
        // terminator needs a place.
        if (length >= 0 && length < static_cast<int>(sizeof(joined)))
        {
            if (const SoundEntry* entry = FindPlain(joined))
                return entry;
        }
    }
    // Also reached when the suffixed name has no entry, so a suffix only has to cover the sounds
    // that differ.
    return FindPlain(name);
}

bool SoundEntriesContainer::Add(const char* name, const SoundEntryParams& params)
{
    if (name == nullptr)
        return false;
    std::lock_guard lock(m_lock);
    // Uses FindPlain rather than Find, so that an entry matching only through the current suffix
    // does not block the new name.
    if (FindPlain(name) != nullptr)
    {
        LogDuplicateEntry(name);
        return false;
    }
    auto* entry = new SoundEntry();
    if (entry == nullptr)
        return false;
    // The entry is filled completely before it enters the array. Fields that SoundEntryParams does
    // not have, such as Streaming and the two play limits, keep the defaults of SoundEntry.
    entry->Name.Set(name);
    if (!entry->Lists.SetCapacity(static_cast<i32>(params.Lists.size())))
    {
        delete entry;
        return false;
    }
    for (const SoundEntrySoundList& list : params.Lists)
        entry->Lists.Add(list);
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
    SoundEntry** at = std::upper_bound(m_entries.begin(), m_entries.end(), name,
                                       [](const char* key, const SoundEntry* other)
                                       { return CompareEntryName(*other, key) > 0; });
    // The array owns the entry only once the insertion succeeds; a negative result leaves it with
    // this function, which deletes it.
    if (m_entries.InsertAt(entry, static_cast<i32>(at - m_entries.begin())) < 0)
    {
        delete entry;
        return false;
    }
    return true;
}

i32 SoundEntriesContainer::GetCount() const
{
    std::lock_guard lock(m_lock);
    return m_entries.Size();
}

const SoundEntry* SoundEntriesContainer::GetEntry(i32 index) const
{
    std::lock_guard lock(m_lock);
    // An index below 0 or at the count gives null. Holding GetLock() across GetCount and these
    // calls keeps an index on the same entry.
    return index >= 0 && index < m_entries.Size() ? m_entries[index] : nullptr;
}

void SoundEntriesContainer::RemoveAll()
{
    std::lock_guard lock(m_lock);
    m_entries.Free();
}

void SoundEntriesContainer::RemoveAllSoundEntries()
{
    GetSoundEntriesContainer().RemoveAll();
}

u32 SoundEntriesContainer::GetEntryCount()
{
    return static_cast<u32>(GetSoundEntriesContainer().GetCount());
}

bool SoundEntriesContainer::AddSoundEntry(const char* name, const SoundEntryParams& params)
{
    return GetSoundEntriesContainer().Add(name, params);
}

const SoundEntry* SoundEntriesContainer::FindEntry(const char* name, bool noSuffix)
{
    return GetSoundEntriesContainer().Find(name, noSuffix);
}

void SoundEntriesContainer::SetSoundEntriesNameSuffix(const char* suffix)
{
    SoundEntriesContainer& container = GetSoundEntriesContainer();
    std::lock_guard lock(container.m_lock);
    container.m_suffix = suffix != nullptr ? suffix : "";
    // The flag is kept apart from the text so that the getter can answer null after a removal
    // instead of an empty text.
    container.m_hasSuffix = suffix != nullptr;
}

const char* SoundEntriesContainer::GetSoundEntriesNameSuffix()
{
    SoundEntriesContainer& container = GetSoundEntriesContainer();
    std::lock_guard lock(container.m_lock);
    // The pointer leads into m_suffix, so it holds only until the suffix is next set; copy the
    // text to keep it longer.
    return container.m_hasSuffix ? container.m_suffix.c_str() : nullptr;
}

void SoundEntriesContainer::EnableSoundsPlay(bool enable)
{
    SoundEntriesContainer& container = GetSoundEntriesContainer();
    std::lock_guard lock(container.m_lock);
    container.m_playEnabled = enable;
}

bool SoundEntriesContainer::IsSoundsPlayEnabled()
{
    SoundEntriesContainer& container = GetSoundEntriesContainer();
    std::lock_guard lock(container.m_lock);
    return container.m_playEnabled;
}

void SoundEntriesContainer::SetSoundEntriesDefaultRanges(float rangeMin, float rangeMax)
{
    SoundEntriesContainer& container = GetSoundEntriesContainer();
    std::lock_guard lock(container.m_lock);
    container.m_defaultRangeMin = rangeMin;
    container.m_defaultRangeMax = rangeMax;
}

float SoundEntriesContainer::GetDefaultRangeMin()
{
    SoundEntriesContainer& container = GetSoundEntriesContainer();
    std::lock_guard lock(container.m_lock);
    return container.m_defaultRangeMin;
}

float SoundEntriesContainer::GetDefaultRangeMax()
{
    SoundEntriesContainer& container = GetSoundEntriesContainer();
    std::lock_guard lock(container.m_lock);
    return container.m_defaultRangeMax;
}

void SoundEntriesContainer::SetListenerAltitudeSource(ListenerAltitudeSource source)
{
    g_altitudeSource.store(source, std::memory_order_relaxed);
}

float SoundEntriesContainer::GetListenerAltitude()
{
    // Loaded once into a local so that the null test and the call use the same pointer, even if
    // another thread changes the source in between.
    const ListenerAltitudeSource source = g_altitudeSource.load(std::memory_order_relaxed);
    return source != nullptr ? source() : 0.0f;
}

DynarraySafe<NameString>& SoundEntriesContainer::GetAmbientTags()
{
    static DynarraySafe<NameString> s_ambientTags;
    return s_ambientTags;
}
