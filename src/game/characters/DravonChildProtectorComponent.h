#pragma once
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentConfig.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"
#include "reflection/SimpleGUID.h"

// An adult who protects a child: the factor on the interaction points he
// collects with the child.
class DravonChildProtectorComponentConfig
    : public RTTIReflected<DravonChildProtectorComponentConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "DravonChildProtectorComponentConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonChildProtectorComponentConfig>& builder);

    const char* GetClassName() const override { return kRTTIClassName; }
    // A DravonChildProtectorComponent pointing at this configuration.
    DravonComponent* CreateComponent(i32 variant) override;

    float m_childInteractionPointsMultiplier = 1.0f;
};

// The protector's state in a running game: the child he protects (the null
// GUID when none).
class DravonChildProtectorComponent : public RTTIReflected<DravonChildProtectorComponent, DravonComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonChildProtectorComponent";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonChildProtectorComponent>& builder);

    explicit DravonChildProtectorComponent(DravonChildProtectorComponentConfig* config);

    SimpleGUID m_currentChildGUID;
};
