#include "game/ui/hud/DravonHUDMessage.h"

#include "game/config/EnumeratedValueProperty.h"

static const RTTIRegistration<DravonHUDMessage> s_hudMessageRegistration;

const char* const DravonHUDMessage::kTypeNames[kTypeCount + 1] = {
    "Flooding started", "Collapsing started", "First bombing", "New objective", "Objective finished",
    "New request",      "Request finished",   "Failed quest",  nullptr,
};

void DravonHUDMessage::RegisterRTTI(RTTIClassBuilder<DravonHUDMessage>& builder)
{
    using M = DravonHUDMessage;
    AddEnumeratedValue(builder, "MessageType", &M::m_messageType, kTypeNames);
    builder.Add("EventGroupId", &M::m_eventGroupId);
    builder.Add("EventId", &M::m_eventId);
    builder.Add("DisappearAfter", &M::m_disappearAfter);
    builder.Add("Visible next morning", &M::m_visibleNextMorning);
}
