#pragma once
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentConfig.h"
#include "game/shelter/DravonScavengeLocationsConfig.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// A whole scavenge-locations configuration carried by a scene entity; of
// it only "AllUnlocked" reaches the game, when the entity is first set up.
class DravonScavengeLocationListComponentConfig
    : public RTTIReflected<DravonScavengeLocationListComponentConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "DravonScavengeLocationListComponentConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonScavengeLocationListComponentConfig>& builder);

    // Editor hint of the embedded configuration.
    static constexpr u32 kScavengeLocationsFlags = 0x100000;

    const char* GetClassName() const override { return kRTTIClassName; }
    // A DravonScavengeLocationListComponent pointing at this configuration.
    DravonComponent* CreateComponent(i32 variant) override;

    DravonScavengeLocationsConfig m_scavengeLocations;
};

// On the entity's first initialisation (DRAVON_EVENT_ONFIRSTINIT): the
// global scavenge-locations configuration's "AllUnlocked" := the embedded
// one's, then the campaign state rebuilds its unlocked locations.
class DravonScavengeLocationListComponent
    : public RTTIReflected<DravonScavengeLocationListComponent, DravonComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonScavengeLocationListComponent";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonScavengeLocationListComponent>&) {}

    explicit DravonScavengeLocationListComponent(DravonScavengeLocationListComponentConfig* config);

    void HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                         void* result) override;
};
