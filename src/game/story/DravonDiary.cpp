#include "game/story/DravonDiary.h"

#include "core/log/GameConsole.h"
#include "game/config/DravonTriggerConfig.h"
#include "game/entities/DravonGameEntity.h"
#include "game/characters/DravonPersonalInfo.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonCurrentDateTime.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiaryHUDMessages.h"
#include "reflection/SerializationMode.h"
#include "reflection/SolidStream.h"
#include "reflection/properties/ValueTraits.h"

#include <utility>

namespace
{
DravonDiary g_diary;
// The entry type of a kill ("CharacterKilled", DravonDiaryEntryTypes.h).
constexpr u32 kDiaryCharacterKilledType = 5;
// The entry type of a theft ("ItemsStolen").
constexpr u32 kDiaryItemsStolenType = 3;
// The entry type of a plain-text entry ("PlainText").
constexpr u32 kDiaryPlainTextType = 0;
} // namespace

DravonDiary& GetDravonDiary()
{
    return g_diary;
}

namespace
{
// The diary's day: the campaign's current day.
u32 DiaryCurrentDay()
{
    return GetDravonGlobalState().GetCurrentDay();
}

// Today minus `day`; an entry dated after today (a day counter set back)
// has still happened, so it counts as today's.
i32 DiaryDaysSince(u32 day)
{
    const u32 today = DiaryCurrentDay();
    return today > day ? static_cast<i32>(today - day) : 0;
}
} // namespace

i32 DravonDiary::GetDaysFromEvent(const NameString& eventGroup, const NameString& eventId) const
{
    RecordGameSystemCall("DravonDiary::GetDaysFromEvent");
    for (i32 i = 0; i < m_questEvents.Size(); ++i)
    {
        if (m_questEvents[i].eventGroup == eventGroup && m_questEvents[i].eventId == eventId)
            return DiaryDaysSince(m_questEvents[i].day);
    }
    return -1;
}

i32 DravonDiary::GetDaysSinceDwellerEnteredTrigger(const NameString& triggerName) const
{
    RecordGameSystemCall("DravonDiary::GetDaysSinceDwellerEnteredTrigger");
    for (i32 i = m_triggerEntries.Size() - 1; i >= 0; --i)
    {
        if (m_triggerEntries[i].isDweller && m_triggerEntries[i].triggerName == triggerName)
            return DiaryDaysSince(m_triggerEntries[i].day);
    }
    return -1;
}

void DravonDiary::LogQuestEvent(const NameString& eventGroup, const NameString& eventId, i32 value, u32 flags)
{
    RecordGameSystemCall("DravonDiary::LogQuestEvent");
    DravonLoggedQuestEvent event;
    event.eventGroup = eventGroup;
    event.eventId = eventId;
    event.value = value;
    event.flags = flags;
    event.day = DiaryCurrentDay();
    m_questEvents.Add(event);
}

void DravonDiary::AddQuestEntry(DravonGameEntity* character, const NameString& eventGroup,
                                const NameString& eventId, u32 flags)
{
    RecordGameSystemCall("DravonDiary::AddQuestEntry");
    DravonLoggedQuestEvent event;
    event.eventGroup = eventGroup;
    event.eventId = eventId;
    event.flags = flags;
    event.day = DiaryCurrentDay();
    if (character != nullptr)
        event.characterName = character->GetDwellerName();
    m_questEvents.Add(event);
}

void DravonDiary::AddSpecialEndingEntry(DravonGameEntity* entity)
{
    if (entity == nullptr)
        return;
    RecordGameSystemCall("DravonDiary::AddSpecialEndingEntry");
}

void DravonDiary::LogCharacterEnterTrigger(const NameString& characterName, const NameString& triggerName,
                                           bool isDweller, i32 flag)
{
    RecordGameSystemCall("DravonDiary::LogCharacterEnterTrigger");
    GameConsole::PrintMessage(0, 0, "LogCharacterEnterTrigger %s, trigger name: %s, isDweller: %s, flag %d",
                              characterName.c_str(), triggerName.c_str(), isDweller ? "yes" : "no", flag);
    DravonLoggedTriggerEntry entry;
    entry.characterName = characterName;
    entry.triggerName = triggerName;
    entry.isDweller = isDweller;
    entry.flag = flag;
    entry.day = DiaryCurrentDay();
    m_triggerEntries.Add(entry);
    // A dweller's entry is what fires the current story timeline's trigger
    // zones.
    if (isDweller)
        GetDravonTriggerConfig().OnTrigger(characterName, triggerName);
}

void DravonDiary::AddEntry(const DravonOldDiaryEntry& entry, bool quiet)
{
    RecordGameSystemCall("DravonDiary::AddEntry");
    GameConsole::PrintWarningMessage(2, "NEW DIARY ENTRY: [%s] [%s]", entry.GetEventGroup(),
                                     entry.GetEventId());
    // The listeners hear a copy: what they add to the diary moves the stored
    // entries, and the scene may end under them.
    DravonOldDiaryEntry added = entry;
    if (added.m_guid.IsNull())
    {
        // A counter in the low word and a fixed mark in the top byte: never
        // null, distinct for every entry of the run.
        const u32 number = ++m_entryGUIDCounter;
        for (u32 i = 0; i < 4; ++i)
            added.m_guid.m_bytes[i] = static_cast<u8>(number >> (8 * i));
        added.m_guid.m_bytes[15] = 0xD1;
    }
    added.m_time = GetDravonCurrentDateTime().m_time;
    if (!quiet)
    {
        if (DravonScene* scene = GetRunningDravonScene())
            scene->SendStoryEventToDwellers(added);
    }
    m_entries.Add(added);
    if (DravonUIHud* hud = FindRunningHUD())
        ShowConfiguredHUDMessages(added, *hud);
    if (DravonScene* scene = GetRunningDravonScene())
        scene->BroadcastStoryEvent(added);
}

void DravonDiary::LogStamp(DravonGameEntity* character, u32 stampType, u32 flags)
{
    RecordGameSystemCall("DravonDiary::LogStamp");
    DravonOldDiaryEntry stamp;
    stamp.m_type = stampType;
    stamp.m_flags = flags;
    stamp.m_day = GetDravonCurrentDay();
    if (character != nullptr)
        stamp.m_characterName = character->GetDwellerName();
    AddEntry(stamp, false);
}

void DravonDiary::AddCharacterKilledEntry(DravonGameEntity* killer, const NameString& victimName, i32 kind)
{
    if (killer == nullptr)
        return;
    RecordGameSystemCall("DravonDiary::AddCharacterKilledEntry");
    DravonLoggedKillEntry kill;
    kill.killerName = killer->GetDwellerName();
    kill.victimName = victimName;
    kill.kind = kind;
    m_killEntries.Add(kill);
    DravonOldDiaryEntry entry;
    entry.m_type = kDiaryCharacterKilledType;
    entry.m_characterName = kill.killerName;
    entry.m_day = GetDravonCurrentDay();
    AddEntry(entry, false);
}

void DravonDiary::AddItemsStolenEntry(DravonGameEntity* dweller, float value)
{
    if (dweller == nullptr)
        return;
    RecordGameSystemCall("DravonDiary::AddItemsStolenEntry");
    DravonLoggedItemsStolenEntry theft;
    theft.dwellerName = dweller->GetDwellerName();
    theft.value = value;
    m_itemsStolenEntries.Add(theft);
    DravonOldDiaryEntry entry;
    entry.m_type = kDiaryItemsStolenType;
    entry.m_characterName = theft.dwellerName;
    entry.m_day = GetDravonCurrentDay();
    AddEntry(entry, false);
}

void DravonDiary::AddPlainTextEntry(const NameString& titleKey, const NameString& messageKey, i32 value,
                                    u32 flags, DravonGameEntity* character)
{
    RecordGameSystemCall("DravonDiary::AddPlainTextEntry");
    if (character == nullptr && GetDravonGameDelegate().IsScavenge())
    {
        // At a location the entry is about whoever is out there.
        if (DravonScene* scene = GetRunningDravonScene())
        {
            for (i32 i = 0; i < scene->GetDwellerCount() && character == nullptr; ++i)
                character = scene->GetDweller(i);
        }
    }
    DravonLoggedPlainTextEntry plain;
    plain.titleKey = titleKey;
    plain.messageKey = messageKey;
    plain.value = value;
    plain.flags = flags;
    plain.day = GetDravonCurrentDay();
    if (character != nullptr)
        plain.characterName = character->GetDwellerName();
    m_plainTextEntries.Add(plain);
    DravonOldDiaryEntry entry;
    entry.m_type = kDiaryPlainTextType;
    entry.m_characterName = plain.characterName;
    entry.m_flags = flags;
    entry.m_day = plain.day;
    AddEntry(entry, false);
}

namespace
{
// The saved form: the marker DiarySavedFormMarker and the form's version,
// then four u32-counted lists (quest events, trigger entries, kills,
// entries), each element its fields in declaration order (a quest event's
// and a trigger entry's day among them), names as the solid form writes
// them. The first form had neither marker nor days: it starts with the
// count of quest events, which can never equal the marker (the data behind
// such a count would not fit in any buffer a save holds).
constexpr u32 DiarySavedFormMarker = 0xDEADD00Du;
constexpr u32 DiarySavedFormDatedVersion = 2;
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
void DiarySavedFormWrite(SolidWriter& writer, const DravonOldDiaryEntry& entry)
{
    RTTIValueTraits<u32>::Write(writer, entry.m_type);
    RTTIValueTraits<NameString>::Write(writer, entry.m_characterName);
    RTTIValueTraits<u32>::Write(writer, entry.m_flags);
    RTTIValueTraits<u32>::Write(writer, entry.m_day);
    RTTIValueTraits<NameString>::Write(writer, entry.m_cause);
    RTTIValueTraits<i32>::Write(writer, entry.m_level);
    RTTIValueTraits<NameString>::Write(writer, entry.m_otherCharacterKind);
}
bool DiarySavedFormRead(SolidReader& reader, DravonOldDiaryEntry& entry, bool dated, u32 undatedDay)
{
    (void)dated;
    (void)undatedDay;
    return RTTIValueTraits<u32>::Read(reader, entry.m_type) &&
           RTTIValueTraits<NameString>::Read(reader, entry.m_characterName) &&
           RTTIValueTraits<u32>::Read(reader, entry.m_flags) &&
           RTTIValueTraits<u32>::Read(reader, entry.m_day) &&
           RTTIValueTraits<NameString>::Read(reader, entry.m_cause) &&
           RTTIValueTraits<i32>::Read(reader, entry.m_level) &&
           RTTIValueTraits<NameString>::Read(reader, entry.m_otherCharacterKind);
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
    if (m_questEvents.IsEmpty() && m_triggerEntries.IsEmpty() && m_killEntries.IsEmpty() &&
        m_entries.IsEmpty())
    {
        return;
    }
    for (int pass = 0; pass < 2; ++pass)
    {
        SolidWriter writer(pass == 0 ? nullptr : buffer.Data, static_cast<u32>(buffer.Size()),
                           kModeSkipFlagged);
        writer.WriteU32(DiarySavedFormMarker);
        writer.WriteU32(DiarySavedFormDatedVersion);
        DiarySavedFormWriteList(writer, m_questEvents);
        DiarySavedFormWriteList(writer, m_triggerEntries);
        DiarySavedFormWriteList(writer, m_killEntries);
        DiarySavedFormWriteList(writer, m_entries);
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
    DynarraySafe<DravonOldDiaryEntry> entries;
    SolidReader reader(data, size, kModeSkipFlagged);
    // A form of the first kind is read whole too: its entries, undated,
    // count as today's, as that form's diary answered them.
    bool dated = false;
    u32 marker = 0;
    if (reader.ReadU32(marker) && marker == DiarySavedFormMarker)
    {
        u32 version = 0;
        if (!reader.ReadU32(version) || version != DiarySavedFormDatedVersion)
        {
            return false;
        }
        dated = true;
    }
    else
    {
        reader = SolidReader(data, size, kModeSkipFlagged);
    }
    const u32 undatedDay = DiaryCurrentDay();
    const bool whole = DiarySavedFormReadList(reader, questEvents, dated ? 15 : 10, dated, undatedDay) &&
                       DiarySavedFormReadList(reader, triggerEntries, dated ? 11 : 7, dated, undatedDay) &&
                       DiarySavedFormReadList(reader, killEntries, 6, dated, undatedDay) &&
                       DiarySavedFormReadList(reader, entries, 19, dated, undatedDay) &&
                       !reader.HasFailed() && reader.GetRemaining() == 0;
    if (!whole)
    {
        return false;
    }
    m_questEvents = std::move(questEvents);
    m_triggerEntries = std::move(triggerEntries);
    m_killEntries = std::move(killEntries);
    m_entries = std::move(entries);
    return true;
}

// ---- Entries the emotions read ----
namespace
{
constexpr u32 kDiaryDwellerMoraleType = 38;
constexpr u32 kDiaryDwellerAngryType = 34;
} // namespace

void DravonDiary::GetEntriesSince(i32 day, const DravonTime& time, DynarraySafe<DravonOldDiaryEntry>& out,
                                  u32 flagMask) const
{
    for (i32 i = m_entries.Size() - 1; i >= 0; --i)
    {
        const DravonOldDiaryEntry& entry = m_entries[i];
        if ((entry.m_flags & DravonOldDiaryEntry::kFlagIgnored) != 0 || (entry.m_flags & flagMask) != 0)
            continue;
        const i64 entryDay = entry.m_day;
        const bool later = day < 0 || entryDay > day || (entryDay == day && IsEarlier(time, entry.m_time));
        if (later)
            out.Add(entry);
    }
}

void DravonDiary::FillCharacter(DravonOldDiaryEntry& entry, DravonGameEntity* character)
{
    if (character == nullptr)
        return;
    DravonPersonalInfo info;
    character->SendGameEvent(DRAVON_EVENT_GETPERSONALINFO_SIMPLE, &info, false);
    entry.m_characterName = character->GetDwellerName();
    entry.m_characterGUID = info.m_characterGUID;
    entry.m_characterChildGUID = info.m_childGUID;
}

void DravonDiary::LogDwellerMorale(DravonGameEntity* dweller, i32 moraleLevel)
{
    if (dweller == nullptr)
        return;
    RecordGameSystemCall("DravonDiary::LogDwellerMorale");
    DravonOldDiaryEntry entry;
    entry.m_type = kDiaryDwellerMoraleType;
    entry.m_day = DiaryCurrentDay();
    entry.m_level = moraleLevel;
    FillCharacter(entry, dweller);
    AddEntry(entry, false);
}

void DravonDiary::LogDwellerAngry(DravonGameEntity* dweller, u32 flags)
{
    if (dweller == nullptr)
        return;
    RecordGameSystemCall("DravonDiary::LogDwellerAngry");
    DravonOldDiaryEntry entry;
    entry.m_type = kDiaryDwellerAngryType;
    entry.m_day = DiaryCurrentDay();
    entry.m_flags = flags;
    FillCharacter(entry, dweller);
    AddEntry(entry, false);
}
// ---- End of entries the emotions read ----

// ---- Character records ----
const DravonPersonalInfo* DravonDiary::FindCharacterRecordByName(const NameString& name) const
{
    for (const DravonPersonalInfo& record : m_characters)
    {
        if (record.m_name == name)
            return &record;
    }
    return nullptr;
}

const DravonPersonalInfo* DravonDiary::FindCharacterRecordByGUID(const SimpleGUID& guid) const
{
    for (const DravonPersonalInfo& record : m_characters)
    {
        if (record.m_characterGUID == guid)
            return &record;
    }
    return nullptr;
}
// ---- End of character records ----
