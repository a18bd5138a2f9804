#include "game/story/DravonDiary.h"

#include "core/log/GameConsole.h"
#include "game/flow/GameSystemCallLog.h"

namespace
{
DravonDiary g_diary;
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
}
