#include "game/story/DravoFeedbackRadioEntry.h"

static const RTTIRegistration<DravoFeedbackRadioEntry> s_feedbackRadioEntryRegistration;

void DravoFeedbackRadioEntry::RegisterRTTI(RTTIClassBuilder<DravoFeedbackRadioEntry>& builder)
{
    builder.Add("Name", &DravoFeedbackRadioEntry::m_name);
}
