#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"

#include <vector>

// The ids of the instances playing under each sound-list or entry name, so
// that a name's limit of sounds playing at once can be kept. Entries are kept
// sorted by name, ignoring case, and are never removed (an entry whose ids
// have all ended stays, empty). Every operation does nothing when `limit` is 0
// or the name is null or empty: only plays under a limit are counted. Sound
// thread only.
class PlayedSoundsRegistry
{
public:
    // False only when the name's entry already holds `limit` ids or more.
    bool CanPlay(u32 limit, const char* name) const;
    // Adds `id` under the name, making the entry when missing; an id already
    // listed is not added twice.
    void Register(u32 limit, const char* name, u32 id);
    // Removes `id` from the name's entry, keeping the order of the others.
    void Unregister(u32 limit, const char* name, u32 id);

    // The ids under a name; null when no entry has it.
    const std::vector<u32>* Find(const char* name) const;
    u32 GetEntryCount() const { return static_cast<u32>(m_entries.size()); }

private:
    struct Entry
    {
        NameString Name;
        std::vector<u32> Ids;
    };
    // The first entry whose name is not below `name`, ignoring case.
    std::vector<Entry>::const_iterator LowerBound(const char* name) const;
    Entry* FindEntry(const char* name);

    std::vector<Entry> m_entries;
};
