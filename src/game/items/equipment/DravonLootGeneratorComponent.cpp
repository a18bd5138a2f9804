/*
 * Lends the running scene a loot generator for as long as the component is attached. The
 * configuration stores only a name and creates the component, which looks the name up on attaching
 * and again on detaching. Without a running scene, both steps do just the base's part.
 */
#include "game/items/equipment/DravonLootGeneratorComponent.h"

#include "game/config/DravonLootGeneratorListConfig.h"
#include "game/shelter/DravonScene.h"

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

const DravonLootGeneratorConfig* DravonLootGeneratorComponent::FindDefinition() const
{
    // The cast holds because the constructor accepts no other configuration type.
    const auto* config = static_cast<const DravonLootGeneratorComponentConfig*>(GetConfig());
    if (config == nullptr)
        return nullptr;
    return GetDravonLootGeneratorListConfig().FindLootGenerator(config->m_lootGeneratorName);
}

void DravonLootGeneratorComponent::OnAddToHost(DravonComponentHost& host)
{
    DravonComponent::OnAddToHost(host);
    if (DravonScene* scene = GetRunningDravonScene())
        scene->SetLootGenerator(FindDefinition());
}

void DravonLootGeneratorComponent::OnRemoveFromHost(DravonComponentHost& host)
{
    DravonComponent::OnRemoveFromHost(host);
    // The definition is passed along so that a generator set by another component in the meantime
    // stays in place.
    if (DravonScene* scene = GetRunningDravonScene())
        scene->ClearLootGenerator(FindDefinition());
}
