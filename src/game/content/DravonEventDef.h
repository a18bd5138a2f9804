#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

class DravonGameEntity;

// A reference to one story event: its event group and its event within the
// group. Both empty means no event. A plain record embedded by the
// configurations that raise events.
class DravonEventDef : public RTTIReflected<DravonEventDef, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonEventDef";
    static void RegisterRTTI(RTTIClassBuilder<DravonEventDef>& builder);

    // Days since the event happened, as the diary counts them
    // (DravonDiary::GetDaysFromEvent): 0 or more once it has, -1 before.
    i32 GetDaysSince() const;
    // Adds a quest entry of the event about `entity` to the diary
    // (DravonDiary::AddQuestEntry, no flags) when the reference is set;
    // nothing otherwise.
    void LogQuestEntry(DravonGameEntity* entity) const;
    // Records the event in the diary as a quest event shown in the day log
    // (DravonDiary::LogQuestEvent, value 1), which also tells the story
    // listeners, when the reference is set; nothing otherwise.
    void LogQuestEvent() const;

    // Both names given: only such a reference names an event.
    bool IsSet() const { return !m_eventGroupId.IsEmpty() && !m_eventId.IsEmpty(); }
    // Set, and the diary has it (GetDaysSince is 0 or more).
    bool HasHappened() const { return IsSet() && GetDaysSince() >= 0; }
    // The reference to the event `eventId` of the group `groupId`.
    static DravonEventDef Of(const NameString& groupId, const NameString& eventId);

    bool IsEmpty() const { return m_eventGroupId.IsEmpty() && m_eventId.IsEmpty(); }
    bool operator==(const DravonEventDef& other) const
    {
        return m_eventGroupId == other.m_eventGroupId && m_eventId == other.m_eventId;
    }

    NameString m_eventGroupId;
    NameString m_eventId;
};
