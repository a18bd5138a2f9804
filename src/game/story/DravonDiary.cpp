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
#include "game/story/entries/DravonDiaryCharacterEntries.h"
#include "game/story/entries/DravonDiaryDwellerEntries.h"
#include "game/story/entries/DravonDiaryEntryKinds.h"
#include "game/story/entries/DravonDiaryLeveledEntries.h"
#include "game/story/entries/DravonDiaryPlainTextEntries.h"
#include "game/story/entries/DravonDiaryScavengeEntries.h"
#include "game/story/entries/DravonDiaryEntryStamp.h"
#include "reflection/RTTIClass.h"
#include "reflection/SerializationMode.h"
#include "reflection/SolidStream.h"
#include "reflection/properties/ValueTraits.h"

#include <utility>

static const RTTIRegistration<DravonDiary> s_diaryRegistration;

namespace
{
DravonDiary g_diary;
} // namespace

void DravonDiary::RegisterRTTI(RTTIClassBuilder<DravonDiary>& builder)
{
    EnsureDravonDiaryEntryKindsRegistered();
    // Each entry by its class name; only entry kinds are made from it.
    builder.AddPolyPointerArray("Entries", &DravonDiary::m_entries, nullptr, DravonDiaryEntry::kRTTIClassName);
    builder.Add("Characters", &DravonDiary::m_characters);
}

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

void DravonDiary::AddEntry(DravonDiaryEntry* entry, bool quiet)
{
    if (entry == nullptr)
        return;
    RecordGameSystemCall("DravonDiary::AddEntry");
    const char* eventId = entry->GetEventID();
    GameConsole::PrintWarningMessage(2, "NEW DIARY ENTRY: [%s] [%s]", entry->GetEventGroup(),
                                     eventId != nullptr ? eventId : "");
    entry->ResolveConfigEntry();
    // The dwellers hear it before the diary keeps it; what they record
    // meanwhile comes first. The entry is the diary's from here on, also if
    // a listener empties the diary.
    if (!quiet)
    {
        if (DravonScene* scene = GetRunningDravonScene())
            scene->SendStoryEventToDwellers(*entry);
    }
    m_entries.Add(entry);
    if (DravonUIHud* hud = FindRunningHUD())
        ShowConfiguredHUDMessages(*entry, *hud);
    if (DravonScene* scene = GetRunningDravonScene())
        scene->BroadcastStoryEvent(*entry);
}

void DravonDiary::LogStamp(DravonGameEntity* character, u32 stampType, u32 flags)
{
    RecordGameSystemCall("DravonDiary::LogStamp");
    auto* stamp = new DravonDiaryEntryStamp(character, flags);
    stamp->m_type = stampType;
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
    auto* entry = new DravonDiaryEntryCharacterKilled(killer, 0);
    entry->m_characterName = victimName;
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
    auto* entry = new DravonDiaryEntryItemsStolen(dweller, 0);
    entry->m_value = value;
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
    auto* entry = new DravonDiaryEntryPlainText(character, flags);
    entry->m_title = titleKey;
    entry->m_description = messageKey;
    // A scripted text is meant to be read: it shows in the day log.
    entry->m_showInDayLog = true;
    AddEntry(entry, false);
}

// ---- Entries the emotions read ----
void DravonDiary::GetEntriesSince(i32 day, const DravonTime& time, DynarraySafe<const DravonDiaryEntry*>& out,
                                  u32 flagMask) const
{
    for (i32 i = m_entries.Size() - 1; i >= 0; --i)
    {
        const DravonDiaryEntry* entry = m_entries[i];
        if (entry == nullptr || (entry->m_flags & DRAVON_DIARYFLAG_DISABLED) != 0 ||
            (entry->m_flags & flagMask) != 0)
            continue;
        const i64 entryDay = entry->m_day;
        const bool later = day < 0 || entryDay > day || (entryDay == day && IsEarlier(time, entry->m_time));
        if (later)
            out.Add(entry);
    }
}

void DravonDiary::LogDwellerMorale(DravonGameEntity* dweller, i32 moraleLevel)
{
    if (dweller == nullptr)
        return;
    RecordGameSystemCall("DravonDiary::LogDwellerMorale");
    auto* entry = new DravonDiaryEntryDwellerMorale(dweller, 0);
    entry->m_level = static_cast<u32>(moraleLevel);
    AddEntry(entry, false);
}

void DravonDiary::LogDwellerAngry(DravonGameEntity* dweller, u32 flags)
{
    if (dweller == nullptr)
        return;
    RecordGameSystemCall("DravonDiary::LogDwellerAngry");
    AddEntry(new DravonDiaryEntryDwellerAngry(dweller, flags), false);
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
    // The null GUID is nobody's: records without a GUID are never found by it.
    if (guid.IsNull())
        return nullptr;
    for (const DravonPersonalInfo& record : m_characters)
    {
        if (record.m_characterGUID == guid)
            return &record;
    }
    return nullptr;
}
// ---- End of character records ----
