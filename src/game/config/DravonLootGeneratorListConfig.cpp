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
