#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// Which story event shows which of the HUD's eight event messages, and for
// how long. The story-event configuration keeps a list of these ("Display
// HUD messages on events"); the diary looks an added entry's event group and
// id up in it.
class DravonHUDMessage : public RTTIReflected<DravonHUDMessage, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonHUDMessage";
    static void RegisterRTTI(RTTIClassBuilder<DravonHUDMessage>& builder);

    // The message types, in the order of the HUD's event texts.
    enum Type : u32
    {
        kFloodingStarted = 0,
        kCollapsingStarted = 1,
        kFirstBombing = 2,
        kNewObjective = 3,
        kObjectiveFinished = 4,
        kNewRequest = 5,
        kRequestFinished = 6,
        kFailedQuest = 7,
    };
    static constexpr u32 kTypeCount = 8;
    // The display names of the types, null-terminated.
    static const char* const kTypeNames[kTypeCount + 1];

    NameString m_eventGroupId;
    NameString m_eventId;
    // Seconds the message stays up.
    float m_disappearAfter = 0.0f;
    u32 m_messageType = kFloodingStarted;
    // Shown at the start of the next day rather than at once.
    bool m_visibleNextMorning = false;
};
