#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

class DravonGameEntity;

// One announcement of the broadcast radio, and one record of its log.
//
// In the configuration it is the announcement as written: the window of
// days and the diary event that open it, and the event its broadcast
// records. The running game's copies carry the run-time marks `Active`
// (its conditions hold today) and `IsPassed` (released for broadcasting);
// log records carry `Day`, `IsFeedbackEntry` and `IsNew`. Day bounds of 0
// or less are no bounds; a negative duration is no limit.
class DravoBroadcastRadioEntry : public RTTIReflected<DravoBroadcastRadioEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravoBroadcastRadioEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravoBroadcastRadioEntry>& builder);

    // Whether the panel may offer the announcement: released already, or
    // active while the character who broadcasts ("Ilvara") is in the
    // running scene. An offered announcement is released (`IsPassed`).
    bool IsAvailable();

    NameString m_name;
    NameString m_title;
    NameString m_text;
    bool m_isStoryEntry = false;
    bool m_isFeedbackEntry = false;
    i32 m_durationInDays = -1;
    i32 m_reqDay = -1;
    i32 m_day = -1;
    i32 m_endDay = -1;
    NameString m_defaultEventName;
    NameString m_defaultEventGroupName;
    NameString m_reqEventName;
    NameString m_reqEventGroupName;
    bool m_active = false;
    bool m_isPassed = false;
    bool m_isNew = true;
};

// Whether the running scene holds the dweller who broadcasts.
bool IsBroadcasterInScene();
// The dweller who broadcasts in the running scene; null without one.
DravonGameEntity* FindBroadcasterInScene();
