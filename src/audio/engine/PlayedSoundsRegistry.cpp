/*
 * Tracks which play ids run under each name in a vector sorted without regard to case and searched
 * by bisection. CanPlay only answers; the caller adds the id with Register and takes it out with
 * Unregister. All three pass uncounted plays by through IsCounted.
 */
#include "audio/engine/PlayedSoundsRegistry.h"

#include <algorithm>

namespace
{
bool IsCounted(u32 limit, const char* name)
{
    return limit != 0 && name != nullptr && name[0] != '\0';
}

char LowerAscii(char c)
{
    // Only A to Z change; bytes above 127 stay as they are, so accented letters still differ by
    // case.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Both sides lower-cased, then compared as unsigned bytes.
int CompareNamesNoCase(const char* a, const char* b)
{
    for (;; ++a, ++b)
    {
        const unsigned char x = static_cast<unsigned char>(LowerAscii(*a));
        const unsigned char y = static_cast<unsigned char>(LowerAscii(*b));
        if (x != y)
            return x < y ? -1 : 1;
        // Both names end together here. A shorter name has already returned, its terminator
        // sorting below any other byte: "gun" comes before "gun2".
        if (x == 0)
            return 0;
    }
}
} // namespace

std::vector<PlayedSoundsRegistry::Entry>::const_iterator
PlayedSoundsRegistry::LowerBound(const char* name) const
{
    return std::lower_bound(m_entries.begin(), m_entries.end(), name,
                            [](const Entry& entry, const char* key)
                            { return CompareNamesNoCase(entry.Name.c_str(), key) < 0; });
}

PlayedSoundsRegistry::Entry* PlayedSoundsRegistry::FindEntry(const char* name)
{
    const auto at = LowerBound(name);
    // For a missing name LowerBound gives the place where it would go, so the name found there
    // must still be compared.
    if (at == m_entries.end() || CompareNamesNoCase(at->Name.c_str(), name) != 0)
        return nullptr;
    return &m_entries[static_cast<size_t>(at - m_entries.begin())];
}

const std::vector<u32>* PlayedSoundsRegistry::Find(const char* name) const
{
    if (name == nullptr)
        return nullptr;
    const Entry* entry = const_cast<PlayedSoundsRegistry*>(this)->FindEntry(name);
    return entry != nullptr ? &entry->Ids : nullptr;
}

bool PlayedSoundsRegistry::CanPlay(u32 limit, const char* name) const
{
    if (!IsCounted(limit, name))
        return true;
    const std::vector<u32>* ids = Find(name);
    // With a limit of 2, one listed id lets another play start and two refuse it.
    return ids == nullptr || ids->size() < limit;
}

void PlayedSoundsRegistry::Register(u32 limit, const char* name, u32 id)
{
    if (!IsCounted(limit, name))
        return;
    Entry* entry = FindEntry(name);
    if (entry == nullptr)
    {
        // Inserting at the lower bound keeps the order the search relies on. The insertion may
        // move every entry, so a pointer obtained earlier from Find must not be kept across it.
        const auto at = m_entries.begin() + (LowerBound(name) - m_entries.cbegin());
        entry = &*m_entries.insert(at, Entry{NameString(name), {}});
    }
    if (std::find(entry->Ids.begin(), entry->Ids.end(), id) == entry->Ids.end())
        entry->Ids.push_back(id);
}

void PlayedSoundsRegistry::Unregister(u32 limit, const char* name, u32 id)
{
    if (!IsCounted(limit, name))
        return;
    Entry* entry = FindEntry(name);
    if (entry == nullptr)
        return;
    const auto at = std::find(entry->Ids.begin(), entry->Ids.end(), id);
    if (at != entry->Ids.end())
        entry->Ids.erase(at);
}
