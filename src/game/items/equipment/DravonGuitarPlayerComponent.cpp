#include "game/items/equipment/DravonGuitarPlayerComponent.h"

static const RTTIRegistration<DravonGuitarPlayerComponentConfig> s_guitarPlayerConfigRegistration;
static const RTTIRegistration<DravonGuitarPlayerComponent> s_guitarPlayerComponentRegistration;

void DravonGuitarPlayerComponentConfig::RegisterRTTI(
    RTTIClassBuilder<DravonGuitarPlayerComponentConfig>& builder)
{
    builder.Add("PlayerTags", &DravonGuitarPlayerComponentConfig::m_playerTags);
    builder.Add("ProbabilityOfGoodPlay", &DravonGuitarPlayerComponentConfig::m_probabilityOfGoodPlay);
}

DravonComponent* DravonGuitarPlayerComponentConfig::CreateComponent(i32 variant)
{
    (void)variant;
    return new DravonGuitarPlayerComponent(this);
}

DravonGuitarPlayerComponent::DravonGuitarPlayerComponent(DravonGuitarPlayerComponentConfig* config)
    : RTTIReflected(kRTTIClassName, config)
{
}
