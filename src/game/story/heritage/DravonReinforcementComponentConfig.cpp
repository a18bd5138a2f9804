#include "game/story/heritage/DravonReinforcementComponentConfig.h"

#include "game/story/heritage/DravonReinforcementComponent.h"

static const RTTIRegistration<DravonReinforcementComponentConfig> s_reinforcementConfigRegistration;

void DravonReinforcementComponentConfig::RegisterRTTI(RTTIClassBuilder<DravonReinforcementComponentConfig>& builder)
{
    (void)builder;
}

DravonComponent* DravonReinforcementComponentConfig::CreateComponent(i32)
{
    return new DravonReinforcementComponent(this);
}
