#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/story/DravoBroadcastRadioEntry.h"
#include "game/story/DravoFeedbackRadioEntry.h"
#include "reflection/RTTIRegistration.h"

// The announcements and feedback messages of one story timeline of the
// broadcast radio.
class DravonBroadcastRadioTimeline : public RTTIReflected<DravonBroadcastRadioTimeline, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonBroadcastRadioTimeline";
    static void RegisterRTTI(RTTIClassBuilder<DravonBroadcastRadioTimeline>& builder);

    DravonBroadcastRadioTimeline() = default;
    // Copies the name and both lists element by element.
    DravonBroadcastRadioTimeline(const DravonBroadcastRadioTimeline& other) { *this = other; }
    DravonBroadcastRadioTimeline& operator=(const DravonBroadcastRadioTimeline& other);
    DravonBroadcastRadioTimeline(DravonBroadcastRadioTimeline&&) = default;
    DravonBroadcastRadioTimeline& operator=(DravonBroadcastRadioTimeline&&) = default;

    NameString m_timeline;
    DynarraySafe<DravoBroadcastRadioEntry> m_announcements;
    DynarraySafe<DravoFeedbackRadioEntry> m_feedback;
};
