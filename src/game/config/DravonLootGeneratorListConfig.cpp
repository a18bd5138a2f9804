/*
 * Owns the single loot generator configuration and finds generators in it by name. Reset frees the
 * list, a finished load checks the fixed pools, and lookups hand out pointers into that same list,
 * which is why a reload ends their validity.
 */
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

void DravonLootGeneratorListConfig::OnPostDeserialize(u32 mode)
{
    (void)mode;
    for (const DravonLootGeneratorConfig& generator : m_lootGenerators)
    {
        // Entries are read through const references, so the check leaves the loaded bounds as they
        // are.
        for (const DravonItemPoolItemEntry& entry : generator.m_fixedPool)
            entry.CheckQuantityBounds(generator.m_name.c_str());
    }
}

const DravonLootGeneratorConfig*
DravonLootGeneratorListConfig::FindLootGenerator(const NameString& name) const
{
    for (const DravonLootGeneratorConfig& generator : m_lootGenerators)
    {
        // If two generators share a name, the earlier one is returned.
        if (generator.m_name == name)
            return &generator;
    }
    return nullptr;
}
