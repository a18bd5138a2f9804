/*
 * Carries one setting from a scene entity's configuration into the global campaign data, once the
 * entity reports its first initialisation. The component keeps nothing itself: it reads its
 * configuration, writes to the global one and has the global state reset.
 */
#include "game/entities/components/DravonScavengeLocationListComponent.h"

#include "game/entities/DravonGameEvents.h"
#include "game/shelter/DravonGlobalState.h"

static const RTTIRegistration<DravonScavengeLocationListComponentConfig>
    s_scavengeLocationListConfigRegistration;
static const RTTIRegistration<DravonScavengeLocationListComponent>
    s_scavengeLocationListComponentRegistration;

void DravonScavengeLocationListComponentConfig::RegisterRTTI(
    RTTIClassBuilder<DravonScavengeLocationListComponentConfig>& builder)
{
    builder.Add("ScavengeLocations", &DravonScavengeLocationListComponentConfig::m_scavengeLocations,
                kScavengeLocationsFlags);
}

DravonComponent* DravonScavengeLocationListComponentConfig::CreateComponent(i32 variant)
{
    (void)variant;
    return new DravonScavengeLocationListComponent(this);
}

DravonScavengeLocationListComponent::DravonScavengeLocationListComponent(
    DravonScavengeLocationListComponentConfig* config)
    : RTTIReflected(kRTTIClassName, config)
{
    SubscribeTo(DRAVON_EVENT_ONFIRSTINIT);
}

void DravonScavengeLocationListComponent::HandleGameEvent(DravonComponentHost& host, i32 eventId,
                                                          void* payload, void* result)
{
    (void)host;
    (void)payload;
    (void)result;
    if (eventId != DRAVON_EVENT_ONFIRSTINIT)
        return;
    // The cast holds because the constructor accepts no other configuration type. Without a
    // configuration the global settings stay untouched.
    const auto* config = static_cast<const DravonScavengeLocationListComponentConfig*>(GetConfig());
    if (config == nullptr)
        return;
    // The order matters: the reset has to come after the new list is in place, or it would work
    // from the previous one.
    GetDravonScavengeLocationsConfig().SetAllUnlocked(config->m_scavengeLocations);
    GetDravonGlobalState().ResetUnlockedLocations(true);
}
