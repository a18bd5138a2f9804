#include "game/items/equipment/DravonShelterDefenceComponent.h"

static const RTTIRegistration<DravonShelterDefenceComponentConfig> s_shelterDefenceConfigRegistration;
static const RTTIRegistration<DravonShelterDefenceComponent> s_shelterDefenceComponentRegistration;

void DravonShelterDefenceComponentConfig::RegisterRTTI(
    RTTIClassBuilder<DravonShelterDefenceComponentConfig>& builder)
{
    builder.Add("LastDefense", &DravonShelterDefenceComponentConfig::m_lastDefense);
}

DravonComponent* DravonShelterDefenceComponentConfig::CreateComponent(i32 variant)
{
    (void)variant;
    return new DravonShelterDefenceComponent(this);
}

DravonShelterDefenceComponent::DravonShelterDefenceComponent(DravonShelterDefenceComponentConfig* config)
    : RTTIReflected(kRTTIClassName, config)
{
}
