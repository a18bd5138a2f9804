// The diary's questions: day counts since events, the collections of
// entries, and the look-ups by event GUID. Every query walks the entry
// list: it holds the entries of one run only.
#include "game/story/DravonDiary.h"

#include "app/game/Game.h"
#include "core/log/GameConsole.h"
#include "game/content/DravonEventDef.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/story/entries/DravonDiaryCharacterEntries.h"
#include "game/story/entries/DravonDiaryScavengeEntries.h"

#include <cstring>

namespace
{
// These ids are positions in the name table of DravonDiaryEntryTypes.cpp (2 is "LocationVisited",
// 48 is "SpecialEnding"), so a change to that table's order must be repeated here.
constexpr u32 kDiaryQueriesLocationVisitedType = 2;
constexpr u32 kDiaryQueriesDwellerDiedType = 4;
constexpr u32 kDiaryQueriesEnterTriggerType = 7;
constexpr u32 kDiaryQueriesWarEndedType = 22;
constexpr u32 kDiaryQueriesSpecialEndingType = 48;
// The two types of a combat entry: attacked by, and attacking, the opponent.
constexpr u32 kDiaryQueriesAttackedType = 15;
constexpr u32 kDiaryQueriesAggressionType = 16;

// Applied by the queries that collect entries by time, type or class and by the GUID look-ups. The
// day counts, the Has queries and GetEndingEntries do not call it, so an entry disabled later
// still counts for them.
bool DiaryQueriesEnabled(const DravonDiaryEntry& entry)
{
    return (entry.m_flags & DRAVON_DIARYFLAG_DISABLED) == 0;
}

// Today minus `day`. An entry dated after today (a day counter set back)
// has still happened: it counts as today's, never as -1.
i32 DiaryQueriesDaysSince(u32 day)
{
    const u32 today = GetDravonGlobalState().GetCurrentDay();
    // Both days are unsigned, so the comparison must come before the subtraction: today 3 and day
    // 5 would wrap around instead of giving 0. Today 8 and day 5 give 3.
    return today > day ? static_cast<i32>(today - day) : 0;
}

// Identity of an interned name and a text an entry reports: only a text
// that is the name's own storage matches; the empty name matches no text
// or the empty one.
bool DiaryQueriesSameName(const NameString& name, const char* text)
{
    if (name.IsEmpty())
        return text == nullptr || *text == '\0';
    return text == name.c_str();
}

// The empty name fits every name.
bool DiaryQueriesFits(const NameString& wanted, const NameString& name)
{
    return wanted.IsEmpty() || wanted == name;
}

// The location of a location query: the loaded scene's name when none is
// given.
NameString DiaryQueriesLocation(const NameString& location)
{
    if (!location.IsEmpty())
        return location;
    return NameString(GetGame().GetCurrentSceneName());
}

// `entry` is later than `day` at `time`: a later day, or the same day and a
// time neither earlier in the game day nor equal.
bool DiaryQueriesIsLater(const DravonDiaryEntry& entry, u32 day, const DravonTime& time)
{
    // The day decides alone when it differs; the time is compared only within one day. Against day
    // 4 at 10:00, an entry of day 5 at any hour is later, and one of day 4 at exactly 10:00 is
    // not.
    if (entry.m_day != day)
        return entry.m_day > day;
    return !IsEarlier(entry.m_time, time) && !(entry.m_time == time);
}

// "Oldest" means first in the list; the entries' days are not compared, so the answer relies on
// the list being in order of recording. Null slots are skipped. The pointer returned still belongs
// to the diary.
template <class Fits>
const DravonDiaryEntry* DiaryQueriesOldest(const DynarrayOfPointers<DravonDiaryEntry>& entries, Fits fits)
{
    for (i32 i = 0; i < entries.Size(); ++i)
    {
        if (entries[i] != nullptr && fits(*entries[i]))
            return entries[i];
    }
    return nullptr;
}

template <class Fits>
const DravonDiaryEntry* DiaryQueriesNewest(const DynarrayOfPointers<DravonDiaryEntry>& entries, Fits fits)
{
    // The index is signed so that the loop can end below zero; an empty list starts at -1 and
    // answers null at once.
    for (i32 i = entries.Size() - 1; i >= 0; --i)
    {
        if (entries[i] != nullptr && fits(*entries[i]))
            return entries[i];
    }
    return nullptr;
}

// Keeps "never" (-1) apart from "today" (0). LogFight depends on that difference.
i32 DiaryQueriesDaysOf(const DravonDiaryEntry* entry)
{
    return entry != nullptr ? DiaryQueriesDaysSince(entry->m_day) : -1;
}

// A location count answers a stored negative day unchanged.
i32 DiaryQueriesLocationDaysOf(const DravonDiaryEntry* entry)
{
    if (entry == nullptr)
        return -1;
    // A stored -1 is a huge number as u32, so DiaryQueriesDaysSince would take it for a future day
    // and answer 0. Checked as signed first, it comes back as -1, which callers read the same way
    // as no visit.
    const i32 day = static_cast<i32>(entry->m_day);
    return day < 0 ? day : DiaryQueriesDaysSince(entry->m_day);
}

// The kind casts test the entry type first: a virtual call, where the cast
// walks the class hierarchy; the queries run every tick per dweller.
const DravonDiaryEntryLocationVisited* DiaryQueriesAsVisit(const DravonDiaryEntry& entry)
{
    if (entry.GetEntryType() != kDiaryQueriesLocationVisitedType)
        return nullptr;
    // The cast still answers null for an entry that has this type id but another class, so callers
    // have to test the pointer even after the type matched.
    return dynamic_cast<const DravonDiaryEntryLocationVisited*>(&entry);
}

// A combat entry reports one of two types depending on who attacked, so both must pass the quick
// test before the cast.
const DravonDiaryEntryCombat* DiaryQueriesAsCombat(const DravonDiaryEntry& entry)
{
    const u32 type = entry.GetEntryType();
    if (type != kDiaryQueriesAttackedType && type != kDiaryQueriesAggressionType)
        return nullptr;
    return dynamic_cast<const DravonDiaryEntryCombat*>(&entry);
}

const DravonDiaryEntryCharacterEnterTrigger* DiaryQueriesAsTrigger(const DravonDiaryEntry& entry)
{
    if (entry.GetEntryType() != kDiaryQueriesEnterTriggerType)
        return nullptr;
    return dynamic_cast<const DravonDiaryEntryCharacterEnterTrigger*>(&entry);
}

// The four location queries: the oldest or newest visit of the location.
const DravonDiaryEntry* DiaryQueriesVisit(const DynarrayOfPointers<DravonDiaryEntry>& entries,
                                          const NameString& location, bool newest)
{
    // The name is resolved once, ahead of the walk. The predicate below holds it by reference,
    // which is fine because the search ends before this function returns.
    const NameString name = DiaryQueriesLocation(location);
    // With no location given and no scene name either, there is nothing to search for, and the
    // callers answer -1.
    if (name.IsEmpty())
        return nullptr;
    const auto fits = [&name](const DravonDiaryEntry& entry)
    {
        const DravonDiaryEntryLocationVisited* visit = DiaryQueriesAsVisit(entry);
        return visit != nullptr && visit->m_locationName == name;
    };
    // Both directions share one predicate, so the first and last visit can differ only in the end
    // of the list the walk starts from.
    return newest ? DiaryQueriesNewest(entries, fits) : DiaryQueriesOldest(entries, fits);
}

// The newest combat entry of `type` (either combat type for 0) of the
// dweller `dwellerName` (any for the empty name) with the opponent
// `opponentName` (any for the empty name).
const DravonDiaryEntry* DiaryQueriesFight(const DynarrayOfPointers<DravonDiaryEntry>& entries, u32 type,
                                          const NameString& dwellerName, const NameString& opponentName)
{
    // Walks from the newest entry back and stops at the first fit. Type 0 can stand for "either"
    // because that id is plain text and never a combat entry.
    return DiaryQueriesNewest(entries,
                              [&](const DravonDiaryEntry& entry)
                              {
                                  const DravonDiaryEntryCombat* combat = DiaryQueriesAsCombat(entry);
                                  if (combat == nullptr || (type != 0 && combat->GetEntryType() != type))
                                      return false;
                                  return DiaryQueriesFits(dwellerName, combat->m_dwellerName) &&
                                         DiaryQueriesFits(opponentName, combat->m_opponentName);
                              });
}

// Passing a null pointer for %s is undefined, and an entry may report no group or id; the trace
// prints an empty text instead.
const char* DiaryQueriesText(const char* text)
{
    return text != nullptr ? text : "";
}
} // namespace

// Counts from the first time the event was recorded, not the latest: recorded on days 2 and 6,
// with today at day 7, it answers 5. Group and id must both match, and an empty id matches only
// entries that report none. -1 means it never happened.
i32 DravonDiary::GetDaysFromEvent(const NameString& eventGroup, const NameString& eventId) const
{
    return DiaryQueriesDaysOf(DiaryQueriesOldest(m_entries,
                                                 [&](const DravonDiaryEntry& entry)
                                                 {
                                                     return DiaryQueriesSameName(eventGroup,
                                                                                 entry.GetEventGroup()) &&
                                                            DiaryQueriesSameName(eventId, entry.GetEventID());
                                                 }));
}

i32 DravonDiary::GetDaysFromEventRef(const DravonEventDef& event) const
{
    return GetDaysFromEvent(event.m_eventGroupId, event.m_eventId);
}

// With visits on days 3 and 8 and today at day 10, this answers 7 and
// GetDaysSinceLocationLastVisited answers 2. An empty location asks about the loaded scene.
i32 DravonDiary::GetDaysSinceLocationFirstVisited(const NameString& location) const
{
    return DiaryQueriesLocationDaysOf(DiaryQueriesVisit(m_entries, location, false));
}

i32 DravonDiary::GetDaysSinceLocationLastVisited(const NameString& location) const
{
    return DiaryQueriesLocationDaysOf(DiaryQueriesVisit(m_entries, location, true));
}

// Answers the day number itself, not a distance from today, so the result does not change as days
// pass. -1 stands for no visit.
i32 DravonDiary::GetLocationFirstVisitedDay(const NameString& location) const
{
    const DravonDiaryEntry* visit = DiaryQueriesVisit(m_entries, location, false);
    return visit != nullptr ? static_cast<i32>(visit->m_day) : -1;
}

i32 DravonDiary::GetLocationLastVisitedDay(const NameString& location) const
{
    const DravonDiaryEntry* visit = DiaryQueriesVisit(m_entries, location, true);
    return visit != nullptr ? static_cast<i32>(visit->m_day) : -1;
}

// Uses the latest crossing. Both names are compared exactly, so an empty name is no wildcard here,
// unlike in the fight queries.
i32 DravonDiary::GetDaysSinceCharacterEnteredTrigger(const NameString& characterName,
                                                     const NameString& triggerName) const
{
    return DiaryQueriesDaysOf(DiaryQueriesNewest(m_entries,
                                                 [&](const DravonDiaryEntry& entry)
                                                 {
                                                     const DravonDiaryEntryCharacterEnterTrigger* trigger =
                                                         DiaryQueriesAsTrigger(entry);
                                                     return trigger != nullptr &&
                                                            trigger->m_characterName == characterName &&
                                                            trigger->m_triggerName == triggerName;
                                                 }));
}

i32 DravonDiary::GetDaysSinceDwellerEnteredTrigger(const NameString& triggerName) const
{
    return DiaryQueriesDaysOf(DiaryQueriesNewest(m_entries,
                                                 [&](const DravonDiaryEntry& entry)
                                                 {
                                                     const DravonDiaryEntryCharacterEnterTrigger* trigger =
                                                         DiaryQueriesAsTrigger(entry);
                                                     // The character's name is left out, so a crossing by
                                                     // any dweller counts, while one by an outsider does
                                                     // not.
                                                     return trigger != nullptr && trigger->m_isDweller &&
                                                            trigger->m_triggerName == triggerName;
                                                 }));
}

// Counts from the latest fight a dweller started against the opponent `name`; an empty name covers
// every opponent.
i32 DravonDiary::GetDaysSinceCharacterWasAttacked(const NameString& name) const
{
    return DiaryQueriesDaysOf(DiaryQueriesFight(m_entries, kDiaryQueriesAggressionType, NameString(), name));
}

// `name` is compared with the opponent, that is the attacker, and the empty dweller name lets a
// fight of any dweller count.
i32 DravonDiary::GetDaysSinceDwellerWasAttacked(const NameString& name) const
{
    return DiaryQueriesDaysOf(DiaryQueriesFight(m_entries, kDiaryQueriesAttackedType, NameString(), name));
}

i32 DravonDiary::GetDaysSinceCombat(const NameString& dwellerName, const NameString& opponentName) const
{
    // The dweller's name is required: the empty name is nobody's.
    return DiaryQueriesDaysOf(
        DiaryQueriesNewest(m_entries,
                           [&](const DravonDiaryEntry& entry)
                           {
                               const DravonDiaryEntryCombat* combat = DiaryQueriesAsCombat(entry);
                               // Either combat type counts, so it does not matter who began. The
                               // dweller must match exactly while an empty opponent fits all;
                               // LogFight uses this for its limit of one fight a day.
                               return combat != nullptr && combat->m_dwellerName == dwellerName &&
                                      DiaryQueriesFits(opponentName, combat->m_opponentName);
                           }));
}

// A plain existence test: the search direction does not affect the answer, only whether an entry
// turns up.
bool DravonDiary::HasDwellerDied(const NameString& name) const
{
    return DiaryQueriesOldest(m_entries,
                              [&](const DravonDiaryEntry& entry) {
                                  return entry.GetEntryType() == kDiaryQueriesDwellerDiedType &&
                                         entry.IsAboutCharacter(name);
                              }) != nullptr;
}

bool DravonDiary::HasKilledCharacter(const NameString& name) const
{
    return DiaryQueriesOldest(m_entries,
                              [&](const DravonDiaryEntry& entry)
                              {
                                  // The class alone decides here, with no type test ahead of the
                                  // cast, so every entry walked costs a cast until one matches.
                                  const auto* killed =
                                      dynamic_cast<const DravonDiaryEntryCharacterKilled*>(&entry);
                                  return killed != nullptr && killed->m_characterName == name;
                              }) != nullptr;
}

bool DravonDiary::HasFulfilledCharacterRequest(const NameString& name) const
{
    return DiaryQueriesOldest(m_entries,
                              [&](const DravonDiaryEntry& entry)
                              {
                                  const auto* request =
                                      dynamic_cast<const DravonDiaryEntryRequestFulfilled*>(&entry);
                                  return request != nullptr && request->m_characterName == name;
                              }) != nullptr;
}

// Appends, newest first, the enabled entries strictly later than the given moment, and does not
// clear `out`. An entry with any bit of `flagMask` is left out, and a mask of 0 leaves out none.
// Setting either quiet argument turns off the console trace without changing the result.
void DravonDiary::GetEntriesSince(u32 day, const DravonTime& time, DynarraySafe<const DravonDiaryEntry*>& out,
                                  u32 flagMask, bool quietA, bool quietB) const
{
    const bool loud = !quietA && !quietB;
    if (loud)
    {
        GameConsole::PrintWarningMessage(2, "[DIARY] COMPARING Day = %u hour = %u minutes = %u", day,
                                         time.m_hours, time.m_minutes);
    }
    for (i32 i = m_entries.Size() - 1; i >= 0; --i)
    {
        const DravonDiaryEntry* entry = m_entries[i];
        // Filtered entries are passed over before the trace, so a "SKIPPED" line always means too
        // early, never disabled or masked.
        if (entry == nullptr || !DiaryQueriesEnabled(*entry) || (entry->m_flags & flagMask) != 0)
            continue;
        const bool later = DiaryQueriesIsLater(*entry, day, time);
        // The entry is added before the quiet check below; the other way round, a quiet call would
        // collect nothing.
        if (later)
            out.Add(entry);
        if (!loud)
            continue;
        const char* format =
            later ? "[DIARY] Event Added Day = %d hour = %d minutes = %d, Type = %s SubId = [%s] "
                    "Dweller = [%s]"
                  : "[DIARY] Event SKIPPED Day = %d hour = %d, minutes = %d, Type = %s SubId = "
                    "[%s] Dweller = [%s]";
        // The arguments go through a variadic call, where nothing converts them to fit the format,
        // so the casts make them the int that %d expects.
        GameConsole::PrintWarningMessage(
            2, format, static_cast<i32>(entry->m_day), static_cast<i32>(entry->m_time.m_hours),
            static_cast<i32>(entry->m_time.m_minutes), DiaryQueriesText(entry->GetEventGroup()),
            DiaryQueriesText(entry->GetEventID()), entry->m_dwellerName.c_str());
    }
}

// Gives the same entries in the same order as a quiet GetEntriesSince with a mask of 0.
void DravonDiary::GetEntriesLaterThan(u32 day, const DravonTime& time,
                                      DynarraySafe<const DravonDiaryEntry*>& out) const
{
    for (i32 i = m_entries.Size() - 1; i >= 0; --i)
    {
        const DravonDiaryEntry* entry = m_entries[i];
        if (entry != nullptr && DiaryQueriesEnabled(*entry) && DiaryQueriesIsLater(*entry, day, time))
            out.Add(entry);
    }
}

// Appends in list order, oldest first, the reverse of the two time queries above.
void DravonDiary::GetEntriesOfType(DynarraySafe<const DravonDiaryEntry*>& out, u32 entryType) const
{
    for (const DravonDiaryEntry* entry : m_entries)
    {
        if (entry != nullptr && DiaryQueriesEnabled(*entry) && entry->GetEntryType() == entryType)
            out.Add(entry);
    }
}

void DravonDiary::GetEntriesOfClass(DynarraySafe<const DravonDiaryEntry*>& out, const char* className) const
{
    if (className == nullptr)
        return;
    for (const DravonDiaryEntry* entry : m_entries)
    {
        // The text is compared, not the pointer, so any buffer holding the class name will do.
        // Only the name an entry reports itself counts; base classes are not considered.
        if (entry != nullptr && DiaryQueriesEnabled(*entry) &&
            std::strcmp(entry->GetClassName(), className) == 0)
            out.Add(entry);
    }
}

// Three passes fix the order of the result: war endings, then departed dwellers, then special
// endings, each in list order. An entry that fits two passes is listed twice. The pointers are
// mutable, though the query is const, because LogSpecialDwellerEnding marks entries through them;
// they remain the diary's and must not be deleted.
void DravonDiary::GetEndingEntries(DynarraySafe<DravonDiaryEntry*>& out) const
{
    for (DravonDiaryEntry* entry : m_entries)
    {
        if (entry != nullptr && entry->GetEntryType() == kDiaryQueriesWarEndedType)
            out.Add(entry);
    }
    for (DravonDiaryEntry* entry : m_entries)
    {
        // Only this pass asks IsValid. War endings and special endings are returned whatever their
        // state, so a caller that cares must check it.
        if (entry != nullptr && entry->IsDwellerGone() && entry->IsValid())
            out.Add(entry);
    }
    for (DravonDiaryEntry* entry : m_entries)
    {
        if (entry != nullptr && entry->GetEntryType() == kDiaryQueriesSpecialEndingType)
            out.Add(entry);
    }
}

DravonDiaryEntry* DravonDiary::FindEntryByEventGUID(const SimpleGUID& guid) const
{
    // Going through the index keeps both look-ups under the same rules. The pointer belongs to the
    // diary.
    const i32 index = FindEntryIndexByEventGUID(guid);
    return index >= 0 ? m_entries[index] : nullptr;
}

i32 DravonDiary::FindEntryIndexByEventGUID(const SimpleGUID& guid) const
{
    for (i32 i = 0; i < m_entries.Size(); ++i)
    {
        const DravonDiaryEntry* entry = m_entries[i];
        // A disabled entry with the wanted GUID does not end the search, so a later enabled one
        // can still be found. The index holds only as long as the list is not changed.
        if (entry != nullptr && DiaryQueriesEnabled(*entry) && entry->m_eventGUID == guid)
            return i;
    }
    return -1;
}
