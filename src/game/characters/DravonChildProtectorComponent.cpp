/*
 * Remembers which child an adult protects and answers three events about that relation. The
 * constructor subscribes to them, and HandleGameEvent exchanges data through the payload pointer
 * alone, whose real type depends on the event. The multiplier is read from the configuration at
 * each question, while the child's GUID is the component's own state.
 */
#include "game/characters/DravonChildProtectorComponent.h"

#include "game/entities/DravonGameEvents.h"
#include "game/items/equipment/DravonSavedStateFlag.h"

static const RTTIRegistration<DravonChildProtectorComponentConfig> s_childProtectorConfigRegistration;
static const RTTIRegistration<DravonChildProtectorComponent> s_childProtectorComponentRegistration;

void DravonChildProtectorComponentConfig::RegisterRTTI(
    RTTIClassBuilder<DravonChildProtectorComponentConfig>& builder)
{
    builder.Add("ChildInteractionPointsMultiplier",
                &DravonChildProtectorComponentConfig::m_childInteractionPointsMultiplier);
}

DravonComponent* DravonChildProtectorComponentConfig::CreateComponent(i32 variant)
{
    (void)variant;
    return new DravonChildProtectorComponent(this);
}

DravonChildProtectorComponent::DravonChildProtectorComponent(DravonChildProtectorComponentConfig* config)
    : RTTIReflected(kRTTIClassName, config), m_protectorConfig(config)
{
    SubscribeTo(DRAVON_EVENT_GETCHILDPROTECTORDATA);
    SubscribeTo(DRAVON_EVENT_SETCHILD);
    SubscribeTo(DRAVON_EVENT_GETCHILD);
}

void DravonChildProtectorComponent::RegisterRTTI(RTTIClassBuilder<DravonChildProtectorComponent>& builder)
{
    // Only the GUID is marked for saving; the multiplier stays with the configuration.
    builder.Add("CurrentChildGUID", &DravonChildProtectorComponent::m_currentChildGUID, kPropertySavedInGame);
}

void DravonChildProtectorComponent::HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                                                    void* result)
{
    (void)host;
    (void)result;
    // All three events read or write through the payload, so one test covers them.
    if (payload == nullptr)
        return;
    switch (eventId)
    {
    // Overwrites whatever the sender preset. Without a configuration a temporary default one
    // supplies 1.0.
    case DRAVON_EVENT_GETCHILDPROTECTORDATA:
        *static_cast<float*>(payload) =
            m_protectorConfig != nullptr
                ? m_protectorConfig->m_childInteractionPointsMultiplier
                : DravonChildProtectorComponentConfig().m_childInteractionPointsMultiplier;
        break;
    case DRAVON_EVENT_SETCHILD:
        // Replaces the former child unconditionally, so sending the null GUID clears the relation.
        m_currentChildGUID = *static_cast<const SimpleGUID*>(payload);
        break;
    case DRAVON_EVENT_GETCHILD:
        *static_cast<SimpleGUID*>(payload) = m_currentChildGUID;
        break;
    default:
        break;
    }
}
