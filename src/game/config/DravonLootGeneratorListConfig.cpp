#include "game/config/DravonLootGeneratorListConfig.h"

static const RTTIRegistration<DravonLootGeneratorListConfig> s_lootGeneratorListConfigRegistration;

namespace
{
DravonLootGeneratorListConfig g_lootGeneratorListConfig;
} // namespace

DravonLootGeneratorListConfig& GetDravonLootGeneratorListConfig()
{
    return g_lootGeneratorListConfig;
}

void DravonLootGeneratorListConfig::RegisterRTTI(RTTIClassBuilder<DravonLootGeneratorListConfig>& builder)
{
    builder.Add("LootGenerators", &DravonLootGeneratorListConfig::m_lootGenerators);
}

void DravonLootGeneratorListConfig::Reset()
{
    m_lootGenerators.Free();
}

const DravonLootGeneratorConfig*
DravonLootGeneratorListConfig::FindLootGenerator(const NameString& name) const
{
    for (const DravonLootGeneratorConfig& generator : m_lootGenerators)
    {
        if (generator.m_name == name)
            return &generator;
    }
    return nullptr;
}
