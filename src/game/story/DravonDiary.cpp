#include "game/story/DravonDiary.h"

#include "core/log/GameConsole.h"
#include "game/config/DravonTriggerConfig.h"
#include "game/entities/DravonGameEntity.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/shelter/DravonScene.h"

namespace
{
DravonDiary g_diary;
// The entry type of a kill ("CharacterKilled", DravonDiaryEntryTypes.h).
constexpr u32 kDiaryCharacterKilledType = 5;
} // namespace

DravonDiary& GetDravonDiary()
{
    return g_diary;
}

i32 DravonDiary::GetDaysFromEvent(const NameString& eventGroup, const NameString& eventId) const
{
    RecordGameSystemCall("DravonDiary::GetDaysFromEvent");
    for (i32 i = 0; i < m_questEvents.Size(); ++i)
    {
        if (m_questEvents[i].eventGroup == eventGroup && m_questEvents[i].eventId == eventId)
            return 0;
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
    m_triggerEntries.Add(entry);
    // A dweller's entry is what fires the current story timeline's trigger
    // zones.
    if (isDweller)
        GetDravonTriggerConfig().OnTrigger(characterName, triggerName);
}

void DravonDiary::AddEntry(const DravonDiaryEntry& entry, bool quiet)
{
    RecordGameSystemCall("DravonDiary::AddEntry");
    GameConsole::PrintWarningMessage(2, "NEW DIARY ENTRY: [%s] [%s]", entry.GetEventGroup(),
                                     entry.GetEventId());
    // The listeners hear a copy: what they add to the diary moves the stored
    // entries, and the scene may end under them.
    const DravonDiaryEntry added = entry;
    if (!quiet)
    {
        if (DravonScene* scene = GetRunningDravonScene())
            scene->SendStoryEventToDwellers(added);
    }
    m_entries.Add(added);
    if (DravonScene* scene = GetRunningDravonScene())
        scene->BroadcastStoryEvent(added);
}

void DravonDiary::LogStamp(DravonGameEntity* character, u32 stampType, u32 flags)
{
    RecordGameSystemCall("DravonDiary::LogStamp");
    DravonDiaryEntry stamp;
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
    DravonDiaryEntry entry;
    entry.m_type = kDiaryCharacterKilledType;
    entry.m_characterName = kill.killerName;
    entry.m_day = GetDravonCurrentDay();
    AddEntry(entry, false);
}

void DravonDiary::SaveToGameBuffer(Dynarray<u8>& buffer) const
{
    RecordGameSystemCall("DravonDiary::SaveToGameBuffer");
    buffer.Free();
}

bool DravonDiary::LoadFromGameBuffer(const u8* data, u32 size)
{
    RecordGameSystemCall("DravonDiary::LoadFromGameBuffer");
    (void)data;
    // Nothing is kept, so only the empty form reads whole.
    return size == 0;
}
