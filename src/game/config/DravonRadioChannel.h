#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/config/DravonRadioEvent.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// The broadcasts of one channel for one story timeline, in priority order.
class DravonRadioTimeline : public RTTIReflected<DravonRadioTimeline, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonRadioTimeline";
    static void RegisterRTTI(RTTIClassBuilder<DravonRadioTimeline>& builder);

    NameString m_timeline;
    DynarraySafe<DravonRadioEvent> m_events;
};

// One FM channel of the radio: where it sits on the dial (0.0 to 1.0), what
// it sounds like and what it broadcasts per timeline.
//
// The four frequencies form its band: fade-in band [fade in begin, fade in
// end], full band [fade in end, fade out begin], fade-out band [fade out
// begin, fade out end]. Data is expected to keep them ascending; nothing
// checks it.
class DravonRadioChannel : public RTTIReflected<DravonRadioChannel, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonRadioChannel";
    static void RegisterRTTI(RTTIClassBuilder<DravonRadioChannel>& builder);

    DravonRadioChannel();

    // Whether `position` lies in the full band, edges included.
    bool IsFullyTunedAt(float position) const
    {
        return m_fadeInEndFrequency <= position && position <= m_fadeOutBeginFrequency;
    }

    // The game set-up's per-channel event lists are keyed by it.
    NameString m_name;
    NameString m_nameLocalized;
    NameString m_noiseSoundTableEntryName;
    float m_fadeInBeginFrequency = 0.0f;
    float m_fadeInEndFrequency = 0.0f;
    float m_fadeOutBeginFrequency = 0.0f;
    float m_fadeOutEndFrequency = 0.0f;
    // Seconds the radio keeps sounding after its panel closes on this
    // channel while it carried a broadcast.
    float m_delayTime = 0.0f;
    bool m_saveEventsToLog = true;
    DynarraySafe<DravonRadioTimeline> m_timelines;
};
