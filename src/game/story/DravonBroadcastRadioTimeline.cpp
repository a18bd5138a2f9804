/*
 * Registers a radio timeline's name and two lists for reflection and copies them; the copy
 * constructor also goes through operator=, so a member missing there is lost in both kinds of
 * copy.
 */
#include "game/story/DravonBroadcastRadioTimeline.h"

static const RTTIRegistration<DravonBroadcastRadioTimeline> s_broadcastRadioTimelineRegistration;

void DravonBroadcastRadioTimeline::RegisterRTTI(RTTIClassBuilder<DravonBroadcastRadioTimeline>& builder)
{
    builder.Add("Timeline", &DravonBroadcastRadioTimeline::m_timeline);
    builder.Add("Announcements", &DravonBroadcastRadioTimeline::m_announcements);
    builder.Add("Feedback", &DravonBroadcastRadioTimeline::m_feedback);
}

DravonBroadcastRadioTimeline&
DravonBroadcastRadioTimeline::operator=(const DravonBroadcastRadioTimeline& other)
{
    // Keeps Assign from being handed its own list as the source.
    if (this == &other)
        return *this;
    m_timeline = other.m_timeline;
    m_announcements.Assign(other.m_announcements);
    m_feedback.Assign(other.m_feedback);
    return *this;
}
