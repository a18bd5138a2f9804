#pragma once
// Diary entries as tests make them: an event filed under any group and id,
// a stamp of any type, a death. Each is owned by the caller until it goes
// to the diary (AddEntry takes it: pass release()).
#include "core/names/NameString.h"
#include "game/story/entries/DravonDiaryDwellerEntries.h"
#include "game/story/entries/DravonDiaryEntryStamp.h"
#include "game/story/entries/DravonDiaryPlainTextEntries.h"

#include <memory>

namespace diarytest
{
// An entry of the event `group`/`eventId` about `dwellerName`: a plain text,
// whose title and description are its group and id.
inline std::unique_ptr<DravonDiaryEntry> EventEntry(const char* group, const char* eventId,
                                                    const char* dwellerName = "", u32 flags = 0)
{
    auto entry = std::make_unique<DravonDiaryEntryPlainText>(nullptr, flags);
    entry->m_title = NameString(group);
    entry->m_description = NameString(eventId);
    entry->m_dwellerName = NameString(dwellerName);
    return entry;
}

// A stamp of the entry type `type` (filed under that type's name, no id)
// about `dwellerName`.
inline std::unique_ptr<DravonDiaryEntry> StampEntry(u32 type, const char* dwellerName = "", u32 flags = 0)
{
    auto entry = std::make_unique<DravonDiaryEntryStamp>(nullptr, flags);
    entry->m_type = type;
    entry->m_dwellerName = NameString(dwellerName);
    return entry;
}

// The death of `dwellerName` of `cause`.
inline std::unique_ptr<DravonDiaryEntry> DeathEntry(const char* dwellerName, const char* cause = "")
{
    auto entry = std::make_unique<DravonDiaryEntryDwellerDied>(nullptr, 0);
    entry->m_deathCause = NameString(cause);
    entry->m_dwellerName = NameString(dwellerName);
    return entry;
}
} // namespace diarytest
