#pragma once
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentConfig.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// The class record of the component that tells the loot generator what a
// container may hold. Its configuration and its answers are built with the
// loot component itself; the record has no properties.
class DravonLootComponent : public RTTIReflected<DravonLootComponent, DravonComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonLootComponent";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonLootComponent>&) {}

    explicit DravonLootComponent(DravonComponentConfig* config) : RTTIReflected(kRTTIClassName, config) {}
};
