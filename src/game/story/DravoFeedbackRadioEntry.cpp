/*
 * Lists the keys under which a feedback message is stored, from its texts and window of days to
 * the event it waits for and the event it records. m_unstoredValue gets no key.
 */
#include "game/story/DravoFeedbackRadioEntry.h"

static const RTTIRegistration<DravoFeedbackRadioEntry> s_feedbackRadioEntryRegistration;

namespace DravoFeedbackRadioEntryImpl
{
// Run-time mark and editor field: an editor hint only.
constexpr u32 kRunTimeHint = 0x2;
} // namespace DravoFeedbackRadioEntryImpl

void DravoFeedbackRadioEntry::RegisterRTTI(RTTIClassBuilder<DravoFeedbackRadioEntry>& builder)
{
    using DravoFeedbackRadioEntryImpl::kRunTimeHint;
    using E = DravoFeedbackRadioEntry;
    builder.Add("Name", &E::m_name);
    builder.Add("Title", &E::m_title);
    builder.Add("Text", &E::m_text);
    builder.Add("ReqDay", &E::m_reqDay);
    builder.Add("EndDay", &E::m_endDay);
    builder.Add("ReqEventGroupName", &E::m_reqEventGroupName);
    builder.Add("ReqEventName", &E::m_reqEventName);
    // Counts only when both required-event names are set; FeedbackArrives returns before reading
    // it otherwise.
    builder.Add("ReqDaysFromEvent", &E::m_reqDaysFromEvent);
    builder.Add("EventGroupName", &E::m_eventGroupName);
    builder.Add("EventName", &E::m_eventName);
    // Registered despite the hint, because a delivered message is skipped by this mark alone.
    builder.Add("Active", &E::m_active, kRunTimeHint);
    builder.Add("Day", &E::m_day, kRunTimeHint);
}
