#include "game/content/DravonEventDef.h"

static const RTTIRegistration<DravonEventDef> s_eventDefRegistration;

void DravonEventDef::RegisterRTTI(RTTIClassBuilder<DravonEventDef>& builder)
{
    builder.Add("EventGroupId", &DravonEventDef::m_eventGroupId);
    builder.Add("EventId", &DravonEventDef::m_eventId);
}
