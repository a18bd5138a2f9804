#include "game/config/DravonHeritageConfig.h"

static const RTTIRegistration<DravonHeritageConfig> s_heritageConfigRegistration;

namespace
{
DravonHeritageConfig g_heritageConfig;
} // namespace

DravonHeritageConfig& GetDravonHeritageConfig()
{
    return g_heritageConfig;
}
