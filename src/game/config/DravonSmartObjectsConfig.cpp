#include "game/config/DravonSmartObjectsConfig.h"

static const RTTIRegistration<DravonSmartObjectsConfig> s_smartObjectsConfigRegistration;

namespace
{
DravonSmartObjectsConfig g_smartObjectsConfig;
} // namespace

DravonSmartObjectsConfig& GetDravonSmartObjectsConfig()
{
    return g_smartObjectsConfig;
}
