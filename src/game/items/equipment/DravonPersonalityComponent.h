#pragma once
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentConfig.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// The class record of a character's personality component. Its
// configuration and behaviour are built with the characters' personalities;
// the record has no properties.
class DravonPersonalityComponent : public RTTIReflected<DravonPersonalityComponent, DravonComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonPersonalityComponent";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonPersonalityComponent>&) {}

    explicit DravonPersonalityComponent(DravonComponentConfig* config) : RTTIReflected(kRTTIClassName, config)
    {
    }
};
