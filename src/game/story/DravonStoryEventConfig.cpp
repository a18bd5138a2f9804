#include "game/story/DravonStoryEventConfig.h"

static const RTTIRegistration<DravonStoryEventConfig> s_storyEventConfigRegistration;

namespace
{
DravonStoryEventConfig g_storyEventConfig;
} // namespace

DravonStoryEventConfig& GetDravonStoryEventConfig()
{
    return g_storyEventConfig;
}

void DravonStoryEventConfig::RegisterRTTI(RTTIClassBuilder<DravonStoryEventConfig>& builder)
{
    builder.Add("Display HUD messages on events", &DravonStoryEventConfig::m_displayHUDMessagesOnEvents);
}

void DravonStoryEventConfig::Reset()
{
    DravonConfigStandIn::Reset();
    m_displayHUDMessagesOnEvents.Free();
}

const DravonHUDMessage* DravonStoryEventConfig::FindHUDMessage(const NameString& eventGroup,
                                                               const NameString& eventId) const
{
    for (const DravonHUDMessage& message : m_displayHUDMessagesOnEvents)
    {
        if (message.m_eventGroupId == eventGroup && message.m_eventId == eventId)
            return &message;
    }
    return nullptr;
}
