/*
 * Turns the trader into a visitor's request by handing the base constructor another class name,
 * opening event and panel name.
 */
#include "game/items/trading/DravonNPCRequestComponent.h"

#include "game/entities/DravonGameEvents.h"

static const RTTIRegistration<DravonNPCRequestComponentConfig> s_npcRequestConfigRegistration;
static const RTTIRegistration<DravonNPCRequestComponent> s_npcRequestComponentRegistration;

DravonComponent* DravonNPCRequestComponentConfig::CreateComponent(i32 variant)
{
    (void)variant;
    return new DravonNPCRequestComponent(this);
}

// The base subscribes to the event passed here, so DRAVON_EVENT_TRADE does not open this one.
DravonNPCRequestComponent::DravonNPCRequestComponent(DravonNPCRequestComponentConfig* config)
    : RTTIReflected(kRTTIClassName, config, DRAVON_EVENT_NPCREQUEST, "NPCRequest")
{
}
