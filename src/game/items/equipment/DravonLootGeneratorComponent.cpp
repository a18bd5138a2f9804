#include "game/items/equipment/DravonLootGeneratorComponent.h"

static const RTTIRegistration<DravonLootGeneratorComponentConfig> s_lootGeneratorConfigRegistration;
static const RTTIRegistration<DravonLootGeneratorComponent> s_lootGeneratorComponentRegistration;

void DravonLootGeneratorComponentConfig::RegisterRTTI(
    RTTIClassBuilder<DravonLootGeneratorComponentConfig>& builder)
{
    builder.Add("LootGeneratorName", &DravonLootGeneratorComponentConfig::m_lootGeneratorName);
}

DravonComponent* DravonLootGeneratorComponentConfig::CreateComponent(i32 variant)
{
    (void)variant;
    return new DravonLootGeneratorComponent(this);
}

DravonLootGeneratorComponent::DravonLootGeneratorComponent(DravonLootGeneratorComponentConfig* config)
    : RTTIReflected(kRTTIClassName, config)
{
}
