#include "game/characters/DravonChildProtectorComponent.h"

#include "game/items/equipment/DravonSavedStateFlag.h"

static const RTTIRegistration<DravonChildProtectorComponentConfig> s_childProtectorConfigRegistration;
static const RTTIRegistration<DravonChildProtectorComponent> s_childProtectorComponentRegistration;

void DravonChildProtectorComponentConfig::RegisterRTTI(
    RTTIClassBuilder<DravonChildProtectorComponentConfig>& builder)
{
    builder.Add("ChildInteractionPointsMultiplier",
                &DravonChildProtectorComponentConfig::m_childInteractionPointsMultiplier);
}

DravonComponent* DravonChildProtectorComponentConfig::CreateComponent(i32 variant)
{
    (void)variant;
    return new DravonChildProtectorComponent(this);
}

DravonChildProtectorComponent::DravonChildProtectorComponent(DravonChildProtectorComponentConfig* config)
    : RTTIReflected(kRTTIClassName, config)
{
}

void DravonChildProtectorComponent::RegisterRTTI(RTTIClassBuilder<DravonChildProtectorComponent>& builder)
{
    builder.Add("CurrentChildGUID", &DravonChildProtectorComponent::m_currentChildGUID, kPropertySavedInGame);
}
