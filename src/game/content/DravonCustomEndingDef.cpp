#include "game/content/DravonCustomEndingDef.h"

#include "reflection/SerializationMode.h"

static const RTTIRegistration<DravonCustomEndingDef> s_customEndingDefRegistration;

void DravonCustomEndingDef::RegisterRTTI(RTTIClassBuilder<DravonCustomEndingDef>& builder)
{
    using E = DravonCustomEndingDef;
    builder.Add("EndingIndex", &E::m_endingIndex);
    builder.Add("IsVictory", &E::m_isVictory);
    builder.Add("EventName", &E::m_eventName);
    builder.Add("EventGroupName", &E::m_eventGroupName);
    builder.Add("Texts", &E::m_texts, kPropertyHintList);
}
