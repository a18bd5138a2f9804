/*
 * Keeps a story event as a pair of names and puts every question or entry about it to the diary,
 * so the reference itself holds no state of the event.
 */
#include "game/content/DravonEventDef.h"

#include "game/story/DravonDiary.h"

static const RTTIRegistration<DravonEventDef> s_eventDefRegistration;

void DravonEventDef::RegisterRTTI(RTTIClassBuilder<DravonEventDef>& builder)
{
    builder.Add("EventGroupId", &DravonEventDef::m_eventGroupId);
    builder.Add("EventId", &DravonEventDef::m_eventId);
}

DravonEventDef DravonEventDef::Of(const NameString& groupId, const NameString& eventId)
{
    DravonEventDef event;
    event.m_eventGroupId = groupId;
    event.m_eventId = eventId;
    return event;
}

i32 DravonEventDef::GetDaysSince() const
{
    // Asks the diary even when the reference is not set, unlike the two logging methods;
    // HasHappened tests IsSet first.
    return GetDravonDiary().GetDaysFromEvent(m_eventGroupId, m_eventId);
}

void DravonEventDef::LogQuestEvent() const
{
    if (IsSet())
        GetDravonDiary().LogQuestEvent(m_eventGroupId, m_eventId, true, 0);
}

void DravonEventDef::LogQuestEntry(DravonGameEntity* entity) const
{
    if (!IsSet())
        return;
    GetDravonDiary().AddQuestEntry(entity, m_eventGroupId, m_eventId, 0);
}
