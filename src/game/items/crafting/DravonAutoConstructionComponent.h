#pragma once
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentConfig.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// A construction site placed in a level that starts its own order: the
// seconds of user work the site needs.
class DravonAutoConstructionComponentConfig
    : public RTTIReflected<DravonAutoConstructionComponentConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "DravonAutoConstructionComponentConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonAutoConstructionComponentConfig>& builder);

    const char* GetClassName() const override { return kRTTIClassName; }
    // A DravonAutoConstructionComponent pointing at this configuration.
    DravonComponent* CreateComponent(i32 variant) override;

    float m_craftTotalTime = 0.0f;
};

// Starts the construction site it sits on once the entity is set up
// (DRAVON_EVENT_ONAFTERINIT): the first item definition whose
// IncompleteShelterItemName is the entity's template full name (exact
// text) gives the item, and the entity hears DRAVON_EVENT_INITCONSTRUCTION
// with no crafter, no ingredients, CraftTotalTime of user work and no
// device phase; its construction component takes the order. An entity
// whose template no definition names as its site starts nothing.
// Main thread only.
class DravonAutoConstructionComponent : public RTTIReflected<DravonAutoConstructionComponent, DravonComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonAutoConstructionComponent";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonAutoConstructionComponent>&) {}

    // `config` may be null: no user work then.
    explicit DravonAutoConstructionComponent(DravonAutoConstructionComponentConfig* config);

    void HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload, void* result) override;

    // The index of the first definition whose site template is `fullName`;
    // -1 for none or an empty name.
    static i32 FindDefinitionOfSite(const char* fullName);
};
