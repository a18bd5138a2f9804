/*
 * Binds the stored keys of a radio channel to its members. The records nest: a channel holds its
 * timelines under "Timelines" and each timeline holds its broadcasts under "Events", so describing
 * one channel covers the whole tree. Both types are registered by static objects.
 */
#include "game/config/DravonRadioChannel.h"

static const RTTIRegistration<DravonRadioTimeline> s_radioTimelineRegistration;
static const RTTIRegistration<DravonRadioChannel> s_radioChannelRegistration;

void DravonRadioTimeline::RegisterRTTI(RTTIClassBuilder<DravonRadioTimeline>& builder)
{
    builder.Add("Timeline", &DravonRadioTimeline::m_timeline);
    builder.Add("Events", &DravonRadioTimeline::m_events);
}

DravonRadioChannel::DravonRadioChannel() : m_name("Channel") {}

void DravonRadioChannel::RegisterRTTI(RTTIClassBuilder<DravonRadioChannel>& builder)
{
    using C = DravonRadioChannel;
    // The quoted texts are the property names and are independent of the member names, so a member
    // can be renamed without touching the data.
    builder.Add("Name", &C::m_name);
    builder.Add("NameLocalized", &C::m_nameLocalized);
    builder.Add("Noise sound table entry name", &C::m_noiseSoundTableEntryName);
    builder.Add("Fade in begin frequency", &C::m_fadeInBeginFrequency);
    builder.Add("Fade in end frequency", &C::m_fadeInEndFrequency);
    builder.Add("Fade out begin frequency", &C::m_fadeOutBeginFrequency);
    builder.Add("Fade out end frequency", &C::m_fadeOutEndFrequency);
    builder.Add("Delay time", &C::m_delayTime, 0, "time of delay on radio close");
    builder.Add("Save events to log", &C::m_saveEventsToLog);
    builder.Add("Timelines", &C::m_timelines);
}
