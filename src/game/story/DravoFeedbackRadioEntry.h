#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// One feedback message of the broadcast radio: an answer that arrives when
// a dweller listens at the radio inside its window of days, once its
// required diary event is old enough. Its arrival may record a diary event
// of its own. The running game's copies carry `Active` once delivered; a
// delivered message never arrives again. Day bounds of 0 or less are no
// bounds.
class DravoFeedbackRadioEntry : public RTTIReflected<DravoFeedbackRadioEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravoFeedbackRadioEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravoFeedbackRadioEntry>& builder);

    NameString m_name;
    NameString m_title;
    NameString m_text;
    // Kept outside the files: nothing reads or sets it; copies carry it.
    i32 m_unstoredValue = -1;
    i32 m_reqDay = -1;
    // Kept for the editors; the game does not read it.
    i32 m_day = -1;
    i32 m_endDay = -1;
    // Negative: the required event must be at least a day old; 0 or more:
    // at least that many days.
    i32 m_reqDaysFromEvent = -1;
    NameString m_eventName;
    NameString m_eventGroupName;
    NameString m_reqEventName;
    NameString m_reqEventGroupName;
    bool m_active = false;
};
