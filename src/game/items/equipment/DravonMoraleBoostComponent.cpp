#include "game/items/equipment/DravonMoraleBoostComponent.h"

static const RTTIRegistration<DravonMoraleBoostComponentConfig> s_moraleBoostConfigRegistration;
static const RTTIRegistration<DravonMoraleBoostComponent> s_moraleBoostComponentRegistration;

void DravonMoraleBoostComponentConfig::RegisterRTTI(
    RTTIClassBuilder<DravonMoraleBoostComponentConfig>& builder)
{
    using C = DravonMoraleBoostComponentConfig;
    builder.Add("DepressionChangeOnDayBegin", &C::m_depressionChangeOnDayBegin);
    builder.Add("ComfortModifier", &C::m_comfortModifier);
    builder.Add("ComfortClass", &C::m_comfortClass);
}

DravonComponent* DravonMoraleBoostComponentConfig::CreateComponent(i32 variant)
{
    (void)variant;
    return new DravonMoraleBoostComponent(this);
}

DravonMoraleBoostComponent::DravonMoraleBoostComponent(DravonMoraleBoostComponentConfig* config)
    : RTTIReflected(kRTTIClassName, config)
{
}
