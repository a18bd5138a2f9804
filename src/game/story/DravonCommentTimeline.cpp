#include "game/story/DravonCommentTimeline.h"

static const RTTIRegistration<DravonCommentTimeline> s_commentTimelineRegistration;

void DravonCommentTimeline::RegisterRTTI(RTTIClassBuilder<DravonCommentTimeline>& builder)
{
    builder.Add("Timeline", &DravonCommentTimeline::m_timeline);
}
