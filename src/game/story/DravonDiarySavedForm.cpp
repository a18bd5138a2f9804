#include "game/story/DravonDiary.h"

#include "game/shelter/DravonGlobalState.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/story/entries/DravonDiaryEntryStamp.h"
#include "reflection/RTTIClass.h"
#include "reflection/SerializationMode.h"
#include "reflection/SolidStream.h"
#include "reflection/properties/ValueTraits.h"

#include <utility>

namespace
{
// The saved form: the marker DiarySavedFormMarker and the form's version,
// then three u32-counted lists (quest events, trigger entries, kills), each
// element its fields in declaration order (a quest event's and a trigger
// entry's day among them), names as the solid form writes them, then the
// diary's own properties in the solid form: its entries, each by its class
// name, and its character records. Version 2 held a fourth list of plain
// entries in place of the properties, read back as stamps of their types.
// The first form had neither marker nor days: it starts with the count of
// quest events, which can never equal the marker (the data behind such a
// count would not fit in any buffer a save holds).
constexpr u32 DiarySavedFormMarker = 0xDEADD00Du;
constexpr u32 DiarySavedFormDatedVersion = 2;
constexpr u32 DiarySavedFormKindsVersion = 3;
// The lists of the earlier forms, read and dropped: the entries are the
// diary's one record now, and the lists are written empty.
struct DravonLoggedQuestEvent
{
    NameString eventGroup;
    NameString eventId;
    i32 value = 0;
    u32 flags = 0;
    u32 day = 0;
    NameString characterName;
};
struct DravonLoggedTriggerEntry
{
    NameString characterName;
    NameString triggerName;
    bool isDweller = false;
    i32 flag = 0;
    u32 day = 0;
};
struct DravonLoggedKillEntry
{
    NameString killerName;
    NameString victimName;
    i32 kind = 0;
};
void DiarySavedFormWrite(SolidWriter& writer, const DravonLoggedQuestEvent& event)
{
    RTTIValueTraits<NameString>::Write(writer, event.eventGroup);
    RTTIValueTraits<NameString>::Write(writer, event.eventId);
    RTTIValueTraits<i32>::Write(writer, event.value);
    RTTIValueTraits<u32>::Write(writer, event.flags);
    RTTIValueTraits<u32>::Write(writer, event.day);
    RTTIValueTraits<NameString>::Write(writer, event.characterName);
}
// `dated`: the form carries the days (and a quest event's character); the
// first form did not, and its entries take the day `undatedDay`.
bool DiarySavedFormRead(SolidReader& reader, DravonLoggedQuestEvent& event, bool dated, u32 undatedDay)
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
void DiarySavedFormWrite(SolidWriter& writer, const DravonLoggedTriggerEntry& entry)
{
    RTTIValueTraits<NameString>::Write(writer, entry.characterName);
    RTTIValueTraits<NameString>::Write(writer, entry.triggerName);
    RTTIValueTraits<bool>::Write(writer, entry.isDweller);
    RTTIValueTraits<i32>::Write(writer, entry.flag);
    RTTIValueTraits<u32>::Write(writer, entry.day);
}
bool DiarySavedFormRead(SolidReader& reader, DravonLoggedTriggerEntry& entry, bool dated, u32 undatedDay)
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
void DiarySavedFormWrite(SolidWriter& writer, const DravonLoggedKillEntry& kill)
{
    RTTIValueTraits<NameString>::Write(writer, kill.killerName);
    RTTIValueTraits<NameString>::Write(writer, kill.victimName);
    RTTIValueTraits<i32>::Write(writer, kill.kind);
}
bool DiarySavedFormRead(SolidReader& reader, DravonLoggedKillEntry& kill, bool dated, u32 undatedDay)
{
    (void)dated;
    (void)undatedDay;
    return RTTIValueTraits<NameString>::Read(reader, kill.killerName) &&
           RTTIValueTraits<NameString>::Read(reader, kill.victimName) &&
           RTTIValueTraits<i32>::Read(reader, kill.kind);
}
// An entry of the forms before entries had kinds: what it kept of the
// entry. It is read back as a stamp of its type, which keeps its group,
// character, day and flags.
struct DiaryEarlierFormEntry
{
    u32 type = 0;
    NameString characterName;
    u32 flags = 0;
    u32 day = 0;
    NameString cause;
    i32 level = 0;
    NameString otherCharacterKind;
};
bool DiarySavedFormRead(SolidReader& reader, DiaryEarlierFormEntry& entry, bool dated, u32 undatedDay)
{
    (void)dated;
    (void)undatedDay;
    return RTTIValueTraits<u32>::Read(reader, entry.type) &&
           RTTIValueTraits<NameString>::Read(reader, entry.characterName) &&
           RTTIValueTraits<u32>::Read(reader, entry.flags) && RTTIValueTraits<u32>::Read(reader, entry.day) &&
           RTTIValueTraits<NameString>::Read(reader, entry.cause) &&
           RTTIValueTraits<i32>::Read(reader, entry.level) &&
           RTTIValueTraits<NameString>::Read(reader, entry.otherCharacterKind);
}
DravonDiaryEntry* DiaryEntryFromEarlierForm(const DiaryEarlierFormEntry& earlier)
{
    auto* stamp = new DravonDiaryEntryStamp(nullptr, earlier.flags);
    stamp->m_type = earlier.type;
    stamp->m_dwellerName = earlier.characterName;
    stamp->m_day = earlier.day;
    return stamp;
}

template <class Element> void DiarySavedFormWriteList(SolidWriter& writer, const DynarraySafe<Element>& list)
{
    writer.WriteU32(static_cast<u32>(list.Size()));
    for (const Element& element : list)
    {
        DiarySavedFormWrite(writer, element);
    }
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
} // namespace

void DravonDiary::SaveToGameBuffer(Dynarray<u8>& buffer) const
{
    RecordGameSystemCall("DravonDiary::SaveToGameBuffer");
    buffer.Free();
    if (m_entries.IsEmpty() && m_characters.IsEmpty())
    {
        return;
    }
    for (int pass = 0; pass < 2; ++pass)
    {
        SolidWriter writer(pass == 0 ? nullptr : buffer.Data, static_cast<u32>(buffer.Size()),
                           kModeSkipFlagged);
        writer.WriteU32(DiarySavedFormMarker);
        writer.WriteU32(DiarySavedFormKindsVersion);
        DiarySavedFormWriteList(writer, DynarraySafe<DravonLoggedQuestEvent>());
        DiarySavedFormWriteList(writer, DynarraySafe<DravonLoggedTriggerEntry>());
        DiarySavedFormWriteList(writer, DynarraySafe<DravonLoggedKillEntry>());
        GetStaticRTTIClass()->SolidSerializeProperties(writer, RTTIObjectAddress(this));
        if (pass == 0 && !buffer.SetSize(static_cast<i32>(writer.GetSize())))
        {
            buffer.Free();
            return;
        }
        if (pass == 1 && (writer.HasOverflowed() || writer.GetSize() != static_cast<u32>(buffer.Size())))
        {
            buffer.Free();
        }
    }
}

bool DravonDiary::LoadFromGameBuffer(const u8* data, u32 size)
{
    RecordGameSystemCall("DravonDiary::LoadFromGameBuffer");
    DynarraySafe<DravonLoggedQuestEvent> questEvents;
    DynarraySafe<DravonLoggedTriggerEntry> triggerEntries;
    DynarraySafe<DravonLoggedKillEntry> killEntries;
    DynarraySafe<DiaryEarlierFormEntry> earlierEntries;
    SolidReader reader(data, size, kModeSkipFlagged);
    // A form of the first kind is read whole too: its entries, undated,
    // count as today's, as that form's diary answered them.
    bool dated = false;
    u32 version = 0;
    u32 marker = 0;
    if (reader.ReadU32(marker) && marker == DiarySavedFormMarker)
    {
        if (!reader.ReadU32(version) ||
            (version != DiarySavedFormDatedVersion && version != DiarySavedFormKindsVersion))
        {
            return false;
        }
        dated = true;
    }
    else
    {
        reader = SolidReader(data, size, kModeSkipFlagged);
    }
    const u32 undatedDay = GetDravonGlobalState().GetCurrentDay();
    const bool whole = DiarySavedFormReadList(reader, questEvents, dated ? 15 : 10, dated, undatedDay) &&
                       DiarySavedFormReadList(reader, triggerEntries, dated ? 11 : 7, dated, undatedDay) &&
                       DiarySavedFormReadList(reader, killEntries, 6, dated, undatedDay);
    // The kinds' form: entries and records are read into a diary of their
    // own, so a form that does not read whole changes nothing here.
    DravonDiary read;
    bool ownRead = false;
    if (whole && version == DiarySavedFormKindsVersion)
        ownRead = GetStaticRTTIClass()->SolidDeserializeProperties(reader, RTTIObjectAddress(&read));
    else if (whole)
        ownRead = DiarySavedFormReadList(reader, earlierEntries, 19, dated, undatedDay);
    if (!ownRead || reader.HasFailed() || reader.GetRemaining() != 0)
    {
        return false;
    }
    for (const DiaryEarlierFormEntry& earlier : earlierEntries)
        read.m_entries.Add(DiaryEntryFromEarlierForm(earlier));
    m_entries = std::move(read.m_entries);
    m_characters = std::move(read.m_characters);
    // The configuration entries are looked up again: the loaded
    // configuration is the one that names the texts now.
    for (DravonDiaryEntry* entry : m_entries)
    {
        if (entry != nullptr)
            entry->ResolveConfigEntry();
    }
    return true;
}
