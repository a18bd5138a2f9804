#include "game/story/DravonDiary.h"

#include "game/flow/GameSystemCallLog.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/story/entries/DravonDiaryCharacterEntries.h"
#include "game/story/entries/DravonDiaryEntryStamp.h"
#include "game/story/entries/DravonDiaryPlainTextEntries.h"
#include "reflection/ClassFactory.h"
#include "reflection/RTTIClass.h"
#include "reflection/SerializationMode.h"
#include "reflection/SerializationSource.h"
#include "reflection/SolidStream.h"
#include "reflection/properties/ValueTraits.h"

#include <memory>
#include <utility>

// The saved form ("DiaryBuffer") is the diary's reflected form in the
// state-snapshot mode: "Entries" (a u32 count, then per entry a presence
// byte, its class name and its class levels), then "Characters" (a u32
// count, then each record's class levels). An empty diary saves nothing.
//
// Saves of earlier builds are read too. Their lists of quest events,
// trigger entries and kills become entries of those kinds, sorted into the
// diary's order, so the days since those events still count right:
// - The marked forms: the marker DiarySavedFormMarker and the form's
//   version, then three u32-counted lists (quest events, trigger entries,
//   kills), each element its fields in declaration order, the days among
//   them, names as the solid form writes them. Version 3 then holds the
//   diary's reflected form, whose entries already hold a character-killed
//   entry per kill; version 2 holds a fourth list of plain entries (type,
//   character, flags, day, cause, level, second name).
// - The first form had no marker and no days: the four lists of version 2,
//   the quest events and trigger entries without their days (and a quest
//   event without its character). It begins with a u32 count, as the plain
//   form does; a buffer is read as the first form only when it does not
//   read whole as the plain form.
// In the fourth list each kill has a plain entry of the character-killed
// type, made with it; the two become one character-killed entry.
namespace
{
constexpr u32 DiarySavedFormMode = kModeSkipFlagged;
constexpr u32 DiarySavedFormMarker = 0xDEADD00Du;
constexpr u32 DiarySavedFormDatedVersion = 2;
constexpr u32 DiarySavedFormKindsVersion = 3;
// The entry type the earlier forms gave a kill's plain entry.
constexpr u32 DiaryEarlierFormKilledType = 5;

// A quest event of the earlier forms. `value` was the day-log switch of the
// call that logged it (0 for quest entries added without one).
struct DiaryEarlierQuestEvent
{
    NameString eventGroup;
    NameString eventId;
    i32 value = 0;
    u32 flags = 0;
    u32 day = 0;
    NameString characterName;
};

struct DiaryEarlierTriggerEntry
{
    NameString characterName;
    NameString triggerName;
    bool isDweller = false;
    i32 flag = 0;
    u32 day = 0;
};

struct DiaryEarlierKill
{
    NameString killerName;
    NameString victimName;
    i32 kind = 0;
};

// An entry of the forms before entries had kinds.
struct DiaryEarlierPlainEntry
{
    u32 type = 0;
    NameString characterName;
    u32 flags = 0;
    u32 day = 0;
    NameString cause;
    i32 level = 0;
    NameString otherCharacterKind;
};

// What an earlier form holds besides the diary's reflected form. Undated
// elements (the first form) keep `undatedDay`.
struct DiaryEarlierLists
{
    DynarraySafe<DiaryEarlierQuestEvent> questEvents;
    DynarraySafe<DiaryEarlierTriggerEntry> triggerEntries;
    DynarraySafe<DiaryEarlierKill> kills;
    DynarraySafe<DiaryEarlierPlainEntry> plainEntries;
};

// `dated`: the form carries the days (and a quest event's character); the
// first form did not, and its elements take the day `undatedDay`.
bool DiarySavedFormRead(SolidReader& reader, DiaryEarlierQuestEvent& event, bool dated, u32 undatedDay)
{
    if (!(RTTIValueTraits<NameString>::Read(reader, event.eventGroup) &&
          RTTIValueTraits<NameString>::Read(reader, event.eventId) &&
          RTTIValueTraits<i32>::Read(reader, event.value) && RTTIValueTraits<u32>::Read(reader, event.flags)))
    {
        return false;
    }
    if (!dated)
    {
        event.day = undatedDay;
        return true;
    }
    return RTTIValueTraits<u32>::Read(reader, event.day) &&
           RTTIValueTraits<NameString>::Read(reader, event.characterName);
}

bool DiarySavedFormRead(SolidReader& reader, DiaryEarlierTriggerEntry& entry, bool dated, u32 undatedDay)
{
    if (!(RTTIValueTraits<NameString>::Read(reader, entry.characterName) &&
          RTTIValueTraits<NameString>::Read(reader, entry.triggerName) &&
          RTTIValueTraits<bool>::Read(reader, entry.isDweller) &&
          RTTIValueTraits<i32>::Read(reader, entry.flag)))
    {
        return false;
    }
    if (!dated)
    {
        entry.day = undatedDay;
        return true;
    }
    return RTTIValueTraits<u32>::Read(reader, entry.day);
}

bool DiarySavedFormRead(SolidReader& reader, DiaryEarlierKill& kill, bool, u32)
{
    return RTTIValueTraits<NameString>::Read(reader, kill.killerName) &&
           RTTIValueTraits<NameString>::Read(reader, kill.victimName) &&
           RTTIValueTraits<i32>::Read(reader, kill.kind);
}

bool DiarySavedFormRead(SolidReader& reader, DiaryEarlierPlainEntry& entry, bool, u32)
{
    return RTTIValueTraits<u32>::Read(reader, entry.type) &&
           RTTIValueTraits<NameString>::Read(reader, entry.characterName) &&
           RTTIValueTraits<u32>::Read(reader, entry.flags) && RTTIValueTraits<u32>::Read(reader, entry.day) &&
           RTTIValueTraits<NameString>::Read(reader, entry.cause) &&
           RTTIValueTraits<i32>::Read(reader, entry.level) &&
           RTTIValueTraits<NameString>::Read(reader, entry.otherCharacterKind);
}

// The count is checked against the bytes left (`leastBytes` per element,
// an empty name being one byte) before anything is allocated.
template <class Element>
bool DiarySavedFormReadList(SolidReader& reader, DynarraySafe<Element>& list, u32 leastBytes, bool dated,
                            u32 undatedDay)
{
    u32 count = 0;
    if (!reader.ReadCount(count, leastBytes) || list.Grow(static_cast<i32>(count), true) < 0)
    {
        return false;
    }
    for (Element& element : list)
    {
        if (!DiarySavedFormRead(reader, element, dated, undatedDay))
        {
            return false;
        }
    }
    return true;
}

// The three lists every earlier form starts with.
bool DiarySavedFormReadEarlierLists(SolidReader& reader, DiaryEarlierLists& lists, bool dated, u32 undatedDay)
{
    return DiarySavedFormReadList(reader, lists.questEvents, dated ? 15 : 10, dated, undatedDay) &&
           DiarySavedFormReadList(reader, lists.triggerEntries, dated ? 11 : 7, dated, undatedDay) &&
           DiarySavedFormReadList(reader, lists.kills, 6, dated, undatedDay);
}

// The diary's reflected form, up to the end of the buffer, into `into` (a
// fresh diary). False when it does not read whole; an entry whose class the
// class factory cannot create stops the read there (logged by the reader):
// its payload has no length, so nothing after it can be found.
bool DiarySavedFormReadReflected(SolidReader& reader, DravonDiary& into)
{
    return into.SolidDeserializeProperties(reader) && !reader.HasFailed() && reader.GetRemaining() == 0;
}

// What the first entry's class name says about a buffer that has no marker:
// the plain form and the first form both open with a u32 count.
enum class DiaryPlainFormOpening
{
    // No first entry with a class name to read (no entries, or too short).
    NoClassName,
    // A class the class factory knows: the buffer is a plain form, whole or
    // not, never a first form.
    KnownClass,
    // An unknown class: a first form's opening quest event reads this way.
    UnknownClass,
};

DiaryPlainFormOpening DiarySavedFormOpening(const u8* data, u32 size)
{
    SolidReader reader(data, size, DiarySavedFormMode);
    u32 count = 0;
    u8 present = 0;
    const char* className = nullptr;
    u32 length = 0;
    if (!reader.ReadU32(count) || count == 0 || !reader.ReadU8(present) || present == 0 ||
        !reader.ReadCString(className, length))
    {
        return DiaryPlainFormOpening::NoClassName;
    }
    return ClassFactory::FindClassId(className) < 0 ? DiaryPlainFormOpening::UnknownClass
                                                     : DiaryPlainFormOpening::KnownClass;
}

// Adds `entry` to `entries`; false (the entry deleted) when memory runs out.
bool DiaryEarlierFormKeep(DynarrayOfPointers<DravonDiaryEntry>& entries, DravonDiaryEntry* entry)
{
    if (entries.Add(entry) >= 0)
        return true;
    delete entry;
    return false;
}

DravonDiaryEntry* DiaryEntryFromEarlierForm(const DiaryEarlierQuestEvent& event)
{
    auto* quest = new DravonDiaryEntryQuest(nullptr, event.flags);
    quest->m_title = event.eventGroup;
    quest->m_description = event.eventId;
    quest->m_showInDayLog = event.value != 0;
    quest->m_day = event.day;
    quest->m_dwellerName = event.characterName;
    return quest;
}

DravonDiaryEntry* DiaryEntryFromEarlierForm(const DiaryEarlierTriggerEntry& earlier)
{
    auto* entry = new DravonDiaryEntryCharacterEnterTrigger(nullptr, static_cast<u32>(earlier.flag));
    entry->m_characterName = earlier.characterName;
    entry->m_triggerName = earlier.triggerName;
    entry->m_isDweller = earlier.isDweller;
    entry->m_day = earlier.day;
    return entry;
}

// The killer is the entry's character; `dated` (the kill's plain entry)
// gives its day and flags, else it is today's.
DravonDiaryEntry* DiaryEntryFromEarlierForm(const DiaryEarlierKill& kill, const DiaryEarlierPlainEntry* dated)
{
    auto* entry = new DravonDiaryEntryCharacterKilled(nullptr, dated != nullptr ? dated->flags : 0);
    entry->m_dwellerName = kill.killerName;
    entry->m_characterName = kill.victimName;
    if (dated != nullptr)
        entry->m_day = dated->day;
    return entry;
}

// A plain entry is read back as a stamp of its type, which keeps its group,
// character, day and flags.
DravonDiaryEntry* DiaryEntryFromEarlierForm(const DiaryEarlierPlainEntry& earlier)
{
    auto* stamp = new DravonDiaryEntryStamp(nullptr, earlier.flags);
    stamp->m_type = earlier.type;
    stamp->m_dwellerName = earlier.characterName;
    stamp->m_day = earlier.day;
    return stamp;
}

// Appends the entries the earlier lists stand for. `killsHaveEntries`: the
// form's entries already hold one per kill (version 3), so the kills add
// nothing. Otherwise each kill takes the next plain entry of the
// character-killed type, in the order both were made; a kill without one
// is today's.
bool DiaryEntriesFromEarlierForm(const DiaryEarlierLists& lists, bool killsHaveEntries,
                                 DynarrayOfPointers<DravonDiaryEntry>& entries)
{
    for (const DiaryEarlierQuestEvent& event : lists.questEvents)
    {
        if (!DiaryEarlierFormKeep(entries, DiaryEntryFromEarlierForm(event)))
            return false;
    }
    for (const DiaryEarlierTriggerEntry& trigger : lists.triggerEntries)
    {
        if (!DiaryEarlierFormKeep(entries, DiaryEntryFromEarlierForm(trigger)))
            return false;
    }
    i32 nextKill = 0;
    const i32 kills = killsHaveEntries ? 0 : lists.kills.Size();
    for (const DiaryEarlierPlainEntry& plain : lists.plainEntries)
    {
        DravonDiaryEntry* entry = nullptr;
        if (plain.type == DiaryEarlierFormKilledType && nextKill < kills)
            entry = DiaryEntryFromEarlierForm(lists.kills[nextKill++], &plain);
        else
            entry = DiaryEntryFromEarlierForm(plain);
        if (!DiaryEarlierFormKeep(entries, entry))
            return false;
    }
    for (; nextKill < kills; ++nextKill)
    {
        if (!DiaryEarlierFormKeep(entries, DiaryEntryFromEarlierForm(lists.kills[nextKill], nullptr)))
            return false;
    }
    return true;
}
} // namespace

void DravonDiary::SaveToGameBuffer(Dynarray<u8>& buffer) const
{
    RecordGameSystemCall("DravonDiary::SaveToGameBuffer");
    buffer.Free();
    if (m_entries.IsEmpty() && m_characters.IsEmpty())
    {
        return;
    }
    const RTTIClass* record = GetStaticRTTIClass();
    SolidWriter measure(nullptr, 0, DiarySavedFormMode);
    record->SolidSerializeProperties(measure, RTTIObjectAddress(this));
    if (measure.GetSize() > 0x7FFFFFFFu || !buffer.SetSize(static_cast<i32>(measure.GetSize())))
    {
        buffer.Free();
        return;
    }
    SolidWriter writer(buffer.Data, static_cast<u32>(buffer.Size()), DiarySavedFormMode);
    record->SolidSerializeProperties(writer, RTTIObjectAddress(this));
    if (writer.HasOverflowed() || writer.GetSize() != static_cast<u32>(buffer.Size()))
    {
        buffer.Free();
    }
}

bool DravonDiary::LoadFromGameBuffer(const u8* data, u32 size)
{
    RecordGameSystemCall("DravonDiary::LoadFromGameBuffer");
    const SerializationSourceScope source("DiaryBuffer");
    // Everything is read into a diary of its own: a form that does not read
    // whole changes nothing here.
    auto read = std::make_unique<DravonDiary>();
    DiaryEarlierLists earlier;
    bool whole = false;
    bool isEarlierForm = false;
    bool killsHaveEntries = false;
    SolidReader reader(data, size, DiarySavedFormMode);
    u32 marker = 0;
    if (reader.PeekU32(marker) && marker == DiarySavedFormMarker)
    {
        u32 version = 0;
        if (!reader.ReadU32(marker) || !reader.ReadU32(version) ||
            (version != DiarySavedFormDatedVersion && version != DiarySavedFormKindsVersion))
        {
            return false;
        }
        isEarlierForm = true;
        killsHaveEntries = version == DiarySavedFormKindsVersion;
        whole = DiarySavedFormReadEarlierLists(reader, earlier, true, 0);
        if (whole && killsHaveEntries)
            whole = DiarySavedFormReadReflected(reader, *read);
        else if (whole)
            whole = DiarySavedFormReadList(reader, earlier.plainEntries, 19, true, 0) &&
                    reader.GetRemaining() == 0;
    }
    else
    {
        // The first form's elements, undated, count as today's, as that
        // form's diary answered them.
        const u32 today = GetDravonGlobalState().GetCurrentDay();
        const auto readFirstForm = [&]()
        {
            earlier = DiaryEarlierLists();
            SolidReader first(data, size, DiarySavedFormMode);
            return DiarySavedFormReadEarlierLists(first, earlier, false, today) &&
                   DiarySavedFormReadList(first, earlier.plainEntries, 19, false, today) &&
                   first.GetRemaining() == 0;
        };
        // A buffer that opens with an unknown class is read as the first
        // form first, so that the plain read does not report a class no save
        // ever held; one that opens with a known class is a plain form, and
        // a plain form cut short must not read as a first form by chance.
        const DiaryPlainFormOpening opening = DiarySavedFormOpening(data, size);
        if (opening == DiaryPlainFormOpening::UnknownClass)
            isEarlierForm = whole = readFirstForm();
        if (!whole)
            whole = DiarySavedFormReadReflected(reader, *read);
        if (!whole && opening == DiaryPlainFormOpening::NoClassName)
            isEarlierForm = whole = readFirstForm();
        if (!whole || !isEarlierForm)
            earlier = DiaryEarlierLists();
        if (whole && isEarlierForm)
            read = std::make_unique<DravonDiary>();
    }
    if (!whole)
    {
        return false;
    }
    // A saved diary never holds an empty slot; one in a buffer is left out.
    DravonDiaryEntry* const none = nullptr;
    read->m_entries.RemoveAll(none);
    if (isEarlierForm)
    {
        if (!DiaryEntriesFromEarlierForm(earlier, killsHaveEntries, read->m_entries))
            return false;
        // The earlier lists' entries join in the diary's order: the day
        // counts take the oldest or newest entry of a kind.
        read->SortEntries();
    }
    m_entries = std::move(read->m_entries);
    m_characters = std::move(read->m_characters);
    // The configuration entries are looked up again: the loaded
    // configuration is the one that names the texts now.
    for (DravonDiaryEntry* entry : m_entries)
        entry->ResolveConfigEntry();
    return true;
}
