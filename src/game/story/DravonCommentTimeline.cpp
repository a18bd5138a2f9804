/*
 * Registers a comment timeline's name and six lists for reflection, and copies or resets the whole
 * object, with the copy constructor relying on operator= as well.
 */
#include "game/story/DravonCommentTimeline.h"

static const RTTIRegistration<DravonCommentTimeline> s_commentTimelineRegistration;

void DravonCommentTimeline::RegisterRTTI(RTTIClassBuilder<DravonCommentTimeline>& builder)
{
    using C = DravonCommentTimeline;
    builder.SetVersion(kClassVersion);
    builder.Add("Timeline", &C::m_timeline);
    builder.Add("StoryItemComments", &C::m_storyItemComments);
    builder.Add("OnItemFindComments", &C::m_onItemFindComments);
    builder.Add("OnItemUseComments", &C::m_onItemUseComments);
    // The only list with a version bound, equal to the kClassVersion set above.
    builder.Add("OnPeepActionComments", &C::m_onPeepActionComments).SinceVersion(2);
    builder.Add("OnEventComments", &C::m_onEventComments);
    builder.Add("OnTriggerComments", &C::m_onTriggerComments);
}

DravonCommentTimeline& DravonCommentTimeline::operator=(const DravonCommentTimeline& other)
{
    if (this == &other)
        return *this;
    // A hand-written operator= does not copy the base by itself, so the inherited members need
    // this call.
    DravonSpeakableCommentEntryBase::operator=(other);
    m_timeline = other.m_timeline;
    m_storyItemComments.Assign(other.m_storyItemComments);
    m_onItemFindComments.Assign(other.m_onItemFindComments);
    m_onItemUseComments.Assign(other.m_onItemUseComments);
    m_onPeepActionComments.Assign(other.m_onPeepActionComments);
    m_onEventComments.Assign(other.m_onEventComments);
    m_onTriggerComments.Assign(other.m_onTriggerComments);
    return *this;
}

// The temporary goes to the defaulted move assignment, not the operator= above, so a new member is
// reset without being listed here.
void DravonCommentTimeline::Clear()
{
    *this = DravonCommentTimeline();
}
