/*
 * Registers a timeline's name and dilemma list for reflection and copies both on assignment; the
 * early return on self-assignment keeps the list from being assigned from itself.
 */
#include "game/story/DravonDilemmasTimeline.h"

static const RTTIRegistration<DravonDilemmasTimeline> s_dilemmasTimelineRegistration;

void DravonDilemmasTimeline::RegisterRTTI(RTTIClassBuilder<DravonDilemmasTimeline>& builder)
{
    builder.Add("Timeline", &DravonDilemmasTimeline::m_timeline);
    builder.Add("Dilemmas", &DravonDilemmasTimeline::m_dilemmas);
}

DravonDilemmasTimeline& DravonDilemmasTimeline::operator=(const DravonDilemmasTimeline& other)
{
    if (this == &other)
        return *this;
    m_timeline = other.m_timeline;
    m_dilemmas.Assign(other.m_dilemmas);
    return *this;
}
