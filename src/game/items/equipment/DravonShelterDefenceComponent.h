#pragma once
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentConfig.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// A defence spot of the shelter that a construction order fills.
class DravonShelterDefenceComponentConfig
    : public RTTIReflected<DravonShelterDefenceComponentConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "DravonShelterDefenceComponentConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonShelterDefenceComponentConfig>& builder);

    const char* GetClassName() const override { return kRTTIClassName; }
    // A DravonShelterDefenceComponent pointing at this configuration.
    DravonComponent* CreateComponent(i32 variant) override;

    // The shelter's last line of defence.
    bool m_lastDefense = false;
};

// The defence spot's component. Its class keeps a state in saved games; the
// record has no properties yet, so the stored state is empty.
class DravonShelterDefenceComponent : public RTTIReflected<DravonShelterDefenceComponent, DravonComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonShelterDefenceComponent";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonShelterDefenceComponent>&) {}

    explicit DravonShelterDefenceComponent(DravonShelterDefenceComponentConfig* config);
};
