#pragma once
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentConfig.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// Root of the walking configurations of characters: the walker's speeds
// (DravonWalkerConfig.h) and its footstep sounds and path-finding options
// (DravonWalkerMiscConfig.h) derive from it. Listed in a template's
// "Components" on its own, it has no settings and makes an inert walking
// component.
class DravonWalkingConfig : public RTTIReflected<DravonWalkingConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "DravonWalkingConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonWalkingConfig>&) {}

    const char* GetClassName() const override { return kRTTIClassName; }
    // A DravonWalkingComponent pointing at this configuration.
    DravonComponent* CreateComponent(i32 variant) override;
};

// Listens to the entity's after-initialisation and to the refreshing of its
// cell reservation and does nothing more than the base component does with
// them: it keeps no state and saves nothing.
class DravonWalkingComponent : public RTTIReflected<DravonWalkingComponent, DravonComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonWalkingComponent";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonWalkingComponent>&) {}

    // Listens to DRAVON_EVENT_ONAFTERINIT and DRAVON_EVENT_REFRESHCELLRESERVATION.
    explicit DravonWalkingComponent(DravonWalkingConfig* config);

    // After-initialisation gets the base component's handling; death and
    // the cell reservation nothing.
    void HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                         void* result) override;
};
