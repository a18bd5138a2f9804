/*
 * Provides the plain walking configuration and its component, which passes events on to the base
 * component except for two that it swallows.
 */
#include "game/characters/DravonWalkingConfig.h"

#include "game/entities/DravonGameEvents.h"

static const RTTIRegistration<DravonWalkingConfig> s_walkingConfigRegistration;
static const RTTIRegistration<DravonWalkingComponent> s_walkingComponentRegistration;

DravonComponent* DravonWalkingConfig::CreateComponent(i32 variant)
{
    (void)variant;
    return new DravonWalkingComponent(this);
}

DravonWalkingComponent::DravonWalkingComponent(DravonWalkingConfig* config)
    : RTTIReflected(kRTTIClassName, config)
{
    SubscribeTo(DRAVON_EVENT_ONAFTERINIT);
    SubscribeTo(DRAVON_EVENT_REFRESHCELLRESERVATION);
}

void DravonWalkingComponent::HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                                             void* result)
{
    switch (eventId)
    {
    case DRAVON_EVENT_ONDEATH:
    // Returning here keeps both events from the base handler. The constructor subscribes to the
    // cell reservation event but not to death, which is stopped here should it arrive.
    case DRAVON_EVENT_REFRESHCELLRESERVATION:
        return;
    default:
        // DRAVON_EVENT_ONAFTERINIT among them: the base's own after-init work.
        DravonComponent::HandleGameEvent(host, eventId, payload, result);
        return;
    }
}
